#pragma once
#include <vector>

#include "cSndResource.h"
#include "cVector3.h"
#include "minigames/cMinigame.h"
#include "minigames/lock/cLockPuzzle.h"

// The lock pick ("mgame_l21_lock"): the pick "pin" follows the pointer
// sideways inside the keyhole (the object marked "hole"); releasing the
// button puts it under the pointer at once, and when it stands under a
// spring ("spring_1", "spring_2", ...) pushes that spring up ("up", the
// pick plays "shake"). A settled spring in its place plays "enable" with a
// click; one out of place drops them all ("disable" and "down", or "up"
// played back while still rising). The click that closes the help pushes
// nothing. The rules are cLockPuzzle's.
class cMinigameL21Lock : public cMinigameOf<cMinigameL21Lock>
{
public:
    cMinigameL21Lock(const cName& type, cGameObject* parent);
    ~cMinigameL21Lock() override;

    static constexpr const char* kType = "mgame_l21_lock";

    bool HandleInput() override;
    void Update(float dt) override;

    const cLockPuzzle& GetPuzzle() const { return mPuzzle; }
    float GetLeft() const { return mLeft; }
    float GetRight() const { return mRight; }
    float GetTargetX() const { return mTarget.x; }
    cGameObject* GetPin() const { return mPin; }
    // Null when the scene lacks it (numbered from 1).
    cGameObject* GetSpring(int number) const;

private:
    void ReleaseAll();
    float PointerX() const;
    void TakeRelease();
    void PinToTarget();

    float mLeft = 0.0f;
    float mRight = 0.0f;
    cVector3 mTarget;
    cGameObject* mPin = nullptr;
    std::vector<cGameObject*> mSprings; // spring n at n - 1
    cLockPuzzle mPuzzle;
    cSndResourcePtr mClickSound;
    cSndResourcePtr mDropSound;
    cSndResourcePtr mPushSound;
};
