#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "GoldenImage.h"
#include "PlatHeadlessWindow.h"
#include "PlatKeyCodes.h"
#include "SceneDescFixture.h"
#include "SoundFixtures.h"
#include "cEditBox.h"
#include "cGameScene.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "game/cGame.h"

namespace GameHarnessTests {

namespace fs = std::filesystem;

namespace {

// The demo content with its start scene replaced by one a player can act
// on (world units are screen pixels, y up, on the 1024 x 768 screen):
//   ok           "button", 128 x 64 at (100, 500), hover sound "hover"
//   name         "editbox", 300 x 40 at (100, 200), the demo's font 1
//   stage3d\view "camera" at z -800 with a perspective projection (fov 1),
//   stage3d\view\far  "button" 128 x 64 centred at (200, 0, 0) in the world:
//                it shows well away from that pixel, so only a projection
//                through its own camera finds it.
// Sounds "hx_click" (both buttons' click; the demo's own "button" click is
// shorter) and "hover" last half a second.
std::string PlayableContent(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    fs::remove(content + "/game_pack/scenes/start.resource");

    SceneDescFixture f;
    f.sceneName = "start";
    f.AddSolidTexture("hx_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("hx_models");
    SceneDescFixture::AddQuadModel(g, "button", 0, 0, 128, 64, "hx_white");
    SceneDescFixture::AddQuadModel(g, "field", 0, 0, 300, 40, "hx_white");
    for (const char* sound : {"hx_click", "hover"})
        f.files.push_back({sound, "wav", "sound", WriteWavFixture(1, 22050, 16, PcmRamp(11025, 1, 16))});

    SceneFixtureNode& ok = SceneDescFixture::Object(f.root, "button", "ok");
    SceneDescFixture::Set(ok, "model", "hx_models", "button");
    SceneDescFixture::Set(ok, "select_snd", "hover");
    SceneDescFixture::Set(ok, "click_snd", "hx_click");
    SceneDescFixture::Place(ok, 100, 500);
    SceneFixtureNode& name = SceneDescFixture::Object(f.root, "editbox", "name");
    SceneDescFixture::Set(name, "model", "hx_models", "field");
    SceneDescFixture::Set(name, "font_id", "1");
    SceneDescFixture::Place(name, 100, 200);
    SceneFixtureNode& stage = SceneDescFixture::Object(f.root, "geometry", "stage3d");
    SceneFixtureNode& view = SceneDescFixture::Object(stage, "camera", "view");
    SceneDescFixture::Set(view, "fov", "1");
    SceneDescFixture::Set(view, "zfar", "3000");
    SceneDescFixture::Place(view, 0, 0, -800);
    SceneFixtureNode& far = SceneDescFixture::Object(view, "button", "far");
    SceneDescFixture::Set(far, "model", "hx_models", "button");
    SceneDescFixture::Set(far, "click_snd", "hx_click");
    // Under the camera object: its placement moves the button as well.
    SceneDescFixture::Place(far, 136, -32, 800);
    f.WriteFolder(content + "/game_pack/harness");
    return content;
}

// Counts the events of an object.
struct EventCount
{
    int count = 0;
    void Watch(cGameObject* object, const char* event)
    {
        ASSERT_NE(object, nullptr);
        object->SetEventHandler(cName(event),
                                MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { ++count; }));
    }
};

} // namespace

TEST(GameHarness, StartsTheDemoAndShowsItsFirstFrameThenEndsLikeTheProgram)
{
    GameHarness game;
    ASSERT_TRUE(game.Start());
    ASSERT_NE(game.Game(), nullptr);
    EXPECT_EQ(cWin32Data::Instance()->GetWindow()->Title(), u"Corvelle");
    ASSERT_TRUE(game.Step());

    // The logos hang under the scene's camera object.
    EXPECT_NE(game.Find("camera\\logo_manager"), nullptr);
    EXPECT_NE(game.Find("camera/logo_manager"), nullptr);
    EXPECT_EQ(game.Find("camera/logo_manager/nothing"), nullptr);

    // The same frame the program shows first (see the demo test).
    ASSERT_EQ(game.FrameWidth(), 1024u);
    ASSERT_EQ(game.FrameHeight(), 768u);
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "demo_first_frame", 2, true));
    TempFolder temp;
    ASSERT_TRUE(game.SaveFrame(temp.File("frame.png")));
    std::vector<uint32_t> saved;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(GoldenImage::ReadPng(temp.File("frame.png"), saved, w, h));
    EXPECT_EQ(saved, game.Frame());

    // The demo plays no sound at its start.
    EXPECT_TRUE(game.Sounds().empty()) << game.SoundNames();

    game.Shutdown();
    EXPECT_FALSE(game.Step());
    EXPECT_NE(game.UserFile("config.xml"), "");
    std::string log = game.UserFile("log.txt");
    EXPECT_NE(log.find("Build time: "), std::string::npos);
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

TEST(GameHarness, ClicksReachTheObjectAtAPathThroughTheCameraThatDrawsIt)
{
    TempFolder temp;
    GameHarness game({.content = PlayableContent(temp), .words = {"-form", "start"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step()); // the camera objects take their projections

    EventCount ok, far, down;
    ok.Watch(game.Find("camera/start/ok"), "on_click");
    down.Watch(game.Find("camera/start/ok"), "on_mouse_down");
    far.Watch(game.Find("camera/start/stage3d/view/far"), "on_click");

    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/start/ok", x, y));
    EXPECT_NEAR(x, 164, 1); // 100 + 64
    EXPECT_NEAR(y, 768 - 532, 1); // rows count down from the top
    ASSERT_TRUE(game.Click("camera/start/ok"));
    EXPECT_EQ(ok.count, 1);
    EXPECT_EQ(down.count, 1);
    EXPECT_EQ(far.count, 0);
    // The hover sound as the pointer arrives, the click sound as it presses.
    EXPECT_EQ(game.Sounds(), (std::vector<GameHarness::Sound>{{"hover", false, false}, {"hx_click", false, false}}));

    // Sounds play in game time, however long a frame takes: both
    // half-second sounds still play 0.4 s on and are gone 0.2 s later.
    // (The pointer leaves first: back over the released button it would
    // sound the hover again.)
    const cSndGroup& effects = cSnd::Existing()->GetSoundGroup();
    game.MouseAt(1000, 20);
    ASSERT_TRUE(game.Wait(0.4f));
    EXPECT_EQ(effects.GetVoiceCount(), 2u) << game.SoundNames();
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_EQ(effects.GetVoiceCount(), 0u);

    // Through the perspective camera the button's centre (200, 0) shows at
    // 512 + 512 * 200 / (800 * tan(0.5) * 4 / 3) = 688 across, mid-height.
    ASSERT_TRUE(game.ScreenPoint("camera/start/stage3d/view/far", x, y));
    EXPECT_NEAR(x, 688, 1);
    EXPECT_NEAR(y, 384, 1);
    game.ClearSounds();
    ASSERT_TRUE(game.Click("camera/start/stage3d/view/far"));
    EXPECT_EQ(far.count, 1);
    EXPECT_EQ(ok.count, 1);
    EXPECT_EQ(game.SoundNames(), "hx_click");

    // A path that names nothing clicks nothing.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.Click("camera/start/missing")), "no object at camera/start/missing");
}

TEST(GameHarness, KeysAndTypedTextReachTheInputDevicesAndTheGame)
{
    TempFolder temp;
    GameHarness game({.content = PlayableContent(temp), .words = {"-form", "start"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    const cWin32Input& input = *cWin32Input::Instance();

    game.KeyDown(plat::key::Home);
    game.Step();
    EXPECT_TRUE(input.WasPressed(plat::key::Home));
    EXPECT_TRUE(input.IsDown(plat::key::Home));
    game.Step();
    EXPECT_FALSE(input.WasPressed(plat::key::Home));
    EXPECT_TRUE(input.IsDown(plat::key::Home));
    game.KeyUp(plat::key::Home);
    game.Step();
    EXPECT_TRUE(input.WasReleased(plat::key::Home));
    game.Key(plat::key::End);
    EXPECT_FALSE(input.IsDown(plat::key::End));
    EXPECT_TRUE(input.WasReleased(plat::key::End));

    // The edit box takes what the player types, doubled letters and text
    // beyond ASCII included.
    auto* name = dynamic_cast<cEditBox*>(game.Find("camera/start/name"));
    ASSERT_NE(name, nullptr);
    game.Type("Anna J\xC3\xBC 7");
    EXPECT_EQ(name->GetText(), u"Anna J\u00fc 7");
}

TEST(GameHarness, OneGamePerProcess)
{
    {
        GameHarness first;
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.Step());
    }
    GameHarness second;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(second.Start()), "One game per test process");
}

} // namespace GameHarnessTests
