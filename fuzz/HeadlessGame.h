#pragma once
// The game's scene on a headless 1024 x 768 software device, with silent
// sound and scripted mouse input, for targets that open game windows: one
// per process, made on first use.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "GraphicsLink.h"
#include "PlatAudio.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cSnd.h"
#include "cTextureResource.h"
#include "cWin32Data.h"
#include "cWin32Input.h"

struct HeadlessGame
{
    static constexpr int32_t kWidth = 1024, kHeight = 768;
    static constexpr float kFrame = 1.0f / 60;
    plat::HeadlessWindow* input = nullptr;

    explicit HeadlessGame(const char* name)
    {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        cWin32Data::Instance()->Create(cStartupInfo{}, name, false);
        auto* graphics = new cDirectGraphics;
        if (!graphics->Init({kWidth, kHeight, 32, false, false}, 0, 0, kWidth, kHeight, 0, 0))
            std::abort();
        SetGraphicsObject(graphics);
        RegisterTextureResourceTypes();
        RegisterFontResourceType();
        RegisterGSceneResourceType();
        cGameScene::Instance()->SetupDefaultCamera();
        new cSnd(std::make_unique<plat::HeadlessAudioDevice>(false));
        input = new plat::HeadlessWindow();
        if (!cWin32Input::Instance()->Init(input))
            std::abort();
    }

    // The demo's fonts under the ids its texts use, once they are mounted.
    static void UseDemoFonts()
    {
        cDirectGraphicsText::Instance()->GetRender().SetFont(1, cName("font_main"));
        cDirectGraphicsText::Instance()->GetRender().SetFont(2, cName("font_title"));
    }

    // Every resource of a mounted container stays loaded from here on, so
    // that each input does not decode the same pictures again.
    static void KeepLoaded(const std::string& enginePath)
    {
        if (cResourcesContainer* container = cResourceManager::Instance()->FindContainer(enginePath))
            for (cResource* resource : container->GetResources())
                resource->AddRef();
    }

    // Scratch files: memory-backed where the system has such a folder.
    static std::filesystem::path ScratchRoot()
    {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec))
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    // One input poll, the scene's input pass and an update (nothing drawn).
    void Step(int32_t x, int32_t y, bool down, float dt = kFrame)
    {
        input->ScriptPoll([&](plat::HeadlessWindow& w) {
            w.SetCursorPosition(x, kHeight - y);
            w.SetButton(0, down);
        });
        cWin32Input::Instance()->Update(dt);
        cGameScene::Instance()->ProcessInput();
        cGameScene::Instance()->Update(dt);
    }
    // Time passing in steps of a tenth of a second.
    void Idle(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.1f)
            Step(0, 0, false, 0.1f);
    }
    // A press and a release, then a quarter of a second for what it started.
    void Click(int32_t x, int32_t y)
    {
        Step(x, y, true);
        Step(x, y, false);
        Step(x, y, false, 0.1f);
        Step(x, y, false, 0.15f);
    }

    // Where the first objects of a tree are on the screen, depth first.
    static void Places(const cGameObject& object, std::vector<std::pair<int32_t, int32_t>>& out, size_t most = 32)
    {
        for (const cGameObject* child : object.GetChildren()) {
            if (out.size() >= most)
                return;
            const cMatrix4& world = child->GetWorld();
            const float x = world.m[3][0], y = world.m[3][1];
            if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                out.emplace_back(int32_t(x), int32_t(y));
            Places(*child, out, most);
        }
    }

    // Deletes every window under the camera.
    static void Clear()
    {
        cGameScene& scene = *cGameScene::Instance();
        scene.Update(0.0f);
        scene.DeleteCameraChildren();
        scene.Update(0.0f);
    }
};
