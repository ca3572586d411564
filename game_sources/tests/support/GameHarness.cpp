/*
 * Runs the whole game inside the test process on a headless window, clock, presenter and audio
 * output. The constructor points the user-data environment at a temporary or given folder. Start
 * builds the one game session the process may have and hooks the harness clock into the window,
 * the loaders and the sound output. Step and StepTime then advance one frame at a time, letting
 * held loaders finish first. Input helpers set mouse and key state on the headless window,
 * stepping frames so press and release land in separate frames. Query helpers find objects by path
 * and project them to screen points. PlayInChildProcess runs a game in a forked child.
 */
#include "support/GameHarness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameMain.h"
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GoldenImage.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "PlatAudio.h"
#include "PlatHeadlessWindow.h"
#include "PlatKeyCodes.h"
#include "PlatVectorMath.h"
#include "StringUtils.h"
#include "cCamera.h"
#include "cDirectGraphics.h"
#include "cDirectSound.h"
#include "cGCamera.h"
#include "cGameScene.h"
#include "cGameSession.h"
#include "cSceneDevice.h"
#include "cSceneLoaderBase.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "panel/cDialogManager.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "windows/cWindow.h"

namespace {

// The key a player would press for a character; characters without one of
// their own come from a key that types nothing else in the game.
uint8_t KeyFor(char16_t c)
{
    namespace key = plat::key;
    static const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // The key code of each row's first letter; the rest of the row is taken as consecutive codes
    // after it.
    static const uint8_t firsts[] = {key::Q, key::A, key::Z};
    const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    // For example, 'E' becomes 'e', which is index 2 in row 0, giving key::Q + 2.
    for (int r = 0; r < 3; ++r)
        for (const char* p = rows[r]; *p; ++p)
            if (lower == char16_t(*p))
                return uint8_t(firsts[r] + (p - rows[r]));
    // '1' to '9' map onto consecutive codes from D1; '0' is handled separately.
    if (c >= u'1' && c <= u'9')
        return uint8_t(key::D1 + (c - u'1'));
    if (c == u'0')
        return key::D0;
    if (c == u' ')
        return key::Space;
    // Any other character, such as punctuation or a non-Latin letter, shares this one key. Type
    // still sends the real character as the key's text.
    return key::Oem102;
}

plat::GfxHeadlessPresenter* Presenter()
{
    cDirectGraphics* graphics = cDirectGraphics::Existing();
    // Null when there is no graphics object or its presenter is not the headless one. The frame
    // getters then return empty values or zero.
    return graphics ? dynamic_cast<plat::GfxHeadlessPresenter*>(graphics->GetPresenter()) : nullptr;
}

// The engine keeps a pointer to the command line for the whole process.
std::string& CommandLine()
{
    // A function-local static, so the buffer outlives every harness. Start clears and rebuilds it
    // in place, and the pointer it hands over stays on this one object.
    static std::string line;
    return line;
}

bool& GameStartedInThisProcess()
{
    // Set by the first Start and never cleared, so any later harness in the same process refuses
    // to start.
    static bool started = false;
    return started;
}

} // namespace

// An empty content path means the demo folder. An empty userRoot means this harness's own
// temporary folder.
GameHarness::GameHarness(GameHarnessOptions options)
    : mOptions(std::move(options)), mContent(mOptions.content.empty() ? DemoFolder() : mOptions.content),
      mUserRoot(mOptions.userRoot.empty() ? mUser.Path() : mOptions.userRoot)
{
    // Each frame's timing line is appended to the file named by ENGINE_FRAME_TIMES. If the
    // variable is unset or empty, nothing is written.
    if (const char* times = std::getenv("ENGINE_FRAME_TIMES"); times && *times)
        mFrameTimes = std::make_unique<std::ofstream>(times, std::ios::app);
    // Both variables are set for the harness's lifetime. The user data goes under mUserRoot, but
    // the runtime folder is always the harness's own temporary folder, even when a userRoot is
    // given.
    mData = std::make_unique<ScopedEnv>("XDG_DATA_HOME", mUserRoot.c_str());
    mRuntime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", mUser.Path().c_str());
    if (!mOptions.userConfig.empty()) {
        const std::string folder = UserFolder();
        std::filesystem::create_directories(folder);
        // Written before Start, so the game finds this config.xml in the user folder when it
        // starts up.
        std::ofstream(folder + "/config.xml", std::ios::binary) << mOptions.userConfig;
    }
}

GameHarness::~GameHarness()
{
    // The session is shut down and destroyed before the clock hooks are removed. After that,
    // nothing is left holding pointers to mClock, which is destroyed along with this object.
    Shutdown();
    mSession.reset();
    // Only a harness that started installed these hooks. Undoing them otherwise could clear
    // another harness's setup.
    if (mStarted) {
        HoldLoaders(false);
        FollowGameClock(false);
        if (cWin32Data* window = cWin32Data::Existing())
            window->SetClock(nullptr);
    }
}

void GameHarness::FollowGameClock(bool follow)
{
    cSnd* snd = cSnd::Existing();
    auto* sound = snd ? dynamic_cast<cDirectSound*>(snd->GetDevice()) : nullptr;
    // Only a headless audio output follows a clock. Any other device, or no sound at all, is left
    // untouched.
    if (auto* output = sound ? dynamic_cast<plat::HeadlessAudioDevice*>(sound->GetOutput()) : nullptr)
        output->FollowClock(follow ? &mClock : nullptr);
}

std::string GameHarness::DemoFolder()
{
    std::string source = GoldenImage::SourceDir();
    // With no source folder, the path is relative: "./demo".
    return (source.empty() ? std::string(".") : source) + "/demo";
}

std::string GameHarness::CopyDemo(const std::string& folder)
{
    std::filesystem::copy(DemoFolder(), folder, std::filesystem::copy_options::recursive);
    // The copy has the demo content without its "packed" subfolder.
    std::filesystem::remove_all(folder + "/packed");
    return folder;
}

::testing::AssertionResult GameHarness::StartInLocation()
{
    if (!Start())
        return ::testing::AssertionFailure() << "no start";
    cGame* g = Game();
    // Waits up to 20 s of game time for the location to be shown with no loading screen and the
    // game panel fully shown.
    if (!StepUntil([&] {
            return g->IsCurrentLocationShown() && !g->IsLoadingScreenOpen() && cGamePanel::Current() &&
                   cGamePanel::Current()->GetState() == cWindow::kShown;
        }, 20.0f))
        return ::testing::AssertionFailure() << "the location never ran with its panel";
    // Half a second more lets the location settle after its panel has appeared.
    Wait(0.5f);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameHarness::StartAsNewPlayer(const std::string& player)
{
    if (!Start() || !Step())
        return ::testing::AssertionFailure() << "no start";
    // Three logo screens are dismissed, each with a press and a release at (900, 700) in separate
    // frames. Each is followed by half a second, and stepping stops early if the game quits.
    for (int logo = 1; logo <= 3; ++logo) {
        MouseAt(900, 700);
        Step();
        MouseButton(true);
        Step();
        MouseButton(false);
        if (!Wait(0.5f))
            return ::testing::AssertionFailure() << "the game quit at logo " << logo;
    }
    if (!StepUntil([&] { return IsShownAt("camera/window_create"); }))
        return ::testing::AssertionFailure() << "no name box";
    Type(player);
    // The short pause lets the last typed key land before OK is clicked. The main menu must then
    // appear for the start to count.
    if (!Wait(0.3f) || !Click("camera/window_create/box/ok_button") || !StepUntil([&] { return IsShownAt("camera/main_menu"); }))
        return ::testing::AssertionFailure() << "no main menu";
    return ::testing::AssertionSuccess();
}

bool GameHarness::Start()
{
    // The flag is checked before anything is touched, so a refused second start leaves the running
    // game alone.
    if (mStarted || GameStartedInThisProcess()) {
        ADD_FAILURE() << "One game per test process: the engine's services are made once per process "
                         "(run this test on its own, as ctest does)";
        return false;
    }
    GameStartedInThisProcess() = true;
    mStarted = true;
    // The content folder stays the current folder for the harness's lifetime.
    mFolder = std::make_unique<ScopedCurrentFolder>(mContent);

    auto window = std::make_unique<plat::HeadlessWindow>();
    // The hook sees the window while the harness still owns it, before it is handed to cWin32Data.
    if (mOptions.prepareWindow)
        mOptions.prepareWindow(*window);
    // A raw pointer is kept for input and screen settings after ownership moves to cWin32Data.
    mWindow = window.get();
    cWin32Data* data = cWin32Data::Instance();
    data->SetWindowBackend(std::move(window));
    // A load started in a frame is built between that frame and the next.
    HoldLoaders(true);
    // The window reads time from mClock, which advances only in StepTime, so game time is exactly
    // frames × frameTime.
    data->SetClock(&mClock);
    if (mOptions.screenWidth > 0 && mOptions.screenHeight > 0) {
        const int32_t w = mOptions.screenWidth, h = mOptions.screenHeight;
        const bool alone = mOptions.screenModeOnly;
        // The work area is the screen minus 40 pixels at the bottom.
        mWindow->SetScreen({0, 0, w, h}, {0, 0, w, h - 40});
        cDirectGraphics::Instance()->SetFactorySource([w, h, alone](uint32_t version) {
            plat::GfxFactory* factory = plat::GfxFactory::Create(version);
            const plat::GfxDisplayMode screen{uint32_t(w), uint32_t(h), 60, plat::GFXFMT_X8R8G8B8};
            std::vector<plat::GfxDisplayMode> modes = {screen};
            // Unless screenModeOnly is set, 1024x768 is listed first. For example, w=1920 and
            // h=1080 give modes {1024x768, 1920x1080} with 1920x1080 current.
            if (!alone)
                modes.insert(modes.begin(), {1024, 768, 60, plat::GFXFMT_X8R8G8B8});
            factory->SetDisplayModes(modes, screen);
            return factory;
        });
    }
    {
        // The program places its first log in its current folder: here the
        // test's own folder, not the content, which other tests share.
        ScopedCurrentFolder logFolder(mUser.Path());
        // Runs inside logFolder's scope, so the first log lands in the test's user folder. The
        // previous current folder returns when the scope closes.
        if (!PrepareProcess(mOptions.seed))
            return false;
    }

    CommandLine().clear();
    // Words are joined by single spaces: {"-form", "window_ok"} becomes "-form window_ok".
    for (const std::string& word : mOptions.words)
        CommandLine() += (CommandLine().empty() ? "" : " ") + word;
    cStartupInfo startup;
    startup.commandLine = CommandLine().c_str();
    // The sound system is made with the settings, just before the build
    // time is logged: from then on it plays in game time.
    SetStartupObserver([this](std::string_view step) {
        if (step == "build time")
            FollowGameClock(true);
    });
    mSession = std::make_unique<cGameSession>();
    mRunning = mSession->Start(startup);
    // The observer captures `this`, so it is cleared as soon as startup is over.
    SetStartupObserver(nullptr);
    // Frames begin only when startup succeeded; otherwise Step returns false at once.
    if (mRunning)
        mSession->BeginFrames();
    // Sounds already playing after startup are recorded before the first frame.
    RecordSounds();
    return mRunning;
}

bool GameHarness::Step(int frames)
{
    return StepTime(frames, mOptions.frameTime);
}

bool GameHarness::StepTime(int frames, float frameTime)
{
    for (int i = 0; i < frames; ++i) {
        // Once the game has stopped, the remaining frames are skipped and false is returned.
        if (!mRunning)
            return false;
        const auto settle0 = std::chrono::steady_clock::now();
        // Loads started in the previous frame are finished before time moves on. Each frame
        // therefore sees its predecessor's loads complete, whatever the machine's speed.
        SettleLoaders();
        const auto frame0 = std::chrono::steady_clock::now();
        // The clock moves first, so the sound refill and the frame both see the new game time.
        mClock.AdvanceSeconds(frameTime);
        if (cSnd* snd = cSnd::Existing())
            snd->RefillPass();
        mRunning = mSession->Frame(frameTime);
        RecordSounds();
        // One tab-separated line per frame: the frame number, the frame's milliseconds, the
        // loader-settling milliseconds, and what is shown. Settling is timed apart so loader waits
        // do not count as frame time.
        if (mFrameTimes) {
            const auto end = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - frame0).count();
            const double settleMs = std::chrono::duration<double, std::milli>(frame0 - settle0).count();
            *mFrameTimes << mFrameCount << '\t' << ms << '\t' << settleMs << '\t' << WhatIsShown() << '\n';
        }
        ++mFrameCount;
    }
    return mRunning;
}

std::string GameHarness::WhatIsShown() const
{
    // The test, then the innermost open location and the puzzle over it.
    std::string what;
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
        what = std::string(test->name());
    cGame* game = Game();
    // Without a current location, the line reports menus only.
    if (!game || !game->GetCurrentLocation())
        return what + " menus";
    if (game->IsLoadingScreenOpen())
        what += " loading";
    // The innermost open location's name follows the test name. Any shown minigame type comes
    // after it.
    what += " " + game->GetCurrentLocation()->InnermostOpen()->GetName().GetString();
    if (const std::string puzzle = game->ShownMinigameType(); !puzzle.empty())
        what += " " + puzzle;
    return what;
}

void GameHarness::SettleLoaders()
{
    // The limit is wall-clock time, not game time. On timeout, a failure is recorded but the frame
    // still runs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    ReleaseHeldLoaders();
    while (IsAnyLoaderWorking()) {
        if (std::chrono::steady_clock::now() > limit) {
            ADD_FAILURE() << "a loader is still building after 60 s";
            return;
        }
        // Polls every 200 µs until no loader is working.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool GameHarness::Wait(float seconds)
{
    // The small subtraction keeps float error from adding a frame. For example, 0.5 s at 1/30 s
    // comes to 15 frames, not 16. Zero or negative seconds still step one frame.
    const int frames = std::max(1, int(std::ceil(seconds / mOptions.frameTime - 1e-3f)));
    return Step(frames);
}

bool GameHarness::StepUntil(const std::function<bool()>& ready, float seconds)
{
    // The wait is seconds / frameTime rounded, such as 20 s at 1/30 s giving 600 frames.
    const int frames = int(std::lround(seconds / mOptions.frameTime));
    for (int frame = 0; frame < frames; ++frame) {
        // The condition is checked before each step, so a condition already true costs no frame.
        // When a step fails, the result is whatever ready() says after it.
        if (ready())
            return true;
        // A game that quit may be what was waited for.
        if (!Step())
            return ready();
    }
    // One last check covers a condition that the final frame made true.
    return ready();
}

bool GameHarness::IsQuitting() const
{
    cWin32Data* window = cWin32Data::Existing();
    return !mRunning || (window && window->IsQuitting());
}

void GameHarness::Shutdown()
{
    // mRunning is cleared first, so any later Step returns false without touching the session.
    mRunning = false;
    if (mSession)
        mSession->Shutdown();
}

::testing::AssertionResult GameHarness::EndsWithoutErrors()
{
    Shutdown();
    const std::string log = UserFile("log.txt");
    // "rror" matches both "Error" and "error". The log is read after Shutdown, so lines written
    // while shutting down are included. The whole log is shown on failure.
    if (log.find("rror") != std::string::npos)
        return ::testing::AssertionFailure() << log;
    return ::testing::AssertionSuccess();
}

void GameHarness::MouseAt(int32_t x, int32_t y)
{
    mWindow->SetCursorPosition(x, y);
}

void GameHarness::MouseButton(bool down, int button)
{
    mWindow->SetButton(button, down);
}

bool GameHarness::MoveTo(const std::string& path)
{
    int32_t x = 0, y = 0;
    // A path that is not found or not on screen moves nothing and steps no frame.
    if (!ScreenPoint(path, x, y))
        return false;
    MouseAt(x, y);
    Step();
    return true;
}

bool GameHarness::Click(const std::string& path)
{
    // A click takes three frames: the move, the press and the release.
    if (!MoveTo(path))
        return false;
    MouseButton(true);
    Step();
    MouseButton(false);
    Step();
    return true;
}

bool GameHarness::Click(const cGameObject* object)
{
    int32_t x = 0, y = 0;
    // Fails without stepping when the object is null or has no on-screen point.
    if (!object || !ScreenPoint(const_cast<cGameObject*>(object), x, y))
        return false;
    ClickAt(x, y);
    return true;
}

void GameHarness::ClickAt(int32_t x, int32_t y)
{
    MouseAt(x, y);
    Step();
    MouseButton(true);
    Step();
    MouseButton(false);
    Step();
}

bool GameHarness::ScreenPoint(const std::string& path, int32_t& x, int32_t& y) const
{
    cGameObject* object = Find(path);
    // A missing path is recorded as a non-fatal failure, and false is still returned.
    EXPECT_NE(object, nullptr) << "no object at " << path;
    return object && ScreenPoint(object, x, y);
}

namespace {

// The merged world boxes of the subtree (empty when none has a box).
void MergeWorldBoxes(cGameObject* object, cBox& box)
{
    box.Merge(object->GetTransform().GetBounds().GetWorldBox());
    for (cGameObject* child : object->GetChildren())
        MergeWorldBoxes(child, box);
}

} // namespace

bool GameHarness::ScreenPoint(cGameObject* object, int32_t& x, int32_t& y) const
{
    cVector3 centre;
    const cBox& local = object->GetTransform().GetBounds().GetLocalBox();
    // The point is the centre of the object's own local box. Failing that, it is the centre of its
    // subtree's merged world boxes. As a last resort, it is the object's origin: the translation
    // row m[3] of its world matrix.
    if (!local.IsEmpty()) {
        centre = object->GetWorld().TransformCoord(local.GetCenter());
    } else {
        cBox box;
        MergeWorldBoxes(object, box);
        const cMatrix4& world = object->GetWorld();
        centre = box.IsEmpty() ? cVector3{world.m[3][0], world.m[3][1], world.m[3][2]} : box.GetCenter();
    }
    cGCamera* camera = DrawingCamera(object);
    plat::GfxDevice* device = GetGraphicsDevice();
    // Without a drawing camera or a graphics device, there is no screen to project onto.
    if (!camera || !device)
        return false;
    plat::GfxViewport viewport{};
    device->GetViewport(&viewport);
    const plat::MathViewport vp{viewport.x, viewport.y, viewport.width, viewport.height, viewport.minZ,
                                viewport.maxZ};
    cVector3 screen;
    // No world matrix is passed, because the centre is already in world coordinates.
    plat::Vec3Project(&screen, &centre, &vp, &camera->GetProjection(), &camera->GetView(), nullptr);
    // Non-finite points and points outside the viewport's depth range have no usable screen
    // position.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || screen.z < viewport.minZ || screen.z > viewport.maxZ)
        return false;
    x = int32_t(std::lround(screen.x));
    y = int32_t(std::lround(screen.y));
    // The rounded point must lie inside the viewport. With a viewport of 0,0,800,600, x=800 is
    // rejected.
    return x >= int32_t(viewport.x) && y >= int32_t(viewport.y) && x < int32_t(viewport.x + viewport.width) &&
           y < int32_t(viewport.y + viewport.height);
}

namespace {

// The drawing walk's camera at `target`: a camera object makes its camera
// the one of everything collected after it, itself included.
bool WalkToCamera(cGameObject* object, const cGameObject* target, bool visibleOnly, cGCamera*& current)
{
    // `current` is not restored when the walk backs out of a subtree. A camera met in an earlier
    // sibling's subtree therefore still applies to later siblings, in depth-first child order.
    if (auto* camera = dynamic_cast<cCamera*>(object))
        current = &camera->GetCamera();
    if (object == target)
        return true;
    // With visibleOnly, hidden children are skipped along with their whole subtree. The root
    // itself is always entered.
    for (cGameObject* child : object->GetChildren())
        if ((!visibleOnly || (child->GetFlags() & cGameObject::kVisible)) &&
            WalkToCamera(child, target, visibleOnly, current))
            return true;
    return false;
}

} // namespace

cGCamera* GameHarness::DrawingCamera(const cGameObject* object) const
{
    // A hidden object is found by the walk that ignores visibility.
    for (bool visibleOnly : {true, false}) {
        // Each pass starts from the scene device's default camera, which is used when no camera
        // object comes before the target.
        cGCamera* current = cSceneDevice::Current().GetDefaultCamera();
        if (WalkToCamera(&Scene().GetRoot(), object, visibleOnly, current))
            return current;
    }
    return nullptr;
}

void GameHarness::Key(uint8_t key)
{
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void GameHarness::KeyDown(uint8_t key, const std::u16string& text)
{
    mWindow->SetKey(key, true, text);
}

void GameHarness::KeyUp(uint8_t key)
{
    mWindow->SetKey(key, false);
}

void GameHarness::Type(const std::string& text, float interval)
{
    // At least two frames per key. For example, an interval of 0.1 s at 1/30 s gives 3: the down
    // frame, then the release and 2 more steps.
    const int framesPerKey = std::max(2, int(std::lround(interval / mOptions.frameTime)));
    for (char16_t c : Utf8ToWide(text)) {
        const uint8_t key = KeyFor(c);
        KeyDown(key, std::u16string(1, c));
        Step();
        KeyUp(key);
        Step(framesPerKey - 1);
    }
}

void GameHarness::RecordSounds()
{
    cSnd* snd = cSnd::Existing();
    if (!snd)
        return;
    // Voices are listed in the order they were made; one that is gone may
    // leave its address to a new one, so only the live ones count as seen.
    std::set<const void*> live;
    // Both the sound and the music groups are scanned.
    for (cSndGroup* group : {&snd->GetSoundGroup(), &snd->GetMusicGroup()})
        for (const auto& voice : group->GetVoices()) {
            live.insert(voice.get());
            // A voice already seen in the previous pass is not recorded again.
            if (mVoicesSeen.count(voice.get()))
                continue;
            cSndResource* resource = voice->GetResource();
            mSounds.push_back({resource ? resource->GetName().GetString() : std::string("?"),
                               voice->GetCursor().loop, group->IsMusic()});
        }
    // The seen set becomes the live set. An address freed and then reused by a new voice is
    // therefore recorded as a new sound.
    mVoicesSeen = std::move(live);
}

std::string GameHarness::SoundNames() const
{
    std::string names;
    for (const Sound& sound : mSounds)
        names += (names.empty() ? "" : " ") + sound.name;
    return names;
}

std::vector<uint32_t> GameHarness::Frame() const
{
    plat::GfxHeadlessPresenter* presenter = Presenter();
    return presenter ? presenter->LastFrame() : std::vector<uint32_t>();
}

uint32_t GameHarness::FrameWidth() const
{
    plat::GfxHeadlessPresenter* presenter = Presenter();
    return presenter ? presenter->Width() : 0;
}

uint32_t GameHarness::FrameHeight() const
{
    plat::GfxHeadlessPresenter* presenter = Presenter();
    return presenter ? presenter->Height() : 0;
}

bool GameHarness::SaveFrame(const std::string& pngPath) const
{
    plat::GfxHeadlessPresenter* presenter = Presenter();
    return presenter && presenter->SavePng(pngPath);
}

::testing::AssertionResult GameHarness::FrameMatches(const std::string& folder, const std::string& name,
                                                     int tolerance, bool half) const
{
    std::vector<uint32_t> frame = Frame();
    uint32_t width = FrameWidth(), height = FrameHeight();
    // A frame whose pixel count disagrees with the presenter's size is treated as missing.
    if (frame.empty() || frame.size() != size_t(width) * height)
        return ::testing::AssertionFailure() << "no frame has been presented";
    if (half) {
        // The size is halved by integer division, so an odd width or height drops its last pixel.
        frame = GoldenImage::HalfSize(frame, width, height);
        width /= 2;
        height /= 2;
    }
    return GoldenImage::Matches(folder, name, frame.data(), width, height, tolerance);
}

cGameObject* GameHarness::Find(const std::string& path) const
{
    std::string engine = path;
    // Paths use '/' here and '\\' in the engine. An empty path means the scene root.
    std::replace(engine.begin(), engine.end(), '/', '\\');
    cGameObject& root = Scene().GetRoot();
    return engine.empty() ? &root : root.FindChildByPath(cObjectPath(engine));
}

cGameObject* GameHarness::FindDeep(cGameObject* root, const std::string& name)
{
    if (!root)
        return nullptr;
    // The search is depth-first and pre-order in child order; the first object with the name wins.
    if (root->GetName().GetString() == name)
        return root;
    for (cGameObject* child : root->GetChildren())
        if (cGameObject* found = FindDeep(child, name))
            return found;
    return nullptr;
}

bool GameHarness::IsOpenAt(const std::string& path) const
{
    auto* window = dynamic_cast<cWindow*>(Find(path));
    return window && window->IsOpen();
}

bool GameHarness::IsShownAt(const std::string& path) const
{
    auto* window = dynamic_cast<cWindow*>(Find(path));
    // Stricter than IsOpenAt: the window must be visible and fully in its shown state, not just
    // open.
    return window && window->IsVisible() && window->GetState() == cWindow::kShown;
}

std::string GameHarness::InventoryCellPath(const std::string& item)
{
    if (cGamePanel* panel = cGamePanel::Current())
        for (cInventoryCell* cell : panel->GetInventoryBar().GetUsedCells())
            if (cell->GetItem() == item)
                return "camera/games_panel/inv_panel/" + cell->GetName().GetString();
    // Empty when there is no game panel or no used cell holds the item.
    return {};
}

size_t GameHarness::OpenSpeechWindows()
{
    return cDialogManager::Current() ? cDialogManager::Current()->GetOpenWindows().size() : 0;
}

cGameScene& GameHarness::Scene() const
{
    return *cGameScene::Instance();
}

cGame* GameHarness::Game() const
{
    return mSession ? mSession->GetGame() : nullptr;
}

std::string GameHarness::UserFolder() const
{
    return mUserRoot + "/velkorine/Ostrid_Morvance";
}

std::string GameHarness::UserFile(const std::string& name) const
{
    std::ifstream file(UserFolder() + "/" + name, std::ios::binary);
    // A missing file reads as an empty string, the same as an empty file.
    if (!file)
        return "";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

::testing::AssertionResult PlayInChildProcess(GameHarnessOptions options, const std::string& userRoot,
                                              const std::function<void(GameHarness&)>& play)
{
    std::filesystem::create_directories(userRoot);
    options.userRoot = userRoot;
    // stdout is flushed before fork, so buffered output is not printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == -1)
        return ::testing::AssertionFailure() << "no child process";
    if (child == 0) {
        {
            // The harness lives in this scope, so it is shut down and destroyed before the child
            // exits.
            GameHarness game(std::move(options));
            play(game);
            game.Shutdown();
        }
        std::fflush(stdout);
        // _exit skips atexit handlers and static destructors. The status is 1 if any failure has
        // been recorded in this process.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "the first process was not waited for";
    // A child killed by a signal or exiting non-zero counts as a failure; its own messages went to
    // stdout.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the first process failed (see above)";
    return ::testing::AssertionSuccess();
}
