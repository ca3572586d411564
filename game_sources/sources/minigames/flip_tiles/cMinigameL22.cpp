/*
 * Looks up the scene's tiles by name into a grid and sizes the puzzle's rows from it. Each tile
 * the puzzle reports turned plays "flip" or "flop". A click sets mBusy. Update clears mBusy once
 * the minigame's animation list reports neither animation playing, and then completes the minigame
 * if the puzzle is solved.
 */
#include "minigames/flip_tiles/cMinigameL22.h"

#include <string>


namespace {

const cName& Flip()
{
    static const cName name("flip");
    return name;
}

const cName& Flop()
{
    static const cName name("flop");
    return name;
}

std::string TileName(int row, int column)
{
    return "item_" + std::to_string(row) + "_" + std::to_string(column);
}

} // namespace

std::vector<std::vector<cGameObject*>> cMinigameL22::FindGrid(const cMinigame& game)
{
    std::vector<std::vector<cGameObject*>> grid;
    // Rows are read while "item_R_1" exists, and each row takes columns up to its first missing
    // name. A gap therefore ends a row, and a row without its first tile ends the grid. Grid row 0
    // holds scene row 1.
    for (int row = 1; game.FindChildByName(TileName(row, 1)); ++row) {
        grid.emplace_back();
        for (int column = 1; cGameObject* tile = game.FindChildByName(TileName(row, column)); ++column)
            grid.back().push_back(tile);
    }
    return grid;
}

std::vector<int> cMinigameL22::RowLengths(const std::vector<std::vector<cGameObject*>>& grid)
{
    std::vector<int> lengths;
    for (const auto& row : grid)
        lengths.push_back(static_cast<int>(row.size()));
    return lengths;
}

cMinigameL22::cMinigameL22(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent), mGrid(FindGrid(*this)), mPuzzle(RowLengths(mGrid))
{
    if (mGrid.empty())
        ReportMissingPart(" has no 'item_1_1'\n");
    SetSoundResourceByName(mClickSound, "knock_2");
}

cMinigameL22::~cMinigameL22()
{
    mClickSound.Reset();
}

cGameObject* cMinigameL22::GetTile(int row, int column) const
{
    // The puzzle's row lengths are the grid's row sizes, so Contains also keeps this index in
    // range.
    return mPuzzle.Contains(row, column) ? mGrid[row][column] : nullptr;
}

void cMinigameL22::Show()
{
    cMinigame::Show();
    mPuzzle.Reset();
    for (const auto& row : mGrid)
        for (cGameObject* tile : row) {
            // Setting the progress to 1 right after playing shows each tile on its start side at
            // once, without the turn being seen.
            tile->GetAnimations().Play(Flip());
            tile->GetAnimations().SetProgress(Flip(), 1.0f);
        }
    mBusy = false;
}

void cMinigameL22::Complete()
{
    // Returning when already solved plays "show" only once, whether the minigame was solved or
    // skipped.
    if (IsSolved())
        return;
    cMinigame::Complete();
    static const cName show("show");
    GetAnimations().Play(show);
}

void cMinigameL22::Turn(int row, int column)
{
    if (cGameObject* tile = GetTile(row, column))
        tile->GetAnimations().Play(mPuzzle.IsTurned(row, column) ? Flop() : Flip());
    mBusy = true;
}

bool cMinigameL22::HandleInput()
{
    ServeClicks(ClickEdge::kPress, [this] { return !mBusy; }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL22::TakeClick()
{
    // A turn sets mBusy, which stops the row loop, and break ends the column loop. Only the first
    // tile hit, in row order, takes the click.
    for (int row = 0; row < mPuzzle.RowCount() && !mBusy; ++row)
        for (int column = 0; column < mPuzzle.RowLength(row); ++column) {
            if (!mGrid[row][column]->HitTestShape())
                continue;
            PlaySound(mClickSound);
            for (const cFlipTilesPuzzle::Tile& t : mPuzzle.Click(row, column))
                Turn(t.row, t.column);
            break;
        }
}

void cMinigameL22::Update(float dt)
{
    cWindow::Update(dt);
    if (!mBusy || GetAnimations().IsPlaying(Flip()) || GetAnimations().IsPlaying(Flop()))
        return;
    mBusy = false;
    // IsInPlay keeps a solved board from completing outside play.
    if (IsInPlay() && mPuzzle.IsSolved())
        Complete();
}
