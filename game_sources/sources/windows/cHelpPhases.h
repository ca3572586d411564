#pragma once
#include <string>

#include "windows/cModalWindow.h"

// A modal window that plays numbered help animations ("help_1", "help_2",
// ...) over itself. The phase lives in the player's variables (section: the
// window's name, key "phase"): a script stores a number there, the window
// resumes it whenever it becomes shown, advances on a click or when the
// phase's animation ends, and clears it when the next phase has none.
class cHelpPhases : public cModalWindow
{
public:
    cHelpPhases(const cName& name, cGameObject* parent);
    ~cHelpPhases() override;

    // Subclasses call it first and stop when it answers true.
    bool HandleInput() override;
    void Update(float dt) override;
    void SetState(int32_t state) override;
    void Show() override;
    void Hide() override;
    // After every phase change; subclasses may set a help target here.
    virtual void OnHelpPhase(int32_t phase);

    void SetPhase(int32_t phase);
    int32_t GetHelpPhase() const { return mHelpPhase; }
    bool IsHelpActive() const { return mHelpActive; }
    const std::string& GetAnimationName() const { return mAnimationName; }

protected:
    // While a phase has a target, only a click on it advances, and the
    // target takes that click first.
    void SetHelpTarget(cGameObject* target) { mHelpTarget = target; }

private:
    int32_t mHelpPhase = -1;
    bool mHelpActive = false;
    std::string mAnimationName;
    cGameObject* mHelpTarget = nullptr;
};
