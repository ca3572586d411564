#pragma once
#include <array>
#include <vector>

#include "minigames/cMinigame.h"
#include "minigames/lines/cLinesPuzzle.h"

// The shifting-lines board ("mgame_l11"): 9 x 9 cells ("empty_R_C", from
// 1) hold red pieces ("red_R_C") and black pieces ("black_R_C"); pressing an
// arrow ("up_N", "down_N", "left_N", "right_N") shifts column or row N, the
// rules being cLinesPuzzle's. Pieces jump to their new cells at once. Every
// frame, appearing included, a board that shows the figure is complete. The
// press that closes the help shifts nothing.
class cMinigameL11 : public cMinigameOf<cMinigameL11>
{
public:
    static constexpr int kSize = cLinesPuzzle::kSize;

    cMinigameL11(const cName& type, cGameObject* parent);
    ~cMinigameL11() override;

    static constexpr const char* kType = "mgame_l11";

    bool HandleInput() override;
    void Update(float dt) override;

    const cLinesPuzzle& GetPuzzle() const { return mPuzzle; }
    // Numbered from 0; null when the scene lacks it or the cell is empty.
    cGameObject* GetCell(int row, int column) const;
    cGameObject* GetPiece(int row, int column) const;
    // The arrows of a direction in number order (arrow n shifts line n).
    const std::vector<cGameObject*>& GetArrows(cLinesPuzzle::Direction direction) const;

private:
    void ShiftLine(cLinesPuzzle::Direction direction, int line);
    void PlaceAt(cGameObject* piece, const cLinesPuzzle::Cell& cell);

    cLinesPuzzle mPuzzle;
    std::array<std::array<cGameObject*, kSize>, kSize> mCells{};
    std::array<std::array<cGameObject*, kSize>, kSize> mPieces{};
    std::array<std::vector<cGameObject*>, 4> mArrows;
};
