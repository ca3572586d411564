#include "GfxSdlPresenter.h"

#include <SDL.h>

#include <algorithm>

#include "PlatX11Connection.h"

namespace plat {

GfxSdlPresenter::GfxSdlPresenter(SDL_Window* window) : mWindow(window)
{
    // The window's surface as plain memory sent to the display, not a
    // texture of a (possibly software) OpenGL renderer that SDL would
    // otherwise put behind it: the frame is drawn already.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

GfxSdlPresenter::~GfxSdlPresenter() = default;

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

bool GfxSdlPresenter::Show(const GfxFrame& frame)
{
    // A lost display is asked nothing more.
    if (!mWindow || frame.width == 0 || frame.height == 0 || X11ConnectionLost())
        return false;
    // Guarded: a connection that breaks here ends the frame, asking nothing more.
    SDL_Surface* out = nullptr; // made anew when the window's size changed
    if (!X11Guarded([&] { out = SDL_GetWindowSurface(mWindow); }) || !out)
        return false;
    const bool newFrameSize = frame.width != mFrameWidth || frame.height != mFrameHeight;
    Rect area{0, 0, out->w, out->h};
    if (mAreaSource) {
        const Rect part = Overlap(mAreaSource(out->w, out->h), area);
        if (part.Width() > 0 && part.Height() > 0)
            area = part;
    }
    if (out != mSurface || newFrameSize || out->w != mOutWidth || out->h != mOutHeight || area != mArea) {
        mSurface = out;
        mOutWidth = out->w;
        mOutHeight = out->h;
        mArea = area;
        mFrameWidth = frame.width;
        mFrameHeight = frame.height;
        FitRect(mFrameWidth, mFrameHeight, uint32_t(area.Width()), uint32_t(area.Height()), mX, mY, mW, mH);
        mX += area.left;
        mY += area.top;
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
        if (newFrameSize && mFrameSizeListener)
            mFrameSizeListener(mFrameWidth, mFrameHeight);
    }
    // The frame's pixels as they are (alpha ignored); in the window's own
    // format where it is the same layout, so that the copy is a plain one.
    const uint32_t windowFormat = out->format->format;
    const uint32_t format = windowFormat == uint32_t(SDL_PIXELFORMAT_RGB888) ||
            windowFormat == uint32_t(SDL_PIXELFORMAT_ARGB8888)
        ? windowFormat
        : uint32_t(SDL_PIXELFORMAT_RGB888);
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels), int(frame.width),
        int(frame.height), 32, int(frame.pitch * 4), format);
    if (!in)
        return false;
    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
    SDL_Rect to{mX, mY, mW, mH};
    const int drawn = uint32_t(mW) == frame.width && uint32_t(mH) == frame.height ? SDL_BlitSurface(in, nullptr, out, &to)
                                                                                  : SDL_BlitScaled(in, nullptr, out, &to);
    SDL_FreeSurface(in);
    if (drawn != 0)
        return false;
    bool updated = false;
    return X11Guarded([&] { updated = SDL_UpdateWindowSurface(mWindow) == 0; }) && updated;
}

void GfxSdlPresenter::ExpectFrames(uint32_t width, uint32_t height)
{
    if (mFrameSizeListener && width > 0 && height > 0)
        mFrameSizeListener(width, height);
}

bool GfxSdlPresenter::GetClientSize(uint32_t& width, uint32_t& height) const
{
    if (!mWindow || X11ConnectionLost())
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    width = uint32_t(std::max(w, 0));
    height = uint32_t(std::max(h, 0));
    return w > 0 && h > 0;
}

bool GfxSdlPresenter::Capture(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height)
{
    if (!mWindow || !mSurface || mFrameWidth == 0 || X11ConnectionLost())
        return false;
    SDL_Surface* out = SDL_GetWindowSurface(mWindow);
    if (out != mSurface || out->w <= 0 || out->h <= 0)
        return false; // the window changed since the last frame
    pixels.assign(size_t(out->w) * out->h, 0);
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0)
        return false;
    const int converted = SDL_ConvertPixels(out->w, out->h, out->format->format, out->pixels, out->pitch,
        SDL_PIXELFORMAT_ARGB8888, pixels.data(), out->w * 4);
    if (SDL_MUSTLOCK(out))
        SDL_UnlockSurface(out);
    if (converted != 0)
        return false;
    width = uint32_t(out->w);
    height = uint32_t(out->h);
    return true;
}

} // namespace plat
