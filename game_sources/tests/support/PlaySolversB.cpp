/*
 * Test helpers that play minigames through the GameHarness the way a player would, using only
 * mouse moves, clicks and frame steps. Each Solve function first checks that its minigame is the
 * one shown, then waits with StepUntil for animations to settle. It asks a search (puzzle_search,
 * flip_search, squares_search or the local HopPath) for a click sequence and clicks through it,
 * checking that each click started a move, and finally waits for IsSolved. MakeOneMoveB makes only
 * the first click of such a solution and hands any type it does not know to MakeOneMoveA.
 * PlayBricksToTheEnd opens the brick-breaker, launches balls and steers the paddle toward flowers
 * until the window is gone.
 */
#include "support/PlaySolvers.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "support/FlipTilesSearch.h"
#include "support/GameHarness.h"
#include "support/PuzzleSearch.h"
#include "support/SquaresSearch.h"
#include "bricks/cArcanoid.h"
#include "minigames/cMinigame.h"
#include "minigames/discs/cDiscsPuzzle.h"
#include "minigames/discs/cMinigameL22Pic.h"
#include "minigames/faces/cMinigameL18.h"
#include "minigames/flip_tiles/cMinigameL22.h"
#include "minigames/hop/cHopPuzzle.h"
#include "minigames/hop/cMinigameL27Death.h"
#include "minigames/lock/cLockPuzzle.h"
#include "minigames/lock/cMinigameL21Lock.h"
#include "minigames/squares/cMinigameL26Laba.h"
#include "panel/cGamePanel.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"
#include "windows/cWindow.h"

namespace play {

namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// Builds the failure every Solve returns when its type is not shown, naming the type through
// T::MinigameType().
template <class T>
AssertionResult NotShown()
{
    return AssertionFailure() << T::MinigameType().GetString() << " is not the shown minigame";
}

// ---- Hop -------------------------------------------------------------------

// The places to click, in order, from this row to the solved one; false
// when the row is a dead end.
bool HopPath(const cHopPuzzle& row, std::set<std::vector<int>>& dead, std::vector<int>& path)
{
    // A solved row needs no more clicks; `path` already holds the clicks that led here, so it is
    // the answer.
    if (row.IsSolved())
        return true;
    // The kind at each place identifies the position, so one key stands for every path that
    // reaches the same row.
    std::vector<int> key;
    for (int p = 0; p < row.Places(); ++p)
        key.push_back(row.KindAt(p));
    // `dead` remembers rows from which no move reaches the solution, so each such row is expanded
    // only once in the whole search.
    if (dead.count(key))
        return false;
    for (int p = 0; p < row.Places(); ++p) {
        // Works on a copy so `row` stays as it was for the next place; Click returns false for a
        // place that cannot move, which is skipped.
        cHopPuzzle next = row;
        if (!next.Click(p))
            continue;
        path.push_back(p);
        if (HopPath(next, dead, path))
            return true;
        // Backtracks: this click led to a dead end, so it is taken off before the next place is
        // tried.
        path.pop_back();
    }
    // A row is marked dead only after every place has been tried from it and failed.
    dead.insert(key);
    return false;
}

// An empty result means either the row is already solved or there is no way at all, so callers
// tell these apart with IsSolved.
std::vector<int> HopPath(const cHopPuzzle& row)
{
    std::set<std::vector<int>> dead;
    std::vector<int> path;
    return HopPath(row, dead, path) ? path : std::vector<int>{};
}

// ---- Bricks ----------------------------------------------------------------

// The mouse where the lowest falling ball meets the paddle, offset so that
// the bounce sends it at `target`; a frame.
void Aim(GameHarness& game, cArcanoid& w, arcanoid::sVec2 target)
{
    // With no live ball the paddle is simply centred between the screen's left and right edges.
    const arcanoid::sScreen& screen = w.Game().Screen();
    const float left = float(screen.left), right = float(screen.right);
    float x = (left + right) / 2;
    const arcanoid::cArcanoidBallModel* low = nullptr;
    // The ball with the smallest y counts as lowest, so y grows upward here, and a negative
    // velocity.y means the ball is falling toward the paddle.
    for (const auto& ball : w.Game().Balls())
        if (!ball->deleted && (!low || ball->position.y < low->position.y))
            low = ball.get();
    if (low) {
        const arcanoid::sRectF& paddle = w.Game().Paddle().Rect();
        const float r = low->radius;
        // `meet` is the height of the ball's centre at the moment it touches the paddle's top.
        const float meet = paddle.top + r;
        x = low->position.x;
        // Only a ball that is falling and still above the paddle gets a predicted landing; any
        // other ball is just followed by its current x.
        if (low->velocity.y < 0.0f && low->position.y > meet) {
            // Straight down to the paddle, folded at the side walls.
            const float span = right - left - 2.0f * r;
            // The centre moves between left + r and right - r. `u` is its offset from that left
            // limit after travelling for the time it takes to fall (y - meet) at speed
            // -velocity.y.
            float u = low->position.x - left - r + low->velocity.x * (low->position.y - meet) / -low->velocity.y;
            // The side walls reflect the ball, so its position is a triangle wave with period
            // 2*span. For example, with span 100, u 250 folds to 50, and u 130 folds to 70 on the
            // next line. fabs covers a bounce off the left wall.
            u = std::fmod(std::fabs(u), 2.0f * span);
            if (u > span)
                u = 2.0f * span - u;
            const float hit = left + u + r;
            // The angle is measured from straight up: a target directly above the hit point gives
            // 0, and a target to its right gives a positive angle.
            const float angle = std::atan2(target.x - hit, target.y - meet);
            const float width = paddle.right - paddle.left + 0.8f * r;
            // The paddle is offset from the hit point in proportion to the angle, a quarter turn
            // giving a whole width. An angle of 0 centres the paddle under the ball.
            x = hit - angle * width / (std::numbers::pi_v<float> / 2);
        }
    }
    // The mouse height stays at 700; only x follows the aim.
    game.MouseAt(static_cast<int32_t>(std::lround(x)), 700);
    // Exactly one frame passes per call, so the caller re-aims every frame.
    game.Step();
}

// The first flower's cell, or the middle of the field while there is none.
arcanoid::sVec2 FlowerTarget(cArcanoid& w)
{
    arcanoid::cArcanoidBrickField& field = w.Game().Field();
    // A flower key may have no brick in Bricks, and such keys are skipped.
    for (uint64_t key : field.Flowers()) {
        auto brick = field.Bricks().find(key);
        if (brick != field.Bricks().end())
            return brick->second->Position();
    }
    // With no flower left, aiming at the field's centre keeps the ball in play.
    const arcanoid::sRectF& rect = field.FieldRect();
    return {(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
}

// Closes the help as a player does, with its "ok".
AssertionResult CloseBrickHelp(GameHarness& game, cArcanoid& w)
{
    cWindow* help = w.GetHelp();
    // Waits up to 3 s until the help is fully shown, so the click lands on its ok button and not
    // on a window still opening.
    if (!help || !game.StepUntil([&] { return help->GetState() == cWindow::kShown; }, 3.0f))
        return AssertionFailure() << "the brick-breaker's help never showed";
    if (!game.Click(GameHarness::FindDeep(help, "ok_button")))
        return AssertionFailure() << "the help has no ok on screen";
    // Asks the window again rather than using `help`, because success means the window no longer
    // has a help.
    if (!game.StepUntil([&] { return w.GetHelp() == nullptr; }, 3.0f))
        return AssertionFailure() << "the help stayed open";
    return AssertionSuccess();
}

} // namespace

// ---- Lock ------------------------------------------------------------------

// Glides the pick under the spring and clicks there once it has arrived.
AssertionResult PushSpring(GameHarness& game, cMinigameL21Lock& lock, int spring)
{
    int32_t x = 0, y = 0;
    // ScreenPoint fails when the spring has no place on screen, and nothing is clicked then.
    if (!game.ScreenPoint(lock.GetSpring(spring), x, y))
        return AssertionFailure() << "spring " << spring << " not on screen";
    // The mouse goes 150 pixels off the spring's point on y, and the pick follows its x.
    game.MouseAt(x, y + 150);
    game.Step(); // the pick takes its new target
    // The pick moves over several frames; clicking before it is within 0.01 of its target x would
    // push the wrong spring or none.
    if (!game.StepUntil([&] { return std::fabs(lock.GetPin()->GetWorld().GetTranslation().x - lock.GetTargetX()) < 0.01f; },
                        2.0f))
        return AssertionFailure() << "the pick never reached spring " << spring;
    // Success is exactly one more pushed spring. A click that solves the lock is accepted whatever
    // the count shows.
    const size_t before = lock.GetPuzzle().Pushed().size();
    game.MouseButton(true);
    game.Step();
    game.MouseButton(false);
    game.Step();
    if (lock.GetPuzzle().Pushed().size() != before + 1 && !lock.IsSolved())
        return AssertionFailure() << "spring " << spring << " not pushed";
    return AssertionSuccess();
}

// ---- Discs -----------------------------------------------------------------

// Grabs the disc 80 pixels above its centre and drags it round by
// `degrees` (clockwise when positive) in steps of at most 20 degrees.
AssertionResult TurnDisc(GameHarness& game, cMinigameL22Pic& discs, int disc, float degrees)
{
    int32_t cx = 0, cy = 0;
    if (!game.ScreenPoint(discs.GetDisc(disc), cx, cy))
        return AssertionFailure() << "disc " << disc << " not on screen";
    const float radius = 80.0f;
    // The drag starts straight above the centre, at angle 0 of the circle traced below.
    game.MouseAt(cx, cy - int32_t(radius));
    game.Step();
    game.MouseButton(true);
    game.Step();
    // Each step turns at most 20 degrees: 45 degrees gives ceil(2.25) = 3 steps of 15. A turn of 0
    // gives no steps, only a press and a release.
    const int steps = int(std::ceil(std::fabs(degrees) / 20.0f));
    for (int i = 1; i <= steps; ++i) {
        const double a = degrees * i / steps * std::numbers::pi / 180.0;
        // A point on the 80-pixel circle. At a = 90 degrees it is (cx + 80, cy), right of centre,
        // which with screen y growing downward makes positive degrees clockwise.
        game.MouseAt(cx + int32_t(std::lround(radius * std::sin(a))), cy - int32_t(std::lround(radius * std::cos(a))));
        game.Step();
    }
    game.MouseButton(false);
    game.Step();
    return AssertionSuccess();
}

AssertionResult SolveFaces(GameHarness& game)
{
    cMinigameL18* faces = Shown<cMinigameL18>(game);
    if (!faces)
        return NotShown<cMinigameL18>();
    // The search reads the puzzle's current places, so it waits until no face is still moving.
    if (!game.StepUntil([&] { return !faces->GetPuzzle().IsMoving(); }, 2.0f))
        return AssertionFailure() << "a face never arrived";
    const std::vector<int> places = puzzle_search::Solve(faces->GetPuzzle(), cFacesPuzzle::kPlaces);
    // An empty list is fine only when the puzzle is already solved; otherwise the search found no
    // way.
    if (places.empty() && !faces->GetPuzzle().IsSolved())
        return AssertionFailure() << "no way to solve " << puzzle_search::Key(faces->GetPuzzle());
    for (int place : places) {
        if (!game.StepUntil([&] { return !faces->GetPuzzle().IsMoving(); }, 2.0f))
            return AssertionFailure() << "a face never arrived";
        if (!game.Click(faces->GetPlace(place)))
            return AssertionFailure() << "place " << place << " not on screen";
        // A click must start a move, unless that click has just solved the puzzle.
        if (!faces->GetPuzzle().IsMoving() && !faces->IsSolved())
            return AssertionFailure() << "place " << place << " moved nothing";
    }
    if (!game.StepUntil([&] { return faces->IsSolved(); }, 2.0f))
        return AssertionFailure() << "not solved: " << puzzle_search::Key(faces->GetPuzzle());
    return AssertionSuccess();
}

AssertionResult SolveLock(GameHarness& game)
{
    cMinigameL21Lock* lock = Shown<cMinigameL21Lock>(game);
    if (!lock)
        return NotShown<cMinigameL21Lock>();
    const cLockPuzzle& puzzle = lock->GetPuzzle();
    // True when every pushed spring matches the expected order so far, including when none is
    // pushed.
    auto inOrder = [&] {
        for (size_t k = 0; k < puzzle.Pushed().size(); ++k)
            if (puzzle.Pushed()[k] != cLockPuzzle::Expected(k))
                return false;
        return true;
    };
    // A spring out of order drops them all once it has settled.
    if (!game.StepUntil(inOrder, 3.0f))
        return AssertionFailure() << "springs out of order never dropped";
    // Resumes after the springs already pushed in order, so a lock left half done is finished
    // rather than restarted.
    for (size_t k = puzzle.Pushed().size(); k < cLockPuzzle::OrderLength() && !lock->IsSolved(); ++k)
        if (auto pushed = PushSpring(game, *lock, cLockPuzzle::Expected(k)); !pushed)
            return pushed;
    if (!game.StepUntil([&] { return lock->IsSolved(); }, 3.0f))
        return AssertionFailure() << "not solved with " << puzzle.Pushed().size() << " springs up";
    return AssertionSuccess();
}

AssertionResult SolveFlip(GameHarness& game)
{
    cMinigameL22* tiles = Shown<cMinigameL22>(game);
    if (!tiles)
        return NotShown<cMinigameL22>();
    if (!game.StepUntil([&] { return !tiles->IsBusy(); }, 2.0f))
        return AssertionFailure() << "the tiles never stopped turning";
    const std::vector<cFlipTilesPuzzle::Tile> clicks = flip_search::Solve(tiles->GetPuzzle());
    if (clicks.empty() && !tiles->GetPuzzle().IsSolved())
        return AssertionFailure() << "no set of tiles solves them";
    for (const cFlipTilesPuzzle::Tile& t : clicks) {
        if (!game.StepUntil([&] { return !tiles->IsBusy(); }, 2.0f))
            return AssertionFailure() << "the tiles never stopped turning";
        if (!game.Click(tiles->GetTile(t.row, t.column)))
            return AssertionFailure() << "tile " << t.row + 1 << "," << t.column + 1 << " not on screen";
        if (!tiles->IsBusy() && !tiles->IsSolved())
            return AssertionFailure() << "tile " << t.row + 1 << "," << t.column + 1 << " turned nothing";
    }
    if (!game.StepUntil([&] { return tiles->IsSolved(); }, 2.0f))
        return AssertionFailure() << "not solved after " << clicks.size() << " clicks";
    return AssertionSuccess();
}

AssertionResult SolveDiscs(GameHarness& game)
{
    cMinigameL22Pic* discs = Shown<cMinigameL22Pic>(game);
    if (!discs)
        return NotShown<cMinigameL22Pic>();
    // Disc 3 drags disc 1 and disc 1 drags disc 2, so they are set in that
    // order; a drag lands within a degree or so, and a miss is dragged again.
    for (int round = 0; round < 4 && !discs->IsSolved(); ++round)
        for (int disc : {3, 1, 2}) {
            const float now = discs->AngleOf(disc);
            if (discs->IsSolved() || cDiscsPuzzle::InTarget(disc, now))
                continue;
            const cDiscsPuzzle::Range range = cDiscsPuzzle::Target(disc);
            // Aims for the middle of the target range. A wrapped turn above 180 is made negative
            // so the disc turns the shorter way: 270 becomes -90.
            float by = cDiscsPuzzle::Wrap((range.low + range.high) / 2 - now);
            if (by > 180.0f)
                by -= 360.0f;
            if (auto turned = TurnDisc(game, *discs, disc, by); !turned)
                return turned;
        }
    if (!discs->IsSolved())
        return AssertionFailure() << "not solved at " << discs->AngleOf(1) << " " << discs->AngleOf(2) << " "
                                  << discs->AngleOf(3);
    return AssertionSuccess();
}

AssertionResult SolveSquares(GameHarness& game)
{
    cMinigameL26Laba* squares = Shown<cMinigameL26Laba>(game);
    if (!squares)
        return NotShown<cMinigameL26Laba>();
    // The board counts as resting when it waits for a click or is solved, so a solved board does
    // not time out the wait.
    auto resting = [&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick || squares->IsSolved(); };
    if (!game.StepUntil(resting, 3.0f))
        return AssertionFailure() << "the board never came to rest";
    // Buttons are found on the board as it was read from the pieces.
    const std::vector<int> buttons = squares_search::Solve(squares->GetPuzzle());
    if (buttons.empty() && !squares->GetPuzzle().IsSolved())
        return AssertionFailure() << "no turns solve the board";
    for (int b : buttons) {
        if (!game.StepUntil(resting, 3.0f))
            return AssertionFailure() << "the board never came to rest before button " << b + 1;
        if (squares->IsSolved())
            return AssertionFailure() << "solved before button " << b + 1;
        if (!game.Click(squares->GetButton(b)))
            return AssertionFailure() << "button " << b + 1 << " not on screen";
        // A button that works puts the board into its moving mode at once.
        if (squares->GetMode() != cMinigameL26Laba::kModeMoving)
            return AssertionFailure() << "button " << b + 1 << " turned nothing";
    }
    // Until the last lever has come to rest the board is not solved, even
    // with every row complete.
    static const cName handle("handle");
    auto leverMoving = [&] {
        for (int k = 1; k <= 5; ++k)
            if (cGameObject* lever = squares->GetLever(k); lever && lever->GetAnimations().IsPlaying(handle))
                return true;
        return false;
    };
    // With no buttons to press, no lever is expected to move, so that check starts out satisfied.
    bool leverSeenMoving = buttons.empty();
    if (!game.StepUntil(
            [&] {
                // Sampled on every frame of the wait, because a lever that stops before IsSolved
                // turns true would otherwise go unseen.
                leverSeenMoving = leverSeenMoving || leverMoving();
                return squares->IsSolved();
            },
            5.0f))
        return AssertionFailure() << "not solved after " << buttons.size() << " turns";
    // Checked again after solving, because the board must not report solved while a lever is still
    // animating.
    if (leverMoving())
        return AssertionFailure() << "solved while a lever moves";
    if (!leverSeenMoving)
        return AssertionFailure() << "the last lever was never seen moving";
    return AssertionSuccess();
}

AssertionResult SolveHop(GameHarness& game)
{
    cMinigameL27Death* hop = Shown<cMinigameL27Death>(game);
    if (!hop)
        return NotShown<cMinigameL27Death>();
    auto resting = [&] { return hop->GetMode() == cMinigameL27Death::kModeWaitingForClick || hop->IsSolved(); };
    if (!game.StepUntil(resting, 2.0f))
        return AssertionFailure() << "a move never ended";
    std::vector<int> places = HopPath(hop->GetPuzzle());
    // No path from here means a dead end, which only the restart button can undo.
    if (places.empty() && !hop->GetPuzzle().IsSolved()) {
        // A dead end: the restart puts the start back.
        if (!game.Click(hop->FindChild(cName("restart"))))
            return AssertionFailure() << "no restart on screen";
        places = HopPath(hop->GetPuzzle());
        if (places.empty())
            return AssertionFailure() << "no way from the start";
    }
    for (int place : places) {
        if (!game.StepUntil(resting, 2.0f))
            return AssertionFailure() << "a move never ended before place " << place;
        if (!game.Click(hop->PieceAt(place)))
            return AssertionFailure() << "no piece to click on place " << place;
        // A piece that can hop puts the game into moving mode at once; any other mode means the
        // click did nothing.
        if (hop->GetMode() != cMinigameL27Death::kModeMoving)
            return AssertionFailure() << "place " << place << " moved nothing";
    }
    if (!game.StepUntil([&] { return hop->IsSolved(); }, 2.0f))
        return AssertionFailure() << "not solved after " << places.size() << " moves";
    return AssertionSuccess();
}

AssertionResult MakeOneMoveB(GameHarness& game, const std::string& type)
{
    // Dispatches on the type string; each branch makes the first click of a full solution from the
    // current state.
    cMinigame* shown = cMinigame::Current();
    if (type == "mgame_l18") {
        auto* faces = dynamic_cast<cMinigameL18*>(shown);
        const std::vector<int> places = faces && game.StepUntil([&] { return !faces->GetPuzzle().IsMoving(); }, 2.0f)
                                            ? puzzle_search::Solve(faces->GetPuzzle(), cFacesPuzzle::kPlaces)
                                            : std::vector<int>{};
        // `places` is empty whenever `faces` is null or never settles, so the dereference after ||
        // is only reached with a real minigame.
        if (places.empty() || !game.Click(faces->GetPlace(places.front())))
            return AssertionFailure() << "no face moved";
    } else if (type == "mgame_l21_lock") {
        auto* lock = dynamic_cast<cMinigameL21Lock*>(shown);
        if (!lock)
            return AssertionFailure() << "no lock";
        // Always pushes the first spring of the order, whatever has been pushed already.
        return PushSpring(game, *lock, cLockPuzzle::Expected(0));
    } else if (type == "mgame_l22") {
        auto* tiles = dynamic_cast<cMinigameL22*>(shown);
        const auto clicks = tiles && game.StepUntil([&] { return !tiles->IsBusy(); }, 2.0f)
                                ? flip_search::Solve(tiles->GetPuzzle())
                                : std::vector<cFlipTilesPuzzle::Tile>{};
        if (clicks.empty() || !game.Click(tiles->GetTile(clicks.front().row, clicks.front().column)))
            return AssertionFailure() << "no tile turned";
    } else if (type == "mgame_l22_pic") {
        auto* discs = dynamic_cast<cMinigameL22Pic*>(shown);
        if (!discs)
            return AssertionFailure() << "no discs";
        // A single 20-degree step on disc 3, which turns the others with it.
        return TurnDisc(game, *discs, 3, 20.0f);
    } else if (type == "mgame_l26_laba") {
        auto* squares = dynamic_cast<cMinigameL26Laba*>(shown);
        const bool resting = squares && game.StepUntil(
            [&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 3.0f);
        const std::vector<int> buttons = resting ? squares_search::Solve(squares->GetPuzzle()) : std::vector<int>{};
        if (buttons.empty() || !game.Click(squares->GetButton(buttons.front())))
            return AssertionFailure() << "no square turned";
    } else if (type == "mgame_l27_death") {
        auto* hop = dynamic_cast<cMinigameL27Death*>(shown);
        const bool resting =
            hop && game.StepUntil([&] { return hop->GetMode() == cMinigameL27Death::kModeWaitingForClick; }, 2.0f);
        const std::vector<int> places = resting ? HopPath(hop->GetPuzzle()) : std::vector<int>{};
        if (places.empty() || !game.Click(hop->PieceAt(places.front())))
            return AssertionFailure() << "no piece hopped";
    } else {
        // Types not handled here are passed to MakeOneMoveA.
        return MakeOneMoveA(game, type);
    }
    return AssertionSuccess();
}

AssertionResult PlayBricksToTheEnd(GameHarness& game)
{
    cPanelSearch* search = cPanelSearch::Current();
    if (!search)
        return AssertionFailure() << "no list is open";
    cIspyManager& ispy = search->ispy;
    // Looked up again on every use, because the brick-breaker can close during play and the loop
    // ends when it does.
    auto window = [&] { return dynamic_cast<cArcanoid*>(ispy.GetBrickBreaker()); };
    // Played on from the field when it is up already.
    if (!window() || window()->IsStopped() || !window()->IsVisible()) {
        if (!ispy.IsListShown())
            return AssertionFailure() << "no list is open";
        if (!game.Click(GameHarness::FindDeep(cGamePanel::Current(), "switch_arcanoid")))
            return AssertionFailure() << "the panel's switch is not on screen";
    }
    if (!game.StepUntil([&] { return window() && window()->GetState() == cWindow::kShown; }, 3.0f))
        return AssertionFailure() << "the brick-breaker never showed";

    // Two minutes of play are plenty for the demo's lists.
    const double limit = 240.0;
    const int64_t start = game.Clock().Counter();
    // Elapsed seconds come from the game clock's counter divided by its frequency, so the limit
    // follows the harness's clock.
    auto elapsed = [&] { return double(game.Clock().Counter() - start) / double(game.Clock().Frequency()); };
    while (cArcanoid* w = window()) {
        if (elapsed() > limit)
            return AssertionFailure() << ispy.GetListed().size() << " lines still open after " << limit << " s";
        // While the help is due or open, nothing else is played; it is awaited and then closed
        // with its ok.
        if (w->Game().GameState() == arcanoid::kGameHelpWait || w->GetHelp()) {
            if (!game.StepUntil([&] { return w->GetHelp() != nullptr; }, 3.0f))
                return AssertionFailure() << "the help is due but never came";
            if (auto closed = CloseBrickHelp(game, *w); !closed)
                return closed;
            continue;
        }
        if (w->Game().GameState() == arcanoid::kGameReady) {
            // A click away from the panel launches.
            game.MouseAt(512, 300);
            game.Step();
            game.MouseButton(true);
            game.Step();
            game.MouseButton(false);
            game.Step();
            continue;
        }
        // In any other state, each pass moves the paddle for one frame to bounce the lowest ball
        // toward a flower.
        Aim(game, *w, FlowerTarget(*w));
    }
    // The window closing is not enough on its own: every listed line must also be gone.
    if (!ispy.GetListed().empty())
        return AssertionFailure() << "the brick-breaker closed with " << ispy.GetListed().size() << " lines open";
    return AssertionSuccess();
}

} // namespace play
