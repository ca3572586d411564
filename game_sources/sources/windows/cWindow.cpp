/*
 * Drives a window through hidden, appearing, shown and disappearing. Show and Hide pick a state,
 * and SetState starts that state's animation and notes whether it actually plays. Every Update
 * then lets StepState move on once AppearStep, ShownStep or DisappearStep reports the animation
 * over. A window marked to delete when closed flags itself for deletion when it reaches hidden.
 */
#include "windows/cWindow.h"

#include "cSceneResource.h"
#include "cSnd.h"

const cName& cWindow::AppearName()
{
    static const cName name("appear");
    return name;
}
const cName& cWindow::MainName()
{
    static const cName name("main");
    return name;
}
const cName& cWindow::WorkingName()
{
    static const cName name("working");
    return name;
}
const cName& cWindow::DisappearName()
{
    static const cName name("disappear");
    return name;
}

cWindow::cWindow(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    // Starts invisible to match the initial hidden state; SetState makes it visible again for
    // every other state it handles.
    cGameObject::SetVisible(false);
}

cWindow::~cWindow()
{
    mSound.Reset();
}

bool cWindow::HandleInput()
{
    return mState != kShown;
}

void cWindow::Update(float dt)
{
    cGameObject::Update(dt);
    StepState(dt);
}

bool cWindow::AppearStep(float)
{
    // Done at once when no appear animation started, otherwise as soon as it stops playing.
    return mNoAnimation || !GetAnimations().IsPlaying(AppearName());
}

bool cWindow::ShownStep(float)
{
    // Without a working animation this never ends the shown state, so the window stays until Hide;
    // with one, its end starts the disappear.
    return !mNoAnimation && !GetAnimations().IsPlaying(WorkingName());
}

bool cWindow::DisappearStep(float)
{
    return mNoAnimation || !GetAnimations().IsPlaying(DisappearName());
}

void cWindow::MakeVisible()
{
    if (!IsVisible())
        cGameObject::SetVisible(true);
}

void cWindow::SetState(int32_t state)
{
    // A repeat of the current state is ignored only once deletion is pending; otherwise calling it
    // again restarts that state's animation.
    if (state == mState && HasFlags(kDeletePending))
        return;
    mState = state;
    cAnimationList& animations = GetAnimations();
    switch (state) {
    case kHidden:
        if (IsVisible())
            cGameObject::SetVisible(false);
        break;
    case kAppearing:
        MakeVisible();
        animations.Play(AppearName());
        if (!animations.IsPlaying(MainName()))
            animations.Play(MainName());
        // Example: a tree with no "appear" animation leaves it not playing, so mNoAnimation is
        // true and the next StepState moves straight to shown.
        mNoAnimation = !animations.IsPlaying(AppearName());
        break;
    case kShown:
        MakeVisible();
        animations.Play(WorkingName());
        mNoAnimation = !animations.IsPlaying(WorkingName());
        break;
    case kDisappearing:
        MakeVisible();
        animations.Play(DisappearName());
        mNoAnimation = !animations.IsPlaying(DisappearName());
        break;
    default:
        break;
    }
}

void cWindow::StepState(float dt)
{
    switch (mState) {
    case kAppearing:
        if (AppearStep(dt))
            SetState(kShown);
        break;
    case kShown:
        if (ShownStep(dt))
            SetState(kDisappearing);
        break;
    case kDisappearing:
        if (DisappearStep(dt)) {
            SetState(kHidden);
            // The deletion flag is set only after the window is hidden, and only for windows
            // marked to delete when closed.
            if (mDeleteWhenClosed)
                SetFlags(kDeletePending, true);
        }
        break;
    default:
        break;
    }
}

void cWindow::Show()
{
    // The state changes before the sound starts; the sound plays only when one was set and a sound
    // system is current.
    SetState(kAppearing);
    if (mSound)
        if (cSnd* snd = cSnd::Current())
            snd->GetSoundGroup().Play(mSound, false);
}

void cWindow::Hide()
{
    SetState(kDisappearing);
}

void cWindow::SetSound(std::string_view name)
{
    SetSoundByName(mSound, cName(name));
}

bool cWindow::BindChildEvent(const cName& child, const cName& event, const HandlerPtr& callback)
{
    cGameObject* target = FindByMarker(child);
    if (!target)
        return false;
    target->SetEventHandler(event, callback);
    return true;
}

bool cWindow::LoadOwnScene()
{
    cResourcePtr<cSceneResource> scene;
    // Looks the scene resource up by the window's own name.
    SetSceneResource(scene, GetName());
    if (!scene || !scene->GetRoot())
        return false;
    LoadFromDesc(*scene->GetRoot());
    // Releases the resource once its description has been applied to this tree.
    scene.Reset();
    return true;
}
