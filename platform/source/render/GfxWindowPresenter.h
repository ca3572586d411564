#pragma once
#include <memory>

#include "GfxPresenter.h"

namespace plat {

class Window;

// The presenter for a window of any backend: frames shown in the desktop
// window for SDL, kept in memory (GfxHeadlessPresenter) of the window's
// drawable size, at least 1x1, for a headless window or none.
std::unique_ptr<GfxPresenter> CreateWindowPresenter(Window* window);

} // namespace plat
