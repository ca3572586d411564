#pragma once
// The engine's window and graphics device made headless for a benchmark: a
// 1024 x 768 software device on a headless window, with the texture, font
// and 3-D scene resource types registered.
#include <memory>

#include "GraphicsLink.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cTextureResource.h"
#include "cWin32Data.h"

inline cDirectGraphics* StartHeadlessGraphics(const char* name)
{
    auto window = std::make_unique<plat::HeadlessWindow>();
    window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
    cWin32Data::Instance()->SetWindowBackend(std::move(window));
    cWin32Data::Instance()->Create(cStartupInfo{}, name, false);
    auto* graphics = new cDirectGraphics;
    graphics->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
    SetGraphicsObject(graphics);
    RegisterTextureResourceTypes();
    RegisterFontResourceType();
    RegisterGSceneResourceType();
    return graphics;
}
