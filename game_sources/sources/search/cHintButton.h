#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cMatrix4.h"
#include "cSndResource.h"

class cGameObject;
class cGamePanel;
class cIspyManager;

// The panel's hint button and its charge indicator, and the hints the
// button gives: the list hint, the next registered hint of the location
// (pick, use, open, loc) with a pointer effect, a pointer at a close-up's
// way back, or the "no_hints" remark. The charge lives in the player state
// and fills over the time the player may act; hard difficulty turns hints
// off. The panel owns one and steps it every frame.
class cHintButton
{
public:
    enum State : int32_t { kNone = 0, kFilling = 1, kJustFilled = 2, kReady = 3, kUsed = 4 };
    static constexpr size_t kMaxEffects = 5;
    static constexpr float kEffectDepth = -1500.0f;

    cHintButton(cGamePanel* panel, cIspyManager* search);
    ~cHintButton();
    cHintButton(const cHintButton&) = delete;
    cHintButton& operator=(const cHintButton&) = delete;

    // The hint button of the panel being played; null without one.
    static cHintButton* Current();

    void OnHintClicked();
    void OnManualClicked();
    void SetManualMode(bool manual);
    void SetShown(bool shown);
    void Reset();
    void ApplyDifficulty();
    void Step(float dt);

    // One hint; true when the charge was used up.
    bool UseHint();
    void CreateHintEffect(const cMatrix4& world, const std::string& description);
    // Deletes effects whose animations have all stopped.
    void StepEffects();
    void DeleteEffects();

    int32_t GetState() const { return mState; }
    float GetRechargeTime() const { return mRechargeTime; }
    bool AreHintsOff() const { return mHintsOff; }
    bool IsShown() const { return mShown; }
    const std::vector<cGameObject*>& GetEffects() const { return mEffects; }

private:
    void IndicatorStep();
    void ResetFill();
    void ResetFullLook();
    // The panel's animation shown at its first frame, and not running.
    void HoldAtStart(const cName& animation);
    cGameObject* MakeEffect(const std::string& description, const cMatrix4& world, bool detached = false);

    cGamePanel* mPanel;
    cIspyManager* mSearch;
    cGameObject* mHintButton = nullptr;
    cGameObject* mManualButton = nullptr;
    int32_t mState = kNone;
    cSndResourcePtr mPressSound;
    cSndResourcePtr mReadySound;
    float mRechargeTime = 60.0f;
    float mLastCharge = 0.0f;
    bool mShown = true;
    bool mRestartFill = false;
    bool mHintsOff = false;
    std::vector<cGameObject*> mEffects;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    cSharedPtr<cCallback<void(cGameObject*)>> mZoomOutCallback;
};
