/*
 * Makes sure the target memory stream has room before each write by at least doubling its reserve,
 * then passes the write through.
 */
#include "state/cGrowingStream.h"

#include <algorithm>

uint32_t cGrowingStream::Write(const void* buffer, uint32_t count)
{
    uint64_t end = static_cast<uint64_t>(mTarget.GetPosition()) + count;
    if (end > mTarget.GetCapacity()) {
        // The memory stream holds less than 2 GiB.
        uint64_t grown = std::min<uint64_t>(std::max<uint64_t>(end, uint64_t(mTarget.GetCapacity()) * 2), 0x7fffffffu);
        // Ending past 0x7fffffff bytes cannot fit, so nothing is written and 0 is returned.
        if (end > grown)
            return 0;
        mTarget.Reserve(static_cast<uint32_t>(grown));
    }
    return mTarget.Write(buffer, count);
}
