#pragma once
// A headless graphics device with the resource types registered, the scene
// root's screen camera set up over it, and resource folders or packs
// written from a SceneDescFixture and mounted for the test's lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "LogCapture.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "SceneDescFixture.h"
#include "SceneTestUtil.h"
#include "TempFolder.h"
#include "cDirectGraphics.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cResourceManager.h"
#include "cSceneResource.h"
#include "cTextureResource.h"
#include "cWin32Data.h"

inline plat::HeadlessWindow* SceneTestWindow()
{
    static plat::HeadlessWindow* window = [] {
        auto w = std::make_unique<plat::HeadlessWindow>();
        plat::HeadlessWindow* raw = w.get();
        raw->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data* data = cWin32Data::Instance();
        data->SetWindowBackend(std::move(w));
        EXPECT_TRUE(data->Create(cStartupInfo{}, "SceneTests", false));
        return raw;
    }();
    return window;
}

// The input service is process-wide and keeps the first window it is given:
// every test that drives the mouse drives this one.
inline plat::HeadlessWindow* TestInputWindow()
{
    static plat::HeadlessWindow* window = new plat::HeadlessWindow();
    return window;
}

struct SceneDrawRig
{
    LogCapture log;
    TempFolder temp;
    plat::GfxFactory* factory = nullptr;
    std::unique_ptr<cDirectGraphics> graphics;
    std::vector<std::string> mounted;
    std::vector<cResourcePtr<cSceneResource>> scenes;
    uint32_t width, height;

    explicit SceneDrawRig(uint32_t w = 256, uint32_t h = 192) : width(w), height(h)
    {
        SceneTestWindow();
        factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
        factory->SetDisplayModes({{w, h, 60, plat::GFXFMT_X8R8G8B8}},
                                 plat::GfxDisplayMode{1920, 1080, 60, plat::GFXFMT_X8R8G8B8});
        graphics = std::make_unique<cDirectGraphics>();
        graphics->SetFactorySource([this](uint32_t) {
            factory->AddRef();
            return factory;
        });
        EXPECT_TRUE(graphics->Init({int32_t(w), int32_t(h), 32, false, false}, 0, 0, int32_t(w), int32_t(h), 0, 0));
        SetGraphicsObject(graphics.get());
        RegisterTextureResourceTypes();
        RegisterFontResourceType();
        RegisterGSceneResourceType();
        cGameScene::Instance()->SetupDefaultCamera();
    }
    ~SceneDrawRig()
    {
        Clear();
        SetGraphicsObject(nullptr);
        graphics.reset();
        factory->Release();
    }
    // Deletes what the tests put in the scene and unmounts every resource.
    void Clear()
    {
        cGameScene& scene = *cGameScene::Instance();
        scene.Update(0.0f);
        scene.DeleteCameraChildren();
        auto& children = scene.GetRoot().GetChildList().mChildren;
        for (size_t i = children.size(); i-- > 0;)
            if (children[i] != scene.GetCamera())
                delete children[i];
        scenes.clear();
        for (const std::string& path : mounted)
            cResourceManager::Instance()->RemoveContainer(path);
        mounted.clear();
    }

    std::string Mount(const std::string& path)
    {
        const std::string engine = plat::ToEnginePath(path);
        EXPECT_TRUE(cResourceManager::Instance()->AddContainer(engine));
        mounted.push_back(engine);
        return engine;
    }
    void MountFolder(const SceneDescFixture& f, const std::string& folder)
    {
        f.WriteFolder(temp.File(folder));
        Mount(temp.File(folder));
    }
    void MountPack(const SceneDescFixture& f, const std::string& file)
    {
        temp.Write(file, f.WritePack());
        Mount(temp.File(file));
    }
    // The described tree under a new object below the scene's camera object.
    cGameObject* Load(const std::string& sceneName, const std::string& objectName = "loaded")
    {
        cResourcePtr<cSceneResource>& handle = scenes.emplace_back();
        SetSceneResourceByName(handle, sceneName);
        EXPECT_TRUE(handle && handle->GetRoot()) << sceneName;
        if (!handle || !handle->GetRoot())
            return nullptr;
        auto* object = new cGameObject(cName(objectName), cGameScene::Instance()->GetCamera());
        object->LoadFromDesc(*handle->GetRoot());
        return object;
    }
    // One rendered frame: update, render list, present; the presented pixels.
    std::vector<uint32_t> Frame(float dt = 0.0f, uint32_t clear = 0xFF000000)
    {
        cGameScene& scene = *cGameScene::Instance();
        scene.Update(dt);
        graphics->BeginFrame();
        graphics->Clear(clear, false);
        scene.BuildRenderList();
        EXPECT_EQ(graphics->Present(), plat::GFX_OK);
        auto* presenter = dynamic_cast<plat::GfxHeadlessPresenter*>(graphics->GetPresenter());
        return presenter ? presenter->LastFrame() : std::vector<uint32_t>();
    }
    // Pixel at screen column x, row y counted from the top.
    static uint32_t At(const std::vector<uint32_t>& frame, uint32_t w, uint32_t x, uint32_t y)
    {
        return frame[size_t(y) * w + x];
    }
    uint32_t At(const std::vector<uint32_t>& frame, uint32_t x, uint32_t y) const { return At(frame, width, x, y); }
    uint32_t RenderState(uint32_t state) const
    {
        uint32_t v = 0;
        GetGraphicsDevice()->GetRenderState(state, &v);
        return v;
    }
};
