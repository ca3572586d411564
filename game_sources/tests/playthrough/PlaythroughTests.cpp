// The demo played from a fresh player to its end, as a player plays it:
// clicks, drags, typing and waits through the play harness (the program's
// own start steps, headless). Each stage is its own process (ctest chains
// them) that continues from the save the stage before left in
// PLAYTHROUGH_DIR, so every stage ends by saving and leaving the game and
// begins by checking what the save holds. Frames at chosen points are
// compared with goldens at half size (tolerance 2 per channel); a run on
// the packs (PLAYTHROUGH_CONTENT) must show exactly the frames the run on
// the folders (PLAYTHROUGH_REFERENCE) showed.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "StringUtils.h"
#include "cTextMaterial.h"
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
    explicit Player(bool fresh)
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
            GameHarnessOptions{.content = mRun.content, .userRoot = mRun.dir + "/user", .frameTime = 1.0f / 30.0f});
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
    }

    GameHarness& Game() { return *mGame; }
    bool Ready() const { return mGame != nullptr; }

    // The frame against its golden (half size, tolerance 2) and, on a run
    // with a reference, pixel for pixel against the reference run's frame.
    ::testing::AssertionResult Checkpoint(const std::string& name)
    {
        const std::string file = mRun.dir + "/frames/" + name + ".png";
        const std::vector<uint32_t> frame = mGame->Frame();
        const uint32_t width = mGame->FrameWidth(), height = mGame->FrameHeight();
        if (!GoldenImage::WritePng(file, frame.data(), width, height))
            return ::testing::AssertionFailure() << "cannot write " << file;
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
        if (auto solved = play::SolveShownMinigame(*mGame, type); !solved) {
            const std::string shot = mRun.dir + "/frames/failed_" + type + ".png";
            mGame->SaveFrame(shot);
            return solved << " (" << type << " from " << object << "; the frame: " << shot << ")";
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

private:
    Run mRun;
    std::unique_ptr<GameHarness> mGame;
};

} // namespace

// A new player: the logos, the first player's name, the options, a new game
// into the hall; the chest's close-up gives the gem, two bonus coins, the
// cabinet's rings and the games table's lines solved; saved and left.
TEST(Playthrough, NewPlayerAndTheHall)
{
    Player player(true);
    ASSERT_TRUE(player.Ready());
    GameHarness& game = player.Game();
    ASSERT_TRUE(player.ToMainMenu(true));

    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_create"); }, 20.0f));
    game.Wait(0.5f);
    game.Type("Mira");
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu") && !game.IsOpenAt("camera/window_create"); }));
    ASSERT_EQ(cProfileManager::Instance()->GetCurrent()->GetPlayerName(), u"Mira");
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("main_menu"));

    // The options: the music a little lower, kept.
    ASSERT_TRUE(game.Click("camera/main_menu/option"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_options"); }, 3.0f));
    game.Wait(0.5f);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/main_menu/window_options/music", x, y));
    player.ClickAway(x - 20, y);
    ASSERT_TRUE(game.Click("camera/main_menu/window_options/ok"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 3.0f));

    const auto newGame = std::chrono::steady_clock::now();
    ASSERT_TRUE(player.PlayFromMainMenu("hall"));
    std::printf("new game to the hall shown: %.2f s (wall)\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - newGame).count());
    EXPECT_TRUE(player.Checkpoint("hall"));

    ASSERT_TRUE(player.ClickIn("hall", "chest"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/hall/chest_zoom"); }, 3.0f));
    game.Wait(0.5f);
    ASSERT_TRUE(game.Click("camera/hall/chest_zoom/gem"));
    ASSERT_TRUE(player.TakeFoundItem("gem"));
    ASSERT_TRUE(game.Click("camera/hall/chest_zoom/back"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/hall/chest_zoom"); }, 3.0f));

    game.Wait(1.0f);
    for (int coin = 1; coin <= 2; ++coin) {
        ASSERT_TRUE(player.ClickIn("hall", "bonus_coin_" + std::to_string(coin)));
        game.Wait(0.5f);
        ASSERT_EQ(cPlayerState::Current()->bonusFound, coin);
    }

    ASSERT_TRUE(player.Solve("hall", "rings_cabinet", "mgame_l09", true));
    EXPECT_EQ(Var("hall", "rings"), "won");
    ASSERT_TRUE(player.Solve("hall", "lines_table", "mgame_l11"));
    EXPECT_EQ(Var("hall", "lines"), "won");
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("hall_solved"));
    ASSERT_TRUE(player.SaveAndLeave());
}

// Back in the hall from the save; the door to the study, whose list of
// candles and a quill comes before its door, the letter movie through its
// window, the door's tiles (the diary's first pages), the sliding blocks,
// the dial journal, a coin, the strategy guide.
TEST(Playthrough, TheStudy)
{
    Player player(false);
    ASSERT_TRUE(player.Ready());
    GameHarness& game = player.Game();
    ASSERT_TRUE(player.ToMainMenu(false));
    ASSERT_TRUE(Player::SavedGameLoaded("hall"));
    EXPECT_EQ(Var("hall", "rings"), "won");
    EXPECT_EQ(Var("hall", "lines"), "won");
    EXPECT_EQ(Held("gem"), 1);
    EXPECT_EQ(cPlayerState::Current()->bonusFound, 2);
    ASSERT_TRUE(player.PlayFromMainMenu("hall"));

    ASSERT_TRUE(player.ClickIn("hall", "door"));
    ASSERT_TRUE(player.ArriveIn("study"));

    // The study's list: its door waits until three candles and a quill are
    // found.
    ASSERT_TRUE(player.ClickIn("study", "door"));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
    ASSERT_TRUE(player.ListenToTheEnd());
    EXPECT_EQ(cMinigame::Current(), nullptr) << "the door opens nothing before the list is done";
    EXPECT_TRUE(player.Checkpoint("study_list"));
    for (const char* object : {"candle1", "candle2", "candle3", "quill"}) {
        ASSERT_TRUE(player.ClickIn("study", object));
        game.Wait(0.5f);
    }
    ASSERT_TRUE(game.StepUntil([] { return Var("study", "done") == "1"; }, 10.0f));
    game.Wait(1.0f);

    // The letter: the study goes while it plays; its subtitles show; after
    // 3 s the pointer and "Skip" come back and a click skips the rest.
    cGameLocation* study = game.Game()->GetCurrentLocation();
    ASSERT_TRUE(player.ClickIn("study", "window"));
    ASSERT_TRUE(game.StepUntil([&] { return !study->IsVisible(); }, 3.0f));
    game.Wait(2.0f);
    EXPECT_TRUE(player.Checkpoint("movie"));
    game.Wait(1.6f);
    ASSERT_TRUE(game.Click("camera/movie_player/movie/skip"));
    ASSERT_TRUE(game.StepUntil([&] { return study->IsVisible(); }, 3.0f));
    EXPECT_EQ(Var("study", "letter"), "seen");
    game.Wait(1.0f);

    ASSERT_TRUE(player.ClickIn("study", "bonus_coin_1"));
    game.Wait(0.5f);
    EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);

    ASSERT_TRUE(player.Solve("study", "door", "mgame_l05_door"));
    EXPECT_EQ(Var("study", "door"), "open");
    ASSERT_TRUE(player.Solve("study", "puzzle_box", "mgame_l13"));
    EXPECT_EQ(Var("study", "box"), "open");
    // The stone the box let out answers a click with a word.
    ASSERT_TRUE(player.ClickIn("study", "stone"));
    ASSERT_TRUE(player.ListenToTheEnd());
    EXPECT_EQ(cMinigame::Current(), nullptr);
    ASSERT_TRUE(player.Solve("study", "journal", "mgame_l16_journal"));
    EXPECT_EQ(Var("study", "journal"), "read");
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("study_solved"));

    // The diary's first pages, turned; closed by a click on the room.
    ASSERT_TRUE(player.OpenDiary());
    EXPECT_TRUE(player.Checkpoint("diary_first_pages"));
    cDiary* diary = cDiary::Current();
    ASSERT_NE(diary, nullptr);
    ASSERT_TRUE(player.ClickOn(diary->FindByMarkerName("back"), "the diary's close"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.Game()->IsDiaryShown(); }, 3.0f));

    ASSERT_TRUE(player.ReadTheGuide());
    ASSERT_TRUE(player.SaveAndLeave());
}

// Back in the study; the doorway to the pantry. The portrait's talk of two
// speakers ends with the keeper's key; the cupboard gives the lamp; the
// portrait's eyes, the strongbox's lock, the tile panel and the round
// picture solved; the key opens the door; the diary's map travels back to
// the hall.
TEST(Playthrough, ThePantry)
{
    Player player(false);
    ASSERT_TRUE(player.Ready());
    GameHarness& game = player.Game();
    ASSERT_TRUE(player.ToMainMenu(false));
    ASSERT_TRUE(Player::SavedGameLoaded("study"));
    EXPECT_EQ(Var("study", "done"), "1");
    EXPECT_EQ(Var("study", "door"), "open");
    EXPECT_EQ(Var("study", "box"), "open");
    EXPECT_EQ(Var("study", "journal"), "read");
    EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);
    EXPECT_FALSE(cPlayerState::Current()->diaryPages.empty());
    ASSERT_TRUE(player.PlayFromMainMenu("study"));

    ASSERT_TRUE(player.ClickIn("study", "doorway"));
    ASSERT_TRUE(player.ArriveIn("pantry"));
    EXPECT_EQ(Held("key"), 0) << "the key is the keeper's to give";

    ASSERT_TRUE(player.ClickIn("pantry", "portrait"));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 1; }, 3.0f));
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("pantry_dialogue"));
    ASSERT_TRUE(player.ListenToTheEnd());
    ASSERT_TRUE(player.TakeFoundItem("key"));

    ASSERT_TRUE(player.ClickIn("pantry", "cupboard"));
    ASSERT_TRUE(player.TakeFoundItem("lamp"));

    ASSERT_TRUE(player.Solve("pantry", "portrait", "mgame_l12_eyes", false, Player::Then::kItem));
    EXPECT_EQ(Var("pantry", "eyes"), "won");
    ASSERT_TRUE(player.TakeFoundItem("gem"));
    for (const auto& [object, type] : {std::pair{"strongbox", "mgame_l21_lock"}, std::pair{"tile_panel", "mgame_l22"},
                                       std::pair{"disc_picture", "mgame_l22_pic"}}) {
        ASSERT_TRUE(player.Solve("pantry", object, type));
        EXPECT_EQ(Var("pantry", object), "won");
    }

    ASSERT_TRUE(player.Use("key", "pantry", "door"));
    ASSERT_TRUE(game.StepUntil([] { return Var("pantry", "door") == "open"; }, 3.0f));
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("pantry_solved"));

    // The map: every place visited is on it; the first opening explains it;
    // a click on the hall travels there.
    ASSERT_TRUE(player.OpenDiary());
    cDiary* diary = cDiary::Current();
    ASSERT_NE(diary, nullptr);
    ASSERT_TRUE(player.ClickOn(diary->FindByMarkerName("map"), "the diary's map button"));
    ASSERT_TRUE(game.StepUntil([&] { return diary->GetGlobalMap() && diary->GetGlobalMap()->GetHelpWindow(); }, 3.0f));
    cGlobalMap* map = diary->GetGlobalMap();
    game.Wait(0.5f);
    ASSERT_TRUE(player.ClickOn(map->GetHelpWindow()->FindByMarkerName("ok"), "the map help's ok"));
    ASSERT_TRUE(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("map"));
    ASSERT_TRUE(player.ClickOn(map->FindChildByName("buttons")->FindChildByName("hall"), "the hall on the map"));
    ASSERT_TRUE(player.ArriveIn("hall"));
    ASSERT_TRUE(player.SaveAndLeave());
}

// Back in the hall; the hatch is dark until the lamp is used on it. The
// attic's list: a cup found by a click, the rest by the brick-breaker; the
// rotating squares and the hopping pieces solved; the crate's faces open it:
// the coin, the ending, the main menu with the extras.
TEST(Playthrough, TheAtticAndTheEnd)
{
    Player player(false);
    ASSERT_TRUE(player.Ready());
    GameHarness& game = player.Game();
    ASSERT_TRUE(player.ToMainMenu(false));
    ASSERT_TRUE(Player::SavedGameLoaded("hall"));
    EXPECT_EQ(Var("pantry", "door"), "open");
    EXPECT_EQ(Var("pantry", "eyes"), "won");
    EXPECT_EQ(Held("lamp"), 1);
    EXPECT_EQ(Held("gem"), 2);
    EXPECT_EQ(Held("key"), 0) << "the key stayed in the pantry's door";
    ASSERT_TRUE(player.PlayFromMainMenu("hall"));

    ASSERT_TRUE(player.ClickIn("hall", "hatch"));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("hatch_dark"));
    ASSERT_TRUE(player.ListenToTheEnd());
    EXPECT_EQ(CurrentLocation(game), "hall") << "the attic is dark without the lamp";
    ASSERT_TRUE(player.Use("lamp", "hall", "hatch"));
    ASSERT_TRUE(game.StepUntil([] { return Var("hall", "hatch") == "lit"; }, 3.0f));
    EXPECT_EQ(Held("lamp"), 0);
    game.Wait(1.0f);
    ASSERT_TRUE(player.ClickIn("hall", "hatch"));
    ASSERT_TRUE(player.ArriveIn("demo_attic"));
    EXPECT_TRUE(player.Checkpoint("attic"));

    ASSERT_TRUE(player.ClickIn("demo_attic", "cup1"));
    game.Wait(1.0f);
    ASSERT_TRUE(play::PlayBricksToTheEnd(game));
    ASSERT_TRUE(game.StepUntil([] { return Var("demo_attic", "done") != ""; }, 10.0f));
    ASSERT_TRUE(player.ArriveIn("demo_attic"));

    ASSERT_TRUE(player.Solve("demo_attic", "squares_box", "mgame_l26_laba"));
    EXPECT_EQ(Var("demo_attic", "squares"), "won");
    ASSERT_TRUE(player.Solve("demo_attic", "hop_bench", "mgame_l27_death"));
    EXPECT_EQ(Var("demo_attic", "hop"), "won");

    ASSERT_TRUE(player.Solve("demo_attic", "crate", "mgame_l18", false, Player::Then::kItem));
    EXPECT_EQ(Var("demo_attic", "board"), "won");
    ASSERT_TRUE(player.TakeFoundItem("coin"));
    EXPECT_EQ(Var("global", "game_complete"), "true");
    EXPECT_EQ(Var("global", "extra_game_complete"), "") << "the extra game opens the rest of the extras";

    // The ending's message; its OK leads to the main menu, which opens the
    // extras by itself this once.
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 5.0f));
    game.Wait(0.5f);
    EXPECT_TRUE(player.Checkpoint("the_end"));
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 15.0f));
    game.Wait(1.0f);
    EXPECT_TRUE(player.Checkpoint("extras_opened"));
    ASSERT_TRUE(game.Click("camera/menu_extra/back_to_menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
    game.Wait(1.0f);
    ASSERT_TRUE(player.Leave());
}

// The finished story from its save: the extras open on the extra game, the
// rest locked (the bonus page's lock over its Play). The extra game played to its end: its goal on the hall's
// note, the hint lamp on its way, its own bonus total, the study's door
// and the pantry's strongbox solved, the gem found, its closing message;
// then every extra is open: the gallery turned, a track played, a bonus
// game the demo does not have says so, back.
TEST(Playthrough, TheExtras)
{
    Player player(false);
    ASSERT_TRUE(player.Ready());
    GameHarness& game = player.Game();
    ASSERT_TRUE(player.ToMainMenu(false));
    ASSERT_NE(cPlayerState::Current(), nullptr);
    EXPECT_TRUE(cPlayerState::Current()->WasSlotFileRead());
    EXPECT_EQ(Var("global", "game_complete"), "true");
    EXPECT_EQ(Var("global", "extra_game_complete"), "");
    EXPECT_EQ(Var("global", "bonus_complete"), "true");
    EXPECT_EQ(cPlayerState::Current()->bonusFound, 3);

    // The bonus page is still locked: its lock hides the page's Play.
    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 5.0f));
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_bonus"));
    game.Wait(0.5f);
    EXPECT_TRUE(game.Find("camera/menu_extra/bonus_lock")->IsVisible());
    EXPECT_TRUE(Hides(game.Find("camera/menu_extra/bonus_lock/bonus_lock_plate"), game.Find("camera/menu_extra/bonus/play")));
    EXPECT_TRUE(Hides(game.Find("camera/menu_extra/bonus_lock"), game.Find("camera/menu_extra/bonus_lock/bonus_lock_plate")));
    EXPECT_TRUE(player.Checkpoint("extras_bonus_locked"));
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_extra_game"));
    game.Wait(0.5f);
    ASSERT_TRUE(game.Click("camera/menu_extra/extra_game/play"));
    ASSERT_TRUE(player.StartIn("hall"));

    // The goal on the note; the hall's coins count towards the extra
    // game's own three, their line clear of the note.
    EXPECT_EQ(Var("global", "story"), "extra");
    cGameLocation* hall = game.Game()->GetCurrentLocation();
    EXPECT_TRUE(hall->IsItemVisible("extra_line_1"));
    EXPECT_TRUE(hall->IsItemVisible("extra_line_2"));
    EXPECT_FALSE(hall->IsItemVisible("task_line_1"));
    EXPECT_EQ(TextOf(game.Find("camera/hall/extra_line_1")), "Extra game: open the keeper's strongbox in the pantry.");
    EXPECT_EQ(cPlayerState::Current()->bonusFound, 0);
    EXPECT_TRUE(player.HintRingOver("camera/hall/door"));
    ASSERT_TRUE(player.FindBonusCoin("hall", "bonus_coin_1", "Bonus coins: 1 of 3 found"));
    cGameObject* line = cBonusItemsPanel::Current()->FindChildByName("bonus_box");
    for (const char* note : {"extra_line_1", "extra_line_2"})
        EXPECT_TRUE(Apart(line ? line->FindChildByName("back") : nullptr, hall->FindChildByName(note)));
    EXPECT_TRUE(player.Checkpoint("extra_game_hall"));
    ASSERT_TRUE(player.FindBonusCoin("hall", "bonus_coin_2", "Bonus coins: 2 of 3 found"));
    game.Wait(3.0f);

    ASSERT_TRUE(player.ClickIn("hall", "door"));
    ASSERT_TRUE(player.ArriveIn("study"));
    EXPECT_TRUE(player.HintRingOver("camera/study/door"));
    ASSERT_TRUE(player.FindBonusCoin("study", "bonus_coin_1", "Bonus coins: 3 of 3 found"));
    ASSERT_TRUE(player.Solve("study", "door", "mgame_l05_door"));
    EXPECT_TRUE(player.HintRingOver("camera/study/doorway"));
    ASSERT_TRUE(player.ClickIn("study", "doorway"));
    ASSERT_TRUE(player.ArriveIn("pantry"));
    EXPECT_EQ(Held("key"), 0) << "nothing comes into the strip unannounced";
    EXPECT_EQ(Held("coin"), 0);
    EXPECT_TRUE(player.HintRingOver("camera/pantry/strongbox"));

    // The strongbox: the gem, the closing message, the main menu with every
    // extra open.
    ASSERT_TRUE(player.Solve("pantry", "strongbox", "mgame_l21_lock", false, Player::Then::kItem));
    ASSERT_TRUE(player.TakeFoundItem("gem"));
    EXPECT_EQ(Var("global", "extra_game_complete"), "true");
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 5.0f));
    game.Wait(0.5f);
    EXPECT_EQ(TextOf(game.Find("camera/window_ok/box/title_text")), "Extra game won");
    EXPECT_TRUE(player.Checkpoint("extra_game_won"));
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 15.0f));
    game.Wait(1.0f);
    ASSERT_TRUE(game.Click("camera/menu_extra/back_to_menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
    game.Wait(1.0f);

    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }, 5.0f));
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_concept_art"));
    ASSERT_TRUE(game.Click("camera/menu_extra/concept_art/right"));
    game.Wait(0.6f);
    EXPECT_TRUE(player.Checkpoint("extras_gallery"));
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_game_music"));
    ASSERT_TRUE(game.Click("camera/menu_extra/game_music/play_1"));
    game.Wait(1.0f);
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_bonus"));
    ASSERT_TRUE(game.Click("camera/menu_extra/bonus/play"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f));
    EXPECT_EQ(TextOf(game.Find("camera/window_ok/box/title_text")), "Not in the demo");
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 3.0f));
    ASSERT_TRUE(game.Click("camera/menu_extra/back_to_menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 5.0f));
    game.Wait(1.0f);
    ASSERT_TRUE(player.Leave());
}
