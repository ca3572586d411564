/*
 * Reads a bounded slice of a shared pack stream, keeping its own position and seeking the shared
 * stream before each read.
 */
#include "cPackStream.h"

#include <algorithm>

uint32_t cPackStream::Read(void* buffer, uint32_t count)
{
    uint32_t left = static_cast<uint32_t>(mSize - mPosition);
    uint32_t n = std::min(count, left);
    if (n == 0 || !mFile)
        return 0;
    cScopedLock lock(mLock);
    // With offset 100 and position 20, the shared stream is moved to byte 120.
    if (mFile->Seek(static_cast<int64_t>(mOffset) + mPosition, Begin) != static_cast<int64_t>(mOffset) + mPosition)
        return 0;
    uint32_t got = mFile->Read(buffer, n);
    mPosition += static_cast<int32_t>(got);
    return got;
}

int64_t cPackStream::Seek(int64_t offset, int origin)
{
    int64_t delta = static_cast<int32_t>(offset); // only the low 32 bits count
    int64_t pos = origin == Begin ? delta : origin == Current ? mPosition + delta : mSize + delta;
    // With size 10, Seek(-5, End) gives 5 and Seek(50, Begin) gives 10.
    mPosition = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, mSize));
    return mPosition;
}
