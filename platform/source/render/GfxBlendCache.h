#pragma once
#include "GfxBlendRows.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace plat {

// An image's GfxBlendRows, a few modulators' at a time; forgotten whenever
// its texels change. Any thread may ask; rows handed out stay valid for
// as long as the asker holds them.
class GfxBlendCache
{
public:
    // Null for a texture larger than GfxBlendRows::kMostTexels.
    std::shared_ptr<GfxBlendRows> For(uint32_t modulator, uint32_t width, uint32_t height);
    void Forget()
    {
        if (mAny.load(std::memory_order_acquire))
            ForgetAll();
    }

    static constexpr int kEntries = 4;

private:
    void ForgetAll();

    std::mutex mLock;
    std::atomic<bool> mAny{false};
    std::shared_ptr<GfxBlendRows> mEntries[kEntries];
    int mNext = 0;
};

} // namespace plat
