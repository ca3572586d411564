#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "PlatHeadlessWindow.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cGameScene.h"
#include "cScriptServer.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "state/cProfileManager.h"
#include "win32.h"

// The engine services in the entry's order on a headless window and silent
// sound, over a game folder and a user folder of their own. Files for the
// game folder are written before Start; the game itself is built by the test.
struct GameRig
{
    LogCapture log;
    TempFolder game;
    TempFolder user;
    ScopedEnv headless{"ENGINE_HEADLESS", "1"};
    std::unique_ptr<ScopedCurrentFolder> cwd;
    plat::HeadlessWindow* window = nullptr;

    GameRig()
    {
        game.Write("game_pack/config.xml", R"(<config><title name="Game rig"/></config>)");
        std::string folder = user.Path();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        SetUserDataFolder(folder + "\\");
    }
    ~GameRig()
    {
        delete cProfileManager::Existing();
        SetUserDataFolder("");
    }

    void Start()
    {
        cwd = std::make_unique<ScopedCurrentFolder>(game.Path());
        auto headlessWindow = std::make_unique<plat::HeadlessWindow>();
        window = headlessWindow.get();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data* data = cWin32Data::Instance();
        data->SetWindowBackend(std::move(headlessWindow));
        data->Create(cStartupInfo{}, "GameRigWindow", false);
        cCursor::Instance()->SetSystemMode(false);
        cSnd::Instance();
        cDirectGraphics* graphics = cDirectGraphics::Instance();
        graphics->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
        graphics->SetDepthTest(false);
        cWin32Input::Instance()->Init();
        cGameScene::Instance();
        cScriptServer::Instance();
    }

    // A key (keyboard code) down or up as of the next input poll.
    void Key(uint8_t code, bool down) { window->SetKey(code, down); }
};
