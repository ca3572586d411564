/*
 * Picks a presenter from the window's backend: a GfxSdlPresenter tied to the SDL window when the
 * window has an SDL handle, otherwise a headless one.
 */
#include "GfxWindowPresenter.h"

#include <algorithm>

#include "GfxHeadlessPresenter.h"
#include "GfxSdlPresenter.h"
#include "PlatSdlWindow.h"

namespace plat {

std::unique_ptr<GfxPresenter> CreateWindowPresenter(Window* window)
{
    auto* sdl = dynamic_cast<SdlWindow*>(window);
    if (sdl && sdl->SdlHandle()) {
        auto presenter = std::make_unique<GfxSdlPresenter>(sdl->SdlHandle());
        presenter->SetFrameSizeListener(
            [sdl](uint32_t width, uint32_t height) { sdl->SetPictureSize(int32_t(width), int32_t(height)); });
        presenter->SetAreaSource([sdl](int32_t width, int32_t height) { return sdl->PictureArea(width, height); });
        return presenter;
    }
    int32_t w = 0, h = 0;
    if (window)
        window->GetDrawableSize(w, h);
    // A null window or a zero size still yields a 1x1 presenter.
    return std::make_unique<GfxHeadlessPresenter>(uint32_t(std::max(w, 1)), uint32_t(std::max(h, 1)));
}

} // namespace plat
