#pragma once
#include "cGameObject.h"
#include "cSndResource.h"

// Anything shown and hidden as a unit. The show cycle is hidden (0),
// appearing (1), shown (2), disappearing (3); each step lasts as long as the
// window's own "appear", "working" or "disappear" animation plays. A state
// whose animation the tree lacks is passed in one update (appear, disappear)
// or kept until something hides the window (shown).
class cWindow : public cGameObject
{
public:
    enum State : int32_t
    {
        kHidden = 0,
        kAppearing = 1,
        kShown = 2,
        kDisappearing = 3,
    };

    cWindow(const cName& name, cGameObject* parent);
    ~cWindow() override;

    bool HandleInput() override;
    void Update(float dt) override;

    virtual bool AppearStep(float dt);
    virtual bool ShownStep(float dt);
    virtual bool DisappearStep(float dt);
    virtual void SetState(int32_t state);
    virtual void Show();
    virtual void Hide();

    int32_t GetState() const { return mState; }
    bool IsOpen() const { return IsVisible() && (mState == kAppearing || mState == kShown); }
    void SetSound(std::string_view name);
    const cSndResourcePtr& GetSound() const { return mSound; }
    // Binds `event` of the first descendant marked `child`; false when none is.
    bool BindChildEvent(const cName& child, const cName& event, const HandlerPtr& callback);
    bool IsDeleteWhenClosed() const { return mDeleteWhenClosed; }
    bool HasNoAnimation() const { return mNoAnimation; }

    // Applies the scene resource named like the window; false when there is none.
    bool LoadOwnScene();

    static const cName& AppearName();
    static const cName& MainName();
    static const cName& WorkingName();
    static const cName& DisappearName();

protected:
    void StepState(float dt);
    void SetDeleteWhenClosed(bool on) { mDeleteWhenClosed = on; }

private:
    void MakeVisible();

    int32_t mState = kHidden;
    cSndResourcePtr mSound;
    bool mNoAnimation = false;
    bool mDeleteWhenClosed = false;
};
