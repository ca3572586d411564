#pragma once
#include <vector>

#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/flip_tiles/cFlipTilesPuzzle.h"

// The flip tiles ("mgame_l22"): tiles "item_R_C" (rows and columns from 1;
// rows may differ in length) show their side by the animation they last
// played, "flip" (the start side) or "flop" (the solved side). Pressing the
// left button on a tile turns it and its neighbours with "knock_2"; a press
// made meanwhile waits until every turn has ended. Once all show "flop" the
// puzzle is solved and the minigame plays "show", also when skipped. The
// rules are cFlipTilesPuzzle's.
class cMinigameL22 : public cMinigameOf<cMinigameL22>
{
public:
    cMinigameL22(const cName& type, cGameObject* parent);
    ~cMinigameL22() override;

    static constexpr const char* kType = "mgame_l22";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Complete() override;

    const cFlipTilesPuzzle& GetPuzzle() const { return mPuzzle; }
    bool IsBusy() const { return mBusy; }
    // Null outside the grid (rows and columns from 0).
    cGameObject* GetTile(int row, int column) const;

private:
    static std::vector<std::vector<cGameObject*>> FindGrid(const cMinigame& game);
    static std::vector<int> RowLengths(const std::vector<std::vector<cGameObject*>>& grid);
    void Turn(int row, int column);
    void TakeClick();

    std::vector<std::vector<cGameObject*>> mGrid;
    cFlipTilesPuzzle mPuzzle;
    bool mBusy = false;
    cSndResourcePtr mClickSound;
};
