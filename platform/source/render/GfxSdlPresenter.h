#pragma once
#include "GfxPresenter.h"
#include "PlatWindow.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace plat {

// Shows frames in an SDL2 window owned by someone else (the application
// window): each frame is copied, scaled to fit with its aspect kept, straight
// into the window's own surface (what SDL hands to the display), on this
// thread and with no renderer; the black bars around it are painted only
// when the window or the frame changes size. Use from the thread that owns
// the window.
class GfxSdlPresenter : public GfxPresenter
{
public:
    explicit GfxSdlPresenter(SDL_Window* window);
    ~GfxSdlPresenter() override;
    GfxSdlPresenter(const GfxSdlPresenter&) = delete;
    GfxSdlPresenter& operator=(const GfxSdlPresenter&) = delete;

    bool Show(const GfxFrame& frame) override;
    bool GetClientSize(uint32_t& width, uint32_t& height) const override;
    // Tells the listener at once: the pointer is read in the new frames'
    // pixels from the next input poll on, not from the first frame shown.
    void ExpectFrames(uint32_t width, uint32_t height) override;

    SDL_Window* Window() const { return mWindow; }
    // Told the frame's size whenever it changes (the window maps the mouse
    // through the same fit).
    void SetFrameSizeListener(std::function<void(uint32_t width, uint32_t height)> listener)
    {
        mFrameSizeListener = std::move(listener);
    }
    // Gives the part of the window's surface (of the size it is given) that
    // frames are fitted into, asked at each frame; without it, all of it.
    void SetAreaSource(std::function<Rect(int32_t width, int32_t height)> source) { mAreaSource = std::move(source); }
    // Where a frame of the given size lands in the drawable area.
    static void FitRect(uint32_t frameWidth, uint32_t frameHeight, uint32_t outWidth, uint32_t outHeight, int& x,
        int& y, int& w, int& h);
    // Reads the window's pixels as last shown back (A8R8G8B8 rows of
    // width); for checks and screenshots.
    bool Capture(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

private:
    SDL_Window* mWindow;
    SDL_Surface* mSurface = nullptr; // the window's surface the bars were painted on
    uint32_t mFrameWidth = 0, mFrameHeight = 0;
    int mOutWidth = 0, mOutHeight = 0;
    Rect mArea{}; // the part of the surface the frame was fitted into
    int mX = 0, mY = 0, mW = 0, mH = 0; // where the frame lands
    std::function<void(uint32_t, uint32_t)> mFrameSizeListener;
    std::function<Rect(int32_t, int32_t)> mAreaSource;
};

} // namespace plat
