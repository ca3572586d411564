#pragma once
#include <cstdint>

#include "cScopedLock.h"
#include "cStream.h"

// A read-only window onto a pack. Every packed entry of a container shares
// one underlying stream, so each read holds the container's lock across its
// seek and read.
class cPackStream : public cStream
{
public:
    cPackStream() = default;
    cPackStream(cStream* file, cCriticalSection* lock, int32_t offset, int32_t size)
        : mFile(file), mLock(lock), mOffset(offset), mSize(size)
    {
    }

    bool IsEnd() override { return mPosition >= mSize; }
    uint64_t GetSize() override { return static_cast<uint64_t>(mSize); }
    void SetSize(uint64_t) override {}
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    int64_t Seek(int64_t offset, int origin) override;

    cCriticalSection* GetLock() const { return mLock; }

private:
    cStream* mFile = nullptr;
    cCriticalSection* mLock = nullptr;
    int32_t mOffset = 0;
    int32_t mSize = 0;
    int32_t mPosition = 0;
};
