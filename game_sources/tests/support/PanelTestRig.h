#pragma once
// The in-game panel driven through a scripted headless window: a small
// panel scene "games_panel" (256 x 192 screen), the 3-D scene "inventory"
// with one 32 x 32 quad per item, an active player state, and the game's
// stand-in recording the events the panel parts fire.
#include <string>
#include <vector>

#include "game_scene/tests/WidgetRig.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "search/cPanelSearch.h"
#include "state/cPlayerState.h"
#include "support/FakeGame.h"

namespace panel_test {

inline const std::vector<std::string> kItems = {"key", "coin", "gem", "rope", "map", "lamp"};

// Cells c0..c<cells-1> at x = 20 + 40 i, y = 20 inside "inv_panel" (each
// with a "text" counter and a "selection" mark), a clip area over the strip,
// scroll buttons, "menu", the list-line target "inv_panel_title" at
// (200, 150) and a "special" root with "sp_anim" (motion clips "activate",
// "deactivate", "main") and "sp_plain", and the minigame strip's
// "mgame_text", "hint_text" and "skip_text" (without strip animations), and
// a 30 x 30 "bell" at (200, 150) for a special-handler button. The panel's own motion has the
// clips "move1" .. "move4" and "gear" (on its child "scroller"); "inv_panel" has "show_inv_panel" and
// "hide_inv_panel". Every clip lasts 0.5 s.
inline SceneDescFixture PanelScene(int cells, bool complete = true)
{
    SceneDescFixture f;
    f.sceneName = "games_panel";
    f.AddSolidTexture("pn_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("pn_models");
    SceneDescFixture::AddQuadModel(g, "strip", 0, 0, 256, 64, "pn_white");
    SceneDescFixture::AddQuadModel(g, "bell", 0, 0, 30, 30, "pn_white");
    SceneDescFixture::AddMotion(g, "panel_motion", {0, 1}, {}, {}, {}, {},
                                {{"move1", 0, 1, 0.5f}, {"move2", 0, 1, 0.5f}, {"move3", 0, 1, 0.5f},
                                 {"move4", 0, 1, 0.5f}, {"gear", 0, 1, 0.5f}});
    SceneDescFixture::AddMotion(g, "bar_motion", {0, 1}, {}, {}, {}, {},
                                {{"show_inv_panel", 0, 1, 0.5f}, {"hide_inv_panel", 0, 1, 0.5f}});
    SceneDescFixture::AddMotion(g, "special_motion", {0, 1}, {}, {}, {}, {},
                                {{"activate", 0, 1, 0.5f}, {"deactivate", 0, 1, 0.5f}, {"main", 0, 1, 0.5f}});
    GSceneFixture& inv = f.GScene("inventory");
    for (const std::string& item : kItems)
        SceneDescFixture::AddQuadModel(inv, item, 0, 0, 32, 32, "pn_white");
    SceneFixtureNode& scroller = SceneDescFixture::Object(f.root, "object", "scroller");
    SceneDescFixture::Set(scroller, "motion", "pn_models", "panel_motion");
    if (!complete)
        return f;
    {
        SceneFixtureNode& special = SceneDescFixture::Object(f.root, "object", "special");
        special.marker = "special";
        SceneFixtureNode& anim = SceneDescFixture::Object(special, "object", "sp_anim");
        SceneDescFixture::Set(anim, "motion", "pn_models", "special_motion");
        SceneDescFixture::Object(special, "object", "sp_plain");
    }
    SceneDescFixture::Object(f.root, "object", "menu").marker = "menu";
    SceneDescFixture::Object(f.root, "text", "mgame_text").marker = "mgame_text";
    SceneDescFixture::Object(f.root, "object", "hint_text").marker = "hint_text";
    SceneDescFixture::Object(f.root, "object", "skip_text").marker = "skip_text";
    SceneFixtureNode& bell = SceneDescFixture::Object(f.root, "geometry", "bell");
    SceneDescFixture::Set(bell, "model", "pn_models", "bell");
    SceneDescFixture::Place(bell, 200, 150);
    SceneDescFixture::Object(f.root, "object", "moveleft").marker = "moveleft";
    SceneDescFixture::Object(f.root, "object", "moveright").marker = "moveright";
    SceneFixtureNode& bar = SceneDescFixture::Object(f.root, "object", "inv_panel");
    SceneDescFixture::Set(bar, "motion", "pn_models", "bar_motion");
    SceneFixtureNode& clip = SceneDescFixture::Object(bar, "geometry", "clip_rect");
    SceneDescFixture::Set(clip, "model", "pn_models", "strip");
    SceneDescFixture::Tint(clip, 1, 1, 1, 0);
    SceneFixtureNode& title = SceneDescFixture::Object(bar, "object", "inv_panel_title");
    SceneDescFixture::Place(title, 200, 150);
    for (int i = 0; i < cells; ++i) {
        SceneFixtureNode& cell = SceneDescFixture::Object(bar, "inventory", "c" + std::to_string(i));
        SceneDescFixture::Place(cell, 20.0f + 40.0f * float(i), 20);
        SceneDescFixture::Object(cell, "text", "text");
        SceneDescFixture::Object(cell, "object", "selection");
    }
    return f;
}

struct PanelRig : WidgetRig
{
    cPlayerState state;
    FakeGamePlay play;
    FakePanelGame game;
    std::vector<std::string>& events = play.events;
    cGamePanel* panel = nullptr;

    explicit PanelRig(int cells = 4, bool complete = true)
    {
        state.Activate();
        cGameScene::Instance()->GetCreators()[cInventoryCell::TypeNameStatic()] = &cInventoryCell::Create;
        // The search lives in the panel, as the game hands it in.
        game.search = &PanelSearchPort();
        MountFolder(PanelScene(cells, complete), "panel");
        panel = new cGamePanel(cName("games_panel"), cGameScene::Instance()->GetCamera(), Ports());
        panel->Show();
    }
    ~PanelRig()
    {
        delete panel;
        Clear();
    }
    cPanelPorts Ports() { return {play, game}; }
    cInventoryBar& Bar() { return panel->GetInventoryBar(); }
    cInventoryCell* Cell(int i)
    {
        cGameObject* bar = panel->FindChild(cName("inv_panel"));
        return bar ? static_cast<cInventoryCell*>(bar->FindChild(cName("c" + std::to_string(i)))) : nullptr;
    }
    int32_t Saved(const std::string& item) const
    {
        for (const auto& [name, count] : state.inventory)
            if (name == item)
                return count;
        return -1;
    }
    void Run(float seconds, float dt = 1.0f / 60)
    {
        for (float t = 0; t < seconds; t += dt)
            Idle(dt);
    }
};

} // namespace panel_test
