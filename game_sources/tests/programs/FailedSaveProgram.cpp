// The real program in a window on Xvfb (no window manager), its user folder
// a 4 MiB tmpfs of this test's own, driven by pointer clicks as a player
// drives it: "-location hall", the hall's door to the study (saved), the
// disk filled, the study's book back to the hall: the save fails, standard
// error says so, the previous save stays whole and the window shows the OK
// box saying so with its cause and folder. OK closes it; space freed, the
// door again: the save is made and the box says it was saved again. OK,
// the panel's menu to the main menu, the disk filled again, Leave and Yes:
// the box asks whether to leave without the save; No keeps it running at
// the main menu; the window's close (as a window manager sends it) asks the
// same, No goes back, and Yes ends it with status 3, the last save whole.
// What the boxes must say and where to click come from a headless run of
// the same steps on the same folder (the play harness, the same 1024 x 768
// window).
//   failed_save during_play
// The same disk full at a logout: the program in the pantry under openbox,
// SIGTERM and SIGHUP, and the X server's end, at the moment the program's
// end closes its first connection to it (a stand-in server passes the
// connections and ends them all then) or some milliseconds after the
// signals: whatever the end meets, the status is 3, standard error says the
// profile was not saved, and the save is the one made before.
//   failed_save at_logout
// Ends with 77 (skipped) when there is no Xvfb or X test extension (or no
// openbox for at_logout), or this process may not mount (no CAP_SYS_ADMIN).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GoldenImage.h"
#include "PlatHeadlessWindow.h"
#include "TempFolder.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "support/GameHarness.h"
#include "support/SmallDisk.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "EndingServer.h"
#include "GameProgram.h"
#include "SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* kGameFolder = "velkorine/Ostrid_Morvance";
const char* kWindowed = "<config>\n\t<video.window value=\"true\"/>\n</config>";
const int kWidth = 1024, kHeight = 768;
const char* kNotSaved = "The profile was not saved to ";

// A rectangle of the 1024 x 768 picture.
struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
};

// What the headless run showed, and where.
struct Reference
{
    std::vector<uint32_t> hall, study, notSaved, savedAgain;
    // The panel's menu over the study, the main menu, its Leave's question, and the question once the save
    // failed.
    std::vector<uint32_t> gameMenu, mainMenu, leave, leaveUnsaved;
    int doorX = 0, doorY = 0, bookX = 0, bookY = 0, okX = 0, okY = 0;
    int menuX = 0, menuY = 0, toMainX = 0, toMainY = 0, leaveX = 0, leaveY = 0, yesX = 0, yesY = 0, noX = 0, noY = 0;
    // The box's title and message (their quads: 440 x 44 and 440 x 100).
    Rect title, message;
};

// Pixels of `a` and `b` inside `r` (both of the whole picture) whose
// channels differ by more than scaling and blending round apart.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Rect& r)
{
    if (a.size() != b.size() || a.size() != size_t(kWidth) * kHeight)
        return r.width * r.height;
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const uint32_t p = a[size_t(y) * kWidth + size_t(x)], q = b[size_t(y) * kWidth + size_t(x)];
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

Rect Around(int x, int y, int width, int height)
{
    return Rect{x - width / 2, y - height / 2, width, height};
}

// The steps the program is to take, headless, on the same user folder:
// the door (saved), the disk full, the book (the box that the save
// failed), OK, space freed, the door (the box that it was saved again).
void RunHeadless(Reference& ref, SmallDisk& disk)
{
    GameHarnessOptions options;
    options.words = {"-location", "hall"};
    options.userRoot = disk.Path();
    options.userConfig = kWindowed;
    // Xvfb's screen: no panels, no frames.
    options.prepareWindow = [](plat::HeadlessWindow& w) {
        w.SetScreen(plat::Rect{0, 0, 1280, 1024}, plat::Rect{0, 0, 1280, 1024});
        w.SetFrame(plat::FrameExtents{});
    };
    GameHarness game(options);
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_EQ(game.FrameWidth(), uint32_t(kWidth));
    auto in = [&game](const char* place) {
        return [&game, place] { return static_cast<cGameObject*>(game.Game()->GetCurrentLocation()) == game.Find(place); };
    };
    auto frameAtRest = [&game] {
        game.MouseAt(4, 4);
        EXPECT_TRUE(game.Wait(1.5f));
        return game.Frame();
    };
    ref.hall = frameAtRest();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/hall/door", x, y));
    ref.doorX = x, ref.doorY = y;
    ASSERT_TRUE(game.Click("camera/hall/door"));
    ASSERT_TRUE(game.StepUntil(in("camera/study"), 10.0f));
    ref.study = frameAtRest();
    ASSERT_TRUE(game.ScreenPoint("camera/study/book", x, y));
    ref.bookX = x, ref.bookY = y;

    disk.Fill();
    ASSERT_TRUE(game.Click("camera/study/book"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 20.0f));
    ref.notSaved = frameAtRest();
    ASSERT_TRUE(game.ScreenPoint("camera/window_ok/box/title_text", x, y));
    ref.title = Around(x, y, 440, 44);
    ASSERT_TRUE(game.ScreenPoint("camera/window_ok/box/message_text", x, y));
    ref.message = Around(x, y, 440, 100);
    ASSERT_TRUE(game.ScreenPoint("camera/window_ok/box/ok_button", x, y));
    ref.okX = x, ref.okY = y;
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 5.0f));

    disk.Free();
    ASSERT_TRUE(game.Click("camera/hall/door"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 20.0f));
    ref.savedAgain = frameAtRest();
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 5.0f));

    // The panel's menu, its exit: the main menu (saved); the disk full, its
    // Leave and Yes: the question whether to leave without the save.
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_TRUE(game.ScreenPoint("camera/games_panel/menu", x, y));
    ref.menuX = x, ref.menuY = y;
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_game_menu"); }, 10.0f));
    ref.gameMenu = frameAtRest();
    ASSERT_TRUE(game.ScreenPoint("camera/window_game_menu/exit", x, y));
    ref.toMainX = x, ref.toMainY = y;
    ASSERT_TRUE(game.Click("camera/window_game_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 20.0f));
    ref.mainMenu = frameAtRest();
    ASSERT_FALSE(game.IsOpenAt("camera/window_ok"));
    ASSERT_TRUE(game.ScreenPoint("camera/main_menu/exit", x, y));
    ref.leaveX = x, ref.leaveY = y;
    disk.Fill();
    ASSERT_TRUE(game.Click("camera/main_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }, 10.0f));
    ref.leave = frameAtRest();
    // The yes/no box's texts lie where the OK box's do.
    ASSERT_TRUE(game.ScreenPoint("camera/window_yn/box/message_text", x, y));
    ASSERT_EQ(Around(x, y, 440, 100).y, ref.message.y);
    ASSERT_TRUE(game.ScreenPoint("camera/window_yn/box/yes_button", x, y));
    ref.yesX = x, ref.yesY = y;
    ASSERT_TRUE(game.ScreenPoint("camera/window_yn/box/no_button", x, y));
    ref.noX = x, ref.noY = y;
    ASSERT_TRUE(game.Click("camera/window_yn/box/yes_button"));
    ASSERT_TRUE(game.Wait(2.0f));
    ASSERT_TRUE(game.IsShownAt("camera/window_yn"));
    ASSERT_FALSE(game.IsQuitting());
    ref.leaveUnsaved = frameAtRest();
    ASSERT_TRUE(game.Click("camera/window_yn/box/no_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_yn"); }, 5.0f));
    disk.Free();
    // The two boxes say different things, and neither room shows them.
    for (const std::vector<uint32_t>* without : {&ref.savedAgain, &ref.hall, &ref.study}) {
        ASSERT_GT(Differing(ref.notSaved, *without, ref.title), ref.title.width * ref.title.height / 20);
        ASSERT_GT(Differing(ref.notSaved, *without, ref.message), ref.message.width * ref.message.height / 20);
    }
    for (const std::vector<uint32_t>* without : {&ref.hall, &ref.study})
        ASSERT_GT(Differing(ref.savedAgain, *without, ref.title), ref.title.width * ref.title.height / 20);
    for (const std::vector<uint32_t>* without : {&ref.leave, &ref.mainMenu})
        ASSERT_GT(Differing(ref.leaveUnsaved, *without, ref.message), ref.message.width * ref.message.height / 20);
    game.Shutdown();
}

struct RealWindow
{
    xvfb::Session session;

    xvfb::Geometry Place()
    {
        const Window w = xvfb::FindWindow(session.x, DefaultRootWindow(session.x), "");
        return w ? xvfb::WindowGeometry(session.x, w) : xvfb::Geometry{};
    }

    // The window's picture (empty while it is not 1024 x 768 on the screen).
    std::vector<uint32_t> Picture()
    {
        const xvfb::Geometry g = Place();
        if (g.width != kWidth || g.height != kHeight)
            return {};
        return xvfb::Capture(session.x, g);
    }

    // The window manager's close, as its close button sends it.
    void Close()
    {
        const Window w = xvfb::FindWindow(session.x, DefaultRootWindow(session.x), "");
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(session.x, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(session.x, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(session.x, w, False, NoEventMask, &e);
        XSync(session.x, False);
    }

    // A click at a point of the picture, then the pointer out of the way.
    void Click(int px, int py)
    {
        const xvfb::Geometry g = Place();
        xvfb::PressAt(session.x, session.xtest, g.x + px, g.y + py, 150, 300);
        session.xtest.motion(session.x, 0, g.x + 4, g.y + 4, 0);
        XSync(session.x, False);
    }

    // Until `shows` holds of the window's picture, at most `seconds`.
    template <class Shows>
    bool WaitFor(Shows shows, int seconds, std::vector<uint32_t>& last)
    {
        for (const auto until = Clock::now() + std::chrono::seconds(seconds); Clock::now() < until;) {
            last = Picture();
            if (shows(last))
                return true;
            std::this_thread::sleep_for(milliseconds(250));
        }
        return false;
    }

    // The room of the headless picture `room`, within a tenth of its
    // pixels (the rooms differ in far more; the pointer's hints and the
    // lamp's gauge move with the wall clock).
    bool WaitForRoom(const std::vector<uint32_t>& room, int seconds, std::vector<uint32_t>& last)
    {
        int differ = 0;
        const bool shown = WaitFor(
            [&](const auto& p) { return (differ = Differing(p, room, Rect{0, 0, kWidth, kHeight})) < kWidth * kHeight / 10; },
            seconds, last);
        std::printf("room: %d pixels differ from the headless room\n", differ);
        return shown;
    }

    // The box of the headless picture `box`: its title and message as
    // there, within a fiftieth of their pixels.
    bool WaitForBox(const Reference& ref, const std::vector<uint32_t>& box, int seconds, std::vector<uint32_t>& last)
    {
        int title = 0, message = 0;
        const bool shown = WaitFor(
            [&](const auto& p) {
                title = Differing(p, box, ref.title);
                message = Differing(p, box, ref.message);
                return title < ref.title.width * ref.title.height / 50 &&
                       message < ref.message.width * ref.message.height / 50;
            },
            seconds, last);
        std::printf("box: %d of %d pixels of the title and %d of %d of the message differ from the headless box\n",
                    title, ref.title.width * ref.title.height, message, ref.message.width * ref.message.height);
        return shown;
    }
};

void SavePicture(const std::vector<uint32_t>& p, const std::string& name)
{
    if (p.size() != size_t(kWidth) * kHeight)
        return;
    fs::create_directories("golden_actual/failed_save");
    GoldenImage::WritePng("golden_actual/failed_save/" + name + ".png", p.data(), kWidth, kHeight);
}

std::string gTable;

TEST(FailedSave, ToldInTheWindowAndSavedAgainOnceThereIsRoom)
{
    if (gTable != "during_play")
        GTEST_SKIP();
    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted()) << disk.Why();
    Reference ref;
    RunHeadless(ref, disk);
    if (HasFatalFailure())
        return;
    // The real program starts afresh on the same folder, so that its boxes
    // name the same one.
    fs::remove_all(disk.Path() + "/velkorine");
    TempFolder outside;
    outside.Write("user/" + std::string(kGameFolder) + "/config.xml", kWindowed);
    fs::copy(outside.File("user/velkorine"), disk.Path() + "/velkorine", fs::copy_options::recursive);
    const std::string content = outside.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string folder = disk.Path() + "/" + kGameFolder;
    const std::string slot = folder + "/slot0.slot";
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto errors = [&] { return outside.Read("stderr.txt"); };

    RealWindow real;
    ASSERT_TRUE(real.session.Start("1280x1024x24", {.xtest = true, .quiet = true})) << real.session.Reason();
    GameProgram program;
    ASSERT_TRUE(program.Start(real.session.Name(), disk.Path(), content, {"-location", "hall"},
                              outside.File("stderr.txt")));
    std::vector<uint32_t> shown;
    ASSERT_TRUE(real.WaitForRoom(ref.hall, 60, shown)) << "no hall: " << errors();
    ASSERT_TRUE(program.WaitUntil(60, [&] { return read(folder + "/profile_desc.info").find("slot0.slot") != std::string::npos; }))
        << "no player: " << errors();

    // The door: the study, saved.
    DateBack(folder);
    real.Click(ref.doorX, ref.doorY);
    const bool study = real.WaitForRoom(ref.study, 60, shown);
    if (!study)
        SavePicture(shown, "no_study");
    ASSERT_TRUE(study) << errors();
    ASSERT_TRUE(program.WaitUntil(30, [&] { return WrittenSince(slot); })) << "not saved: " << errors();
    const std::string saved = read(slot);
    ASSERT_FALSE(saved.empty());

    // The disk full, the book: the save fails, and the box says so.
    disk.Fill();
    real.Click(ref.bookX, ref.bookY);
    EXPECT_TRUE(program.WaitUntil(60, [&] { return errors().find(kNotSaved) != std::string::npos; }))
        << "no failed save: " << errors();
    const bool told = real.WaitForBox(ref, ref.notSaved, 60, shown);
    if (!told) {
        SavePicture(shown, "not_saved_real");
        SavePicture(ref.notSaved, "not_saved_headless");
    }
    // Its OK is clicked next.
    ASSERT_TRUE(told) << "no box that the save failed";
    EXPECT_TRUE(read(slot) == saved) << "the previous save changed";
    EXPECT_TRUE(program.Running()) << errors();

    // OK, space freed, the door: saved, and said so.
    real.Click(ref.okX, ref.okY);
    const bool closed = real.WaitForRoom(ref.hall, 60, shown);
    if (!closed)
        SavePicture(shown, "box_stays");
    ASSERT_TRUE(closed) << "the box stays";
    disk.Free();
    DateBack(folder);
    real.Click(ref.doorX, ref.doorY);
    ASSERT_TRUE(program.WaitUntil(60, [&] { return WrittenSince(slot); })) << "not saved again: " << errors();
    const bool again = real.WaitForBox(ref, ref.savedAgain, 60, shown);
    if (!again) {
        SavePicture(shown, "saved_again_real");
        SavePicture(ref.savedAgain, "saved_again_headless");
    }
    EXPECT_TRUE(again) << "no box that the game was saved again";
    EXPECT_FALSE(read(slot) == saved) << "the save is the one made before the disk filled";

    // OK, the main menu (saved), the disk full, Leave and Yes: the question
    // whether to leave without the save; No goes back.
    real.Click(ref.okX, ref.okY);
    ASSERT_TRUE(real.WaitForRoom(ref.study, 60, shown)) << "the box stays";
    real.Click(ref.menuX, ref.menuY);
    ASSERT_TRUE(real.WaitForRoom(ref.gameMenu, 60, shown)) << "no menu";
    real.Click(ref.toMainX, ref.toMainY);
    const bool menu = real.WaitForRoom(ref.mainMenu, 60, shown);
    if (!menu)
        SavePicture(shown, "no_main_menu");
    ASSERT_TRUE(menu) << errors();
    const std::string kept = read(slot);
    disk.Fill();
    real.Click(ref.leaveX, ref.leaveY);
    ASSERT_TRUE(real.WaitForBox(ref, ref.leave, 60, shown)) << "no question to leave";
    real.Click(ref.yesX, ref.yesY);
    const bool asked = real.WaitForBox(ref, ref.leaveUnsaved, 60, shown);
    if (!asked) {
        SavePicture(shown, "leave_unsaved_real");
        SavePicture(ref.leaveUnsaved, "leave_unsaved_headless");
    }
    EXPECT_TRUE(asked) << "no question whether to leave without the save";
    EXPECT_TRUE(program.Running()) << "it left unsaved at once: " << errors();
    real.Click(ref.noX, ref.noY);
    EXPECT_TRUE(real.WaitForRoom(ref.mainMenu, 60, shown)) << "not back at the main menu";
    EXPECT_TRUE(program.Running()) << "No ended it: " << errors();

    // The window's close asks the same; No goes back, and asked again Yes
    // leaves without the save: status 3, the last save whole.
    for (const bool leave : {false, true}) {
        real.Close();
        const bool closeAsked = real.WaitForBox(ref, ref.leaveUnsaved, 60, shown);
        if (!closeAsked)
            SavePicture(shown, "close_unsaved_real");
        ASSERT_TRUE(closeAsked) << "no question on the window's close: " << errors();
        EXPECT_TRUE(program.Running()) << "the close ended it unsaved at once: " << errors();
        if (leave)
            break;
        real.Click(ref.noX, ref.noY);
        EXPECT_TRUE(real.WaitForRoom(ref.mainMenu, 60, shown)) << "not back at the main menu";
        EXPECT_TRUE(program.Running()) << "No ended it: " << errors();
    }
    real.Click(ref.yesX, ref.yesY);
    ASSERT_TRUE(program.Wait(30)) << "Yes did not end it";
    EXPECT_TRUE(WIFEXITED(program.RawStatus()) && WEXITSTATUS(program.RawStatus()) == 3) << errors();
    EXPECT_TRUE(read(slot) == kept) << "the last save changed";
}

// The game's window shows the room: 1024 pixels wide, most of its picture
// not black.
bool RoomShown(xvfb::Session& session)
{
    const Window w = xvfb::FindWindow(session.x, DefaultRootWindow(session.x), "");
    const xvfb::Geometry g = w ? xvfb::WindowGeometry(session.x, w) : xvfb::Geometry{};
    if (g.width != kWidth || g.height != kHeight)
        return false;
    const std::vector<uint32_t> p = xvfb::Capture(session.x, g);
    size_t lit = 0;
    for (uint32_t pixel : p)
        lit += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    return !p.empty() && lit > p.size() / 2;
}

TEST(FailedSave, AtALogoutTheStatusFollowsTheSave)
{
    if (gTable != "at_logout")
        GTEST_SKIP();
    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted()) << disk.Why();
    TempFolder outside;
    const std::string content = outside.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string folder = disk.Path() + "/" + kGameFolder;
    const std::string slot = folder + "/slot0.slot";
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto errors = [&] { return outside.Read("stderr.txt"); };
    // A game saved in the pantry, continued by each try.
    const std::string made = outside.File("made");
    {
        outside.Write("made/" + std::string(kGameFolder) + "/config.xml", kWindowed);
        GameProgram headless;
        headless.environment = {{"ENGINE_HEADLESS", "1"}};
        ASSERT_TRUE(headless.Start("", made, content, {"-location", "pantry"}, outside.File("stderr.txt")));
        ASSERT_TRUE(headless.WaitUntil(60, [&] {
            return read(made + "/" + kGameFolder + "/profile_desc.info").find("slot0.slot") != std::string::npos;
        })) << errors();
        ASSERT_EQ(headless.Stop(), 0) << errors();
        ASSERT_FALSE(read(made + "/" + kGameFolder + "/slot0.slot").empty()) << errors();
        fs::remove(made + "/" + kGameFolder + "/log.txt");
    }
    struct End
    {
        const char* what;
        bool atClose; // when the program closes its first connection
        int ms;       // else this long after the signals
    };
    const End ends[] = {
        {"the server ends as the program closes its connections", true, 0},
        {"the server ends with the signals", false, 0},
        {"the server ends 100 ms after the signals", false, 100},
        {"the server ends 250 ms after the signals", false, 250},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        disk.Free();
        fs::remove_all(disk.Path() + "/velkorine");
        fs::copy(made + "/velkorine", disk.Path() + "/velkorine", fs::copy_options::recursive);
        xvfb::Session desktop;
        ASSERT_TRUE(desktop.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << desktop.Reason();
        EndingServer standIn;
        if (e.atClose) {
            ASSERT_TRUE(standIn.Start(desktop.Name()));
        }
        GameProgram program;
        ASSERT_TRUE(program.Start(e.atClose ? standIn.Name() : desktop.Name(), disk.Path(), content, {"-load"},
                                  outside.File("stderr.txt")));
        ASSERT_TRUE(program.WaitUntil(60, [&] { return RoomShown(desktop); })) << "no room: " << errors();

        disk.Fill();
        const std::string saved = read(slot);
        ASSERT_FALSE(saved.empty());
        // This process's own connection would end it with the server.
        desktop.Close();
        if (e.atClose)
            standIn.EndAllAtNextClose();
        program.Signal(SIGTERM);
        program.Signal(SIGHUP);
        if (!e.atClose) {
            std::this_thread::sleep_for(milliseconds(e.ms));
            desktop.server.Stop();
        }
        const bool ended = program.Wait(20);
        desktop.Stop();
        ASSERT_TRUE(ended) << "still running: " << errors();
        const int raw = program.RawStatus();
        std::printf("%s: %s %d", e.what, WIFEXITED(raw) ? "status" : "signal",
                    WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw));
        if (e.atClose)
            std::printf(", %d more connections ended then", standIn.Ended());
        std::printf("\n");
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3) << errors();
        EXPECT_NE(errors().find(kNotSaved), std::string::npos) << errors();
        EXPECT_TRUE(read(slot) == saved) << "the last save changed";
        if (e.atClose) {
            EXPECT_GE(standIn.Ended(), 1) << "the program closed no connection while others were open";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gTable = argc > 1 ? argv[1] : "during_play";
    if (const std::string missing = xvfb::Missing({.xtest = true, .manager = gTable == "at_logout" ? "openbox" : ""});
        !missing.empty())
        return xvfb::Skip(missing);
    // Whether this process may mount, in a process of its own.
    const pid_t probe = fork();
    if (probe == 0) {
        bool mounted = false;
        {
            SmallDisk disk;
            mounted = disk.Mounted();
            if (!mounted)
                std::printf("%s\n", disk.Why().c_str());
        }
        _exit(mounted ? 0 : 1);
    }
    int status = 0;
    waitpid(probe, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return xvfb::Skip("no small disk of its own here");
    return RUN_ALL_TESTS();
}
