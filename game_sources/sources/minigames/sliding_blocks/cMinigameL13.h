#pragma once
#include <optional>
#include <vector>

#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/sliding_blocks/cSlidingBlocksPuzzle.h"

// The sliding-blocks escape ("mgame_l13"): the player drags blocks
// ("horizontal_N" along x, "vertical_N" along y) out of the way of the
// "slider", which creeps upwards by itself and is out once it rises above
// 700. Walls ("plain_N") stop dragged blocks but not the slider. A block is
// grabbed on the press of the left button and let go, with "stay", on its
// release; the rules are cSlidingBlocksPuzzle's.
class cMinigameL13 : public cMinigameOf<cMinigameL13>
{
public:
    cMinigameL13(const cName& type, cGameObject* parent);
    ~cMinigameL13() override;

    static constexpr const char* kType = "mgame_l13";

    bool HandleInput() override;
    void Update(float dt) override;

    // Null until the scene holds a slider.
    const cSlidingBlocksPuzzle* GetPuzzle() const { return mPuzzle ? &*mPuzzle : nullptr; }
    const std::vector<cGameObject*>& GetBlocks() const { return mBlocks; }
    const std::vector<cGameObject*>& GetWalls() const { return mWalls; }
    cGameObject* GetSlider() const { return mSlider; }
    cGameObject* GetGrabbed() const { return mGrabbed; }

private:
    static void Place(cGameObject* object, const cSlidingBlocksPuzzle::Piece& piece);

    std::vector<cGameObject*> mBlocks;
    cGameObject* mGrabbed = nullptr;
    std::vector<cGameObject*> mWalls;
    cGameObject* mSlider = nullptr;
    std::optional<cSlidingBlocksPuzzle> mPuzzle;
    cSndResourcePtr mDropSound;
};
