/*
 * Wraps a cDirectGraphics built over an injected plat::GfxFactory with a fixed list of display
 * modes, plus readers for device state and a pixel-aligned camera. The constructor resets the
 * shared window's screen, creates the factory and hands it to graphics through a source callback,
 * and Init passes a mode and rectangle to graphics. The readers and SetPixelCamera fetch the
 * device through GetGraphicsDevice rather than through the graphics member.
 */
#pragma once
// A graphics device object on the headless window and an injected adapter,
// for the device tests. One application window serves the whole test
// program (it is a singleton); each rig makes its own device object.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GraphicsState.h"
#include "LogCapture.h"
#include "PlatHeadlessWindow.h"
#include "PlatMatrixMath.h"
#include "cDirectGraphics.h"
#include "cWin32Data.h"

// The headless application window (1920x1080 screen unless changed).
inline plat::HeadlessWindow* TestWindow()
{
    // Built once, on the first call. The window object is moved into cWin32Data, which owns it
    // from then on, and only the raw pointer is kept. The screen is set before the move, while the
    // unique_ptr still holds the object.
    static plat::HeadlessWindow* window = [] {
        auto w = std::make_unique<plat::HeadlessWindow>();
        plat::HeadlessWindow* raw = w.get();
        raw->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data* data = cWin32Data::Instance();
        data->SetWindowBackend(std::move(w));
        EXPECT_TRUE(data->Create(cStartupInfo{}, "GraphicsTests", false));
        return raw;
    }();
    return window;
}

// Makes one mode for each width and height pair, all sharing the given format and refresh rate.
inline std::vector<plat::GfxDisplayMode> Modes(std::initializer_list<std::pair<uint32_t, uint32_t>> sizes,
                                               uint32_t format = plat::GFXFMT_X8R8G8B8, uint32_t refresh = 60)
{
    std::vector<plat::GfxDisplayMode> list;
    for (auto [w, h] : sizes)
        list.push_back({w, h, refresh, format});
    return list;
}

struct GraphicsRig
{
    LogCapture log;
    plat::GfxFactory* factory = nullptr;
    std::unique_ptr<cDirectGraphics> graphics;

    explicit GraphicsRig(float desktopAspect = 16.0f / 9.0f,
                         std::vector<plat::GfxDisplayMode> modes = Modes({{1024, 768}, {1280, 720}, {1920, 1080}}))
    {
        // Tests may change the shared window's screen, so every rig restores the default before
        // building its device.
        TestWindow()->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
        // Alongside the mode list goes a 1920x1080 mode that matches the screen just set.
        factory->SetDisplayModes(std::move(modes), plat::GfxDisplayMode{1920, 1080, 60, plat::GFXFMT_X8R8G8B8});
        graphics = std::make_unique<cDirectGraphics>();
        graphics->SetDesktopAspect(desktopAspect);
        // Every request adds a reference before returning the factory, so graphics can release
        // what it is given while the rig keeps its own reference from Create.
        graphics->SetFactorySource([this](uint32_t) {
            factory->AddRef();
            return factory;
        });
    }
    ~GraphicsRig()
    {
        // graphics goes first so its references to the factory are dropped before the rig releases
        // the one from Create.
        graphics.reset();
        factory->Release();
    }

    bool Init(const cDisplayMode& mode, int32_t right = 1024, int32_t bottom = 768)
    {
        // The rectangle runs from 0, 0 to right, bottom; the remaining arguments are fixed at 0.
        return graphics->Init(mode, 0, 0, right, bottom, 0, 0);
    }
    plat::GfxDevice* Device() const { return GetGraphicsDevice(); }
    plat::GfxHeadlessPresenter* Presenter() const
    {
        return dynamic_cast<plat::GfxHeadlessPresenter*>(graphics->GetPresenter());
    }
    uint32_t RenderState(uint32_t state) const
    {
        // Each reader starts from 0, so a Get call that writes nothing reads as 0.
        uint32_t v = 0;
        Device()->GetRenderState(state, &v);
        return v;
    }
    uint32_t Sampler(uint32_t stage, uint32_t type) const
    {
        uint32_t v = 0;
        Device()->GetSamplerState(stage, type, &v);
        return v;
    }
    uint32_t StageState(uint32_t stage, uint32_t type) const
    {
        uint32_t v = 0;
        Device()->GetTextureStageState(stage, type, &v);
        return v;
    }
    plat::GfxViewport Viewport() const
    {
        plat::GfxViewport vp{};
        Device()->GetViewport(&vp);
        return vp;
    }
    // View identity; projection mapping world (0..w, 0..h, y up) onto the
    // target so that world pixel k covers screen pixel k.
    void SetPixelCamera(float w, float h)
    {
        plat::GfxMatrix identity = plat::GfxMatrix::Identity();
        plat::Matrix ortho;
        plat::MatrixOrthoOffCenterLH(&ortho, 0.5f, w + 0.5f, -0.5f, h - 0.5f, -1.0f, 1.0f);
        plat::GfxMatrix p;
        // Copies the math-library matrix into the device matrix type element by element.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                p.m[r][c] = ortho.m[r][c];
        Device()->SetTransform(plat::GFXTS_VIEW, &identity);
        Device()->SetTransform(plat::GFXTS_PROJECTION, &p);
        Device()->SetTransform(plat::GFXTS_WORLD, &identity);
        // With culling off, the winding of the drawn triangles does not matter.
        Device()->SetRenderState(plat::GFXRS_CULLMODE, plat::GFXCULL_NONE);
    }
};
