// The demo played from a fresh player to its end, as a player plays it:
// clicks, drags, typing and waits through the play harness (the program's
// own start steps, headless). Each stage is its own process (ctest chains
// them) that continues from the save the stage before left in
// PLAYTHROUGH_DIR, so every stage ends by saving and leaving the game and
// begins by checking what the save holds. Frames at chosen points are
// compared with goldens at half size (tolerance 2 per channel); a run on
// the packs (PLAYTHROUGH_CONTENT) must show exactly the frames the run on
// the folders (PLAYTHROUGH_REFERENCE) showed. The stages are lists of
// steps; the cut runs (PlaythroughCuts) play each stage again from the save
// the unbroken stage before left, ended as a signal ends the game inside
// every step that can be cut and continued each time, and end with the save
// the unbroken stage (PLAYTHROUGH_UNBROKEN) ended with.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "GoldenImage.h"
#include "support/PlaySolvers.h"
#include "books/cDiary.h"
#include "books/cGlobalMap.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cGameMenuWindow.h"
#include "minigames/cMinigame.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "search/cBonusItemsPanel.h"
#include "PlatCloseRequest.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "state/cLocationState.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/cHelpMessage.h"
#include "windows/cWindow.h"

namespace fs = std::filesystem;

namespace {

const char* const kGoldens = "game_sources/tests/golden";

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where this run keeps its player and its frames, and what it plays.
struct Run
{
    std::string dir = Env("PLAYTHROUGH_DIR");
    std::string content = Env("PLAYTHROUGH_CONTENT");
    std::string reference = Env("PLAYTHROUGH_REFERENCE");
};

std::string Var(const std::string& section, const std::string& key)
{
    cPlayerState* state = cPlayerState::Current();
    return state ? state->variables[cName(section)][key] : "";
}

int32_t Held(const std::string& item)
{
    if (cPlayerState* state = cPlayerState::Current())
        for (const auto& [name, count] : state->inventory)
            if (name == item)
                return count;
    return 0;
}

std::string TextOf(cGameObject* object)
{
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    return text ? Utf16ToUtf8(text->GetText()) : std::string();
}

// Two objects' boxes share no screen pixels (both drawn 1:1 by the screen
// camera).
::testing::AssertionResult Apart(cGameObject* a, cGameObject* b)
{
    if (!a || !b)
        return ::testing::AssertionFailure() << "missing object";
    const cBox p = a->GetTransform().GetBounds().GetWorldBox();
    const cBox q = b->GetTransform().GetBounds().GetWorldBox();
    if (p.IsEmpty() || q.IsEmpty())
        return ::testing::AssertionFailure() << "no box";
    if (p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y)
        return ::testing::AssertionFailure() << a->GetName().GetString() << " (y " << p.min.y << " to " << p.max.y
                                             << ") covers " << b->GetName().GetString() << " (y " << q.min.y << " to "
                                             << q.max.y << ")";
    return ::testing::AssertionSuccess();
}

// `front` hides `back`: its box holds back's, and it is nearer the viewer.
::testing::AssertionResult Hides(cGameObject* front, cGameObject* back)
{
    if (!front || !back)
        return ::testing::AssertionFailure() << "missing object";
    const cBox p = front->GetTransform().GetBounds().GetWorldBox();
    const cBox q = back->GetTransform().GetBounds().GetWorldBox();
    if (p.min.x > q.min.x || p.max.x < q.max.x || p.min.y > q.min.y || p.max.y < q.max.y)
        return ::testing::AssertionFailure() << front->GetName().GetString() << " leaves part of "
                                             << back->GetName().GetString() << " uncovered";
    if (!(p.max.z < q.min.z))
        return ::testing::AssertionFailure() << front->GetName().GetString() << " is not in front of "
                                             << back->GetName().GetString();
    return ::testing::AssertionSuccess();
}

std::string CurrentLocation(GameHarness& game)
{
    cGame* g = game.Game();
    cGameLocation* location = g ? g->GetCurrentLocation() : nullptr;
    return location ? location->GetName().GetString() : "";
}

// The player of one stage: the harness on this run's content and player
// folder, and the steps every stage takes.
class Player
{
public:
    // `words`: the command line ("-load" continues the saved game).
    explicit Player(bool fresh, std::vector<std::string> words = {})
    {
        if (mRun.dir.empty()) {
            ADD_FAILURE() << "PLAYTHROUGH_DIR is not set (ctest sets it)";
            return;
        }
        if (fresh) {
            fs::remove_all(mRun.dir);
            fs::create_directories(mRun.dir + "/user");
        }
        fs::create_directories(mRun.dir + "/frames");
        mGame = std::make_unique<GameHarness>(
            GameHarnessOptions{.content = mRun.content,
                               .words = std::move(words),
                               .userRoot = mRun.dir + "/user",
                               .frameTime = 1.0f / 30.0f});
    }

    ~Player()
    {
        if (!mGame)
            return;
        const double played = double(mGame->Clock().Counter()) / double(mGame->Clock().Frequency());
        mGame->Shutdown();
        struct rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("this stage: %.1f s of game time (%d frames), peak RSS %ld MB\n", played,
                    int(played * 30.0 + 0.5), usage.ru_maxrss / 1024);
        // What the stage saved, for the cut runs of the next stage to start from.
        if (!mKeepAs.empty()) {
            std::error_code error;
            fs::remove_all(mRun.dir + "/" + mKeepAs, error);
            fs::copy(mRun.dir + "/user", mRun.dir + "/" + mKeepAs, fs::copy_options::recursive, error);
            if (error)
                ADD_FAILURE() << "the save was not kept as " << mKeepAs << ": " << error.message();
        }
    }

    const Run& GetRun() const { return mRun; }
    // The user folder is copied to `name` in the run's folder once the game
    // has ended.
    void KeepSaveAs(const std::string& name) { mKeepAs = name; }
    // A run cut and continued (see Checkpoint).
    void SetCut() { mCut = true; }

    GameHarness& Game() { return *mGame; }
    bool Ready() const { return mGame != nullptr; }

    // The frame against its golden (half size, tolerance 2) and, on a run
    // with a reference, pixel for pixel against the reference run's frame.
    // A run cut and continued compares only the rooms' solved looks
    // (`roomLook`): its hint lamp, filled by the time played, may differ.
    ::testing::AssertionResult Checkpoint(const std::string& name, bool roomLook = false)
    {
        const std::string file = mRun.dir + "/frames/" + name + ".png";
        const std::vector<uint32_t> frame = mGame->Frame();
        const uint32_t width = mGame->FrameWidth(), height = mGame->FrameHeight();
        if (!GoldenImage::WritePng(file, frame.data(), width, height))
            return ::testing::AssertionFailure() << "cannot write " << file;
        if (mCut && !roomLook)
            return ::testing::AssertionSuccess();
        // The benchmark of the whole run (a Release build) times the play,
        // not the pictures.
        if (Env("PLAYTHROUGH_NO_GOLDENS").empty())
            if (auto golden = mGame->FrameMatches(kGoldens, "play_" + name, 2, true); !golden)
                return golden;
        if (mRun.reference.empty())
            return ::testing::AssertionSuccess();
        std::vector<uint32_t> reference;
        uint32_t rw = 0, rh = 0;
        const std::string referenceFile = mRun.reference + "/frames/" + name + ".png";
        if (!GoldenImage::ReadPng(referenceFile, reference, rw, rh))
            return ::testing::AssertionFailure() << "no reference frame " << referenceFile;
        if (rw != width || rh != height)
            return ::testing::AssertionFailure() << name << ": " << width << "x" << height << ", reference " << rw
                                                 << "x" << rh;
        size_t differing = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            differing += frame[i] != reference[i];
        if (differing)
            return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from " << referenceFile
                                                 << " (this run's frame: " << file << ")";
        return ::testing::AssertionSuccess();
    }

    // A click where nothing listens (logos, dialogue phrases).
    void ClickAway(int32_t x = 900, int32_t y = 700) { mGame->ClickAt(x, y); }

    // Process start to the main menu: each logo skipped by a click.
    ::testing::AssertionResult ToMainMenu(bool firstStart)
    {
        if (!mGame->Start())
            return ::testing::AssertionFailure() << "the game did not start";
        for (int logo = 1; logo <= 3 && mGame->Find("camera/logo_manager"); ++logo) {
            mGame->Wait(1.0f);
            ClickAway();
        }
        if (firstStart)
            return ::testing::AssertionSuccess();
        if (!mGame->StepUntil([&] { return mGame->IsShownAt("camera/main_menu"); }, 20.0f))
            return ::testing::AssertionFailure() << "no main menu";
        mGame->Wait(1.0f);
        return ::testing::AssertionSuccess();
    }

    // "Play": a new game or the continued one, from the main menu to the location
    // shown with its panel.
    ::testing::AssertionResult PlayFromMainMenu(const std::string& location)
    {
        if (!mGame->Click("camera/main_menu/start"))
            return ::testing::AssertionFailure() << "no start button";
        return StartIn(location);
    }

    // A game started: the difficulty's OK when it is asked, then the
    // location shown.
    ::testing::AssertionResult StartIn(const std::string& location)
    {
        if (mGame->StepUntil([&] { return mGame->IsShownAt("camera/window_difficulty"); }, 3.0f)) {
            mGame->Wait(0.5f);
            if (!mGame->Click("camera/window_difficulty/ok"))
                return ::testing::AssertionFailure() << "no difficulty ok";
        }
        return ArriveIn(location, 30.0f);
    }

    // Steps until `location` is the shown current location with the
    // loading screen gone, then a second more.
    ::testing::AssertionResult ArriveIn(const std::string& location, float seconds = 15.0f)
    {
        cGame* g = mGame->Game();
        const bool there = mGame->StepUntil(
            [&] {
                cGameLocation* l = g->GetCurrentLocation();
                return l && l->GetName().GetString() == location && g->IsCurrentLocationShown() && l->IsVisible() &&
                       !g->IsLoadingScreenOpen();
            },
            seconds);
        if (!there)
            return ::testing::AssertionFailure() << "not in " << location << " but in '" << CurrentLocation(*mGame)
                                                 << "'";
        mGame->Wait(1.0f);
        return ::testing::AssertionSuccess();
    }

    // A location's object clicked.
    ::testing::AssertionResult ClickIn(const std::string& location, const std::string& object)
    {
        if (!mGame->Click("camera/" + location + "/" + object))
            return ::testing::AssertionFailure() << object << " of " << location << " not on screen";
        return ::testing::AssertionSuccess();
    }

    // What a solved puzzle gives the player back in the room.
    enum class Then
    {
        kRemark, // a remark, listened to the end
        kItem,   // an item, taken by the caller
    };

    // An object that opens a puzzle: opened (its "i" read first when
    // `readHelp`), solved by moves, won and gone; then its word or item.
    ::testing::AssertionResult Solve(const std::string& location, const std::string& object, const std::string& type,
                                     bool readHelp = false, Then then = Then::kRemark)
    {
        if (auto clicked = ClickIn(location, object); !clicked)
            return clicked;
        if (readHelp) {
            if (auto shown = play::WaitUntilMinigameShown(*mGame, type); !shown)
                return shown;
            cMinigame* puzzle = cMinigame::Current();
            if (auto clicked = ClickOn(puzzle->FindChild(cName("b_info")), "the puzzle's help button"); !clicked)
                return clicked;
            if (!mGame->StepUntil([&] { return puzzle->IsHelpShown(); }, 2.0f))
                return ::testing::AssertionFailure() << "the help of " << type << " did not open";
            mGame->Wait(1.0f);
            if (auto seen = Checkpoint("help_" + type); !seen)
                return seen;
            ClickAway(512, 400);
            if (!mGame->StepUntil([&] { return !puzzle->IsHelpShown(); }, 2.0f))
                return ::testing::AssertionFailure() << "the help of " << type << " did not close";
            mGame->Wait(1.0f);
        }
        return FinishPuzzle(location, type, then);
    }

    // The shown puzzle solved by moves, won and gone; then its word or item.
    ::testing::AssertionResult FinishPuzzle(const std::string& location, const std::string& type, Then then)
    {
        if (auto solved = play::SolveShownMinigame(*mGame, type); !solved) {
            const std::string shot = mRun.dir + "/frames/failed_" + type + ".png";
            mGame->SaveFrame(shot);
            return solved << " (" << type << " in " << location << "; the frame: " << shot << ")";
        }
        if (auto gone = play::WaitUntilMinigameGone(*mGame); !gone)
            return gone;
        if (auto arrived = ArriveIn(location); !arrived)
            return arrived;
        if (then == Then::kRemark)
            if (auto heard = ListenToTheEnd(); !heard)
                return heard << " (the remark on " << type << " solved)";
        return ::testing::AssertionSuccess();
    }

    // The found-items window's OK, then the item in the strip.
    ::testing::AssertionResult TakeFoundItem(const std::string& item)
    {
        if (!mGame->StepUntil([] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }))
            return ::testing::AssertionFailure() << "no found-items window for " << item;
        mGame->Wait(1.0f);
        cGameObject* ok = cFoundItemsWindow::Current()->FindByMarkerName("ok");
        int32_t x = 0, y = 0;
        if (!ok || !mGame->ScreenPoint(ok, x, y))
            return ::testing::AssertionFailure() << "the found-items window has no ok";
        ClickAway(x, y);
        if (!mGame->StepUntil([&] { return !GameHarness::InventoryCellPath(item).empty(); }, 5.0f))
            return ::testing::AssertionFailure() << item << " never reached the strip";
        mGame->Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    // An item taken from the strip and used on an object.
    ::testing::AssertionResult Use(const std::string& item, const std::string& location, const std::string& object)
    {
        const std::string cell = GameHarness::InventoryCellPath(item);
        if (cell.empty() || !mGame->Click(cell))
            return ::testing::AssertionFailure() << "no " << item << " in the strip";
        mGame->Wait(0.3f);
        return ClickIn(location, object);
    }

    // With a full lamp (as after a minute or two of play), a press on it:
    // its ring comes over the object at `path`.
    ::testing::AssertionResult HintRingOver(const std::string& path)
    {
        cPlayerState::Current()->hintCharge = 1.0f;
        mGame->Wait(0.5f);
        if (!mGame->Click("camera/games_panel/hint"))
            return ::testing::AssertionFailure() << "no hint button";
        mGame->Wait(0.3f);
        int32_t ringX = 0, ringY = 0, x = 0, y = 0;
        if (!mGame->Find("camera/hint") || !mGame->ScreenPoint("camera/hint", ringX, ringY))
            return ::testing::AssertionFailure() << "no ring for " << path;
        if (!mGame->ScreenPoint(path, x, y))
            return ::testing::AssertionFailure() << path << " not on screen";
        const int off = std::abs(ringX - x) + std::abs(ringY - y);
        if (off >= 12)
            return ::testing::AssertionFailure() << "the ring is " << off << " pixels off " << path;
        if (!mGame->StepUntil([&] { return mGame->Find("camera/hint") == nullptr; }, 6.0f))
            return ::testing::AssertionFailure() << "the ring stays";
        return ::testing::AssertionSuccess();
    }

    // A bonus coin of a room clicked: the line near the top counts it.
    ::testing::AssertionResult FindBonusCoin(const std::string& location, const std::string& coin,
                                             const std::string& line)
    {
        if (auto clicked = ClickIn(location, coin); !clicked)
            return clicked;
        if (!mGame->StepUntil([] { return cBonusItemsPanel::Current() && cBonusItemsPanel::Current()->IsOpen(); }, 2.0f))
            return ::testing::AssertionFailure() << "no bonus line for " << coin;
        mGame->Wait(0.5f);
        const std::string shown = TextOf(cBonusItemsPanel::Current()->FindByMarkerName("text"));
        if (shown != line)
            return ::testing::AssertionFailure() << coin << ": the line reads '" << shown << "', not '" << line << "'";
        return ::testing::AssertionSuccess();
    }

    // Every phrase of the dialogues under way clicked on until none is open.
    ::testing::AssertionResult ListenToTheEnd()
    {
        if (!mGame->StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f))
            return ::testing::AssertionFailure() << "no dialogue opened";
        for (int click = 0; click < 60 && (GameHarness::OpenSpeechWindows() > 0 || !cPlayerState::Current()->dialogQueue.empty());
             ++click) {
            mGame->Wait(0.6f);
            ClickAway(512, 700);
        }
        if (GameHarness::OpenSpeechWindows() > 0)
            return ::testing::AssertionFailure() << "the dialogue never ended";
        mGame->Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    // The in-game menu back to the main menu (the game is saved), then out
    // of the program through the leave confirmation.
    ::testing::AssertionResult SaveAndLeave()
    {
        if (!mGame->Click("camera/games_panel/menu"))
            return ::testing::AssertionFailure() << "no panel menu button";
        if (!mGame->StepUntil([&] { return mGame->IsShownAt("camera/window_game_menu"); }, 3.0f))
            return ::testing::AssertionFailure() << "no in-game menu";
        mGame->Wait(0.5f);
        if (!mGame->Click("camera/window_game_menu/exit"))
            return ::testing::AssertionFailure() << "no in-game menu exit";
        if (!mGame->StepUntil([&] { return mGame->IsShownAt("camera/main_menu"); }, 10.0f))
            return ::testing::AssertionFailure() << "no main menu after the game";
        mGame->Wait(1.0f);
        return Leave();
    }

    ::testing::AssertionResult Leave()
    {
        if (!mGame->Click("camera/main_menu/exit"))
            return ::testing::AssertionFailure() << "no main menu exit";
        if (!mGame->StepUntil([&] { return mGame->IsShownAt("camera/window_yn"); }, 3.0f))
            return ::testing::AssertionFailure() << "no leave confirmation";
        mGame->Wait(0.5f);
        if (!mGame->Click("camera/window_yn/box/yes_button") ||
            !mGame->StepUntil([&] { return mGame->IsQuitting(); }, 3.0f))
            return ::testing::AssertionFailure() << "the game did not end";
        return ::testing::AssertionSuccess();
    }

    // The saved game as the main menu loaded it from the player's slot.
    static ::testing::AssertionResult SavedGameLoaded(const std::string& location)
    {
        cPlayerState* state = cPlayerState::Current();
        if (!state)
            return ::testing::AssertionFailure() << "no current player";
        if (!state->WasSlotFileRead() || state->WasResetAfterFailedLoad())
            return ::testing::AssertionFailure() << "the save was not read";
        if (state->currentLocation != location)
            return ::testing::AssertionFailure() << "saved in '" << state->currentLocation << "', not " << location;
        return ::testing::AssertionSuccess();
    }

    // A click at the object's screen point.
    ::testing::AssertionResult ClickOn(cGameObject* object, const std::string& what)
    {
        if (!mGame->Click(object))
            return ::testing::AssertionFailure() << what << " not on screen";
        return ::testing::AssertionSuccess();
    }

    // The panel's diary button opens the diary.
    ::testing::AssertionResult OpenDiary()
    {
        cGamePanel* panel = cGamePanel::Current();
        cGameObject* note = panel ? panel->GetNoteButton() : nullptr;
        if (!note || !note->IsVisible())
            return ::testing::AssertionFailure() << "no diary button on the panel";
        if (auto clicked = ClickOn(note, "the diary button"); !clicked)
            return clicked;
        if (!mGame->StepUntil([&] { return mGame->Game()->IsDiaryShown(); }, 3.0f))
            return ::testing::AssertionFailure() << "the diary did not open";
        mGame->Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    // The strategy guide from the panel: a chapter, its next page, closed.
    ::testing::AssertionResult ReadTheGuide()
    {
        auto guide = [] {
            cGamePanel* panel = cGamePanel::Current();
            return panel ? panel->GetGuideHolder().GetWindow() : nullptr;
        };
        if (!mGame->Click("camera/games_panel/guide_root/guide"))
            return ::testing::AssertionFailure() << "no guide button";
        if (!mGame->StepUntil([&] { return guide() && guide()->GetState() == cWindow::kShown; }, 3.0f))
            return ::testing::AssertionFailure() << "the guide did not open";
        mGame->Wait(0.5f);
        if (!mGame->Click("camera/screen_guide/root/chapter_list/list_2") ||
            !mGame->Click("camera/screen_guide/root/chapter/next"))
            return ::testing::AssertionFailure() << "the guide's chapter or page could not be turned";
        mGame->Wait(0.5f);
        if (auto seen = Checkpoint("guide_page"); !seen)
            return seen;
        if (!mGame->Click("camera/screen_guide/ok") || !mGame->StepUntil([&] { return guide() == nullptr; }, 3.0f))
            return ::testing::AssertionFailure() << "the guide did not close";
        mGame->Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    // The game ended as a signal (SIGTERM, a logout) ends it: a close
    // request; the frame loop stops and the harness's shutdown then makes
    // the program's exit save.
    ::testing::AssertionResult Cut()
    {
        plat::RequestClose();
        mGame->Step();
        if (!mGame->IsQuitting())
            return ::testing::AssertionFailure() << "the close request did not end the game";
        return ::testing::AssertionSuccess();
    }

    // The saved game continued, by "Play" in the main menu or as started
    // with "-load": steps until its location stands shown (a puzzle or a
    // movie may be over it), then a second more.
    ::testing::AssertionResult Continue(bool fromMenu)
    {
        if (fromMenu) {
            if (auto menu = ToMainMenu(false); !menu)
                return menu;
            if (!mGame->Click("camera/main_menu/start"))
                return ::testing::AssertionFailure() << "no start button";
        } else if (!mGame->Start()) {
            return ::testing::AssertionFailure() << "the game did not start";
        }
        cGame* g = mGame->Game();
        const bool there = mGame->StepUntil(
            [&] { return g->GetCurrentLocation() && g->IsCurrentLocationShown() && !g->IsLoadingScreenOpen(); }, 30.0f);
        if (!there)
            return ::testing::AssertionFailure() << "the continued game never stood in its location (in '"
                                                 << CurrentLocation(*mGame) << "')";
        mGame->Wait(1.0f);
        return ::testing::AssertionSuccess();
    }

private:
    Run mRun;
    std::unique_ptr<GameHarness> mGame;
    std::string mKeepAs;
    bool mCut = false;
};

// ---- stages as steps ----

using Action = std::function<::testing::AssertionResult(Player&)>;

::testing::AssertionResult Ok(::testing::AssertionResult result)
{
    return result;
}

::testing::AssertionResult Ok(bool done)
{
    return done ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
}

// Inside a step: a failure ends the step, saying where.
#define PLAY(...)                                                                                                      \
    do {                                                                                                               \
        if (::testing::AssertionResult step_ = Ok(__VA_ARGS__); !step_)                                                \
            return step_ << " [line " << __LINE__ << ": " #__VA_ARGS__ "]";                                            \
    } while (false)

// A step of a stage. One that a cut may stop in the middle also says how far
// it goes before the cut (`into`) and how it ends in the game continued from
// the cut's save (`on`).
struct Step
{
    Action play;
    std::string cut;
    Action into, on;
};

struct Stage
{
    std::string name;
    bool fresh = false; // a new player in a fresh folder
    Action begin;       // from the program's start to the first step
    std::vector<Step> steps;
    Action end; // after the last step, out of the program
    // Continued games come back through "Play" (every other cut) or "-load".
    bool playContinues = true;
};

::testing::AssertionResult Done()
{
    return ::testing::AssertionSuccess();
}

Step Plain(Action play)
{
    return Step{.play = std::move(play), .cut = {}, .into = {}, .on = {}};
}

// A puzzle opened from its object and solved; `after` runs once it is gone
// and its remark heard. A cut comes after the puzzle's first move.
Step Puzzle(const std::string& location, const std::string& object, const std::string& type, bool readHelp = false,
            Player::Then then = Player::Then::kRemark, Action after = {})
{
    auto rest = [after](Player& p) { return after ? after(p) : Done(); };
    Step step;
    step.play = [=](Player& p) {
        PLAY(p.Solve(location, object, type, readHelp, then));
        return rest(p);
    };
    step.cut = "inside " + type + " (" + location + "'s " + object + ") after one move";
    step.into = [=](Player& p) {
        PLAY(p.ClickIn(location, object));
        return play::MakeOneMove(p.Game(), type);
    };
    step.on = [=](Player& p) {
        PLAY(p.FinishPuzzle(location, type, then));
        return rest(p);
    };
    return step;
}

// The dialogue under way heard to its end, when one comes within 3 s.
::testing::AssertionResult ListenIfAny(Player& p)
{
    if (p.Game().StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f))
        return p.ListenToTheEnd();
    return Done();
}

// After a cut in the found-items window: the window went with the game and
// put its item into the strip, which must hold it now.
::testing::AssertionResult ItemKeptThroughTheCut(Player& p, const std::string& item)
{
    if (!p.Game().StepUntil([&] { return !GameHarness::InventoryCellPath(item).empty(); }, 2.0f))
        return ::testing::AssertionFailure() << item << " is not in the strip after the cut in its found-items window";
    p.Game().Wait(0.5f);
    return Done();
}

// ---- what a save holds ----

void ImageLines(std::ostream& out, const cLocationState::ObjectImage& image, size_t node, const std::string& path)
{
    const cLocationState::Node& n = image.nodes[node];
    // The bonus coins' line is the panel's, kept by the room it was last
    // shown over.
    if (image.names[size_t(n.name)] == "bonus_items")
        return;
    const std::string here = path + "/" + image.names[size_t(n.name)];
    // The room's own flags are its window's state (a room left by a cut is
    // still shown), which showing it sets again.
    if (path.empty())
        out << "  " << here << "\n";
    else
        out << "  " << here << ((n.flags & cLocationState::kImageVisible) ? " shown" : " hidden")
            << ((n.flags & cLocationState::kImageEnabled) ? " enabled" : "") << "\n";
    for (int32_t child = n.firstChild; child < n.endChild; ++child)
        ImageLines(out, image, size_t(child), here);
}

// The player's game as the slot keeps it: where, the scripts' variables
// (but the count of arrivals, which a continued game raises), the items,
// the diary, the pending event handlers and every room's record: the
// puzzle and close-up open in it and how each of its objects was left.
std::string Summary()
{
    const cPlayerState* state = cPlayerState::Current();
    if (!state)
        return "no player\n";
    std::ostringstream out;
    out << "location " << state->currentLocation << "\nbonus " << state->bonusFound << "\n";
    for (const auto& [section, values] : state->variables)
        for (const auto& [key, value] : values)
            if (!(section.GetString() == "hall" && key == "arrivals"))
                out << "variable " << section.GetString() << "." << key << " = " << value << "\n";
    for (const auto& [item, count] : state->inventory)
        out << "item " << item << " " << count << "\n";
    for (const std::string& page : state->diaryPages)
        out << "diary " << page << "\n";
    for (const auto& [event, handler] : state->gameEvents)
        if (!handler.empty())
            out << "event " << event << " " << handler << "\n";
    for (const auto& [name, record] : state->locations) {
        out << "room " << name.GetString() << ": puzzle '" << record.minigameInProgress << "', close-up '"
            << record.openSubLocation << "'\n";
        cLocationState::ObjectImage image;
        if (record.HasImage() && cLocationState::ParseImage(record.objectImage, image) && !image.nodes.empty())
            ImageLines(out, image, 0, "");
    }
    return out.str();
}

std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// The lines of `got` that `wanted` lacks and the reverse.
::testing::AssertionResult SameSummary(const std::string& got, const std::string& wanted)
{
    if (got == wanted)
        return ::testing::AssertionSuccess();
    auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    };
    const std::vector<std::string> a = lines(got), b = lines(wanted);
    auto result = ::testing::AssertionFailure() << "the save differs from the unbroken run's:";
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end())
            result << "\n  this run:  " << line;
    for (const std::string& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end())
            result << "\n  unbroken:  " << line;
    return result;
}

// ---- the runs ----

void PlayUnbroken(const Stage& stage)
{
    Player player(stage.fresh);
    ASSERT_TRUE(player.Ready());
    ASSERT_TRUE(stage.begin(player));
    for (const Step& step : stage.steps)
        ASSERT_TRUE(step.play(player));
    ASSERT_TRUE(stage.end(player));
    std::ofstream(player.GetRun().dir + "/summary_" + stage.name + ".txt", std::ios::binary) << Summary();
    player.KeepSaveAs("after_" + stage.name);
}

// `play` in a process of its own (one game per process); it reports its own
// failures, the result says whether it had any.
::testing::AssertionResult InChild(const std::function<void()>& play)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == -1)
        return ::testing::AssertionFailure() << "no child process";
    if (child == 0) {
        play();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "failed (see above)";
    return ::testing::AssertionSuccess();
}

// The stage from the save the unbroken stage before it left (`startSave`),
// cut inside every step that has a cut, each cut in a process of its own
// ended as a signal ends it and continued by the next ("Play" or "-load"),
// which goes on to the next cut; the last plays to the stage's end, whose
// save must hold what the unbroken stage's did.
void PlayWithCuts(const Stage& stage, const std::string& startSave)
{
    const Run run;
    const std::string unbroken = Env("PLAYTHROUGH_UNBROKEN");
    ASSERT_FALSE(run.dir.empty()) << "PLAYTHROUGH_DIR is not set (ctest sets it)";
    ASSERT_FALSE(unbroken.empty()) << "PLAYTHROUGH_UNBROKEN is not set (ctest sets it)";
    const std::string wanted = ReadText(unbroken + "/summary_" + stage.name + ".txt");
    ASSERT_FALSE(wanted.empty()) << "the unbroken stage left no summary";
    if (!startSave.empty()) {
        fs::remove_all(run.dir);
        fs::create_directories(run.dir);
        fs::copy(unbroken + "/" + startSave, run.dir + "/user", fs::copy_options::recursive);
    }
    std::vector<size_t> cuts;
    for (size_t i = 0; i < stage.steps.size(); ++i)
        if (!stage.steps[i].cut.empty())
            cuts.push_back(i);
    for (size_t segment = 0; segment <= cuts.size(); ++segment) {
        const bool first = segment == 0, last = segment == cuts.size();
        const bool byPlay = stage.playContinues && segment % 2 == 1;
        const size_t from = first ? 0 : cuts[segment - 1] + 1, to = last ? stage.steps.size() : cuts[segment];
        const std::string after = first ? "the stage's start" : "the cut " + stage.steps[cuts[segment - 1]].cut;
        std::printf("%s: from %s%s\n", stage.name.c_str(), after.c_str(),
                    first ? "" : (byPlay ? ", continued by Play" : ", continued by -load"));
        auto segmentRun = [&] {
            Player player(first && stage.fresh, first || byPlay ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{"-load"});
            ASSERT_TRUE(player.Ready());
            player.SetCut();
            if (first) {
                ASSERT_TRUE(stage.begin(player));
            } else {
                ASSERT_TRUE(player.Continue(byPlay)) << after;
                ASSERT_TRUE(stage.steps[from - 1].on(player)) << "on from " << after;
            }
            for (size_t i = from; i < to; ++i)
                ASSERT_TRUE(stage.steps[i].play(player)) << "after " << after;
            if (last) {
                ASSERT_TRUE(stage.end(player)) << "after " << after;
                EXPECT_TRUE(SameSummary(Summary(), wanted)) << "the stage cut " << cuts.size() << " times";
            } else {
                ASSERT_TRUE(stage.steps[to].into(player)) << "up to the cut " << stage.steps[to].cut;
                ASSERT_TRUE(player.Cut()) << stage.steps[to].cut;
            }
        };
        ASSERT_TRUE(InChild(segmentRun)) << stage.name << " from " << after;
    }
}

// ---- the five stages ----

// A new player: the logos, the first player's name, the options, a new game
// into the hall; the chest's close-up gives the gem, two bonus coins, the
// cabinet's rings and the games table's lines solved; saved and left.
Stage NewPlayerAndTheHall()
{
    Stage stage{.name = "NewPlayerAndTheHall", .fresh = true};
    stage.begin = [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.ToMainMenu(true));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/window_create"); }, 20.0f));
        game.Wait(0.5f);
        game.Type("Mira");
        PLAY(game.Click("camera/window_create/box/ok_button"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu") && !game.IsOpenAt("camera/window_create"); }));
        EXPECT_EQ(cProfileManager::Instance()->GetCurrent()->GetPlayerName(), u"Mira");
        game.Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("main_menu"));

        // The options: the music a little lower, kept.
        PLAY(game.Click("camera/main_menu/option"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_options"); }, 3.0f));
        game.Wait(0.5f);
        int32_t x = 0, y = 0;
        PLAY(game.ScreenPoint("camera/main_menu/window_options/music", x, y));
        p.ClickAway(x - 20, y);
        PLAY(game.Click("camera/main_menu/window_options/ok"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 3.0f));

        const auto newGame = std::chrono::steady_clock::now();
        PLAY(p.PlayFromMainMenu("hall"));
        std::printf("new game to the hall shown: %.2f s (wall)\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - newGame).count());
        EXPECT_TRUE(p.Checkpoint("hall"));
        return Done();
    };

    // The chest's close-up; the gem taken from it through the found-items
    // window.
    auto openChest = [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.ClickIn("hall", "chest"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/hall/chest_zoom"); }, 3.0f));
        game.Wait(0.5f);
        return Done();
    };
    auto chestShown = [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/hall/chest_zoom"); }, 3.0f));
        game.Wait(0.5f);
        return Done();
    };
    stage.steps.push_back({.play = openChest, .cut = "in the chest's close-up", .into = openChest, .on = chestShown});
    auto leaveChest = [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(game.Click("camera/hall/chest_zoom/back"));
        PLAY(game.StepUntil([&] { return !game.IsOpenAt("camera/hall/chest_zoom"); }, 3.0f));
        game.Wait(1.0f);
        return Done();
    };
    stage.steps.push_back({.play =
                               [=](Player& p) {
                                   PLAY(p.Game().Click("camera/hall/chest_zoom/gem"));
                                   PLAY(p.TakeFoundItem("gem"));
                                   return leaveChest(p);
                               },
                           .cut = "in the found-items window of the chest's gem",
                           .into =
                               [](Player& p) {
                                   PLAY(p.Game().Click("camera/hall/chest_zoom/gem"));
                                   PLAY(p.Game().StepUntil(
                                       [] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }));
                                   p.Game().Wait(0.5f);
                                   return Done();
                               },
                           .on =
                               [=](Player& p) {
                                   PLAY(ItemKeptThroughTheCut(p, "gem"));
                                   return leaveChest(p);
                               }});
    stage.steps.push_back(Plain([](Player& p) {
        for (int coin = 1; coin <= 2; ++coin) {
            PLAY(p.ClickIn("hall", "bonus_coin_" + std::to_string(coin)));
            p.Game().Wait(0.5f);
            PLAY(cPlayerState::Current()->bonusFound == coin);
        }
        return Done();
    }));
    stage.steps.push_back(Puzzle("hall", "rings_cabinet", "mgame_l09", true, Player::Then::kRemark, [](Player&) {
        EXPECT_EQ(Var("hall", "rings"), "won");
        return Done();
    }));
    stage.steps.push_back(Puzzle("hall", "lines_table", "mgame_l11", false, Player::Then::kRemark, [](Player& p) {
        EXPECT_EQ(Var("hall", "lines"), "won");
        p.Game().Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("hall_solved", true));
        return Done();
    }));
    stage.end = [](Player& p) { return p.SaveAndLeave(); };
    return stage;
}

// Back in the hall from the save; the door to the study, whose list of
// candles and a quill comes before its door, the letter movie through its
// window, the door's tiles (the diary's first pages), the sliding blocks,
// the dial journal, a coin, the strategy guide.
Stage TheStudy()
{
    Stage stage{.name = "TheStudy"};
    stage.begin = [](Player& p) {
        PLAY(p.ToMainMenu(false));
        PLAY(Player::SavedGameLoaded("hall"));
        EXPECT_EQ(Var("hall", "rings"), "won");
        EXPECT_EQ(Var("hall", "lines"), "won");
        EXPECT_EQ(Held("gem"), 1);
        EXPECT_EQ(cPlayerState::Current()->bonusFound, 2);
        return p.PlayFromMainMenu("hall");
    };
    auto toStudy = [](Player& p) {
        PLAY(p.ClickIn("hall", "door"));
        return p.ArriveIn("study");
    };
    stage.steps.push_back({.play = toStudy,
                           .cut = "while the study loads",
                           .into =
                               [](Player& p) {
                                   PLAY(p.ClickIn("hall", "door"));
                                   p.Game().Step();
                                   return Done();
                               },
                           .on = [](Player& p) { return p.ArriveIn("study"); }});

    // The study's list: its door waits until three candles and a quill are
    // found.
    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.ClickIn("study", "door"));
        PLAY(game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
        PLAY(p.ListenToTheEnd());
        EXPECT_EQ(cMinigame::Current(), nullptr) << "the door opens nothing before the list is done";
        EXPECT_TRUE(p.Checkpoint("study_list"));
        for (const char* object : {"candle1", "candle2", "candle3", "quill"}) {
            PLAY(p.ClickIn("study", object));
            game.Wait(0.5f);
        }
        PLAY(game.StepUntil([] { return Var("study", "done") == "1"; }, 10.0f));
        game.Wait(1.0f);
        return Done();
    }));

    // The letter: the study goes while it plays; its subtitles show; after
    // 3 s the pointer and "Skip" come back and a click skips the rest.
    auto startLetter = [](Player& p) {
        GameHarness& game = p.Game();
        cGameLocation* study = game.Game()->GetCurrentLocation();
        PLAY(p.ClickIn("study", "window"));
        PLAY(game.StepUntil([&] { return !study->IsVisible(); }, 3.0f));
        game.Wait(2.0f);
        return Done();
    };
    stage.steps.push_back(
        {.play =
             [=](Player& p) {
                 GameHarness& game = p.Game();
                 cGameLocation* study = game.Game()->GetCurrentLocation();
                 PLAY(startLetter(p));
                 EXPECT_TRUE(p.Checkpoint("movie"));
                 game.Wait(1.6f);
                 PLAY(game.Click("camera/movie_player/movie/skip"));
                 PLAY(game.StepUntil([&] { return study->IsVisible(); }, 3.0f));
                 EXPECT_EQ(Var("study", "letter"), "seen");
                 game.Wait(1.0f);
                 return Done();
             },
         .cut = "in the letter movie",
         .into = startLetter,
         .on =
             [](Player& p) {
                 // The letter plays again from its start; skipped once it may be.
                 GameHarness& game = p.Game();
                 if (game.StepUntil([&] { return game.IsShownAt("camera/movie_player"); }, 1.0f)) {
                     game.Wait(3.6f);
                     PLAY(game.Click("camera/movie_player/movie/skip"));
                 }
                 PLAY(game.StepUntil([&] { return game.Game()->GetCurrentLocation()->IsVisible(); }, 3.0f));
                 EXPECT_EQ(Var("study", "letter"), "seen");
                 game.Wait(1.0f);
                 return Done();
             }});
    stage.steps.push_back(Plain([](Player& p) {
        PLAY(p.ClickIn("study", "bonus_coin_1"));
        p.Game().Wait(0.5f);
        EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);
        return Done();
    }));
    stage.steps.push_back(Puzzle("study", "door", "mgame_l05_door", false, Player::Then::kRemark, [](Player&) {
        EXPECT_EQ(Var("study", "door"), "open");
        return Done();
    }));
    stage.steps.push_back(Puzzle("study", "puzzle_box", "mgame_l13", false, Player::Then::kRemark, [](Player& p) {
        EXPECT_EQ(Var("study", "box"), "open");
        // The stone the box let out answers a click with a word.
        PLAY(p.ClickIn("study", "stone"));
        PLAY(p.ListenToTheEnd());
        EXPECT_EQ(cMinigame::Current(), nullptr);
        return Done();
    }));
    stage.steps.push_back(Puzzle("study", "journal", "mgame_l16_journal", false, Player::Then::kRemark, [](Player& p) {
        EXPECT_EQ(Var("study", "journal"), "read");
        p.Game().Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("study_solved", true));
        return Done();
    }));

    // The diary's first pages, turned; closed by a click on the room.
    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.OpenDiary());
        EXPECT_TRUE(p.Checkpoint("diary_first_pages"));
        cDiary* diary = cDiary::Current();
        PLAY(diary != nullptr);
        PLAY(p.ClickOn(diary->FindByMarkerName("back"), "the diary's close"));
        PLAY(game.StepUntil([&] { return !game.Game()->IsDiaryShown(); }, 3.0f));
        return p.ReadTheGuide();
    }));
    stage.end = [](Player& p) { return p.SaveAndLeave(); };
    return stage;
}

// Back in the study; the doorway to the pantry. The portrait's talk of two
// speakers ends with the keeper's key; the cupboard gives the lamp; the
// portrait's eyes, the strongbox's lock, the tile panel and the round
// picture solved; the key opens the door; the diary's map travels back to
// the hall.
Stage ThePantry()
{
    Stage stage{.name = "ThePantry"};
    stage.begin = [](Player& p) {
        PLAY(p.ToMainMenu(false));
        PLAY(Player::SavedGameLoaded("study"));
        EXPECT_EQ(Var("study", "done"), "1");
        EXPECT_EQ(Var("study", "door"), "open");
        EXPECT_EQ(Var("study", "box"), "open");
        EXPECT_EQ(Var("study", "journal"), "read");
        EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);
        EXPECT_FALSE(cPlayerState::Current()->diaryPages.empty());
        return p.PlayFromMainMenu("study");
    };
    stage.steps.push_back(Plain([](Player& p) {
        PLAY(p.ClickIn("study", "doorway"));
        PLAY(p.ArriveIn("pantry"));
        EXPECT_EQ(Held("key"), 0) << "the key is the keeper's to give";
        return Done();
    }));

    auto talkStarts = [](Player& p) {
        PLAY(p.ClickIn("pantry", "portrait"));
        PLAY(p.Game().StepUntil([] { return GameHarness::OpenSpeechWindows() == 1; }, 3.0f));
        p.Game().Wait(1.0f);
        return Done();
    };
    stage.steps.push_back({.play =
                               [=](Player& p) {
                                   PLAY(talkStarts(p));
                                   EXPECT_TRUE(p.Checkpoint("pantry_dialogue"));
                                   PLAY(p.ListenToTheEnd());
                                   return p.TakeFoundItem("key");
                               },
                           .cut = "in the keeper's talk",
                           .into =
                               [=](Player& p) {
                                   PLAY(talkStarts(p));
                                   p.ClickAway(512, 700);
                                   p.Game().Wait(0.6f);
                                   return Done();
                               },
                           .on =
                               [](Player& p) {
                                   PLAY(ListenIfAny(p));
                                   return p.TakeFoundItem("key");
                               }});

    auto lampFound = [](Player& p) {
        PLAY(p.ClickIn("pantry", "cupboard"));
        PLAY(p.Game().StepUntil([] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }));
        p.Game().Wait(0.5f);
        return Done();
    };
    stage.steps.push_back({.play =
                               [](Player& p) {
                                   PLAY(p.ClickIn("pantry", "cupboard"));
                                   return p.TakeFoundItem("lamp");
                               },
                           .cut = "in the found-items window of the cupboard's lamp",
                           .into = lampFound,
                           .on = [](Player& p) { return ItemKeptThroughTheCut(p, "lamp"); }});

    stage.steps.push_back(
        Puzzle("pantry", "portrait", "mgame_l12_eyes", false, Player::Then::kItem, [](Player& p) {
            EXPECT_EQ(Var("pantry", "eyes"), "won");
            return p.TakeFoundItem("gem");
        }));
    for (const auto& [object, type] : {std::pair{"strongbox", "mgame_l21_lock"}, std::pair{"tile_panel", "mgame_l22"},
                                       std::pair{"disc_picture", "mgame_l22_pic"}})
        stage.steps.push_back(Puzzle("pantry", object, type, false, Player::Then::kRemark,
                                     [name = std::string(object)](Player&) {
                                         EXPECT_EQ(Var("pantry", name), "won");
                                         return Done();
                                     }));
    stage.steps.push_back(Plain([](Player& p) {
        PLAY(p.Use("key", "pantry", "door"));
        PLAY(p.Game().StepUntil([] { return Var("pantry", "door") == "open"; }, 3.0f));
        p.Game().Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("pantry_solved", true));
        return Done();
    }));

    // The map: every place visited is on it; the first opening explains it;
    // a click on the hall travels there.
    auto openMap = [](Player& p, bool explained) {
        GameHarness& game = p.Game();
        PLAY(p.OpenDiary());
        cDiary* diary = cDiary::Current();
        PLAY(diary != nullptr);
        PLAY(p.ClickOn(diary->FindByMarkerName("map"), "the diary's map button"));
        const bool help =
            game.StepUntil([&] { return diary->GetGlobalMap() && diary->GetGlobalMap()->GetHelpWindow(); }, 3.0f);
        PLAY(help || explained);
        cGlobalMap* map = diary->GetGlobalMap();
        PLAY(map != nullptr);
        if (help) {
            game.Wait(0.5f);
            PLAY(p.ClickOn(map->GetHelpWindow()->FindByMarkerName("ok"), "the map help's ok"));
            PLAY(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
        }
        game.Wait(1.0f);
        return Done();
    };
    auto travel = [](Player& p) {
        cGlobalMap* map = cDiary::Current() ? cDiary::Current()->GetGlobalMap() : nullptr;
        PLAY(map != nullptr);
        PLAY(p.ClickOn(map->FindChildByName("buttons")->FindChildByName("hall"), "the hall on the map"));
        return p.ArriveIn("hall");
    };
    stage.steps.push_back({.play =
                               [=](Player& p) {
                                   PLAY(openMap(p, false));
                                   EXPECT_TRUE(p.Checkpoint("map"));
                                   return travel(p);
                               },
                           .cut = "on the map",
                           .into = [=](Player& p) { return openMap(p, false); },
                           .on =
                               [=](Player& p) {
                                   PLAY(openMap(p, true));
                                   return travel(p);
                               }});
    stage.end = [](Player& p) { return p.SaveAndLeave(); };
    return stage;
}

// Back in the hall; the hatch is dark until the lamp is used on it. The
// attic's list: a cup found by a click, the rest by the brick-breaker; the
// rotating squares and the hopping pieces solved; the crate's faces open it:
// the coin, the ending, the main menu with the extras.
Stage TheAtticAndTheEnd()
{
    Stage stage{.name = "TheAtticAndTheEnd"};
    stage.begin = [](Player& p) {
        PLAY(p.ToMainMenu(false));
        PLAY(Player::SavedGameLoaded("hall"));
        EXPECT_EQ(Var("pantry", "door"), "open");
        EXPECT_EQ(Var("pantry", "eyes"), "won");
        EXPECT_EQ(Held("lamp"), 1);
        EXPECT_EQ(Held("gem"), 2);
        EXPECT_EQ(Held("key"), 0) << "the key stayed in the pantry's door";
        return p.PlayFromMainMenu("hall");
    };
    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.ClickIn("hall", "hatch"));
        PLAY(game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
        game.Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("hatch_dark"));
        PLAY(p.ListenToTheEnd());
        EXPECT_EQ(CurrentLocation(game), "hall") << "the attic is dark without the lamp";
        PLAY(p.Use("lamp", "hall", "hatch"));
        PLAY(game.StepUntil([] { return Var("hall", "hatch") == "lit"; }, 3.0f));
        EXPECT_EQ(Held("lamp"), 0);
        game.Wait(1.0f);
        PLAY(p.ClickIn("hall", "hatch"));
        PLAY(p.ArriveIn("demo_attic"));
        EXPECT_TRUE(p.Checkpoint("attic"));
        return Done();
    }));
    auto bricksDone = [](Player& p) {
        PLAY(play::PlayBricksToTheEnd(p.Game()));
        PLAY(p.Game().StepUntil([] { return Var("demo_attic", "done") != ""; }, 10.0f));
        return p.ArriveIn("demo_attic");
    };
    stage.steps.push_back({.play =
                               [=](Player& p) {
                                   PLAY(p.ClickIn("demo_attic", "cup1"));
                                   p.Game().Wait(1.0f);
                                   return bricksDone(p);
                               },
                           .cut = "in the brick-breaker",
                           .into =
                               [](Player& p) {
                                   GameHarness& game = p.Game();
                                   PLAY(p.ClickIn("demo_attic", "cup1"));
                                   game.Wait(1.0f);
                                   PLAY(game.Click(GameHarness::FindDeep(cGamePanel::Current(), "switch_arcanoid")));
                                   game.Wait(3.0f);
                                   return Done();
                               },
                           .on = bricksDone});
    stage.steps.push_back(Puzzle("demo_attic", "squares_box", "mgame_l26_laba", false, Player::Then::kRemark,
                                 [](Player&) {
                                     EXPECT_EQ(Var("demo_attic", "squares"), "won");
                                     return Done();
                                 }));
    stage.steps.push_back(Puzzle("demo_attic", "hop_bench", "mgame_l27_death", false, Player::Then::kRemark,
                                 [](Player&) {
                                     EXPECT_EQ(Var("demo_attic", "hop"), "won");
                                     return Done();
                                 }));
    stage.steps.push_back(Puzzle("demo_attic", "crate", "mgame_l18", false, Player::Then::kItem, [](Player& p) {
        EXPECT_EQ(Var("demo_attic", "board"), "won");
        PLAY(p.TakeFoundItem("coin"));
        EXPECT_EQ(Var("global", "game_complete"), "true");
        EXPECT_EQ(Var("global", "extra_game_complete"), "") << "the extra game opens the rest of the extras";
        return Done();
    }));

    // The ending's message; its OK leads to the main menu, which opens the
    // extras by itself this once.
    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 5.0f));
        game.Wait(0.5f);
        EXPECT_TRUE(p.Checkpoint("the_end", true));
        PLAY(game.Click("camera/window_ok/box/ok_button"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 15.0f));
        game.Wait(1.0f);
        EXPECT_TRUE(p.Checkpoint("extras_opened"));
        PLAY(game.Click("camera/menu_extra/back_to_menu"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
        game.Wait(1.0f);
        return Done();
    }));
    stage.end = [](Player& p) { return p.Leave(); };
    return stage;
}

// The finished story from its save: the extras open on the extra game, the
// rest locked (the bonus page's lock over its Play). The extra game played to its end: its goal on the hall's
// note, the hint lamp on its way, its own bonus total, the study's door
// and the pantry's strongbox solved, the gem found, its closing message;
// then every extra is open: the gallery turned, a track played, a bonus
// game the demo does not have says so, back.
Stage TheExtras()
{
    Stage stage{.name = "TheExtras", .playContinues = false};
    stage.begin = [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.ToMainMenu(false));
        PLAY(cPlayerState::Current() != nullptr);
        EXPECT_TRUE(cPlayerState::Current()->WasSlotFileRead());
        EXPECT_EQ(Var("global", "game_complete"), "true");
        EXPECT_EQ(Var("global", "extra_game_complete"), "");
        EXPECT_EQ(Var("global", "bonus_complete"), "true");
        EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);

        // The bonus page is still locked: its lock hides the page's Play.
        PLAY(game.Click("camera/main_menu/ce"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 5.0f));
        PLAY(game.Click("camera/menu_extra/tab_bonus"));
        game.Wait(0.5f);
        EXPECT_TRUE(game.Find("camera/menu_extra/bonus_lock")->IsVisible());
        EXPECT_TRUE(Hides(game.Find("camera/menu_extra/bonus_lock/bonus_lock_plate"),
                          game.Find("camera/menu_extra/bonus/play")));
        EXPECT_TRUE(Hides(game.Find("camera/menu_extra/bonus_lock"),
                          game.Find("camera/menu_extra/bonus_lock/bonus_lock_plate")));
        EXPECT_TRUE(p.Checkpoint("extras_bonus_locked"));
        PLAY(game.Click("camera/menu_extra/tab_extra_game"));
        game.Wait(0.5f);
        PLAY(game.Click("camera/menu_extra/extra_game/play"));
        return p.StartIn("hall");
    };

    // The goal on the note; the hall's coins count towards the extra
    // game's own three, their line clear of the note.
    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        EXPECT_EQ(Var("global", "story"), "extra");
        cGameLocation* hall = game.Game()->GetCurrentLocation();
        EXPECT_TRUE(hall->IsItemVisible("extra_line_1"));
        EXPECT_TRUE(hall->IsItemVisible("extra_line_2"));
        EXPECT_FALSE(hall->IsItemVisible("task_line_1"));
        EXPECT_EQ(TextOf(game.Find("camera/hall/extra_line_1")),
                  "Extra game: open the keeper's strongbox in the pantry.");
        EXPECT_EQ(cPlayerState::Current()->bonusFound, 0);
        EXPECT_TRUE(p.HintRingOver("camera/hall/door"));
        PLAY(p.FindBonusCoin("hall", "bonus_coin_1", "Bonus coins: 1 of 3 found"));
        cGameObject* line = cBonusItemsPanel::Current()->FindChildByName("bonus_box");
        for (const char* note : {"extra_line_1", "extra_line_2"})
            EXPECT_TRUE(Apart(line ? line->FindChildByName("back") : nullptr, hall->FindChildByName(note)));
        EXPECT_TRUE(p.Checkpoint("extra_game_hall"));
        PLAY(p.FindBonusCoin("hall", "bonus_coin_2", "Bonus coins: 2 of 3 found"));
        game.Wait(3.0f);
        return Done();
    }));
    stage.steps.push_back(Plain([](Player& p) {
        PLAY(p.ClickIn("hall", "door"));
        PLAY(p.ArriveIn("study"));
        EXPECT_TRUE(p.HintRingOver("camera/study/door"));
        PLAY(p.FindBonusCoin("study", "bonus_coin_1", "Bonus coins: 3 of 3 found"));
        // Back to the hall, which is built again from its record.
        PLAY(p.ClickIn("study", "book"));
        return p.ArriveIn("hall");
    }));
    // The extra game's hall, entered again, shows its cabinet solved as the
    // story's does.
    stage.steps.push_back(Puzzle("hall", "rings_cabinet", "mgame_l09", false, Player::Then::kRemark, [](Player& p) {
        EXPECT_EQ(Var("hall", "rings"), "won");
        cGameLocation* hall = p.Game().Game()->GetCurrentLocation();
        EXPECT_FALSE(hall->IsItemVisible("rings_cabinet"));
        EXPECT_TRUE(hall->IsItemVisible("rings_open"));
        PLAY(p.ClickIn("hall", "door"));
        return p.ArriveIn("study");
    }));
    stage.steps.push_back(Puzzle("study", "door", "mgame_l05_door"));
    stage.steps.push_back(Plain([](Player& p) {
        EXPECT_TRUE(p.HintRingOver("camera/study/doorway"));
        PLAY(p.ClickIn("study", "doorway"));
        PLAY(p.ArriveIn("pantry"));
        EXPECT_EQ(Held("key"), 0) << "nothing comes into the strip unannounced";
        EXPECT_EQ(Held("coin"), 0);
        EXPECT_TRUE(p.HintRingOver("camera/pantry/strongbox"));
        return Done();
    }));

    // The strongbox: the gem, the closing message, the main menu with every
    // extra open.
    stage.steps.push_back(Puzzle("pantry", "strongbox", "mgame_l21_lock", false, Player::Then::kItem, [](Player& p) {
        GameHarness& game = p.Game();
        PLAY(p.TakeFoundItem("gem"));
        EXPECT_EQ(Var("global", "extra_game_complete"), "true");
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 5.0f));
        game.Wait(0.5f);
        EXPECT_EQ(TextOf(game.Find("camera/window_ok/box/title_text")), "Extra game won");
        EXPECT_TRUE(p.Checkpoint("extra_game_won", true));
        PLAY(game.Click("camera/window_ok/box/ok_button"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 15.0f));
        game.Wait(1.0f);
        PLAY(game.Click("camera/menu_extra/back_to_menu"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
        game.Wait(1.0f);
        return Done();
    }));

    stage.steps.push_back(Plain([](Player& p) {
        GameHarness& game = p.Game();
        PLAY(game.Click("camera/main_menu/ce"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 5.0f));
        PLAY(game.Click("camera/menu_extra/tab_concept_art"));
        PLAY(game.Click("camera/menu_extra/concept_art/right"));
        game.Wait(0.6f);
        EXPECT_TRUE(p.Checkpoint("extras_gallery"));
        PLAY(game.Click("camera/menu_extra/tab_game_music"));
        PLAY(game.Click("camera/menu_extra/game_music/play_1"));
        game.Wait(1.0f);
        PLAY(game.Click("camera/menu_extra/tab_bonus"));
        PLAY(game.Click("camera/menu_extra/bonus/play"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f));
        EXPECT_EQ(TextOf(game.Find("camera/window_ok/box/title_text")), "Not in the demo");
        PLAY(game.Click("camera/window_ok/box/ok_button"));
        PLAY(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 3.0f));
        PLAY(game.Click("camera/menu_extra/back_to_menu"));
        PLAY(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
        game.Wait(1.0f);
        return Done();
    }));
    stage.end = [](Player& p) { return p.Leave(); };
    return stage;
}

} // namespace

TEST(Playthrough, NewPlayerAndTheHall)
{
    PlayUnbroken(NewPlayerAndTheHall());
}

TEST(Playthrough, TheStudy)
{
    PlayUnbroken(TheStudy());
}

TEST(Playthrough, ThePantry)
{
    PlayUnbroken(ThePantry());
}

TEST(Playthrough, TheAtticAndTheEnd)
{
    PlayUnbroken(TheAtticAndTheEnd());
}

TEST(Playthrough, TheExtras)
{
    PlayUnbroken(TheExtras());
}

// Each stage again, stopped inside its puzzles, close-ups, found-items
// windows, talks, movie, map, brick-breaker and location loads by the exit
// save a signal makes, and continued: its save at the end must be the
// unbroken stage's.
TEST(PlaythroughCuts, NewPlayerAndTheHall)
{
    PlayWithCuts(NewPlayerAndTheHall(), "");
}

TEST(PlaythroughCuts, TheStudy)
{
    PlayWithCuts(TheStudy(), "after_NewPlayerAndTheHall");
}

TEST(PlaythroughCuts, ThePantry)
{
    PlayWithCuts(ThePantry(), "after_TheStudy");
}

TEST(PlaythroughCuts, TheAtticAndTheEnd)
{
    PlayWithCuts(TheAtticAndTheEnd(), "after_ThePantry");
}

TEST(PlaythroughCuts, TheExtras)
{
    PlayWithCuts(TheExtras(), "after_TheAtticAndTheEnd");
}
