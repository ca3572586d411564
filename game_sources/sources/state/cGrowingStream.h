#pragma once
#include "cMemoryStream.h"

// Writes into a memory stream, growing its storage by doubling. The memory
// stream itself grows to exactly the size asked for, so many small writes
// past its reserve would copy the whole content each time.
class cGrowingStream : public cStream
{
public:
    explicit cGrowingStream(cMemoryStream& target) : mTarget(target) {}

    bool IsEnd() override { return mTarget.IsEnd(); }
    uint64_t GetSize() override { return mTarget.GetSize(); }
    void SetSize(uint64_t size) override { mTarget.SetSize(size); }
    uint32_t Read(void* buffer, uint32_t count) override { return mTarget.Read(buffer, count); }
    uint32_t Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, int origin) override { return mTarget.Seek(offset, origin); }

private:
    cMemoryStream& mTarget;
};
