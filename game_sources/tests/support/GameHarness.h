#pragma once
// The play harness: the real game, started headless through the program's
// own steps (cGameSession) on a content folder and a fresh temporary user
// folder, driven frame by frame with a fixed frame time on a fake clock,
// with input given as a player gives it; the headless sound output plays
// in game time. Game tests drive the game through it.
//
//   GameHarness game;                        // the bundled demo content
//   ASSERT_TRUE(game.Start());
//   game.Step();                             // one frame of 1/60 s
//   EXPECT_TRUE(game.Click("camera\\start\\ok"));
//   EXPECT_EQ(game.SoundNames(), "hover button");
//   EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "name", 2));
//
// One game per test process: the engine's services are process-wide
// singletons made once and never again (the graphics device allows one
// Init per run, the resource containers and the input devices stay), so a
// second Start in the same process is refused with a test failure. ctest
// runs every test as a process of its own; run the test program by hand
// with --gtest_filter naming one harness test.
//
// Lives with the tests, not in testsupport: it links the game, and
// testsupport may use nothing above basic.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlatClock.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"

class cGame;
class cGameObject;
class cGameScene;
class cGameSession;
class cGCamera;
namespace plat {
class HeadlessWindow;
}

struct GameHarnessOptions
{
    // Native content folder (the game's current folder); empty: the
    // bundled demo content.
    std::string content;
    // The command line's words.
    std::vector<std::string> words;
    // When not empty: "config.xml" written into the user folder first.
    std::string userConfig;
    // When not empty: the user's data folder (XDG_DATA_HOME) instead of a
    // fresh temporary one; it is kept, so a later process continues from
    // what this one saved.
    std::string userRoot;
    // The frame time of Step.
    float frameTime = 1.0f / 60.0f;
    // Seed of the engine's random generator.
    uint32_t seed = 1;
    // Called with the headless window before the game makes it (its
    // screen, work area and frame, as another desktop has them).
    std::function<void(plat::HeadlessWindow&)> prepareWindow;
    // When not 0: the display's size; the adapter then lists this mode and
    // 1024 x 768 (the dummy display has 1024 x 768 alone), as a player's
    // screen of that size does.
    int32_t screenWidth = 0, screenHeight = 0;
    // With a display's size: the adapter lists that mode alone, as SDL does
    // on an X server without XRandR (full screen is then the screen's mode).
    bool screenModeOnly = false;
};

// The harness's frame clock: moves only when told to, and may be read from
// the sound thread.
class GameHarnessClock final : public plat::Clock
{
public:
    int64_t Counter() override { return mCounter.load(); }
    int64_t Frequency() override { return 10000000; }
    void WaitUntil(int64_t) override {}
    void AdvanceSeconds(double seconds) { mCounter += int64_t(std::llround(seconds * 1e7)); }

private:
    std::atomic<int64_t> mCounter{1000};
};

class GameHarness
{
public:
    struct Sound
    {
        std::string name;
        bool loop = false;
        bool music = false;
        friend bool operator==(const Sound&, const Sound&) = default;
    };

    explicit GameHarness(GameHarnessOptions options = {});
    // Shuts the game down as the program does (the profile saved at exit,
    // "config.xml" written).
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The program's start-up; true when the game runs (its main loop would
    // start). Sounds played during the start are recorded. It takes the
    // entry's startup observer for itself while it runs.
    bool Start();
    // Start, then frames until the current location and the panel are shown
    // (at most 20 s of game time), then half a second more.
    ::testing::AssertionResult StartInLocation();
    // Start on a first run, then the logos clicked away (a click each) and
    // `player` typed into the first profile's name box: true once the main
    // menu is shown.
    ::testing::AssertionResult StartAsNewPlayer(const std::string& player);
    // Frames of the fixed frame time (or `frameTime` seconds each). Before
    // each, the harness lets the loaders started since the last frame build
    // (they wait until then) and waits (in real time) until none is still
    // building, then the clock moves by as much and the sound voices
    // are refilled: a load takes the same frames on every run, however
    // busy the machine, and on packs as on folders. False once the game has
    // quit.
    bool Step(int frames = 1);
    bool StepTime(int frames, float frameTime);
    // Steps until `seconds` of game time have passed (at least one frame).
    bool Wait(float seconds);
    // Steps until `ready` holds, at most `seconds` of game time; `ready` is
    // asked before each frame and once more at the end.
    bool StepUntil(const std::function<bool()>& ready, float seconds = 10.0f);
    bool IsQuitting() const;
    // Ends the game as the program does; the destructor calls it.
    void Shutdown();
    // Shutdown, then the log holds no error.
    ::testing::AssertionResult EndsWithoutErrors();

    // Mouse, in window pixels (rows count down from the top).
    void MouseAt(int32_t x, int32_t y);
    void MouseButton(bool down, int button = 0);
    // The mouse moves to the object's screen point, then a frame.
    bool MoveTo(const std::string& path);
    // Move and a frame, press and a frame, release and a frame, at the
    // object's screen point. False (and nothing done) when the object is
    // missing or behind its camera.
    bool Click(const std::string& path);
    // The same at the object's screen point.
    bool Click(const cGameObject* object);
    // Move and a frame, press and a frame, release and a frame at a pixel.
    void ClickAt(int32_t x, int32_t y);
    // The pixel where the centre of the object's box (of its subtree's
    // boxes when it has none; its origin when none has one) appears through
    // the camera that draws it: the camera object last met before it in
    // the drawing walk, else the scene's screen camera.
    bool ScreenPoint(const std::string& path, int32_t& x, int32_t& y) const;
    bool ScreenPoint(cGameObject* object, int32_t& x, int32_t& y) const;

    // Keyboard (plat::key codes): press and a frame, release and a frame.
    void Key(uint8_t key);
    void KeyDown(uint8_t key, const std::u16string& text = {});
    void KeyUp(uint8_t key);
    // Types UTF-8 text a key at a time at a steady pace: each character's
    // key goes down for a frame with that character as its text, then up
    // until `interval` seconds have passed since it went down.
    void Type(const std::string& text, float interval = 0.3f);

    // Every sound started so far, in order (effects and music).
    const std::vector<Sound>& Sounds() const { return mSounds; }
    // Their names joined with blanks.
    std::string SoundNames() const;
    void ClearSounds() { mSounds.clear(); }

    // The last presented frame (A8R8G8B8, rows of FrameWidth()).
    std::vector<uint32_t> Frame() const;
    uint32_t FrameWidth() const;
    uint32_t FrameHeight() const;
    bool SaveFrame(const std::string& pngPath) const;
    // The last frame against a golden picture (GoldenImage), at half size
    // (2 x 2 averages) when `half`.
    ::testing::AssertionResult FrameMatches(const std::string& folder, const std::string& name, int tolerance,
                                            bool half = false) const;

    // The window at `path` is appearing or shown / fully shown and visible.
    bool IsOpenAt(const std::string& path) const;
    bool IsShownAt(const std::string& path) const;
    // The path of the panel's used inventory cell that holds the item; ""
    // when none does.
    static std::string InventoryCellPath(const std::string& item);
    // The dialogue windows open now.
    static size_t OpenSpeechWindows();

    // The object at a path of names from the scene root, separated by "\"
    // or "/" ("camera\start\title"); null when missing.
    cGameObject* Find(const std::string& path) const;
    // The first object named `name` in the tree from `root` on (itself
    // included), depth first; null when none is.
    static cGameObject* FindDeep(cGameObject* root, const std::string& name);
    cGameScene& Scene() const;
    cGame* Game() const;
    cGameSession& Session() const { return *mSession; }
    plat::HeadlessWindow& Window() const { return *mWindow; }
    // The game's clock, also the clock of the headless sound output: sounds
    // play in game time.
    GameHarnessClock& Clock() { return mClock; }

    const std::string& ContentFolder() const { return mContent; }
    // The game's user folder ("<XDG_DATA_HOME>/velkorine/Ostrid_Morvance").
    std::string UserFolder() const;
    // A file of the user folder; "" when it does not exist.
    std::string UserFile(const std::string& name) const;

    // The bundled demo content.
    static std::string DemoFolder();
    // A copy of it made in `folder` without its packs, so that the game
    // reads the files a test changes; returns `folder`.
    static std::string CopyDemo(const std::string& folder);

private:
    void RecordSounds();
    void SettleLoaders();
    // The test and what the player sees (for the frame times).
    std::string WhatIsShown() const;
    void FollowGameClock(bool follow);
    cGCamera* DrawingCamera(const cGameObject* object) const;

    GameHarnessOptions mOptions;
    std::string mContent;
    TempFolder mUser;
    std::string mUserRoot;
    ScopedEnv mHeadless{"ENGINE_HEADLESS", "1"};
    ScopedEnv mFrameShot{"ENGINE_FRAME_SHOT", nullptr};
    std::unique_ptr<ScopedEnv> mData, mRuntime;
    std::unique_ptr<ScopedCurrentFolder> mFolder;
    GameHarnessClock mClock;
    plat::HeadlessWindow* mWindow = nullptr;
    std::unique_ptr<cGameSession> mSession;
    bool mStarted = false;
    bool mRunning = false;
    std::vector<Sound> mSounds;
    std::set<const void*> mVoicesSeen;
    // ENGINE_FRAME_TIMES names a file: each frame's line is appended to it
    // (its number, milliseconds, milliseconds waited for loaders before it,
    // what was shown), for the playthrough benchmark.
    std::unique_ptr<std::ofstream> mFrameTimes;
    int64_t mFrameCount = 0;
};

// Plays to a point in one process so that a fresh one can go on from there
// (a process starts one game): `play` runs in a child process on a game made
// with `options` on the user data folder `userRoot`, then the game ends as
// the program ends it, saving the profile there. A game made afterwards
// with the same `userRoot` continues from it. The child reports its own
// failures; the result says whether it had any.
::testing::AssertionResult PlayInChildProcess(GameHarnessOptions options, const std::string& userRoot,
                                              const std::function<void(GameHarness&)>& play);
