/*
 * Finds the cell object "empty_R_C" for every board cell, plus any black or red piece there, and
 * fills the puzzle from what was found. It also collects the arrows for each direction. A press
 * shifts the line of every arrow under the mouse. ShiftLine applies the puzzle's shift, then moves
 * the piece pointers and objects in the same order. Update completes the minigame once the puzzle
 * is solved.
 */
#include "minigames/lines/cMinigameL11.h"

#include <string>


namespace {

using Direction = cLinesPuzzle::Direction;

// Index d pairs a direction with its prefix. GetArrows casts the direction to this index, so the
// order must follow cLinesPuzzle::Direction.
constexpr Direction kDirections[] = {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight};
constexpr const char* kArrowPrefixes[] = {"up_", "down_", "left_", "right_"};

std::string CellName(const char* prefix, int row, int column)
{
    // Scene names count from 1, so cell (0, 0) is "empty_1_1".
    return prefix + std::to_string(row + 1) + "_" + std::to_string(column + 1);
}

} // namespace

cMinigameL11::cMinigameL11(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent)
{
    int missingCells = 0;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            mCells[r][c] = FindChildByName(CellName("empty_", r, c));
            missingCells += mCells[r][c] ? 0 : 1;
            // If both a black and a red piece exist for a cell, black wins; a cell with neither
            // starts empty.
            cGameObject* piece = FindChildByName(CellName("black_", r, c));
            cLinesPuzzle::Piece kind = cLinesPuzzle::Piece::kBlack;
            if (!piece) {
                piece = FindChildByName(CellName("red_", r, c));
                kind = cLinesPuzzle::Piece::kRed;
            }
            mPieces[r][c] = piece;
            mPuzzle.Set(r, c, piece ? kind : cLinesPuzzle::Piece::kEmpty);
        }
    }
    // A missing cell is only reported. PlaceAt later leaves a piece where it is if its target cell
    // is missing.
    if (missingCells)
        ReportMissingPart(" lacks %d of its 81 'empty_' cells\n", missingCells);
    for (int d = 0; d < 4; ++d) {
        // Arrow n, counted from 0 after numbering from 1, shifts line n, so "up_1" shifts column
        // 0.
        CollectNumberedChildren(mArrows[d], kArrowPrefixes[d], 1);
        // The board has nine lines a direction; more arrows shift nothing.
        if (mArrows[d].size() > static_cast<size_t>(kSize)) {
            ReportMissingPart(" has %d '%s' arrows; those past %d are ignored\n", static_cast<int>(mArrows[d].size()),
                kArrowPrefixes[d], kSize);
            mArrows[d].resize(kSize);
        }
    }
}

cMinigameL11::~cMinigameL11() = default;

cGameObject* cMinigameL11::GetCell(int row, int column) const
{
    return row >= 0 && row < kSize && column >= 0 && column < kSize ? mCells[row][column] : nullptr;
}

cGameObject* cMinigameL11::GetPiece(int row, int column) const
{
    return row >= 0 && row < kSize && column >= 0 && column < kSize ? mPieces[row][column] : nullptr;
}

const std::vector<cGameObject*>& cMinigameL11::GetArrows(cLinesPuzzle::Direction direction) const
{
    return mArrows[static_cast<int>(direction)];
}

bool cMinigameL11::HandleInput()
{
    // A shift takes no time: a press waits only while the board fades in.
    ServeClicks(
        ClickEdge::kPress, [] { return true; },
        [this] {
            // Every arrow under the mouse shifts its line, in list order.
            for (int d = 0; d < 4; ++d)
                for (size_t n = 0; n < mArrows[d].size(); ++n)
                    if (mArrows[d][n]->HitTestShape())
                        ShiftLine(kDirections[d], static_cast<int>(n));
        });
    return cMinigame::HandleInput();
}

void cMinigameL11::PlaceAt(cGameObject* piece, const cLinesPuzzle::Cell& cell)
{
    // A null piece or a missing cell object leaves nothing moved.
    if (cGameObject* at = mCells[cell.row][cell.column]; piece && at)
        piece->SetWorldMatrix(at->GetWorld());
}

void cMinigameL11::ShiftLine(cLinesPuzzle::Direction direction, int line)
{
    const cLinesPuzzle::Shift shift = mPuzzle.ShiftLine(direction, line);
    cGameObject* taken = nullptr;
    // The taken piece's pointer is saved first, because the leading cell becomes the destination
    // of the first move and would otherwise be overwritten.
    if (shift.takenOut) {
        taken = mPieces[shift.takenOut->row][shift.takenOut->column];
        mPieces[shift.takenOut->row][shift.takenOut->column] = nullptr;
    }
    for (const auto& [from, to] : shift.moves) {
        // The reference writes the moved pointer straight into the destination cell before it is
        // placed there.
        cGameObject*& piece = mPieces[to.row][to.column];
        piece = mPieces[from.row][from.column];
        mPieces[from.row][from.column] = nullptr;
        PlaceAt(piece, to);
    }
    if (shift.takenOut) {
        // The taken piece lands last, matching the puzzle, which also fills the far end after the
        // moves.
        mPieces[shift.farEnd.row][shift.farEnd.column] = taken;
        PlaceAt(taken, shift.farEnd);
    }
}

void cMinigameL11::Update(float dt)
{
    cWindow::Update(dt);
    // Also while appearing: a board that opens solved completes at once.
    if ((GetState() == kAppearing || GetState() == kShown) && !IsSolved() && mPuzzle.IsSolved())
        Complete();
}
