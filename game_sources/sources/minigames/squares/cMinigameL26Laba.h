#pragma once
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/squares/cSquaresPuzzle.h"

// The rotating-squares board ("mgame_l26_laba"): 25 pieces of five kinds
// ("skull_N", "flower_N", "sprout_N", "bat_N", "ship_N") on a grid filling
// the box of "workarea" from its top-left corner, one cell as large as the
// first skull. A click (on the release) on one of the buttons "button_N" on
// the inner crossings turns the four pieces around it a step anticlockwise
// through their "down", "right", "up" and "left". Once they rest the board
// is read from where the pieces stand; a row that holds its kind throws its
// lever ("open_skull" .. "open_ship", "handle"), a row broken again throws
// it back. All five thrown and at rest, the puzzle is solved. A click made
// while pieces or levers move waits for them to rest.
class cMinigameL26Laba : public cMinigameOf<cMinigameL26Laba>
{
public:
    enum Mode : int32_t
    {
        kModeWaitingForClick = 1,
        kModeMoving = 2, // pieces or levers move
        kModeBeforeShow = 3,
    };

    cMinigameL26Laba(const cName& type, cGameObject* parent);
    ~cMinigameL26Laba() override;

    static constexpr const char* kType = "mgame_l26_laba";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;

    int32_t GetMode() const { return mMode; }
    // Entering kModeWaitingForClick reads the board and moves the levers.
    void SetMode(int32_t mode);
    // The board as last read (kinds by cell).
    const cSquaresPuzzle& GetPuzzle() const { return mPuzzle; }
    bool IsRowComplete(int kind) const { return kind >= 1 && kind <= 5 && mRowComplete[kind - 1]; }
    int GetRowCount() const { return mRowCount; }
    int GetPiecesPerKind() const { return mPiecesPerKind; }
    // Null when missing; kinds count from 1, pieces and buttons from 0.
    cGameObject* GetLever(int kind) const;
    cGameObject* GetPiece(int kind, int index) const;
    cGameObject* GetButton(int button) const;
    cGameObject* PieceAt(int row, int col) const;
    const std::vector<cGameObject*>& GetMovingPieces() const { return mMoving; }
    // Stands the piece in the middle of the cell and makes that its rest.
    void PlacePiece(cGameObject* piece, int row, int col);

private:
    bool IsAnyLeverMoving() const;
    void TakeClick();

    int32_t mMode = kModeBeforeShow;
    float mLeft = 0.0f, mBottom = 0.0f, mRight = 0.0f, mTop = 0.0f;
    int mRowCount = 0;
    int mPiecesPerKind = 0;
    float mCellWidth = 0.0f, mCellHeight = 0.0f;
    std::array<bool, 5> mRowComplete{};
    std::array<cGameObject*, 5> mLevers{};
    cSndResourcePtr mClickSound;
    cSndResourcePtr mLeverSound;
    std::map<std::pair<int, int>, cGameObject*> mBoard;
    std::vector<cGameObject*> mButtons;
    std::vector<cSquaresPuzzle::Button> mButtonCells;
    std::array<std::vector<cGameObject*>, 5> mPieces;
    std::vector<cGameObject*> mMoving;
    cSquaresPuzzle mPuzzle;
};
