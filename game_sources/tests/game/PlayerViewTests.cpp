// What the player sees in the frames of a real run: windows over the room,
// the held item at the pointer, faded objects in their own colours, the
// panel's buttons, the logos and credits pacing themselves, and the demo's
// content. Each test runs the game as the program does (its start, its
// display mode, its way in) and checks the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "PlatKeyCodes.h"
#include "StringUtils.h"
#include "cDirectGraphics.h"
#include "cMemoryStream.h"
#include "cScriptState.h"
#include "cTextMaterial.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cGameMenuWindow.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "state/cPlayerState.h"
#include "windows/cWindow.h"

namespace PlayerViewTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";

std::string Value(const char* key, const std::string& v)
{
    return std::string("<") + key + " value=\"" + v + "\"/>";
}

struct Mode
{
    const char* name;
    int32_t width, height;
    bool window;
};

// The two modes players meet: 1280 x 1024 full screen on a screen of that
// size, and a 1024 x 768 window on it.
const Mode kModes[] = {
    {"FullScreen1280", 1280, 1024, false},
    {"Window1024", 1024, 768, true},
};

GameHarnessOptions InMode(const Mode& mode, std::vector<std::string> words)
{
    GameHarnessOptions options;
    options.words = std::move(words);
    options.userConfig = "<config>" + Value("video.width", std::to_string(mode.width)) +
                         Value("video.height", std::to_string(mode.height)) +
                         Value("video.window", mode.window ? "true" : "false") + "</config>";
    options.screenWidth = 1280;
    options.screenHeight = 1024;
    return options;
}

struct Rgb
{
    int r, g, b;
};

// The last frame, taken once for many pixels.
struct Shot
{
    explicit Shot(const GameHarness& game) : pixels(game.Frame()), width(game.FrameWidth()), height(game.FrameHeight()) {}
    Rgb At(int32_t x, int32_t y) const
    {
        const uint32_t p = pixels[size_t(y) * width + size_t(x)];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    std::vector<uint32_t> pixels;
    uint32_t width, height;
};

Rgb PixelAt(const GameHarness& game, int32_t x, int32_t y)
{
    return Shot(game).At(x, y);
}

::testing::AssertionResult Near(const Rgb& a, const Rgb& b, int tolerance)
{
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") is not within "
                                         << tolerance << " of (" << b.r << ", " << b.g << ", " << b.b << ")";
}

// Rows and columns of the box around (x, y) that hold a pixel passing `lit`.
struct Extent
{
    int rows = 0, columns = 0;
};

Extent LitExtent(const GameHarness& game, int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight,
                 const std::function<bool(const Rgb&)>& lit)
{
    const Shot shot(game);
    int top = -1, bottom = -1, left = 1 << 30, right = -1;
    for (int32_t row = std::max(0, y - halfHeight); row <= std::min<int32_t>(int32_t(shot.height) - 1, y + halfHeight); ++row)
        for (int32_t column = std::max(0, x - halfWidth); column <= std::min<int32_t>(int32_t(shot.width) - 1, x + halfWidth);
             ++column)
            if (lit(shot.At(column, row))) {
                if (top < 0)
                    top = row;
                bottom = row;
                left = std::min(left, int(column));
                right = std::max(right, int(column));
            }
    if (top < 0)
        return {};
    return {bottom - top + 1, right - left + 1};
}

cInventoryBar& Bar()
{
    return cGamePanel::Current()->GetInventoryBar();
}


class PlayerViewModes : public ::testing::TestWithParam<Mode>
{
};

} // namespace

// The lamp from the cupboard flies into the strip; the in-game menu opened
// afterwards is drawn over the whole pantry (the cupboard and the portrait
// lie nearer the viewer than the menu) in both modes.
TEST_P(PlayerViewModes, InGameMenuCoversThePantryAfterAnItemFlew)
{
    const Mode& mode = GetParam();
    GameHarness game(InMode(mode, {"-location", "pantry"}));
    ASSERT_TRUE(game.StartInLocation());
    EXPECT_EQ(game.FrameWidth(), uint32_t(mode.width));
    ASSERT_TRUE(game.Click("camera/pantry/cupboard"));
    ASSERT_TRUE(game.StepUntil([] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_TRUE(game.Click("camera/pantry/item_found/ok"));
    ASSERT_TRUE(game.StepUntil([] { return !Bar().GetUsedCells().empty() && cGamePanel::Current()->GetFliers().empty(); }, 5.0f));
    ASSERT_TRUE(game.Wait(0.5f));

    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([] { return cGameMenuWindow::Current() && cGameMenuWindow::Current()->GetState() == cWindow::kShown; }));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_FALSE(cDirectGraphics::Instance()->GetDepthTest()) << "the game draws without depth testing";
    EXPECT_TRUE(game.FrameMatches(kGoldens, std::string("view_game_menu_pantry_") + mode.name, 2, true));
}

// The key taken from the strip hangs centred on the pointer's tip, in front
// of the door it is to be used on.
TEST_P(PlayerViewModes, HeldItemHangsAtThePointerInFrontOfTheDoor)
{
    GameHarness game(InMode(GetParam(), {"-location", "pantry"}));
    ASSERT_TRUE(game.StartInLocation());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/pantry/door", x, y));
    // The door's own colour up and left of that point, the pointer elsewhere.
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    const Rgb door = PixelAt(game, x - 9, y);
    const Rgb offside = PixelAt(game, x + 66, y + 34);

    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    ASSERT_EQ(Bar().GetHeldItem(), "key");
    game.MouseAt(x, y);
    ASSERT_TRUE(game.Wait(0.5f));
    // The pointer's arrow lies down and right of its tip: left of it only
    // the key covers the door.
    // The key's shaft runs left of the tip.
    const auto key = [&](const Rgb& p) { return !Near(p, door, 8); };
    EXPECT_GT(LitExtent(game, x - 9, y, 7, 3, key).columns, 8) << "the key is not at the pointer";
    // Nothing of it 50 px and more down and right of the tip.
    EXPECT_TRUE(Near(PixelAt(game, x + 66, y + 34), offside, 2));
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerViewModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& param) { return std::string(param.param.name); });

// A window of another shape than the picture (900 x 400 set in config.xml):
// the picture keeps its shape between black bars, the hall's round coin
// stays round, and a click on the coin goes through the same bars.
TEST(PlayerView, AWindowOfAnotherShapeShowsThePictureBetweenBars)
{
    GameHarnessOptions options;
    options.words = {"-location", "hall"};
    options.userConfig = "<config>" + Value("video.width", "900") + Value("video.height", "400") +
                         Value("video.window", "true") + "</config>";
    options.screenWidth = 1280;
    options.screenHeight = 1024;
    GameHarness game(options);
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_EQ(game.FrameWidth(), 900u);
    ASSERT_EQ(game.FrameHeight(), 400u);
    game.MouseAt(450, 2);
    ASSERT_TRUE(game.Wait(0.2f));
    // 4:3 in 400 rows: 533 columns, 183 to 715.
    const Shot shot(game);
    const Rgb black{0, 0, 0};
    for (int32_t row : {0, 200, 399}) {
        for (int32_t column : {0, 182, 716, 899})
            EXPECT_TRUE(Near(shot.At(column, row), black, 0)) << column << ", " << row;
        for (int32_t column : {183, 715})
            EXPECT_FALSE(Near(shot.At(column, row), black, 8)) << column << ", " << row;
    }
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/hall/bonus_coin_1", x, y));
    const auto gold = [](const Rgb& p) { return p.r > 200 && p.g > 150 && p.b < 120; };
    const Extent coin = LitExtent(game, x, y, 24, 24, gold);
    EXPECT_GT(coin.columns, 10);
    EXPECT_NEAR(coin.columns, coin.rows, 1) << "the coin is an oval";

    ASSERT_TRUE(game.Click("camera/hall/bonus_coin_1"));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_FALSE(game.Find("camera/hall/bonus_coin_1")->IsEnabled());
}

// The hall's lamp fades out when clicked and comes back after 3 s in its own
// yellow, not in white.
TEST(PlayerView, FadedLampComesBackInItsOwnColour)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/hall/lamp", x, y));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    const Rgb lamp = PixelAt(game, x, y);

    ASSERT_TRUE(game.Click("camera/hall/lamp"));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(Near(PixelAt(game, x, y), lamp, 8)) << "the lamp is still there";
    ASSERT_TRUE(game.Wait(2.15f));
    // Half way back in: the lamp's own colour at half strength.
    cGameObject* object = game.Find("camera/hall/lamp");
    ASSERT_NE(object, nullptr);
    const cColor half = object->GetTransform().GetColor();
    EXPECT_NEAR(half.r, 0.95f, 0.001f);
    EXPECT_NEAR(half.g, 0.82f, 0.001f);
    EXPECT_NEAR(half.b, 0.35f, 0.001f);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Near(PixelAt(game, x, y), lamp, 2));
}

// The round buttons of the panel show their hover picture upright: the
// menu's bright centre sits at the button's centre; the hint lamp's glass
// is clear (its charge shows through) with a glint up and left of its
// centre, over the dark glass of an empty lamp.
TEST(PlayerView, RoundPanelButtonsShowTheirHoverPictureUpright)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    const struct
    {
        const char* path;
        Rgb colour; // the hover picture at the point below
        int dx, dy; // from the button's centre, up and left of the pointer's tip
    } buttons[] = {
        {"camera/games_panel/menu", {0xff, 0xe0, 0x8a}, -3, -3},
        {"camera/games_panel/hint", {0x62, 0x5e, 0x5b}, -6, -6},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.path);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(button.path, x, y));
        game.MouseAt(x, y);
        ASSERT_TRUE(game.Wait(0.3f));
        // Up and left of the pointer's tip, where its arrow does not reach.
        EXPECT_TRUE(Near(PixelAt(game, x + button.dx, y + button.dy), button.colour, 24));
    }
}

// The logos pass by themselves and the main menu opens; the credits end by
// themselves too, and Esc closes them at once. The main menu's hover colour
// is a light one on its navy buttons, and its welcome line does not light up.
TEST(PlayerView, LogosAndCreditsPassByThemselvesTheMenuLightsOnlyItsButtons)
{
    // Long frames: the logos and the credits take about forty seconds.
    GameHarnessOptions options;
    options.frameTime = 1.0f / 20.0f;
    GameHarness game(options);
    ASSERT_TRUE(game.Start());
    game.MouseAt(900, 700);
    // Keys skip nothing.
    ASSERT_TRUE(game.Wait(0.5f));
    game.Key(plat::key::Escape);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(game.Find("camera/main_menu"), nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_create"); }, 15.0f))
        << "the logos never passed";
    ASSERT_TRUE(game.Wait(1.0f));
    game.Type("Anna");
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_create"); }));
    ASSERT_TRUE(game.Wait(1.0f));

    // Hovered, a menu button's text is light; the welcome line stays as it is.
    const auto light = [](const Rgb& p) { return p.r > 220 && p.g > 180; };
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/main_menu/welcome", x, y));
    const Extent welcome = LitExtent(game, x, y, 230, 16, light);
    game.MouseAt(x, y);
    ASSERT_TRUE(game.Wait(0.3f));
    const Extent welcomeHovered = LitExtent(game, x, y, 230, 16, light);
    EXPECT_EQ(welcomeHovered.columns, welcome.columns);
    ASSERT_TRUE(game.ScreenPoint("camera/main_menu/option", x, y));
    game.MouseAt(x, y);
    ASSERT_TRUE(game.Wait(0.3f));
    // The pointer's arrow is left out: it lies down and right of its tip.
    EXPECT_GT(LitExtent(game, x - 30, y, 80, 16, light).columns, 40) << "the hovered text is not light";

    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "by themselves");
        ASSERT_TRUE(game.Click("camera/main_menu/credits"));
        ASSERT_TRUE(game.StepUntil([&] { return game.Find("camera/logo_manager") != nullptr; }));
        ASSERT_TRUE(game.Wait(1.0f));
        ASSERT_FALSE(game.IsOpenAt("camera/main_menu"));
        if (esc)
            game.Key(plat::key::Escape);
        ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/main_menu"); }, esc ? 1.5f : 20.0f));
        ASSERT_TRUE(game.StepUntil([&] { return game.Find("camera/logo_manager") == nullptr; }, 3.0f));
        ASSERT_TRUE(game.Wait(0.5f));
    }
}

// The keeper's cloud stays clear while the girl speaks first and shows its
// line when the keeper speaks.
TEST(PlayerView, TheKeepersCloudAppearsWithItsFirstLine)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    // A point of the keeper's cloud (at 380..770 x 500..630 of the design
    // area, y up) off its text.
    const int32_t x = 400, y = 768 - 620;
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    const Rgb room = PixelAt(game, x, y);
    ASSERT_TRUE(game.Click("camera/pantry/portrait"));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Near(PixelAt(game, x, y), room, 2)) << "an empty cloud for the keeper";
    // The girl's line is dismissed: the keeper speaks.
    game.ClickAt(60, 60);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(Near(PixelAt(game, x, y), room, 8)) << "no cloud for the keeper's line";
    const auto dark = [](const Rgb& p) { return p.r < 80 && p.g < 80 && p.b < 110; };
    EXPECT_GT(LitExtent(game, 575, 768 - 565, 170, 45, dark).columns, 100) << "no text in the keeper's cloud";
}

// The options' volume knobs are drawn over their tracks, not under them.
TEST(PlayerView, TheVolumeKnobsLieOverTheirTracks)
{
    GameHarness game({.words = {"-form", "window_options"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(1.0f));
    for (const char* knob : {"sound/sound_knob", "music/music_knob"}) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(std::string("camera/window_options/") + knob, x, y));
        const Rgb centre = PixelAt(game, x, y);
        EXPECT_TRUE(centre.r > 200 && centre.g > 190) << knob << ": the track covers the knob's pale centre ("
                                                      << centre.r << ", " << centre.g << ", " << centre.b << ")";
    }
}

// In the keeper's talk one bubble holds the line being said: the keeper's
// answer takes the place of the girl's question. The speaker is named over
// the line and lit; the other one is dimmed.
TEST(PlayerView, TheTalkShowsTheLineBeingSaidAndWhoSaysIt)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    game.MouseAt(5, 5);
    cScriptState story(cName("talk_story"), cMemoryStream(std::string("function go() game_add_dialog('keeper_talk') end\n")));
    story.Call("go");
    ASSERT_TRUE(game.Wait(1.5f));
    ASSERT_EQ(GameHarness::OpenSpeechWindows(), 1u);
    const std::string talk = "camera/dialog_window_talk/cloud/";
    const auto line = [&] {
        cGameObject* object = game.Find(talk + "text");
        auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
        return text ? Utf16ToUtf8(text->GetText()) : std::string("?");
    };
    const auto shown = [&](const char* mark) {
        cGameObject* object = game.Find(talk + mark);
        return object && object->GetTransform().GetWorldColor().a > 0.9f;
    };
    // A point of the girl's dress.
    const int32_t x = 140, y = 768 - 200;
    const auto brightness = [&] {
        const Rgb p = PixelAt(game, x, y);
        return p.r + p.g + p.b;
    };

    EXPECT_EQ(line(), "You read my letter! Thank you for coming.");
    EXPECT_TRUE(shown("keeper_mark"));
    EXPECT_FALSE(shown("girl_mark"));
    const int girlListening = brightness();

    game.ClickAt(60, 60);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(line(), "Where is your heirloom hidden?");
    EXPECT_TRUE(shown("girl_mark"));
    EXPECT_FALSE(shown("keeper_mark"));
    EXPECT_GT(brightness(), girlListening + 60) << "the speaking girl is lit";

    game.ClickAt(60, 60);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(line(), "In the attic above the hall. Take the lamp from the cupboard.") << "the question gives way";
    EXPECT_TRUE(shown("keeper_mark"));
    EXPECT_FALSE(shown("girl_mark"));
}

// The keeper's talk (the two speakers' portraits, magnified) looks the same
// in a mode whichever mode the game started in: started in a 1024 x 768
// window or full screen (the screen's 1280 x 1024, the one mode its
// adapter lists), then switched to the other mode as the options' OK
// switches. The unscaled window is sampled pixel for pixel, the scaled
// full screen smoothly.
class PlayerViewStart : public ::testing::TestWithParam<bool>
{
};

TEST_P(PlayerViewStart, TheTalkLooksTheSameInAModeWhicheverModeTheGameStartedIn)
{
    const bool startWindowed = GetParam();
    GameHarnessOptions options;
    options.words = {"-location", "pantry"};
    options.userConfig = "<config>" + Value("video.window", startWindowed ? "true" : "false") + "</config>";
    options.screenWidth = 1280;
    options.screenHeight = 1024;
    options.screenModeOnly = true;
    GameHarness game(options);
    ASSERT_TRUE(game.StartInLocation());
    game.MouseAt(5, 5);
    cScriptState story(cName("talk_story"), cMemoryStream(std::string("function go() game_add_dialog('keeper_talk') end\n")));
    story.Call("go");
    ASSERT_TRUE(game.Wait(1.5f));
    ASSERT_EQ(GameHarness::OpenSpeechWindows(), 1u);
    cDirectGraphics* graphics = cDirectGraphics::Instance();
    for (const bool windowed : {startWindowed, !startWindowed}) {
        SCOPED_TRACE(windowed ? "in the window" : "full screen");
        if (windowed == graphics->GetCurrentMode().fullScreen) {
            cDisplayMode mode = graphics->GetBaseMode();
            mode.fullScreen = !windowed;
            ASSERT_TRUE(graphics->ApplyMode(mode));
            ASSERT_TRUE(game.Wait(0.5f));
        }
        EXPECT_EQ(game.FrameWidth(), windowed ? 1024u : 1280u);
        EXPECT_TRUE(game.FrameMatches(kGoldens, windowed ? "view_talk_window" : "view_talk_full_screen", 2, true));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, PlayerViewStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& start) {
                             return std::string(start.param ? "Windowed" : "FullScreen");
                         });

// The key opens the pantry's door: the door goes and the doorway behind it
// leads to the hall.
TEST(PlayerView, TheKeyOpensThePantryDoorIntoTheHall)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/pantry/door", x, y));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    const Rgb door = PixelAt(game, x - 40, y - 40);
    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    ASSERT_TRUE(game.Click("camera/pantry/door"));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(Near(PixelAt(game, x - 40, y - 40), door, 8)) << "the door looks as it did";
    game.ClickAt(x, y);
    cGame* g = game.Game();
    EXPECT_TRUE(game.StepUntil([&] {
        cGameLocation* now = g->GetCurrentLocation();
        return now && now->GetName().GetString() == "hall" && g->IsCurrentLocationShown();
    }, 10.0f));
}

// The chest's green gem, clicked, is named in the found-items window and
// goes into the strip.
TEST(PlayerView, TheChestsGemIsFoundAndKept)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/hall/chest"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/hall/chest_zoom"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_TRUE(game.Click("camera/hall/chest_zoom/gem"));
    ASSERT_TRUE(game.StepUntil([] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "view_chest_gem_found", 2, true));
    cGameObject* ok = cFoundItemsWindow::Current()->FindByMarkerName("ok");
    ASSERT_NE(ok, nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint(ok, x, y));
    game.ClickAt(x, y);
    EXPECT_TRUE(game.StepUntil([] { return !GameHarness::InventoryCellPath("gem").empty(); }, 5.0f));
}

// The attic's list prints its interactive line ("Key") as large as the
// others.
TEST(PlayerView, TheAtticListLinesShareOneSize)
{
    GameHarness game({.words = {"-location", "demo_attic"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Wait(1.0f));
    const auto white = [](const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/ispy_panel/panels/field_1/ispy_text_1", x, y));
    const Extent cups = LitExtent(game, x, y, 100, 30, white);
    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/ispy_panel/panels/field_1/ispy_text_2", x, y));
    const Extent key = LitExtent(game, x, y, 100, 30, white);
    ASSERT_GT(cups.rows, 0);
    EXPECT_LE(std::abs(key.rows - cups.rows), 2) << "Cup x 3: " << cups.rows << " rows, Key: " << key.rows;
}

} // namespace PlayerViewTests
