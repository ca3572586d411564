/*
 * Reads and seeks inside the range from base to base plus size of a source stream. The window
 * keeps its own position, so several windows over one source never depend on where the source was
 * left.
 */
#include "cSoundStreamWindow.h"

#include <algorithm>

uint32_t cSoundStreamWindow::Read(void* buffer, uint32_t count)
{
    // At or past the end, n is 0 and nothing is read.
    int64_t n = std::min<int64_t>(count, int64_t(mSize) - mPosition);
    if (n <= 0 || !mSource || !buffer)
        return 0;
    cScopedLock lock(mLock);
    // Another reader may have moved the shared source, so each read seeks first under the lock; a
    // failed seek reads nothing and leaves the position.
    if (mSource->Seek(int64_t(mBase) + mPosition, cStream::Begin) != int64_t(mBase) + mPosition)
        return 0;
    uint32_t got = mSource->Read(buffer, uint32_t(n));
    // A source that reports more than it was asked for cannot push the position past n.
    got = std::min<uint32_t>(got, uint32_t(n));
    mPosition = int32_t(std::clamp<int64_t>(int64_t(mPosition) + got, 0, mSize));
    return got;
}

int64_t cSoundStreamWindow::Seek(int64_t offset, int origin)
{
    int64_t target;
    switch (origin) {
    case cStream::Current: target = int64_t(mPosition) + offset; break;
    case cStream::End: target = int64_t(mSize) + offset; break;
    default: target = offset; break;
    }
    mPosition = int32_t(std::clamp<int64_t>(target, 0, mSize));
    return mPosition;
}
