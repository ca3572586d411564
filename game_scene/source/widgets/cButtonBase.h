#pragma once
#include <cstdint>

#include "cGameObject.h"
#include "cSndResource.h"

// The mouse state machine shared by every button: events "on_click",
// "on_select", "on_mouse_down", "on_mouse_up" and the click and select
// sounds. A click needs the press and the release while the button is
// pushed; leaving before the release cancels it.
class cButtonBase : public cGameObject
{
public:
    enum : int32_t
    {
        kStateNone = 0,
        kStateNormal = 1,
        kStateOver = 2,
        kStatePushed = 3,
        kStateDisabled = 4,
    };

    cButtonBase(const cName& name, cGameObject* parent);
    ~cButtonBase() override;
    void OnLoaded() override;
    bool HandleInput() override;
    void SetEnabled(bool enabled) override;
    virtual void OnClick();
    virtual void OnStateChanged() {}

    int32_t GetState() const { return mState; }

protected:
    static void PlaySound(const cSndResourcePtr& sound);
    // Writes a bool property of every other child of the parent.
    void ClearSiblings(const cName& property);

    int32_t mState = kStateNone;

private:
    void SetState(int32_t state);

    cSndResourcePtr mClickSound;
    cSndResourcePtr mSelectSound;
};
