#pragma once
#include <array>

#include "minigames/cMinigame.h"
#include "minigames/discs/cDiscsPuzzle.h"

// The coupled discs ("mgame_l22_pic"): three discs "1", "2" and "3" that
// the player drags round (their own object type turns them and plays
// "release_snd" on letting go). This couples their turns and checks the
// solution every frame; solved, the discs are disabled. A disc's angle is
// its motion's time over its current animation's length, times 360. The
// rules are cDiscsPuzzle's.
class cMinigameL22Pic : public cMinigameOf<cMinigameL22Pic>
{
public:
    cMinigameL22Pic(const cName& type, cGameObject* parent);
    ~cMinigameL22Pic() override;

    static constexpr const char* kType = "mgame_l22_pic";

    void Update(float dt) override;
    void Show() override;

    const cDiscsPuzzle& GetPuzzle() const { return mPuzzle; }
    // Disc 1, 2 or 3; null when the scene lacks it.
    cGameObject* GetDisc(int disc) const;
    // 0 without a disc or a motion.
    float AngleOf(int disc) const;
    void SetAngle(int disc, float degrees);

private:
    std::array<cGameObject*, cDiscsPuzzle::kDiscs> mDiscs{}; // disc n at n - 1
    cDiscsPuzzle mPuzzle;
};
