#pragma once
#include <string_view>

#include "cByteBuffer.h"
#include "cStream.h"

// A growable in-memory stream (less than 2 GiB). Growth is exact: writers
// that build large streams set a generous size first.
class cMemoryStream : public cStream
{
public:
    cMemoryStream() = default;
    explicit cMemoryStream(cStream& source) { LoadFrom(source); }
    cMemoryStream(const cMemoryStream& other) = default;
    cMemoryStream& operator=(const cMemoryStream& other) = default;
    // A copy of the bytes, positioned at 0.
    cMemoryStream(const void* data, uint32_t size);
    explicit cMemoryStream(std::string_view bytes) : cMemoryStream(bytes.data(), static_cast<uint32_t>(bytes.size())) {}

    // Replaces the contents with the whole source (rewound first); returns 0.
    int64_t LoadFrom(cStream& source);

    bool IsEnd() override { return mPosition >= mSize; }
    uint64_t GetSize() override { return mSize; }
    void SetSize(uint64_t size) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void CopyFrom(cStream& source, uint64_t count) override;

    void Reserve(uint32_t n);
    uint8_t* GetData() const { return mBuffer.Data(); }
    uint32_t GetCapacity() const { return mBuffer.Capacity(); }
    std::string_view View() const { return {reinterpret_cast<const char*>(mBuffer.Data()), mSize}; }

private:
    cByteBuffer mBuffer;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
};
