/*
 * Solvers for the door, rings, lines, eyes, sliding-blocks and dial puzzles, each acting only by
 * clicks, drags and steps through the harness. Each finds the current minigame by name and class,
 * reads its puzzle model to plan (searches for rings, lines, eyes and the tray, tile homes for the
 * door, the shown targets for the dial), then clicks or drags the matching scene objects and steps
 * until the model reaches the expected mode. The tray is searched on copies of its model, each
 * copy settled after a simulated drag, and the search is redone from the live state after every
 * real drag. MakeOneMoveA makes the first of these moves for six of the types.
 */
#include "support/PlaySolvers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/GameHarness.h"
#include "support/PuzzleSearch.h"
#include "support/RingsLinesSearch.h"
#include "minigames/cMinigame.h"
#include "minigames/dial_memory/cDialMemoryPuzzle.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "minigames/door/cDoorPuzzle.h"
#include "minigames/door/cMinigameL05Door.h"
#include "minigames/eyes/cMinigameL12Eyes.h"
#include "minigames/lines/cMinigameL11.h"
#include "minigames/rings/cMinigameL09.h"
#include "minigames/sliding_blocks/cMinigameL13.h"
#include "minigames/sliding_blocks/cSlidingBlocksPuzzle.h"

namespace play {
namespace {

// Null unless the current minigame has exactly this name and also casts to T; a right name on a
// wrong class gives null too.
template <class T>
T* CurrentAs(const char* type)
{
    cMinigame* m = cMinigame::Current();
    return m && m->GetName().GetString() == type ? dynamic_cast<T*>(m) : nullptr;
}

// ---- the sliding blocks ----

using Slide = cSlidingBlocksPuzzle;

// The slider creeps on its own: what it does until it stops or is out.
void Settle(Slide& p)
{
    // Capped at 4000 advances of one and a half step intervals, so a slider that never stops
    // cannot hang a search.
    for (int i = 0; i < 4000 && p.IsSliderMoving() && !p.IsEscaped(); ++i)
        p.Advance(Slide::kStepInterval * 1.5f);
}

// Drags the block as far as it goes one way (sign +1 or -1 along its axis).
bool PushToEnd(Slide& p, size_t block, float sign)
{
    bool moved = false;
    // Each pass asks for a drag 100 units along the block's axis and stops once a drag changes
    // nothing; 64 passes at most.
    for (int i = 0; i < 64; ++i) {
        const Slide::Piece& b = p.Blocks()[block];
        // Copied, not referenced, so the comparison after Drag sees the old position.
        const float x = b.x, y = b.y;
        p.Drag(block, b.vertical ? x : x + sign * 100.0f, b.vertical ? y + sign * 100.0f : y);
        const Slide::Piece& after = p.Blocks()[block];
        if (after.x == x && after.y == y)
            break;
        moved = true;
    }
    // True when at least one drag moved the block, which is what makes the push a move for the
    // search.
    return moved;
}

// State key for the search: every block's rounded position, then the slider's rounded y; blocks at
// (40.2, 0) and (80, 39.6) with the slider at 119.7 give "40,0;80,40;120".
std::string SlideKey(const Slide& p)
{
    std::string key;
    for (const Slide::Piece& b : p.Blocks())
        key += std::to_string(std::lround(b.x)) + "," + std::to_string(std::lround(b.y)) + ";";
    return key + std::to_string(std::lround(p.Slider().y));
}

// One planned drag: which block, and where the simulation left it.
struct SlideMove
{
    size_t block;
    float x, y; // where the block ends
};

// Over drags that take one block as far as it goes, the slider settling
// after each: the fewest such drags (ten at most) that let it out.
std::vector<SlideMove> SearchSlide(const Slide& start)
{
    // The search starts from a settled copy, matching the live state SolveSlide waits for before
    // searching.
    Slide settled = start;
    Settle(settled);
    // Each successor comes from its own copy, so the state being expanded is never changed; the
    // block's end is recorded before the slider settles.
    auto drags = [](const Slide& p, auto&& add) {
        for (size_t b = 0; b < p.Blocks().size(); ++b) {
            for (float sign : {-1.0f, 1.0f}) {
                Slide next = p;
                if (!PushToEnd(next, b, sign))
                    continue;
                const SlideMove move{b, next.Blocks()[b].x, next.Blocks()[b].y};
                Settle(next);
                add(move, std::move(next));
            }
        }
    };
    // No way out within ten drags gives an empty vector, which both callers report as a failure.
    return puzzle_search::BreadthFirst<SlideMove>(
               settled, SlideKey, drags, [](const Slide& p) { return p.IsEscaped(); }, {.maxMoves = 10})
        .value_or(std::vector<SlideMove>{});
}

// Presses on the block, pulls the pointer to where the block should end in
// steps the drag follows (well inside its reach), and lets go. The pointer
// goes a little past the end: the block stops against what is there.
::testing::AssertionResult DragBlock(GameHarness& game, cMinigameL13& board, const SlideMove& move)
{
    cGameObject* block = board.GetBlocks()[move.block];
    int32_t sx = 0, sy = 0;
    if (!game.ScreenPoint(block, sx, sy))
        return ::testing::AssertionFailure() << block->GetName().GetString() << " not on screen";
    // The screen shows world units one to one, y up; (sx, sy) shows the
    // middle of the block's box.
    const cBox& box = block->GetTransform().GetBounds().GetWorldBox();
    const float cx = (box.min.x + box.max.x) * 0.5f, cy = (box.min.y + box.max.y) * 0.5f;
    const Slide::Piece& from = board.GetPuzzle()->Blocks()[move.block];
    // Distance the block must travel in the puzzle's coordinates, from its current place to the
    // planned end.
    float dx = move.x - from.x, dy = move.y - from.y;
    // Past the end by a few units along the axis, so rounding cannot fall short.
    (from.vertical ? dy : dx) += std::copysign(3.0f, from.vertical ? dy : dx);
    // Moving from x 40 to x 0 on a horizontal block: dx is -40, becomes -43, and tx is -3.
    const float tx = from.x + dx, ty = from.y + dy;
    game.MouseAt(sx, sy);
    game.Step();
    game.MouseButton(true);
    game.Step();
    // A press that did not grab this block is released before failing, so the harness is not left
    // holding the button.
    if (board.GetGrabbed() != block) {
        game.MouseButton(false);
        game.Step();
        return ::testing::AssertionFailure() << block->GetName().GetString() << " not grabbed";
    }
    const float wx = tx - cx, wy = ty - cy; // the pointer's way in world units
    // Steps of at most 60 units on the longer axis: a way of 130 gives ceil(130 / 60) = 3 steps,
    // and a zero way still gives one.
    const int steps = std::max(1, int(std::ceil(std::max(std::fabs(wx), std::fabs(wy)) / 60.0f)));
    for (int i = 1; i <= steps; ++i) {
        // Screen y grows downward while world y grows upward, hence the minus on the y offset.
        game.MouseAt(sx + int32_t(std::lround(wx * i / steps)), sy - int32_t(std::lround(wy * i / steps)));
        game.Step(2);
    }
    game.MouseButton(false);
    game.Step();
    const Slide::Piece& to = board.GetPuzzle()->Blocks()[move.block];
    // The block must end within half a unit of where the simulation put it.
    if (std::fabs(to.x - move.x) > 0.5f || std::fabs(to.y - move.y) > 0.5f)
        return ::testing::AssertionFailure() << block->GetName().GetString() << " at " << to.x << "," << to.y
                                             << ", wanted " << move.x << "," << move.y;
    return ::testing::AssertionSuccess();
}

// ---- the dial ----

} // namespace

// Tiles that are off their home are sent home two picks at a time: the
// lifted one (a half-done pick is finished) and the tile that sits on its home.
::testing::AssertionResult SolveDoor(GameHarness& game)
{
    // Door
    cMinigameL05Door* door = CurrentAs<cMinigameL05Door>("mgame_l05_door");
    if (!door)
        return ::testing::AssertionFailure() << "the door is not the current minigame";
    cDoorPuzzle& puzzle = door->GetPuzzle();
    const size_t count = puzzle.Tiles().size();
    // Each pass makes one swap that must send the lifted tile home, so more swaps than there are
    // tiles means the door is not converging.
    for (size_t swaps = 0; !puzzle.IsSolved(); ++swaps) {
        // Picks only count while the door is waiting; a pending swap's animation is stepped
        // through first.
        if (!game.StepUntil([&] { return puzzle.IsSolved() || puzzle.GetMode() == cDoorPuzzle::kWaiting; }, 2.0f))
            return ::testing::AssertionFailure() << "the door never waited for a pick (mode " << puzzle.GetMode() << ")";
        if (puzzle.IsSolved())
            break;
        if (swaps >= count)
            return ::testing::AssertionFailure() << swaps << " swaps and not solved";
        const auto& tiles = puzzle.Tiles();
        // A tile already lifted, for example by an earlier one-move call, is paired first;
        // otherwise the first tile off its home is clicked and must become lifted.
        auto lifted = std::find_if(tiles.begin(), tiles.end(), [](const cDoorPuzzle::Tile& t) { return t.lifted; });
        if (lifted == tiles.end()) {
            lifted = std::find_if(tiles.begin(), tiles.end(), [](const cDoorPuzzle::Tile& t) { return !t.inPlace; });
            if (lifted == tiles.end())
                return ::testing::AssertionFailure() << "every tile home and the door not solved";
            const size_t pick = size_t(lifted - tiles.begin());
            if (!game.Click(door->GetTile(pick)) || !tiles[pick].lifted)
                return ::testing::AssertionFailure() << "tile " << pick << " not lifted";
        }
        const size_t first = size_t(lifted - tiles.begin());
        // The partner is whichever tile now sits on the first tile's home, so the swap puts the
        // first tile in place.
        auto onHome = std::find_if(tiles.begin(), tiles.end(), [&](const cDoorPuzzle::Tile& t) {
            return t.position.x == tiles[first].home.x && t.position.y == tiles[first].home.y;
        });
        if (onHome == tiles.end())
            return ::testing::AssertionFailure() << "no tile on the home of tile " << first;
        const size_t second = size_t(onHome - tiles.begin());
        // The second click must start a swap, unless that swap has already solved the door.
        if (!game.Click(door->GetTile(second)) ||
            (puzzle.GetMode() != cDoorPuzzle::kSwapping && !puzzle.IsSolved()))
            return ::testing::AssertionFailure() << "tiles " << first << " and " << second << " not swapped";
        if (!game.StepUntil([&] { return puzzle.GetMode() != cDoorPuzzle::kSwapping; }, 2.0f))
            return ::testing::AssertionFailure() << "the swap of tiles " << first << " and " << second << " never ended";
        if (!puzzle.Tiles()[first].inPlace)
            return ::testing::AssertionFailure() << "tile " << first << " did not come home";
    }
    // The tile model can be solved before the minigame reports itself solved, so this waits on the
    // minigame.
    if (!game.StepUntil([&] { return door->IsSolved(); }, 1.0f))
        return ::testing::AssertionFailure() << "every tile home and the door not solved";
    return ::testing::AssertionSuccess();
}

// The fewest turns from the rings as they stand, each handle pressed once
// no ring turns.
::testing::AssertionResult SolveRings(GameHarness& game)
{
    cMinigameL09* rings = CurrentAs<cMinigameL09>("mgame_l09");
    if (!rings)
        return ::testing::AssertionFailure() << "the rings are not the current minigame";
    // Turns are planned from a resting state; planning mid-turn would start from a half-moved
    // ring.
    if (!game.StepUntil([&] { return !rings->IsTurning(); }, 2.0f))
        return ::testing::AssertionFailure() << "a ring never came to rest";
    const std::vector<int> turns = rings_lines_search::SolveRings(rings->GetPuzzle());
    // An empty plan is fine only when the rings are already solved.
    if (turns.empty() && !rings->GetPuzzle().IsSolved())
        return ::testing::AssertionFailure() << "no turns solve " << rings_lines_search::Key(rings->GetPuzzle());
    for (int ring : turns) {
        // Each handle is clicked only once the previous ring has stopped turning.
        if (!game.StepUntil([&] { return !rings->IsTurning(); }, 2.0f))
            return ::testing::AssertionFailure() << "a ring never came to rest";
        if (!game.Click(rings->GetHandle(ring)))
            return ::testing::AssertionFailure() << "ring " << ring + 1 << " not on screen";
        // The click must start a turn unless it has just solved the rings; ring numbers in
        // messages are one-based.
        if (!rings->IsTurning() && !rings->IsSolved())
            return ::testing::AssertionFailure() << "ring " << ring + 1 << " did not turn";
    }
    if (!game.StepUntil([&] { return rings->IsSolved(); }, 2.0f))
        return ::testing::AssertionFailure() << "not solved: " << rings_lines_search::Key(rings->GetPuzzle());
    return ::testing::AssertionSuccess();
}

// Searched shifts from the board as it stands; a press shifts at once.
::testing::AssertionResult SolveLines(GameHarness& game)
{
    cMinigameL11* lines = CurrentAs<cMinigameL11>("mgame_l11");
    if (!lines)
        return ::testing::AssertionFailure() << "the lines are not the current minigame";
    // Planned once up front, since each press shifts at once and leaves no animation to wait out.
    const std::vector<rings_lines_search::LineShift> shifts =
        rings_lines_search::SolveLines(lines->GetPuzzle());
    if (shifts.empty() && !lines->GetPuzzle().IsSolved())
        return ::testing::AssertionFailure() << "no shifts found to solve "
                                             << rings_lines_search::Key(lines->GetPuzzle());
    for (const auto& s : shifts) {
        // Shifts left over once the board is solved are skipped.
        if (lines->IsSolved())
            break;
        const auto& arrows = lines->GetArrows(s.direction);
        // A planned line past the end of the arrow list gives a null click, which reports as a
        // failure.
        cGameObject* arrow = s.line < int(arrows.size()) ? arrows[size_t(s.line)] : nullptr;
        if (!game.Click(arrow))
            return ::testing::AssertionFailure() << "no arrow for line " << s.line + 1;
    }
    if (!game.StepUntil([&] { return lines->IsSolved(); }, 1.0f))
        return ::testing::AssertionFailure() << "not solved: " << rings_lines_search::Key(lines->GetPuzzle());
    return ::testing::AssertionSuccess();
}

// The fewest clicks from the eyes and teeth as they stand, each once the
// last click's turns are over.
::testing::AssertionResult SolveEyes(GameHarness& game)
{
    cMinigameL12Eyes* eyes = CurrentAs<cMinigameL12Eyes>("mgame_l12_eyes");
    if (!eyes)
        return ::testing::AssertionFailure() << "the eyes are not the current minigame";
    // The plan is searched once from the model as it stands; clicks are then made in order.
    const std::vector<int> clicks = puzzle_search::Solve(eyes->GetPuzzle(), cEyesPuzzle::kEyes);
    if (clicks.empty() && !eyes->GetPuzzle().IsSolved())
        return ::testing::AssertionFailure() << "no clicks solve " << puzzle_search::Key(eyes->GetPuzzle());
    for (int eye : clicks) {
        // A click is only made while the eyes wait for one, so no click lands during the previous
        // click's turns.
        if (!game.StepUntil([&] { return eyes->GetMode() == cMinigameL12Eyes::kModeWaitingForClick; }, 2.0f))
            return ::testing::AssertionFailure() << "no click taken before eye " << eye + 1;
        if (!game.Click(eyes->GetEye(eye)))
            return ::testing::AssertionFailure() << "eye " << eye + 1 << " not on screen";
    }
    if (!game.StepUntil([&] { return eyes->IsSolved(); }, 2.0f))
        return ::testing::AssertionFailure() << "not solved: " << puzzle_search::Key(eyes->GetPuzzle());
    return ::testing::AssertionSuccess();
}

// Searched on the rules from the tray as it stands; after each drag the
// slider is let creep until it stops, and the search starts again from
// where everything then is.
::testing::AssertionResult SolveSlide(GameHarness& game)
{
    cMinigameL13* board = CurrentAs<cMinigameL13>("mgame_l13");
    if (!board || !board->GetPuzzle())
        return ::testing::AssertionFailure() << "the tray is not the current minigame";
    const cSlidingBlocksPuzzle& puzzle = *board->GetPuzzle();
    // One real drag per pass, at most twenty, with a fresh search each time since the live slider
    // may end up elsewhere than the simulation predicted.
    for (int drags = 0; !puzzle.IsEscaped(); ++drags) {
        // Up to 20 seconds for the stone to stop creeping before planning.
        if (!game.StepUntil([&] { return !puzzle.IsSliderMoving() || puzzle.IsEscaped(); }, 20.0f))
            return ::testing::AssertionFailure() << "the stone never stopped";
        if (puzzle.IsEscaped())
            break;
        if (drags >= 20)
            return ::testing::AssertionFailure() << drags << " drags and the stone is not out";
        // Only the first drag of each plan is used before searching again.
        const std::vector<SlideMove> moves = SearchSlide(puzzle);
        if (moves.empty())
            return ::testing::AssertionFailure() << "no drags free the stone from " << SlideKey(puzzle);
        if (auto dragged = DragBlock(game, *board, moves.front()); !dragged)
            return dragged;
    }
    if (!game.StepUntil([&] { return board->IsSolved(); }, 2.0f))
        return ::testing::AssertionFailure() << "out and not solved";
    return ::testing::AssertionSuccess();
}

// The knob starts the showing when it waits; each position shown is then
// turned to and clicked, stage after stage.
::testing::AssertionResult SolveDial(GameHarness& game)
{
    cMinigameL16Journal* dial = CurrentAs<cMinigameL16Journal>("mgame_l16_journal");
    if (!dial || !dial->GetBook())
        return ::testing::AssertionFailure() << "the dial is not the current minigame";
    const cDialMemoryPuzzle& puzzle = dial->GetPuzzle();
    // At most 21 passes, counting the knob presses that start a showing.
    for (int moves = 0; !dial->IsSolved(); ++moves) {
        if (moves > 20)
            return ::testing::AssertionFailure() << moves << " moves and the dial not solved";
        // While waiting, the restart knob starts a showing; a press that leaves the mode unchanged
        // is a failure, and the loop then re-checks the mode.
        if (puzzle.GetMode() == cDialMemoryPuzzle::kModeWaiting) {
            if (!game.Click(dial->FindChildByName("restart")))
                return ::testing::AssertionFailure() << "no knob to start the showing";
            if (puzzle.GetMode() == cDialMemoryPuzzle::kModeWaiting)
                return ::testing::AssertionFailure() << "the knob started nothing";
            continue;
        }
        // Up to 15 seconds for the showing to end and the player's turn to begin.
        if (!game.StepUntil(
                [&] { return dial->IsSolved() || puzzle.GetMode() == cDialMemoryPuzzle::kModePlayer; }, 15.0f))
            return ::testing::AssertionFailure() << "the player's turn never came (mode " << puzzle.GetMode() << ")";
        if (dial->IsSolved())
            break;
        // Position and length are taken before the click so progress can be judged after it.
        const uint32_t position = puzzle.Position(), length = puzzle.Length();
        // The angle to reach is the shown target plus the puzzle's offset, wrapped; the function's
        // result is not checked, so a dial off screen shows up as the position not taken.
        TurnDialAndClick(game, *dial, cDialMemoryPuzzle::Wrap(puzzle.Targets()[position] + puzzle.GetOffset()));
        // Taken when the sequence grew (a stage passed) or it is still the player's turn one
        // position further on.
        const bool right = puzzle.Length() > length ||
                           (puzzle.GetMode() == cDialMemoryPuzzle::kModePlayer && puzzle.Position() == position + 1);
        if (!right)
            return ::testing::AssertionFailure() << "position " << position + 1 << " of " << length << " (target "
                                                 << puzzle.Targets()[position] << ") not taken at "
                                                 << dial->DialAngle();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MakeOneMoveA(GameHarness& game, const std::string& type)
{
    if (type == "mgame_l05_door") {
        cMinigameL05Door* door = CurrentAs<cMinigameL05Door>("mgame_l05_door");
        // Without a door the list is empty, so the search finds nothing and the failure is
        // reported before the door is used.
        const auto& tiles = door ? door->GetPuzzle().Tiles() : std::vector<cDoorPuzzle::Tile>{};
        const auto away = std::find_if(tiles.begin(), tiles.end(), [](const cDoorPuzzle::Tile& t) { return !t.inPlace; });
        if (away == tiles.end() || !game.Click(door->GetTile(size_t(away - tiles.begin()))))
            return ::testing::AssertionFailure() << "no tile of the door lifted";
    } else if (type == "mgame_l09") {
        cMinigameL09* rings = CurrentAs<cMinigameL09>("mgame_l09");
        // The first handle, clicked once every ring is at rest.
        if (!rings || !game.StepUntil([&] { return !rings->IsTurning(); }, 2.0f) || !game.Click(rings->GetHandle(0)))
            return ::testing::AssertionFailure() << "the first ring not turned";
    } else if (type == "mgame_l11") {
        cMinigameL11* lines = CurrentAs<cMinigameL11>("mgame_l11");
        // The first shift of a full plan, so the move belongs to a solution.
        const auto shifts = lines ? rings_lines_search::SolveLines(lines->GetPuzzle())
                                  : std::vector<rings_lines_search::LineShift>{};
        const auto* arrows = shifts.empty() ? nullptr : &lines->GetArrows(shifts.front().direction);
        if (!arrows || shifts.front().line >= int(arrows->size()) || !game.Click((*arrows)[size_t(shifts.front().line)]))
            return ::testing::AssertionFailure() << "no line shifted";
    } else if (type == "mgame_l12_eyes") {
        cMinigameL12Eyes* eyes = CurrentAs<cMinigameL12Eyes>("mgame_l12_eyes");
        if (!eyes || !game.StepUntil([&] { return eyes->GetMode() == cMinigameL12Eyes::kModeWaitingForClick; }, 2.0f) ||
            !game.Click(eyes->GetEye(0)))
            return ::testing::AssertionFailure() << "no eye turned";
    } else if (type == "mgame_l13") {
        cMinigameL13* board = CurrentAs<cMinigameL13>("mgame_l13");
        // The first drag the tray search finds, made with the same drag as the solver's.
        const std::vector<SlideMove> moves = board && board->GetPuzzle() ? SearchSlide(*board->GetPuzzle())
                                                                         : std::vector<SlideMove>{};
        if (moves.empty())
            return ::testing::AssertionFailure() << "no block to drag";
        return DragBlock(game, *board, moves.front());
    } else if (type == "mgame_l16_journal") {
        cMinigameL16Journal* dial = CurrentAs<cMinigameL16Journal>("mgame_l16_journal");
        // Only the restart knob is pressed; the dial itself is not turned.
        if (!dial || !game.Click(dial->FindChildByName("restart")))
            return ::testing::AssertionFailure() << "the dial's knob not pressed";
    } else {
        // Any other type fails here.
        return ::testing::AssertionFailure() << "no move for " << type;
    }
    return ::testing::AssertionSuccess();
}

bool TurnDialAndClick(GameHarness& game, cMinigameL16Journal& dial, float degrees)
{
    constexpr float kPi = 3.14159265f;
    int32_t cx = 0, cy = 0;
    // The book's screen point is taken as the dial's centre.
    if (!game.ScreenPoint(dial.GetBook(), cx, cy))
        return false;
    float turn = degrees - dial.DialAngle();
    // A turn within one degree of a whole number of turns is pushed three degrees on: target 90
    // with the dial at 89.5 gives 0.5, which becomes 3.5.
    if (std::fabs(std::remainder(turn, 360.0f)) < 1.0f)
        turn += 3.0f;
    const float radius = 170.0f, r = turn * kPi / 180.0f;
    // Grabbed 170 pixels straight above the centre; screen y grows downward.
    game.MouseAt(cx, cy - int32_t(radius));
    game.Step();
    game.MouseButton(true);
    game.Step();
    // The pointer swings clockwise by the turn from the top: a turn of 90 puts it at (cx + 170,
    // cy).
    game.MouseAt(cx + int32_t(std::lround(radius * std::sin(r))), cy - int32_t(std::lround(radius * std::cos(r))));
    game.Step(2);
    // The release over the new angle is the click.
    game.MouseButton(false);
    game.Step();
    return true;
}

} // namespace play
