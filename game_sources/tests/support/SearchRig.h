#pragma once
// The hidden-object search over the real game object: the location world
// of LocationRig plus the location "loft" (four listed objects, three of
// them "Cup"), its close-up "loft_zoom", a panel with the list part, the
// hint button and the wrong-click window; the panel attaches its search.
#include <string>
#include <vector>

#include "support/LocationRig.h"
#include "support/PanelTestRig.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "search/cBrickBreaker.h"
#include "search/cHintButton.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"

namespace search_test {

inline const char* kLoftScript = R"(
function v(k) return game_get_var("test", k) end
function add(k, s) game_set_var("test", k, v(k) .. s) end
function onLoadLocation(loc)
  loc_enable(loc, true, "cup1", "cup2", "cup3", "key", "crate", "hatch", "full_items")
  loc_set_callback(loc, "on_ispy_end", "onIspyEnd")
  loc_set_callback(loc, "on_click", "onClick")
  if v("listed") == "" then
    game_set_var("test", "listed", "1")
    game_add_items("loft", "cup1", "cup2", "cup3", "key")
  end
end
function onIspyEnd(loc)
  add("ends", "E")
  if v("next") ~= "" then
    game_add_items("loft", v("next"))
    game_set_ispy_field("loft", "field_2")
  end
end
function onClick(loc, name) add("clicks", name .. ";") end
function onStandby() add("standby", "S") end
function run(loc, code) assert(loadstring(code))() end
function zoom(loc) loc_sub_loc(loc, "loft_zoom") end
)";

inline const char* kZoomScript = R"(
function onLoadLocation(loc) loc_enable(loc, true, "back", "bead") end
)";

// Pointer positions in "loft" (world units, y up).
struct Spot
{
    int32_t x, y;
};
inline constexpr Spot kCup1{20, 20}, kCup2{60, 20}, kCup3{100, 20};
inline constexpr Spot kKeyAlone{135, 15};  // the key only
inline constexpr Spot kKeyBehind{150, 30}; // the key behind the nearer crate
inline constexpr Spot kEmpty{100, 150};    // nothing at all

inline void WriteLoft(const std::string& folder)
{
    SceneDescFixture f;
    f.sceneName = "loft";
    f.AddSolidTexture("at_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("at_models");
    SceneDescFixture::AddQuadModel(g, "cup1", 10, 10, 40, 40, "at_white");
    SceneDescFixture::AddQuadModel(g, "cup2", 50, 10, 80, 40, "at_white");
    SceneDescFixture::AddQuadModel(g, "cup3", 90, 10, 120, 40, "at_white");
    SceneDescFixture::AddQuadModel(g, "key", 130, 10, 160, 40, "at_white");
    SceneDescFixture::AddQuadModel(g, "crate", 140, 20, 200, 60, "at_white");
    SceneDescFixture::AddQuadModel(g, "hatch", 200, 100, 250, 180, "at_white");
    SceneDescFixture::AddQuadModel(g, "zbg", 40, 40, 216, 152, "at_white");
    SceneDescFixture::AddQuadModel(g, "back", 180, 50, 210, 70, "at_white");
    SceneDescFixture::AddQuadModel(g, "bead", 60, 60, 80, 80, "at_white");
    auto quad = [&](SceneFixtureNode& parent, const std::string& name, const std::string& model, float z,
                    bool marked) -> SceneFixtureNode& {
        SceneFixtureNode& node = SceneDescFixture::Object(parent, "geometry", name);
        SceneDescFixture::Set(node, "model", "at_models", model);
        SceneDescFixture::Place(node, 0, 0, z);
        if (marked)
            node.marker = name;
        return node;
    };
    for (const char* cup : {"cup1", "cup2", "cup3"})
        quad(f.root, cup, cup, 0, true);
    quad(f.root, "key", "key", 0, true);
    quad(f.root, "crate", "crate", -5, false);
    SceneDescFixture::Set(quad(f.root, "hatch", "hatch", 0, false), "cursor", "cur_up");
    // A way out whose cursor is not a scene.
    SceneDescFixture::Set(SceneDescFixture::Object(f.root, "object", "trapdoor"), "cursor", "cur_down");
    // The pictures the fliers carry.
    SceneFixtureNode& full = SceneDescFixture::Object(f.root, "object", "full_items");
    quad(full, "key", "key", 0, false);
    LocationRig::AddScript(f, "loft", kLoftScript);
    LocationRig::AddScript(f, "loft_zoom", kZoomScript);
    for (const char* sound : {"found_item", "missclick", "hint", "hint_ready"})
        WidgetRig::AddSound(f, sound);
    // The pointer effects.
    for (const char* effect : {"hint", "hint_ispy", "cur_up", "cur_right_up"}) {
        SceneDescFixture e;
        e.sceneName = effect;
        SceneDescFixture::Object(e.root, "object", std::string("fx_") + effect);
        e.WriteFolder(folder);
    }
    f.WriteFolder(folder);

    SceneDescFixture zoom;
    zoom.sceneName = "loft_zoom";
    quad(zoom.root, "background", "zbg", -20, false);
    quad(zoom.root, "back", "back", -30, true);
    quad(zoom.root, "bead", "bead", -30, false);
    zoom.WriteFolder(folder);

    // The penalty window: its "appear" lasts one second.
    SceneDescFixture wrong;
    wrong.sceneName = "wrong_click";
    GSceneFixture& w = wrong.GScene("wr_models");
    SceneDescFixture::AddMotion(w, "wr_motion", {0, 1}, {}, {}, {}, {}, {{"appear", 0, 1, 1.0f}});
    SceneFixtureNode& face = SceneDescFixture::Object(wrong.root, "object", "face");
    SceneDescFixture::Set(face, "motion", "wr_models", "wr_motion");
    wrong.WriteFolder(folder);
}

// The panel of the panel tests with the list part, the hint button and the
// fields. Every named clip lasts 0.5 s.
inline SceneDescFixture SearchPanelScene()
{
    SceneDescFixture f = panel_test::PanelScene(2);
    GSceneFixture& g = f.GScene("sp_models");
    std::vector<SceneDescFixture::Clip> clips;
    for (const char* clip : {"show_ispy_panel", "hide_ispy_panel", "new_ispy_panel", "complete", "hint_fill",
                             "hint_complete", "show_arcanoid_panel", "hide_arcanoid_panel", "blink", "stay", "shake"})
        clips.push_back({clip, 0, 1, 0.5f});
    SceneDescFixture::AddMotion(g, "sp_motion", {0, 1}, {}, {}, {}, {}, clips);
    auto animated = [&](SceneFixtureNode& parent, const std::string& type,
                        const std::string& name) -> SceneFixtureNode& {
        SceneFixtureNode& node = SceneDescFixture::Object(parent, type, name);
        SceneDescFixture::Set(node, "motion", "sp_models", "sp_motion");
        return node;
    };
    animated(f.root, "object", "anims");
    SceneFixtureNode& list = animated(f.root, "object", "ispy_panel");
    SceneDescFixture::Set(list, "usual_font_id", "1");
    SceneDescFixture::Set(list, "interactive_font_id", "2");
    SceneFixtureNode& panels = SceneDescFixture::Object(list, "object", "panels");
    SceneFixtureNode& field1 = SceneDescFixture::Object(panels, "object", "field_1");
    for (int i = 1; i <= 3; ++i)
        animated(field1, "text", "ispy_text_" + std::to_string(i));
    SceneFixtureNode& field2 = SceneDescFixture::Object(panels, "object", "field_2");
    animated(field2, "text", "ispy_text_1");
    animated(list, "object", "switch_ispy");
    animated(list, "object", "switch_arcanoid");
    SceneDescFixture::Object(f.root, "object", "hint").marker = "hint";
    SceneDescFixture::Object(f.root, "object", "manual").marker = "manual";
    SceneDescFixture::Object(f.root, "object", "hint_text").marker = "hint_text";
    SceneDescFixture::Object(f.root, "object", "ispy_field").marker = "ispy_field";
    SceneDescFixture::Object(f.root, "object", "arcanoid_field").marker = "arcanoid_field";
    return f;
}

// A brick-breaker window that only records what the search asks of it.
struct FakeBrickBreaker : cBrickBreaker
{
    static inline std::vector<std::string>* calls = nullptr;
    static inline int made = 0;
    bool stopped = true;

    bool IsStopped() const override { return stopped; }
    void Resume() override
    {
        stopped = false;
        calls->push_back("resume");
    }
    void Stop() override
    {
        stopped = true;
        calls->push_back("stop");
    }
    void Close() override
    {
        calls->push_back("close");
        delete this;
    }
    void OnListItemFound() override { calls->push_back("found"); }
    void ShowHelp() override { calls->push_back("help"); }
    static cBrickBreaker* Create(cGameObject*, iBrickBreakerSearch&)
    {
        ++made;
        return new FakeBrickBreaker;
    }
};

struct SearchRig : LocationRig
{
    cGamePanel* panel = nullptr;
    std::vector<std::string> brickCalls;

    SearchRig()
    {
        WriteLoft(temp.File("loft"));
        Mount(temp.File("loft"));
        MountFolder(SearchPanelScene(), "panel");
        cTextManager::Instance()->Load({{cName("ispy"), cName("ispy"), cName("cup1"), u"Cup"},
                                        {cName("ispy"), cName("ispy"), cName("cup2"), u"Cup"},
                                        {cName("ispy"), cName("ispy"), cName("cup3"), u"Cup"},
                                        {cName("ispy"), cName("ispy"), cName("key"), u"Key"},
                                        {cName("ispy"), cName("ispy"), cName("bead"), u"Bead"}});
        cGameScene::Instance()->GetCreators()[cInventoryCell::TypeNameStatic()] = &cInventoryCell::Create;
        FakeBrickBreaker::calls = &brickCalls;
        FakeBrickBreaker::made = 0;
        cBrickBreaker::SetCreator(&FakeBrickBreaker::Create);
    }
    ~SearchRig()
    {
        DetachPanelSearch(panel);
        cBrickBreaker::SetCreator(nullptr);
        FakeBrickBreaker::calls = nullptr;
    }

    // "-location loft" with the panel built and shown once the location
    // runs; `difficulty` is the fresh profile's.
    cGameLocation* EnterLoft(int32_t difficulty = 0)
    {
        cGameLocation* loft = Enter("loft");
        Player().difficulty = difficulty;
        ShowGamePanel();
        return loft;
    }
    // The panel the game built for the location (a new one when there is
    // none), shown again so that it follows the profile as the test left
    // it; its show empties the list, which the location's next showing
    // rebuilds. The panel's strip would cover the loft's bottom row, where
    // the location leaves clicks to the panel, so it is moved aside.
    void ShowGamePanel()
    {
        panel = cGamePanel::Current();
        if (!panel)
            panel = new cGamePanel(cName("games_panel"), cGameScene::Instance()->GetCamera());
        panel->Show();
        cMatrix4 aside;
        aside.SetTranslation({0.0f, -100.0f, -100.0f});
        panel->SetLocal(aside);
        Player().listsChanged = true;
        Frame();
    }
    cIspyManager& Ispy() { return cPanelSearch::Current()->ispy; }
    cHintButton& Hints() { return cPanelSearch::Current()->hints; }

    // One frame of the main loop (the panel steps its search).
    void Frame(float dt = 1.0f / 60) { Tick(dt); }
    void Run(float seconds, float dt = 1.0f / 60)
    {
        for (float t = 0; t < seconds; t += dt)
            Frame(dt);
    }
    void ClickAt(Spot at)
    {
        mouseX = at.x;
        mouseY = at.y;
        mouseDown = true;
        Frame();
        mouseDown = false;
        Frame();
    }
    // A key pressed for one frame and released in the next (each poll
    // takes one scripted step, so the key goes with the pointer's).
    void PressKey(uint8_t key)
    {
        for (bool down : {true, false}) {
            const int32_t row = int32_t(height) - mouseY;
            window->ScriptPoll([&, down, row](plat::HeadlessWindow& w) {
                w.SetCursorPosition(mouseX, row);
                w.SetButton(0, mouseDown);
                w.SetKey(key, down, {});
            });
            game->Update(1.0f / 60);
            RecordSounds();
        }
    }
    // Runs Lua in the location's own script.
    void Lua(const std::string& code)
    {
        game->GetCurrentLocation()->CallScript("run", {code});
    }

    std::u16string SlotText(size_t i)
    {
        auto* text = dynamic_cast<cTextObject*>(Ispy().GetSlots().at(i));
        return text ? text->GetMaterial()->GetText() : u"?";
    }
    float SlotAlpha(size_t i)
    {
        auto* text = dynamic_cast<cTextObject*>(Ispy().GetSlots().at(i));
        return text ? text->GetMaterial()->GetColor().a : -1.0f;
    }
    bool PanelPlaying(const char* clip)
    {
        return panel->FindChild(cName("anims"))->GetAnimations().IsPlaying(cName(clip));
    }
    bool PanelCurrent(const char* clip)
    {
        return panel->FindChild(cName("anims"))->GetAnimations().IsCurrent(cName(clip));
    }
    cIspyRecord* Record()
    {
        auto it = Player().ispy.find("loft");
        return it == Player().ispy.end() ? nullptr : &it->second;
    }
    int Count(const std::string& entry)
    {
        int n = 0;
        for (const std::string& s : log)
            n += s == entry;
        return n;
    }
};

} // namespace search_test
