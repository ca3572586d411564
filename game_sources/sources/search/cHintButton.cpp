/*
 * Runs the panel's hint lamp and the hints it gives. The charge lives in the player state, or in a
 * static float when there is none. It grows in Step while input is free and is shown through the
 * panel animations "hint_fill" and "hint_complete". IndicatorStep moves a small state machine from
 * filling to just filled, then to ready and used, and back to filling. A hint click spends the
 * charge through UseHint, which tries the list search first, then the hint record of the innermost
 * open location, then the way back. UseHint tracks the effects it attaches to the camera until
 * their animations end. Every handler left on buttons or the zoomer is guarded by mAlive.
 */
#include "search/cHintButton.h"

#include <algorithm>

#include "cGameScene.h"
#include "cSceneResource.h"
#include "cSnd.h"
#include "cZoomer.h"
#include "location/cGameLocation.h"
#include "panel/cDialogManager.h"
#include "panel/cGamePanel.h"
#include "search/GuardedHandler.h"
#include "search/cBrickBreaker.h"
#include "search/cIspyManager.h"
#include "search/iSearchGame.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"

namespace {

cHintButton*& CurrentSlot()
{
    static cHintButton* current = nullptr;
    return current;
}

const cName& Fill()
{
    static const cName name("hint_fill");
    return name;
}

const cName& Complete()
{
    static const cName name("hint_complete");
    return name;
}

void PlayHintSound(const cSndResourcePtr& sound)
{
    if (cSnd* snd = cSnd::Current(); snd && sound)
        snd->GetSoundGroup().Play(sound, false);
}

// Writes through the returned reference land in the player state. Without one they go to a single
// static shared by every caller, which starts at 0.
float& Charge()
{
    static float none = 0.0f;
    cPlayerState* state = cPlayerState::Current();
    return state ? state->hintCharge : none;
}

bool InputFree()
{
    return GamePlay().IsInputFree();
}

// Searches depth first, checking the root itself before its children; the first zoomer found wins.
cZoomer* FindZoomerBelow(cGameObject* root)
{
    if (auto* zoomer = dynamic_cast<cZoomer*>(root))
        return zoomer;
    for (cGameObject* child : root->GetChildren())
        if (cZoomer* zoomer = FindZoomerBelow(child))
            return zoomer;
    return nullptr;
}

bool HasScene(const std::string& name)
{
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, cName(name));
    return scene && scene->GetRoot();
}

// Only the z of the translation changes; rotation, x and y stay as they were.
void SetDepth(cMatrix4& m, float z)
{
    cVector3 at = m.GetTranslation();
    at.z = z;
    m.SetTranslationRow(at);
}

} // namespace

cHintButton::cHintButton(cGamePanel* panel, cIspyManager* search) : mPanel(panel), mSearch(search)
{
    SetSoundByName(mPressSound, cName("hint"));
    SetSoundByName(mReadySound, cName("hint_ready"));
    // This is handed to the zoomer in UseHint. When invoked it asks for the hint again, but only
    // while this button lives.
    mZoomOutCallback = GuardedHandler(mAlive, [this](cGameObject*) { UseHint(); });
    // With no panel there are no buttons to wire, and every animation call below is skipped.
    if (panel) {
        static const cName hint("hint"), manual("manual"), animations("animations"), onClick("on_click");
        mHintButton = panel->FindByMarker(hint);
        mManualButton = panel->FindByMarker(manual);
        if (cGameObject* anim = panel->FindByMarker(animations))
            anim->SetEnabled(false);
        if (cGameObject* button = panel->FindChild(hint))
            button->SetEventHandler(onClick, GuardedHandler(mAlive, [this](cGameObject*) { OnHintClicked(); }));
        if (cGameObject* button = panel->FindChild(manual))
            button->SetEventHandler(onClick, GuardedHandler(mAlive, [this](cGameObject*) { OnManualClicked(); }));
    }
    // The button constructed last is Current until it is destroyed.
    CurrentSlot() = this;
}

cHintButton::~cHintButton()
{
    if (CurrentSlot() == this)
        CurrentSlot() = nullptr;
    *mAlive = false;
}

cHintButton* cHintButton::Current()
{
    return CurrentSlot();
}

// The light is held where the charge puts it, never left to run on by
// itself: it would show full while the charge rests.
void cHintButton::ResetFill()
{
    HoldAtStart(Fill());
}

// A full lamp keeps what "hint_complete" ends on; a lamp that is not full
// shows none of it.
void cHintButton::ResetFullLook()
{
    HoldAtStart(Complete());
}

void cHintButton::HoldAtStart(const cName& animation)
{
    if (!mPanel)
        return;
    // Play, rewind to 0 and stop: the animation rests on its first frame instead of running.
    mPanel->GetAnimations().Play(animation);
    mPanel->GetAnimations().SetProgress(animation, 0.0f);
    mPanel->GetAnimations().Stop(animation);
}

void cHintButton::ApplyDifficulty()
{
    // Cleared first so each call decides anew. Without a player state the difficulty reads -1,
    // which gives the 60-second recharge.
    mHintsOff = false;
    cPlayerState* state = cPlayerState::Current();
    const int32_t difficulty = state ? state->difficulty : -1;
    cGameObject* around = mHintButton ? mHintButton->GetParent() : nullptr;
    auto showTexts = [&](bool shown) {
        static const cName hintText("hint_text"), skipText("skip_text");
        if (!around)
            return;
        if (cGameObject* text = around->FindByMarker(hintText))
            text->SetVisible(shown);
        if (cGameObject* text = around->FindByMarker(skipText))
            text->SetVisible(shown);
    };
    // With hints off, the button is disabled, its labels are hidden, the halo is held at its start
    // and the fill is held at its end.
    if (difficulty == 2) {
        mHintsOff = true;
        if (mHintButton)
            mHintButton->SetEnabled(false);
        showTexts(false);
        ResetFullLook();
        if (mPanel) {
            mPanel->GetAnimations().Play(Fill());
            mPanel->GetAnimations().SetProgress(Fill(), 1.0f);
            mPanel->GetAnimations().Stop(Fill());
        }
        return;
    }
    // The charge grows by dt / mRechargeTime, so an empty lamp fills in 60 seconds of free input,
    // or in 120 seconds at difficulty 1.
    mRechargeTime = difficulty == 1 ? 120.0f : 60.0f;
    // A lamp that is already full keeps its fill.
    if (Charge() < 1.0f)
        ResetFill();
    showTexts(true);
    if (mHintButton)
        mHintButton->SetEnabled(true);
}

void cHintButton::SetManualMode(bool manual)
{
    if (!mManualButton)
        return;
    if (mHintButton)
        mHintButton->SetVisible(!manual);
    mManualButton->SetVisible(manual);
}

void cHintButton::SetShown(bool shown)
{
    // Setting the same value again does nothing. Showing the lamp again re-syncs it through Reset,
    // unless it never left kNone.
    if (shown == mShown)
        return;
    mShown = shown;
    if (shown && mState != kNone)
        Reset();
}

void cHintButton::Reset()
{
    // The next growing step in Step restarts the fill light from 0.
    mRestartFill = true;
    mLastCharge = Charge();
    // Only a charge of exactly 1 counts as ready, and then the halo is set to its end.
    if (Charge() == 1.0f) {
        if (mPanel) {
            mPanel->GetAnimations().Play(Complete());
            mPanel->GetAnimations().SetProgress(Complete(), 1.0f);
        }
        mState = kReady;
    } else {
        ResetFullLook();
        mState = kFilling;
    }
    IndicatorStep();
}

void cHintButton::IndicatorStep()
{
    // A hidden lamp does not move; its state catches up once it is shown.
    if (!mShown)
        return;
    const float charge = Charge();
    // The state is first corrected for a charge changed from outside, then one switch step runs.
    // Example: a kReady lamp whose charge a hint set to 0 becomes kUsed here and kFilling below,
    // with both lights reset, all in one call.
    if (!mHintsOff) {
        if (mState == kFilling && charge >= 1.0f)
            mState = kJustFilled;
        else if (mState == kReady && charge < 1.0f)
            mState = kUsed;
    } else if (mState == kNone) {
        // With hints off, a lamp that never started goes to just filled and then to ready, without
        // sound or halo.
        mState = kJustFilled;
    }
    switch (mState) {
    case kFilling:
        if (charge >= 1.0f)
            mState = kJustFilled;
        break;
    case kJustFilled:
        // Without hints the lamp is off: no bell, no halo.
        if (!mHintsOff)
            PlayHintSound(mReadySound);
        if (mPanel) {
            if (!mHintsOff)
                mPanel->GetAnimations().Play(Complete());
            mPanel->GetAnimations().SetProgress(Fill(), 1.0f);
        }
        mState = kReady;
        break;
    case kReady:
        if (charge < 1.0f && !mHintsOff)
            mState = kUsed;
        break;
    case kUsed:
        mState = kFilling;
        ResetFill();
        ResetFullLook();
        break;
    default:
        break;
    }
}

void cHintButton::Step(float dt)
{
    IndicatorStep();
    StepEffects();
    // Effects still age with hints off; only the charge stops.
    if (mHintsOff)
        return;
    float& charge = Charge();
    // The charge moves only while input is free. A full charge changed by someone else since the
    // last step is still taken in; a charge set above 1, for example, is clamped back to 1.
    if (InputFree() && (charge < 1.0f || charge != mLastCharge)) {
        mLastCharge = charge;
        if (charge >= 1.0f) {
            charge = 1.0f;
        } else {
            // Example: with a 60-second recharge, a 16 ms frame adds about 0.00027.
            charge = std::min(charge + dt / mRechargeTime, 1.0f);
            if (mRestartFill) {
                mRestartFill = false;
                ResetFill();
            }
        }
        // Reaching 1 while not ready makes the next IndicatorStep treat the lamp as just filled
        // and play the ready sound. It also arms the fill restart for the next round.
        if (charge == 1.0f && mState != kReady) {
            mState = kJustFilled;
            mRestartFill = true;
        }
    }
    // While the player may not act the charge rests, and so does its light:
    // a lamp that looks full gives a hint.
    if (mPanel)
        mPanel->GetAnimations().SetProgress(Fill(), std::min(charge, 1.0f));
}

void cHintButton::OnHintClicked()
{
    // A press on a lamp that is not yet full spends nothing.
    if (Charge() < 1.0f) {
        // Not a silent press: the player is told the lamp is still filling.
        if (cPlayerState* state = cPlayerState::Current(); state && !mHintsOff)
            cDialogManager::Queue(*state, "global", "hint_not_ready");
        return;
    }
    // No press sound is played while the brick-breaker runs.
    if (!(mSearch && mSearch->IsArcanoidRunning()))
        PlayHintSound(mPressSound);
    // Outside a minigame the hint is used. Inside one, the panel gets on_skip_mg instead, and this
    // method does not touch the charge.
    if (!SearchGame().IsMinigameShown()) {
        // The state becomes kUsed only when the charge was spent, so IndicatorStep then restarts
        // the fill.
        if (UseHint())
            mState = kUsed;
        GamePlay().FireEvent("on_minigame_won");
        return;
    }
    if (mPanel)
        mPanel->FireEvent(cName("on_skip_mg"));
}

void cHintButton::OnManualClicked()
{
    // Help is shown only while the brick-breaker runs and exists.
    if (mSearch && mSearch->IsArcanoidRunning() && mSearch->GetBrickBreaker())
        mSearch->GetBrickBreaker()->ShowHelp();
}

cGameObject* cHintButton::MakeEffect(const std::string& description, const cMatrix4& world, bool detached)
{
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, cName(description));
    // A missing scene still yields an empty effect object named "hint".
    auto* effect = new cGameObject(cName("hint"), nullptr);
    if (scene && scene->GetRoot())
        effect->LoadFromDesc(*scene->GetRoot());
    cMatrix4 m = world;
    // Every effect sits at kEffectDepth, whatever depth its source object had.
    SetDepth(m, kEffectDepth);
    effect->SetLocal(m);
    effect->GetAnimations().Play(cName("main"));
    effect->GetAnimations().Play(cName("hint"));
    // Detached effects are neither attached nor tracked here; the caller decides what to do with
    // them.
    if (!detached) {
        cGameScene::Instance()->AttachLater(effect, cGameScene::Instance()->GetCamera());
        mEffects.push_back(effect);
    }
    return effect;
}

void cHintButton::CreateHintEffect(const cMatrix4& world, const std::string& description)
{
    MakeEffect(description, world);
}

void cHintButton::StepEffects()
{
    // Effects with no animation playing are flagged kDeletePending and dropped from the list.
    std::erase_if(mEffects, [](cGameObject* effect) {
        // Still waiting in the attach queue: not ours to judge yet.
        if (!effect->GetParent())
            return false;
        if (effect->GetAnimations().IsAnyPlaying())
            return false;
        effect->SetFlags(cGameObject::kDeletePending, true);
        return true;
    });
}

void cHintButton::DeleteEffects()
{
    // Every tracked effect is flagged, finished or not, including effects still waiting to be
    // attached.
    for (cGameObject* effect : mEffects)
        effect->SetFlags(cGameObject::kDeletePending, true);
    mEffects.clear();
}

bool cHintButton::UseHint()
{
    // While the brick-breaker runs, the button shows help and never spends charge.
    if (mSearch && mSearch->IsArcanoidRunning()) {
        if (mSearch->GetBrickBreaker())
            mSearch->GetBrickBreaker()->ShowHelp();
        return false;
    }
    float& charge = Charge();
    // A list hint from the search comes first and empties the whole charge.
    if (mSearch && mSearch->IsListShown() && !mSearch->IsPageFinished() && mSearch->GiveIspyHint()) {
        charge = 0.0f;
        return true;
    }
    // Location hints stop at kMaxEffects live effects. A press beyond that returns false and
    // spends nothing.
    if (mEffects.size() >= kMaxEffects)
        return false;

    auto* main = dynamic_cast<cGameLocation*>(GamePlay().CurrentLocation());
    cPlayerState* state = cPlayerState::Current();
    // Without a current game location or player state, no hint is given.
    if (!main || !state)
        return false;
    cGameLocation* active = main->InnermostOpen();
    const cName activeName = active->GetName();
    cHintRecord record;
    // The hint is looked up first with the previous location in the route, then with the active
    // location alone.
    std::vector<cName> route{activeName, cName(state->previousLocation)};
    bool found = state->FindHint(activeName, record, &route);
    if (!found) {
        route = {activeName};
        found = state->FindHint(activeName, record, &route);
    }

    bool result = false;
    if (found) {
        cGameObject* object = active->FindItem(record.objectName);
        if (!object) {
            // Nothing to point at: said, as when there is no hint.
            cDialogManager::Queue(*state, "global", "no_hints");
            return result;
        }
        std::string description = "hint";
        // Pick and use hints spend the whole charge and return true. Open and location hints show
        // their pointer without spending. Any other type is reported as no hints.
        switch (record.type) {
        case cHintRecord::kPick:
        case cHintRecord::kUse:
        case cHintRecord::kUseLoc:
            charge = 0.0f;
            result = true;
            break;
        case cHintRecord::kOpen:
            break;
        case cHintRecord::kLoc: {
            static const cName cursor("cursor");
            std::string text;
            if (object->GetProperties().Has(cursor))
                object->GetProperties().Get(cursor)->GetText(text);
            // An object's cursor need not have a pointer of its own.
            if (!text.empty() && HasScene(text))
                description = text;
            break;
        }
        default:
            state->dialogQueue.emplace_back("global", "no_hints");
            return result;
        }
        // The effect is built detached so it can be thrown away before attaching.
        cGameObject* effect = MakeEffect(description, object->GetWorld(), true);
        // When a zoomer below the active location answers false to ZoomOut, the effect is deleted
        // without being attached. mZoomOutCallback, passed to ZoomOut, calls UseHint when invoked.
        if (cZoomer* zoomer = FindZoomerBelow(active); zoomer && !zoomer->ZoomOut(mZoomOutCallback)) {
            delete effect;
            return result;
        }
        cGameScene::Instance()->AttachLater(effect, cGameScene::Instance()->GetCamera());
        mEffects.push_back(effect);
        return result;
    }

    // With no hint while already in the main location, there is no way back to point at.
    if (active == main) {
        state->dialogQueue.emplace_back("global", "no_hints");
        return result;
    }
    static const cName back("back"), cursor("cursor");
    // Inside an inner location the hint points at its "back" way; without one, nothing is shown.
    cGameObject* way = active->FindByMarker(back);
    if (!way)
        return result;
    // A cursor on the way names the pointer's scene, and an empty cursor shows nothing.
    if (way->GetProperties().Has(cursor)) {
        std::string text;
        way->GetProperties().Get(cursor)->GetText(text);
        if (!text.empty())
            MakeEffect(text, way->GetWorld());
        return result;
    }
    cMatrix4 m = way->GetWorld();
    const cBox box = way->GetTransform().GetBounds().GetWorldBox();
    cVector3 at = m.GetTranslation();
    // Without a cursor, "cur_right_up" is offset from the way by its box's size: a way at (100,
    // 50) with a box 40 wide and 20 high puts it at (60, 30).
    at.x -= box.max.x - box.min.x;
    at.y -= box.max.y - box.min.y;
    m.SetTranslationRow(at);
    MakeEffect("cur_right_up", m);
    return result;
}
