#pragma once
#include "GfxPresenter.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// Keeps the last presented frame in memory (tests, screenshots, servers);
// writes it as PNG on request.
class GfxHeadlessPresenter : public GfxPresenter
{
public:
    GfxHeadlessPresenter(uint32_t clientWidth, uint32_t clientHeight) : mClientWidth(clientWidth), mClientHeight(clientHeight) {}

    bool Show(const GfxFrame& frame) override;
    bool GetClientSize(uint32_t& width, uint32_t& height) const override;
    bool Lend(const GfxFrame& frame) override;
    bool Lends() const override { return true; }
    bool EndLoan(std::vector<uint32_t>* storage) override;

    uint64_t FrameCount() const;
    uint32_t Width() const;
    uint32_t Height() const;
    // Pixels of the last frame as X8R8G8B8 with alpha 255, rows of Width().
    std::vector<uint32_t> LastFrame() const;
    uint32_t Pixel(uint32_t x, uint32_t y) const;
    // Native path; false when there is no frame or the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    mutable std::mutex mLock;
    uint32_t mClientWidth, mClientHeight;
    uint32_t mWidth = 0, mHeight = 0;
    uint64_t mFrames = 0;
    std::vector<uint32_t> mPixels; // as shown: alpha as it came
    const uint32_t* mLent = nullptr; // the lent frame's pixels, read in place of mPixels
    uint32_t mPitch = 0; // of the frame's rows
    bool mHandedOver = false; // mPixels: storage handed over at a loan's end, untouched

    // The frame as X8R8G8B8 with alpha 255, rows of mWidth.
    std::vector<uint32_t> Opaque() const;
};

} // namespace plat
