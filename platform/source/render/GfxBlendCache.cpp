/*
 * Keeps up to kEntries GfxBlendRows for one image, each found by modulator and size, behind one
 * mutex. For returns a matching entry or replaces a slot with a new one, and ForgetAll drops every
 * entry and clears mAny, so Forget takes the lock only when an entry has been made since the last
 * ForgetAll.
 */
#include "GfxBlendCache.h"

namespace plat {

std::shared_ptr<GfxBlendRows> GfxBlendCache::For(uint32_t modulator, uint32_t width, uint32_t height)
{
    if (size_t(width) * height > GfxBlendRows::kMostTexels)
        return nullptr;
    std::lock_guard lock(mLock);
    int free = -1;
    for (int i = 0; i < kEntries; ++i) {
        const std::shared_ptr<GfxBlendRows>& e = mEntries[i];
        if (e && e->Modulator() == modulator && e->Width() == width && e->Height() == height)
            return e;
        if (free < 0 && (!e || !e->AnyMade()))
            free = i; // an entry not made yet is cheap to lose (a fade's)
    }
    // Every slot holds rows already made, so the slots are replaced in turn, with mNext going
    // round them.
    if (free < 0) {
        free = mNext;
        mNext = (mNext + 1) % kEntries;
    }
    mEntries[free] = std::make_shared<GfxBlendRows>(modulator, width, height);
    mAny.store(true, std::memory_order_release);
    return mEntries[free];
}

void GfxBlendCache::ForgetAll()
{
    std::lock_guard lock(mLock);
    for (std::shared_ptr<GfxBlendRows>& e : mEntries)
        e.reset();
    mAny.store(false, std::memory_order_release);
}

} // namespace plat
