#pragma once
// Where a switch of mode is clicked in the real window (the panel's menu
// button, the menu's options, the options' full-screen box and OK), found by
// the headless game in a 1024 x 768 window over the pantry: the picture's
// own pixels.
#include <gtest/gtest.h>

#include <string>

#include "PlatHeadlessWindow.h"
#include "game/cGame.h"
#include "menus/cGameMenuWindow.h"
#include "panel/cGamePanel.h"
#include "support/GameHarness.h"

struct SwitchPoints
{
    int menuX = 0, menuY = 0, optionsX = 0, optionsY = 0, fullX = 0, fullY = 0, okX = 0, okY = 0;
};

// `saveRoot`, when given, keeps the user folder with the game saved in the
// pantry, the menus closed.
inline void FindSwitchPoints(SwitchPoints& p, const std::string& saveRoot = "")
{
    GameHarnessOptions options;
    options.words = {"-location", "pantry"};
    options.userRoot = saveRoot;
    options.userConfig = "<config>\n\t<video.window value=\"true\"/>\n</config>";
    options.prepareWindow = [](plat::HeadlessWindow& w) {
        w.SetScreen(plat::Rect{0, 0, 1280, 1024}, plat::Rect{0, 0, 1280, 1024});
        w.SetFrame(plat::FrameExtents{});
    };
    GameHarness game(options);
    ASSERT_TRUE(game.Start());
    cGame* g = game.Game();
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return g->IsCurrentLocationShown() && !g->IsLoadingScreenOpen() && cGamePanel::Current() &&
                   cGamePanel::Current()->GetState() == cWindow::kShown;
        },
        20.0f));
    game.MouseAt(4, 4);
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_EQ(game.FrameWidth(), 1024u);
    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/menu", p.menuX, p.menuY));
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([] { return cGameMenuWindow::Current() && cGameMenuWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.5f));
    ASSERT_TRUE(game.ScreenPoint("camera/window_game_menu/options", p.optionsX, p.optionsY));
    ASSERT_TRUE(game.Click("camera/window_game_menu/options"));
    const std::string window = "camera/window_game_menu/window_options";
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt(window); }));
    ASSERT_TRUE(game.ScreenPoint(window + "/fullscreen", p.fullX, p.fullY));
    ASSERT_TRUE(game.ScreenPoint(window + "/ok", p.okX, p.okY));
    if (!saveRoot.empty()) {
        ASSERT_TRUE(game.Click(window + "/cancel"));
        ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt(window); }));
        ASSERT_TRUE(game.Click("camera/window_game_menu/game"));
        ASSERT_TRUE(game.Wait(1.0f));
    }
    game.Shutdown();
}
