#pragma once
#include <cstdint>

// Seekable byte stream with 64-bit sizes. Failures show only in results:
// short reads and writes, clamped seeks.
class cStream
{
public:
    enum Origin { Begin = 0, Current = 1, End = 2 };
    static constexpr uint64_t kAll = ~0ull;

    virtual bool IsEnd() = 0;
    virtual uint64_t GetSize() = 0;
    virtual ~cStream() = default;
    virtual void SetSize(uint64_t size) = 0;
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    // Appends `count` bytes of the source at this stream's position (kAll:
    // the whole source from its start). Copies through a buffer of at most
    // 1 MiB.
    virtual void CopyFrom(cStream& source, uint64_t count);

    int64_t GetPosition() { return Seek(0, Current); }
    // Bytes between the position and the end.
    uint64_t Remaining();
};
