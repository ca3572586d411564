#pragma once
#include "GfxPresenter.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

// Shows frames in an SDL2 window owned by someone else (the application
// window): a streaming texture of the frame's size, scaled to fit the
// window's drawable area with its aspect kept (black bars around).
// Use from the thread that owns the window.
class GfxSdlPresenter : public GfxPresenter
{
public:
    explicit GfxSdlPresenter(SDL_Window* window);
    ~GfxSdlPresenter() override;
    GfxSdlPresenter(const GfxSdlPresenter&) = delete;
    GfxSdlPresenter& operator=(const GfxSdlPresenter&) = delete;

    bool Show(const GfxFrame& frame) override;
    bool GetClientSize(uint32_t& width, uint32_t& height) const override;

    SDL_Window* Window() const { return mWindow; }
    // Told the frame's size whenever it changes (the window maps the mouse
    // through the same fit).
    void SetFrameSizeListener(std::function<void(uint32_t width, uint32_t height)> listener)
    {
        mFrameSizeListener = std::move(listener);
    }
    // Where a frame of the given size lands in the drawable area.
    static void FitRect(uint32_t frameWidth, uint32_t frameHeight, uint32_t outWidth, uint32_t outHeight, int& x,
        int& y, int& w, int& h);
    // Draws the last frame again and reads the window's pixels back
    // (A8R8G8B8 rows of width) without presenting; for checks and screenshots.
    bool Capture(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

private:
    bool EnsureRenderer();
    bool Draw();

    SDL_Window* mWindow;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    uint32_t mTexWidth = 0, mTexHeight = 0;
    std::function<void(uint32_t, uint32_t)> mFrameSizeListener;
};

} // namespace plat
