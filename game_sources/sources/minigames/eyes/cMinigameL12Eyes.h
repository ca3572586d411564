#pragma once
#include <vector>

#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/eyes/cEyesPuzzle.h"

// The eyes puzzle ("mgame_l12_eyes"): a portrait whose five eyes ("eye_N")
// are clicked to turn their teeth ("tooth_N") and the eyes linked to them.
// Every eye and tooth shows its state through "turn" (forwards: on); the
// rules are cEyesPuzzle's. A click is taken on the release of the left
// button; one made while the last click's animations run waits for their
// end. The click that closes the help turns nothing.
class cMinigameL12Eyes : public cMinigameOf<cMinigameL12Eyes>
{
public:
    enum Mode : int32_t
    {
        kModeBeforeShow = 0,
        kModeWaitingForClick = 1,
        kModeAnimating = 2,
    };

    cMinigameL12Eyes(const cName& type, cGameObject* parent);
    ~cMinigameL12Eyes() override;

    static constexpr const char* kType = "mgame_l12_eyes";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;

    int32_t GetMode() const { return mMode; }
    const cEyesPuzzle& GetPuzzle() const { return mPuzzle; }
    // Null when the scene lacks that eye or tooth (numbered from 0).
    cGameObject* GetEye(int eye) const;
    cGameObject* GetTooth(int tooth) const;

private:
    std::vector<cGameObject*> Collect(const char* prefix, int count) const;
    cGameObject* ObjectOf(const cEyesPuzzle::Flip& flip) const;
    bool IsAnyTurnPlaying() const;
    void TakeClick();
    void WaitForClick();

    int32_t mMode = kModeBeforeShow;
    int mCurrentEye = -1;
    cEyesPuzzle mPuzzle;
    std::vector<cGameObject*> mEyes;
    std::vector<cGameObject*> mTeeth;
    cSndResourcePtr mClickSound;
};
