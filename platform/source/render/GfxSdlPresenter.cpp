#include "GfxSdlPresenter.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

GfxSdlPresenter::GfxSdlPresenter(SDL_Window* window) : mWindow(window) {}

GfxSdlPresenter::~GfxSdlPresenter()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
}

bool GfxSdlPresenter::EnsureRenderer()
{
    if (mRenderer)
        return true;
    if (!mWindow)
        return false;
    mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mRenderer)
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    // A renderer may make the desktop window anew, which loses the focus
    // the window took when it was shown: without a window manager nobody
    // would give it back.
    if (mRenderer && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN)) {
        SDL_RaiseWindow(mWindow);
        SDL_SetWindowInputFocus(mWindow);
    }
    return mRenderer != nullptr;
}

void GfxSdlPresenter::FitRect(uint32_t frameWidth, uint32_t frameHeight, uint32_t outWidth, uint32_t outHeight, int& x,
    int& y, int& w, int& h)
{
    if (frameWidth == 0 || frameHeight == 0) {
        x = y = w = h = 0;
        return;
    }
    // Compare outWidth / frameWidth with outHeight / frameHeight without rounding.
    if (uint64_t(outWidth) * frameHeight <= uint64_t(outHeight) * frameWidth) {
        w = int(outWidth);
        h = int(uint64_t(frameHeight) * outWidth / frameWidth);
    } else {
        h = int(outHeight);
        w = int(uint64_t(frameWidth) * outHeight / frameHeight);
    }
    x = (int(outWidth) - w) / 2;
    y = (int(outHeight) - h) / 2;
}

bool GfxSdlPresenter::Draw()
{
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &ow, &oh) != 0)
        return false;
    int x, y, w, h;
    FitRect(mTexWidth, mTexHeight, uint32_t(ow), uint32_t(oh), x, y, w, h);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_Rect dst{x, y, w, h};
    return SDL_RenderCopy(mRenderer, mTexture, nullptr, &dst) == 0;
}

bool GfxSdlPresenter::Show(const GfxFrame& frame)
{
    if (!EnsureRenderer())
        return false;
    if (!mTexture || mTexWidth != frame.width || mTexHeight != frame.height) {
        if (mTexture)
            SDL_DestroyTexture(mTexture);
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, int(frame.width),
            int(frame.height));
        if (!mTexture)
            return false;
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
        mTexWidth = frame.width;
        mTexHeight = frame.height;
        if (mFrameSizeListener)
            mFrameSizeListener(mTexWidth, mTexHeight);
    }
    if (SDL_UpdateTexture(mTexture, nullptr, frame.pixels, int(frame.pitch * 4)) != 0)
        return false;
    if (!Draw())
        return false;
    SDL_RenderPresent(mRenderer);
    return true;
}

bool GfxSdlPresenter::GetClientSize(uint32_t& width, uint32_t& height) const
{
    if (!mWindow)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    width = uint32_t(std::max(w, 0));
    height = uint32_t(std::max(h, 0));
    return w > 0 && h > 0;
}

bool GfxSdlPresenter::Capture(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
{
    if (!mRenderer || !mTexture || !Draw())
        return false;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0)
        return false;
    pixels.assign(size_t(ow) * oh, 0);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), ow * 4) != 0)
        return false;
    width = uint32_t(ow);
    height = uint32_t(oh);
    return true;
}

} // namespace plat
