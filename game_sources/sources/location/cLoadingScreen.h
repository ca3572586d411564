#pragma once
#include "windows/cModalWindow.h"

// The full-screen cover of the first location when a game is started or
// continued from the main menu. It stays up at least kMinimumTime seconds
// and until the location asks it to go; the location starts running at the
// first step of its disappearing phase.
class cLoadingScreen : public cModalWindow
{
public:
    static constexpr float kMinimumTime = 4.0f;

    cLoadingScreen(const cName& name, cGameObject* parent);

    void Update(float dt) override;
    // While shown, an ending "working" animation must not close the screen.
    bool ShownStep(float) override { return false; }
    bool DisappearStep(float dt) override;
    void Show() override;
    // Only asks: the screen goes once its minimum time is over.
    void Hide() override;

    float GetTimeLeft() const { return mTimeLeft; }
    bool IsHideRequested() const { return mHideRequested; }

private:
    float mTimeLeft = 0.0f;
    bool mHideRequested = false;
};
