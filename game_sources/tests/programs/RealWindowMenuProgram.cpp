// The real program in a real X window (Xvfb, no window manager), driven by
// synthetic input as a player drives it: "-location pantry", then the
// panel's "menu" button. What the window shows is compared with the
// headless frames of the same steps (the play harness, at the same screen
// and mode). The menu's options: the sound knob dragged (the pointer warped,
// as xdotool and remote desktops move it) must follow the pointer, and one
// click on Cancel must close the window. Then a story step no headless
// frame can stand for: the headless run leaves a save with a full hint lamp
// and the story's next step in the pantry (the keeper's portrait); the
// program continues it ("-load") and a real click on the lamp rings the
// portrait. One mode per run:
//   real_window_menu windowed      1024 x 768 in a window
//   real_window_menu fullscreen    full screen on a 1280 x 1024 screen, the
//                                  4:3 picture between black bars
// Ends with 77 (skipped) when there is no Xvfb or X test extension.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/GameHarness.h"
#include "GfxFactory.h"
#include "GoldenImage.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cGameObject.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cGameMenuWindow.h"
#include "panel/cGamePanel.h"
#include "state/cPlayerState.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "GameProgram.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool gFullScreen = false;
const int kScreenWidth = 1280, kScreenHeight = 1024;

// A channel may differ by this much before a pixel counts as different
// (scaling and blending round differently in the two presenters).
constexpr int kChannelTolerance = 24;

struct Picture
{
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

struct Box
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// How many pixels of the box differ by more than the tolerance.
int DifferentPixels(const Picture& a, const Picture& b, const Box& box)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, a.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x) {
            const uint32_t p = a.pixels[size_t(y) * size_t(a.width) + size_t(x)];
            const uint32_t q = b.pixels[size_t(y) * size_t(b.width) + size_t(x)];
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > kChannelTolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}

Box Whole(const Picture& p)
{
    return Box{0, 0, p.width, p.height};
}

// The whole frame matches when at most 1% of its pixels differ: the hint
// gauge and the cursor's animation move with the wall clock.
bool FrameMatches(const Picture& real, const Picture& headless)
{
    const int differ = DifferentPixels(real, headless, Whole(headless));
    return differ >= 0 && differ <= headless.width * headless.height / 100;
}

Picture HeadlessFrame(GameHarness& game)
{
    return Picture{game.Frame(), int(game.FrameWidth()), int(game.FrameHeight())};
}

// Pictures of a failed comparison, beside the other failed goldens.
void Save(const Picture& p, const std::string& name)
{
    const std::string folder = std::string("golden_actual/real_window_") + (gFullScreen ? "fullscreen" : "windowed");
    fs::create_directories(folder);
    GoldenImage::WritePng(folder + "/" + name + ".png", p.pixels.data(), uint32_t(p.width), uint32_t(p.height));
}

// What the headless run showed, and where.
struct Reference
{
    Picture room;      // the pantry with its panel
    Picture menu;      // the same step with the in-game menu open
    Picture menuAlone; // the menu with the room hidden: what the buttons must show
    Picture options;   // the options window open over the menu, at rest
    int menuX = 0, menuY = 0;
    std::vector<std::pair<std::string, Box>> buttons;
    // The menu's options window: its sound knob and Cancel.
    int optionsX = 0, optionsY = 0, knobX = 0, knobY = 0, cancelX = 0, cancelY = 0;
    Picture lampFull;  // the pantry again, the hint lamp full and at rest
    int hintX = 0, hintY = 0, portraitX = 0, portraitY = 0;
};

// A box around an object's screen point: buttons are 160 x 40 design
// pixels; the box keeps inside them at any scale used here.
Box AroundPoint(int x, int y, const Picture& frame)
{
    const float sx = float(frame.width) / 1024.0f, sy = float(frame.height) / 768.0f;
    const int hw = int(60 * sx), hh = int(12 * sy);
    return Box{x - hw, y - hh, x + hw, y + hh};
}

// `saveRoot` keeps the user folder the headless run saves into.
void RunHeadless(Reference& ref, const std::string& saveRoot)
{
    GameHarnessOptions options;
    options.words = {"-location", "pantry"};
    options.userRoot = saveRoot;
    options.userConfig = std::string("<config>\n\t<video.window value=\"") + (gFullScreen ? "false" : "true") +
                         "\"/>\n</config>";
    // The desktop of the X server: one 1280 x 1024 mode, no panels, no frames.
    options.prepareWindow = [](plat::HeadlessWindow& w) {
        w.SetScreen(plat::Rect{0, 0, kScreenWidth, kScreenHeight}, plat::Rect{0, 0, kScreenWidth, kScreenHeight});
        w.SetFrame(plat::FrameExtents{});
    };
    cDirectGraphics::Instance()->SetFactorySource([](uint32_t version) {
        plat::GfxFactory* factory = plat::GfxFactory::Create(version);
        const plat::GfxDisplayMode mode{kScreenWidth, kScreenHeight, 60, plat::GFXFMT_X8R8G8B8};
        if (factory)
            factory->SetDisplayModes({mode}, mode);
        return factory;
    });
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
    ref.room = HeadlessFrame(game);

    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/menu", ref.menuX, ref.menuY));
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    game.MouseAt(4, 4);
    ASSERT_TRUE(game.StepUntil([] { return cGameMenuWindow::Current() && cGameMenuWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.5f));
    ref.menu = HeadlessFrame(game);
    for (const char* name : {"game", "options", "exit"}) {
        int x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(std::string("camera/window_game_menu/") + name, x, y)) << name;
        ref.buttons.push_back({name, AroundPoint(x, y, ref.menu)});
    }
    ASSERT_TRUE(game.ScreenPoint("camera/window_game_menu/options", ref.optionsX, ref.optionsY));
    ASSERT_TRUE(game.Click("camera/window_game_menu/options"));
    const std::string optionsWindow = "camera/window_game_menu/window_options";
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt(optionsWindow); }));
    game.MouseAt(4, 4);
    ASSERT_TRUE(game.Wait(1.0f));
    ref.options = HeadlessFrame(game);
    ASSERT_TRUE(game.ScreenPoint(optionsWindow + "/sound/sound_knob", ref.knobX, ref.knobY));
    ASSERT_TRUE(game.ScreenPoint(optionsWindow + "/cancel", ref.cancelX, ref.cancelY));
    ASSERT_TRUE(game.Click(optionsWindow + "/cancel"));
    game.MouseAt(4, 4);
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt(optionsWindow); }));
    ASSERT_TRUE(game.Wait(1.0f));
    cGameLocation* pantry = g->GetCurrentLocation();
    ASSERT_NE(pantry, nullptr);
    pantry->SetVisible(false);
    ASSERT_TRUE(game.Step());
    ref.menuAlone = HeadlessFrame(game);
    pantry->SetVisible(true);

    // Back in the room: the story's first pantry step (the portrait) and a
    // full lamp, left in the save for the program to continue.
    ASSERT_TRUE(game.Click("camera/window_game_menu/game"));
    ASSERT_TRUE(game.StepUntil([] { return !(cGameMenuWindow::Current() && cGameMenuWindow::Current()->IsOpen()); }));
    cPlayerState* state = cPlayerState::Current();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->AddHint("pantry", "pick", 1, "hint_portrait", "", 0));
    state->hintCharge = 1.0f;
    game.MouseAt(4, 4);
    ASSERT_TRUE(game.Wait(3.5f)); // the halo's pulses are over
    ref.lampFull = HeadlessFrame(game);
    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/hint", ref.hintX, ref.hintY));
    ASSERT_TRUE(game.ScreenPoint("camera/pantry/hint_portrait", ref.portraitX, ref.portraitY));
    game.Shutdown();
}

struct RealWindow
{
    Display* x = nullptr;
    xvfb::XTest xtest;
    Window window = 0;
    xvfb::Geometry geometry;

    // The program's window (its renderer may make it anew at the start).
    bool Find()
    {
        window = xvfb::FindWindow(x, DefaultRootWindow(x), "");
        geometry = window ? xvfb::WindowGeometry(x, window) : xvfb::Geometry{};
        return window != 0;
    }

    Picture Capture()
    {
        Find();
        return Picture{xvfb::Capture(x, geometry), geometry.width, geometry.height};
    }

    void MoveTo(int px, int py)
    {
        Find();
        xtest.motion(x, 0, geometry.x + px, geometry.y + py, 0);
        XSync(x, False);
    }

    void Click(int px, int py, bool warp = false)
    {
        if (warp)
            WarpTo(px, py);
        else
            MoveTo(px, py);
        // Clicks 600 ms apart, as a player's.
        xvfb::Press(x, xtest, 150, 600);
    }

    // The pointer put there as xdotool, remote desktops and tablets put it
    // (warped: the server reports the move, but no raw device motion).
    void WarpTo(int px, int py)
    {
        Find();
        XWarpPointer(x, 0, DefaultRootWindow(x), 0, 0, 0, 0, geometry.x + px, geometry.y + py);
        XSync(x, False);
    }

    // Pressed at one point, moved (warped) to another in steps, released
    // there.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        WarpTo(fromX, fromY);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xtest.button(x, 1, True, 0);
        XSync(x, False);
        for (int step = 1; step <= 4; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            WarpTo(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xtest.button(x, 1, False, 0);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }

    // Captures until the window shows what `want` shows, at most `seconds`.
    bool WaitFor(const Picture& want, double seconds, Picture& last)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        do {
            last = Capture();
            if (FrameMatches(last, want))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        } while (Clock::now() < until);
        return false;
    }
};

TEST(RealWindow, InGameMenuOverThePantry)
{
    Reference ref;
    TempFolder saved;
    RunHeadless(ref, saved.Path());
    if (HasFatalFailure())
        return;
    std::printf("headless frames taken\n");

    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.xtest = true, .quiet = true})) << session.Reason();
    RealWindow real;
    real.x = session.x;
    real.xtest = session.xtest;
    TempFolder user;
    user.Write("velkorine/Ostrid_Morvance/config.xml",
               std::string("<config>\n\t<video.window value=\"") + (gFullScreen ? "false" : "true") +
                   "\"/>\n</config>");
    const std::string content = user.File("content");
    std::filesystem::copy(GameHarness::DemoFolder(), content, std::filesystem::copy_options::recursive);
    GameProgram program;
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}));

    // Its window, at the mode's size.
    const int wantWidth = ref.room.width, wantHeight = ref.room.height;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < until && program.Running()) {
        if (real.Find() && real.geometry.width == wantWidth && real.geometry.height == wantHeight)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("window %dx%d\n", real.geometry.width, real.geometry.height);
    ASSERT_EQ(real.geometry.width, wantWidth);
    ASSERT_EQ(real.geometry.height, wantHeight);

    // The pantry as the headless run showed it, the pointer out of the way.
    real.MoveTo(4, 4);
    Picture shown;
    const bool room = real.WaitFor(ref.room, 40.0, shown);
    if (!room) {
        Save(shown, "room_real");
        Save(ref.room, "room_headless");
    }
    ASSERT_TRUE(room) << DifferentPixels(shown, ref.room, Whole(ref.room)) << " pixels differ from the headless frame";
    if (gFullScreen) {
        // The screen is 5:4, the picture 4:3: it keeps its shape, 1280 x
        // 960 between black bars of 32 rows (and the clicks below land on
        // what it shows).
        const int w = shown.width, h = shown.height, bar = (h - w * 3 / 4) / 2;
        const Picture black{std::vector<uint32_t>(shown.pixels.size(), 0xFF000000u), w, h};
        EXPECT_EQ(DifferentPixels(shown, black, Box{0, 0, w, bar}), 0) << "the top bar";
        EXPECT_EQ(DifferentPixels(shown, black, Box{0, h - bar, w, h}), 0) << "the bottom bar";
        EXPECT_GT(DifferentPixels(shown, black, Box{0, bar, w, bar + 1}), w / 2) << "the picture's first row";
        EXPECT_GT(DifferentPixels(shown, black, Box{0, h - bar - 1, w, h - bar}), w / 2) << "its last row";
    }

    // The panel's "menu" button opens the in-game menu.
    real.Click(ref.menuX, ref.menuY);
    real.MoveTo(4, 4);
    const bool menu = real.WaitFor(ref.menu, 40.0, shown);
    // The menu's buttons over the room show what they show alone.
    int hidden = 0;
    for (const auto& [name, box] : ref.buttons) {
        const int differ = DifferentPixels(shown, ref.menuAlone, box);
        const int area = (box.right - box.left) * (box.bottom - box.top);
        std::printf("button %s: %d of %d pixels differ from the menu alone\n", name.c_str(), differ, area);
        hidden += differ > area / 50 ? 1 : 0;
    }
    if (!menu || hidden) {
        Save(shown, "menu_real");
        Save(ref.menu, "menu_headless");
        Save(ref.menuAlone, "menu_alone");
    }
    if (!menu || hidden)
        std::printf("the program's log:\n%s\n", user.Read("velkorine/Ostrid_Morvance/log.txt").c_str());
    EXPECT_TRUE(menu) << DifferentPixels(shown, ref.menu, Whole(ref.menu)) << " pixels differ from the headless frame";
    EXPECT_EQ(hidden, 0) << "menu buttons covered by the room";

    // The options: the sound knob dragged to the left follows the pointer,
    // then one click on Cancel closes the window (the menu shows as before).
    // A window takes no input while it appears: the drag starts once the
    // options are at rest, however slowly this machine draws them.
    real.Click(ref.optionsX, ref.optionsY);
    real.MoveTo(4, 4);
    Picture options;
    const bool optionsShown = real.WaitFor(ref.options, 40.0, options);
    if (!optionsShown)
        Save(options, "options_real");
    EXPECT_TRUE(optionsShown) << DifferentPixels(options, ref.options, Whole(ref.options))
                              << " pixels differ from the headless options";
    const int toX = ref.knobX - 120 * options.width / 1024;
    real.Drag(ref.knobX, ref.knobY, toX, ref.knobY);
    const int kx = 8 * options.width / 1024, ky = 8 * options.height / 768;
    int knobArrived = 0;
    Picture dragged;
    for (auto dragBy = Clock::now() + std::chrono::seconds(20); Clock::now() < dragBy;) {
        dragged = real.Capture();
        knobArrived = DifferentPixels(dragged, options, Box{toX - kx, ref.knobY - ky, toX + kx, ref.knobY + ky});
        if (knobArrived >= kx * ky)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    real.Click(ref.cancelX, ref.cancelY, true);
    real.MoveTo(4, 4);
    const bool closed = real.WaitFor(ref.menu, 40.0, shown);
    std::printf("options: %d pixels changed where the knob was dragged to\n", knobArrived);
    // The knob covers at least a quarter of the box around the point.
    if (!closed || knobArrived < kx * ky) {
        Save(options, "options_open");
        Save(dragged, "options_dragged");
        Save(shown, "options_after_cancel");
    }
    EXPECT_GE(knobArrived, kx * ky) << "the knob did not follow the pointer";
    EXPECT_TRUE(closed) << "one click on Cancel after a drag did not close the options";
    EXPECT_EQ(program.Stop(), 0);

    // The saved game continued: the pantry with the lamp full.
    GameProgram continued;
    ASSERT_TRUE(continued.Start(session.Name(), saved.Path(), content, {"-load"}));
    const auto shownBy = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < shownBy && continued.Running() &&
           !(real.Find() && real.geometry.width == wantWidth && real.geometry.height == wantHeight))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    real.MoveTo(4, 4);
    Picture before;
    const bool full = real.WaitFor(ref.lampFull, 40.0, before);
    if (!full) {
        Save(before, "lamp_full_real");
        Save(ref.lampFull, "lamp_full_headless");
    }
    ASSERT_TRUE(full) << DifferentPixels(before, ref.lampFull, Whole(ref.lampFull))
                      << " pixels differ from the headless frame";
    // A click on the lamp: a ring pulses over the portrait and the lamp's
    // light is spent; the far corner of the room stays as it was.
    real.Click(ref.hintX, ref.hintY);
    real.MoveTo(4, 4);
    // The ring is 96 design pixels across.
    const int rx = 56 * before.width / 1024, ry = 56 * before.height / 768;
    const Box portrait = Box{ref.portraitX - rx, ref.portraitY - ry, ref.portraitX + rx, ref.portraitY + ry};
    const Box lamp = Box{ref.hintX - 8, ref.hintY - 8, ref.hintX + 8, ref.hintY + 8};
    const Box corner = Box{before.width * 7 / 8, 0, before.width, before.height / 8};
    const int cornerArea = (corner.right - corner.left) * (corner.bottom - corner.top);
    Picture after;
    int ringed = 0, spent = 0, elsewhere = 0;
    // Polled until both show: a loaded machine may draw the ring late.
    const auto ringBy = Clock::now() + std::chrono::seconds(20);
    do {
        after = real.Capture();
        ringed = std::max(ringed, DifferentPixels(after, before, portrait));
        spent = DifferentPixels(after, before, lamp);
        elsewhere = std::max(elsewhere, DifferentPixels(after, before, corner));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < ringBy && (ringed < 200 || spent < 20));
    std::printf("ring: %d pixels changed at the portrait, %d at the lamp, %d in the corner\n", ringed, spent,
                elsewhere);
    if (ringed < 200 || spent < 20 || elsewhere > cornerArea / 100) {
        Save(before, "hint_before");
        Save(after, "hint_after");
        std::printf("the program's log:\n%s\n", saved.Read("velkorine/Ostrid_Morvance/log.txt").c_str());
    }
    EXPECT_GE(ringed, 200) << "no ring over the portrait";
    EXPECT_GE(spent, 20) << "the lamp's light was not spent";
    EXPECT_LE(elsewhere, cornerArea / 100) << "the room changed away from the ring";
    EXPECT_EQ(continued.Stop(), 0);
    session.Close();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gFullScreen = argc > 1 && std::string(argv[1]) == "fullscreen";
    if (const std::string missing = xvfb::Missing({.xtest = true}); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
