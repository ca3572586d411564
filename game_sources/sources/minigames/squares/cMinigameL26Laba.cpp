/*
 * Builds and runs the rotating-squares minigame from its scene objects. The constructor finds the
 * work area, levers, pieces and buttons, and stands each piece in the cell the start layout gives
 * its kind. A release click on a button plays step animations on the pieces around it and switches
 * to moving mode. Update waits until every piece and lever animation ends, then returns to waiting
 * mode. There SetMode reads the board from where the pieces stand into a cSquaresPuzzle and throws
 * or returns the levers of rows whose completion changed. The game completes in waiting mode once
 * all five rows are complete and no lever moves.
 */
#include "minigames/squares/cMinigameL26Laba.h"

#include <cmath>
#include <string>


namespace {

// Index k stands for kind k + 1 throughout: mPieces[k], mLevers[k], mRowComplete[k] and the start
// layout's kind numbers all depend on this order.
const char* const kKindNames[5] = {"skull", "flower", "sprout", "bat", "ship"};

// Built once on first use and shared by every lever query and play.
const cName& HandleName()
{
    static const cName name("handle");
    return name;
}

} // namespace

cMinigameL26Laba::cMinigameL26Laba(const cName& type, cGameObject* parent) : cMinigameOf(type, parent)
{
    UpdateTree();
    // Without "workarea" the bounds stay 0, so the grid's top-left corner (mLeft, mTop) sits at
    // the origin.
    if (cGameObject* area = FindPart("workarea")) {
        const cBox& box = area->GetTransform().GetBounds().GetWorldBox();
        mLeft = box.min.x;
        mBottom = box.min.y;
        mRight = box.max.x;
        mTop = box.max.y;
    }
    // The row count is how many levers were found, whichever kinds they belong to; for example,
    // four of five levers gives four rows.
    for (int k = 0; k < 5; ++k) {
        mLevers[k] = FindChildByName(std::string("open_") + kKindNames[k]);
        if (mLevers[k])
            ++mRowCount;
    }
    SetSoundResourceByName(mClickSound, "knock_5");
    SetSoundResourceByName(mLeverSound, "richag_off");

    // Each kind's pieces are its numbered children with the kind's prefix, such as "skull_",
    // counted from 1.
    for (int k = 0; k < 5; ++k)
        CollectNumberedChildren(mPieces[k], std::string(kKindNames[k]) + "_", 1);
    // The number of skulls sets the column count, and the first skull's local box sets every
    // cell's size; for example, 5 skulls 80 wide give 5 columns 80 units apart.
    mPiecesPerKind = static_cast<int>(mPieces[0].size());
    if (mPiecesPerKind > 0) {
        const cBox& box = mPieces[0][0]->GetTransform().GetBounds().GetLocalBox();
        mCellWidth = box.max.x - box.min.x;
        mCellHeight = box.max.y - box.min.y;
    }
    // The report does not stop construction; the board is still built from whatever was found.
    if (mPiecesPerKind < 2 || mRowCount < 2 || !(mCellWidth > 0.0f) || !(mCellHeight > 0.0f))
        ReportMissingPart(" has %d rows of %d pieces; it needs at least two of each to turn\n", mRowCount,
                          mPiecesPerKind);

    // Each kind's pieces fill the cells the start layout gives that kind.
    const cSquaresPuzzle::Board& start = cSquaresPuzzle::StartLayout();
    // placed[k] counts the pieces of kind k already used, so the n-th cell of that kind in the
    // layout takes its n-th piece; cells beyond a kind's supply stay empty.
    std::array<size_t, 5> placed{};
    for (int r = 0; r < mRowCount; ++r)
        for (int c = 0; c < mPiecesPerKind; ++c) {
            // Every grid cell gets an entry, null until a piece fills it.
            mBoard[{r, c}] = nullptr;
            // The start layout covers only kMaxSize x kMaxSize cells; cells outside it stay empty.
            if (r >= cSquaresPuzzle::kMaxSize || c >= cSquaresPuzzle::kMaxSize)
                continue;
            // Layout kinds run 1 to 5; a 0 gives k = -1 and leaves the cell empty.
            const int k = start[r][c] - 1;
            if (k >= 0 && k < 5 && placed[k] < mPieces[k].size())
                PlacePiece(mPieces[k][placed[k]++], r, c);
        }

    CollectNumberedChildren(mButtons, "button_", 1);
    // ButtonsFor never returns more entries than the number of button objects, so the resize only
    // drops extra objects; for example, 20 button objects on a 5 x 5 grid keep 16.
    mButtonCells = cSquaresPuzzle::ButtonsFor(static_cast<int>(mButtons.size()), mRowCount, mPiecesPerKind);
    mButtons.resize(mButtonCells.size());
}

cMinigameL26Laba::~cMinigameL26Laba() = default;

cGameObject* cMinigameL26Laba::GetLever(int kind) const
{
    return kind >= 1 && kind <= 5 ? mLevers[kind - 1] : nullptr;
}

cGameObject* cMinigameL26Laba::GetPiece(int kind, int index) const
{
    if (kind < 1 || kind > 5 || index < 0 || index >= static_cast<int>(mPieces[kind - 1].size()))
        return nullptr;
    return mPieces[kind - 1][index];
}

cGameObject* cMinigameL26Laba::GetButton(int button) const
{
    return button >= 0 && button < static_cast<int>(mButtons.size()) ? mButtons[button] : nullptr;
}

cGameObject* cMinigameL26Laba::PieceAt(int row, int col) const
{
    auto it = mBoard.find({row, col});
    return it == mBoard.end() ? nullptr : it->second;
}

// The centre is counted from the left edge along columns and down from the top along rows; for
// example, with mLeft 0, mTop 500 and 100-unit cells, row 1 column 2 lands at (250, 350). The
// piece's own z is kept.
void cMinigameL26Laba::PlacePiece(cGameObject* piece, int row, int col)
{
    if (!piece)
        return;
    cMatrix4 world;
    world.SetTranslation({mLeft + (col + 0.5f) * mCellWidth, mTop - (row + 0.5f) * mCellHeight,
                          piece->GetWorld().GetTranslation().z});
    piece->SetWorldMatrix(world);
    piece->ResetMotionBase(true);
}

void cMinigameL26Laba::SetMode(int32_t mode)
{
    // Setting the current mode again does nothing, so waiting mode reads the board only on entry.
    if (mode == mMode)
        return;
    mMode = mode;
    if (mode != kModeWaitingForClick)
        return;
    // The pieces that just moved take their current place as their new rest before the board is
    // read.
    for (cGameObject* piece : mMoving)
        piece->ResetMotionBase(true);
    mMoving.clear();

    // Each piece counts in the cell its position falls into; a board
    // without a cell size holds none.
    UpdateTree();
    // Zero-initialised, so a cell no piece falls into reads as empty (kind 0).
    cSquaresPuzzle::Board kinds{};
    const bool sized = mCellWidth > 0.0f && mCellHeight > 0.0f;
    for (int i = 0; sized && i < mPiecesPerKind; ++i)
        for (int k = 0; k < 5; ++k) {
            if (i >= static_cast<int>(mPieces[k].size()))
                continue;
            cGameObject* piece = mPieces[k][i];
            const cVector3 at = piece->GetWorld().GetTranslation();
            // The position is turned into fractional column and row numbers; for example, x 250
            // with mLeft 0 and width 100 gives 2.5, which is column 2. The !(>= 0) tests also
            // reject NaN.
            const float fc = (at.x - mLeft) / mCellWidth;
            const float fr = (mTop - at.y) / mCellHeight;
            // Off the board (or no board at all): the piece counts nowhere.
            if (!(fc >= 0.0f) || !(fr >= 0.0f) || fc >= float(mPiecesPerKind) || fr >= float(mRowCount))
                continue;
            const int c = static_cast<int>(fc), r = static_cast<int>(fr);
            mBoard[{r, c}] = piece;
            if (r < cSquaresPuzzle::kMaxSize && c < cSquaresPuzzle::kMaxSize)
                kinds[r][c] = k + 1;
        }
    // The puzzle is rebuilt from the kinds just read.
    mPuzzle = cSquaresPuzzle(kinds, mRowCount, mPiecesPerKind);

    bool moved = false;
    // Only rows whose completeness changed move a lever. mMode is set directly, not through
    // SetMode, so Update keeps waiting for the lever. A thrown lever plays forward from progress
    // 0; a returned one plays reversed from progress 1.
    for (int k = 0; k < 5; ++k) {
        const bool full = mPuzzle.RowComplete(k + 1);
        if (full == mRowComplete[k])
            continue;
        mMode = kModeMoving;
        mRowComplete[k] = full;
        moved = true;
        if (cGameObject* lever = mLevers[k]) {
            cAnimationList& animations = lever->GetAnimations();
            animations.Play(HandleName());
            animations.SetReverse(HandleName(), !full);
            animations.SetProgress(HandleName(), full ? 0.0f : 1.0f);
        }
    }
    // One sound plays however many levers moved.
    if (moved)
        PlaySound(mLeverSound);
}

bool cMinigameL26Laba::HandleInput()
{
    // The predicate lets TakeClick run only in waiting mode.
    ServeClicks(ClickEdge::kRelease, [this] { return mMode == kModeWaitingForClick; }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL26Laba::TakeClick()
{
    // The first button whose shape is under the mouse takes the click; the break ends the loop.
    for (size_t b = 0; b < mButtons.size(); ++b) {
        cGameObject* button = mButtons[b];
        if (!button->HitTestShape())
            continue;
        SetMode(kModeMoving);
        // Cell i plays step i: top-left moves "down", bottom-left "right", bottom-right "up" and
        // top-right "left", which together make one anticlockwise turn. Empty cells are skipped.
        static const cName kSteps[4] = {cName("down"), cName("right"), cName("up"), cName("left")};
        for (int i = 0; i < 4; ++i) {
            const cSquaresPuzzle::Cell& cell = mButtonCells[b].cells[i];
            if (cGameObject* piece = PieceAt(cell.row, cell.col)) {
                mMoving.push_back(piece);
                piece->GetAnimations().Play(kSteps[i]);
            }
        }
        static const cName kButton("button");
        button->GetAnimations().Play(kButton);
        PlaySound(mClickSound);
        break;
    }
}

bool cMinigameL26Laba::IsAnyLeverMoving() const
{
    // Lever slots can be null when a lever was not found.
    for (cGameObject* lever : mLevers)
        if (lever && lever->GetAnimations().IsPlaying(HandleName()))
            return true;
    return false;
}

void cMinigameL26Laba::Update(float dt)
{
    cWindow::Update(dt);
    if (!IsInPlay())
        return;
    // Moving mode ends only when no lever and no moved piece is animating. Switching to waiting
    // mode then reads the board.
    if (mMode == kModeMoving) {
        if (IsAnyLeverMoving())
            return;
        for (cGameObject* piece : mMoving)
            if (piece->GetAnimations().IsAnyPlaying())
                return;
        SetMode(kModeWaitingForClick);
    } else if (mMode == kModeWaitingForClick) {
        // All five flags must be set, whatever the row count.
        for (bool complete : mRowComplete)
            if (!complete)
                return;
        if (!IsAnyLeverMoving())
            Complete();
    }
}

// mMode starts as kModeBeforeShow, so the first Show always enters waiting mode and reads the
// board.
void cMinigameL26Laba::Show()
{
    cMinigame::Show();
    SetMode(kModeWaitingForClick);
}
