/*
 * Shows the global map over its owner, sorting its place buttons into new, enabled and disabled
 * groups from the player's map page lists. While appearing, the map first plays "show" or
 * "disable" on known buttons. It then reveals new pages one per kRevealDelay, dropping each from
 * the player's new list, and finally lights the current location's button. Once shown, hovering
 * zooms an enabled button, and a primary release passes its name to the map script's
 * onElementPressed. A true result closes the map and then the owner. The owner is told from the
 * destructor.
 */
#include "books/cGlobalMap.h"

#include <algorithm>
#include <new>

#include "cGameScene.h"
#include "cSceneResource.h"
#include "cScriptResource.h"
#include "cSnd.h"
#include "cSndResource.h"
#include "cWin32Input.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"
#include "windows/cHelpMessage.h"

namespace {

struct MapNames
{
    cName buttons{"buttons"}, close{"close"}, hintShow{"hint_show"}, zoom{"zoom"}, onClick{"on_click"};
    cName show{"show"}, disable{"disable"}, fall{"fall"}, showLight{"show_light"}, onDelete{"on_delete"};
    cName help{"hint_global_map"}, global{"global"};
};

const MapNames& MapName()
{
    static const MapNames names;
    return names;
}

bool HasPage(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A sound that cannot be found, or a missing sound system, plays nothing.
void PlaySound(const char* name)
{
    cSndResourcePtr sound;
    SetSoundResourceByName(sound, name);
    if (!sound)
        return;
    if (cSnd* snd = cSnd::Current())
        snd->GetSoundGroup().Play(sound, false);
}

} // namespace

// Counts as shown only when the "global" variable section holds globalmap_help_shown as exactly
// "true". Update writes that after the automatic help opens.
bool IsGlobalMapHelpShown()
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return false;
    auto section = state->variables.find(MapName().global);
    if (section == state->variables.end())
        return false;
    auto value = section->second.find("globalmap_help_shown");
    return value != section->second.end() && value->second == "true";
}

// Lists the place names as the children of the "buttons" node of the "map" scene resource, without
// building the window. The list is empty when the scene or its root is missing.
std::vector<std::string> cGlobalMap::Places()
{
    std::vector<std::string> places;
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, cName("map"));
    const cObjectDesc* root = scene ? scene->GetRoot() : nullptr;
    if (!root)
        return places;
    for (const cObjectDesc& child : root->children)
        if (child.name == MapName().buttons) {
            for (const cObjectDesc& button : child.children)
                places.push_back(button.name.GetString());
            break;
        }
    return places;
}

cGlobalMap* cGlobalMap::Create(const cName& name, cGameObject* parent, cGlobalMapOwner* owner)
{
    return new (std::nothrow) cGlobalMap(name, parent, owner);
}

// Built with no parent, then attached under parent through the scene when one exists.
cGlobalMap::cGlobalMap(const cName& name, cGameObject* parent, cGlobalMapOwner* owner) : cHelpPhases(name, nullptr), mOwner(owner)
{
    const MapNames& n = MapName();
    LoadOwnScene();
    cPlayerState* state = cPlayerState::Current();
    const cGameObject* location = GamePlay().CurrentLocation();
    const std::string current = location ? std::string(location->GetName().c_str()) : std::string();
    mButtons = FindChild(n.buttons);
    // A button in the new list joins the reveal queue even if it is also known. Other known
    // buttons split by the disabled list, and buttons on no list join no group. The visible button
    // named like the current location is kept so it can be lit after the reveals.
    if (mButtons && state) {
        for (cGameObject* button : mButtons->GetChildren()) {
            const std::string place = button->GetName().c_str();
            if (HasPage(state->newMapPages, place))
                mNewButtons.push_back(button);
            else if (HasPage(state->mapPages, place))
                (HasPage(state->disabledMapPages, place) ? mDisabledButtons : mEnabledButtons).push_back(button);
            if (button->IsVisible() && !current.empty() && place == current)
                mHovered = button;
        }
    }
    SetScriptByName(mScript, "map");
    if (cGameScene* scene = cGameScene::Instance(); scene && parent)
        scene->AttachLater(this, parent);
    BindChildEvent(n.close, n.onClick, MakeCallback(this, &cGlobalMap::OnCloseClicked));
    mHelpPending = true;
    // Without a hint button the help counts as never shown, so Update opens it on the first shown
    // frame.
    if (BindChildEvent(n.hintShow, n.onClick, MakeCallback(this, &cGlobalMap::ShowHelp)))
        mHelpShownBefore = IsGlobalMapHelpShown();
    else
        mHelpShownBefore = false;
    SetDeleteWhenClosed(true);
    SetSound("paper");
}

// Clears the help's on_delete handler so it cannot call back into this map, then tells the owner,
// which drops its pointer.
cGlobalMap::~cGlobalMap()
{
    if (mHelpWindow)
        mHelpWindow->SetEventHandler(MapName().onDelete, HandlerPtr());
    if (mOwner)
        mOwner->OnMapClosed();
}

// Each Show starts the sequence over: no help delay armed, button clips not started, no owner
// close requested.
void cGlobalMap::Show()
{
    cHelpPhases::Show();
    mHelpDelay = -1.0f;
    mAnimationsStarted = false;
    mCloseDiary = false;
}

void cGlobalMap::OnCloseClicked(cGameObject*)
{
    PlaySound("paper");
    Hide();
}

// At most one help window exists. It deletes itself when closed, and its on_delete handler clears
// mHelpWindow.
void cGlobalMap::ShowHelp(cGameObject*)
{
    if (mHelpWindow)
        return;
    cGameScene* scene = cGameScene::Instance();
    auto* help = new (std::nothrow) cHelpMessage(MapName().help, scene ? scene->GetCamera() : nullptr);
    if (!help)
        return;
    help->SetEventHandler(MapName().onDelete, MakeCallback(this, &cGlobalMap::OnHelpClosed));
    help->SetDeleteWhenClosed(true);
    mHelpWindow = help;
    help->Show();
}

void cGlobalMap::OnHelpClosed(cGameObject*)
{
    mHelpWindow = nullptr;
}

// Returns false until the base appear finishes, then keeps the window appearing while reveals or
// the current-place light are pending. The first reveal waits the timer's starting value, each
// later one kRevealDelay. The light uses the same timer, so it comes one delay after the last
// reveal.
bool cGlobalMap::AppearStep(float dt)
{
    const MapNames& n = MapName();
    if (!cWindow::AppearStep(dt))
        return false;
    if (!mAnimationsStarted) {
        for (cGameObject* button : mEnabledButtons)
            button->GetAnimations().Play(n.show);
        for (cGameObject* button : mDisabledButtons)
            button->GetAnimations().Play(n.disable);
        mAnimationsStarted = true;
    }
    if (!mNewButtons.empty()) {
        mRevealTimer -= dt;
        if (mRevealTimer < 0.0f) {
            cGameObject* button = mNewButtons.front();
            // The page leaves the player's new list as it falls, so the next opening treats it as
            // known.
            mNewButtons.erase(mNewButtons.begin());
            const std::string place = button->GetName().c_str();
            cPlayerState* state = cPlayerState::Current();
            if (state) {
                auto it = std::find(state->newMapPages.begin(), state->newMapPages.end(), place);
                if (it != state->newMapPages.end())
                    state->newMapPages.erase(it);
            }
            if (state && HasPage(state->disabledMapPages, place)) {
                button->GetAnimations().Play(n.disable);
                mDisabledButtons.push_back(button);
            } else {
                mEnabledButtons.push_back(button);
            }
            button->GetAnimations().Play(n.fall);
            PlaySound("spot_point");
            mRevealTimer = kRevealDelay;
        }
        return false;
    }
    if (mHovered) {
        mRevealTimer -= dt;
        if (mRevealTimer < 0.0f) {
            mHovered->GetAnimations().Play(n.showLight);
            mHovered = nullptr;
            return true;
        }
        return false;
    }
    // Arms the short help delay for Update. This is reached only when no current place was lit.
    mHelpDelay = 0.001f;
    return true;
}

// Before the map is fully shown, or while help is open, only the base handles input. With a button
// hovered, moving off it and its zoom child shrinks it. A primary release on it calls the script.
bool cGlobalMap::HandleInput()
{
    const MapNames& n = MapName();
    if (GetState() != kShown || mHelpWindow)
        return cHelpPhases::HandleInput();
    if (cHelpPhases::HandleInput())
        return true;
    if (mHovered) {
        const bool over = mHovered->HitTestShape() || (mHoveredZoom && mHoveredZoom->HitTestShape());
        if (!over) {
            cAnimationList& animations = mHovered->GetAnimations();
            if (!animations.IsPlaying(n.zoom)) {
                animations.Play(n.zoom);
                // If the zoom has already ended, it restarts at progress 1 so the reverse shrinks
                // from full size.
                animations.SetProgress(n.zoom, 1.0f);
            }
            animations.SetReverse(n.zoom, true);
            mHovered = nullptr;
            mHoveredZoom = nullptr;
            return false;
        }
        cWin32Input* input = cWin32Input::Existing();
        if (input && input->WasReleased(cWin32Input::kMousePrimary)) {
            cScriptState* script = mScript ? mScript->GetState() : nullptr;
            if (script) {
                script->QueueStringArg(mHovered->GetName().c_str());
                script->Call("onElementPressed");
                // The first result, when there is one, decides. True hides the map and marks that
                // the owner closes once the map has disappeared.
                if (script->GetTop() > script->GetResultBase() && script->GetBool(script->GetResultBase() + 1)) {
                    mCloseDiary = true;
                    Hide();
                    return true;
                }
            }
        }
        return false;
    }
    // Otherwise an enabled button under the pointer becomes hovered, and its zoom runs forwards,
    // turning an ongoing shrink around.
    for (cGameObject* button : mEnabledButtons) {
        if (!button->HitTestShape())
            continue;
        mHovered = button;
        mHoveredZoom = button->FindChild(n.zoom);
        cAnimationList& animations = button->GetAnimations();
        if (animations.IsPlaying(n.zoom))
            animations.SetReverse(n.zoom, false);
        else
            animations.Play(n.zoom);
    }
    return false;
}

void cGlobalMap::Update(float dt)
{
    const MapNames& n = MapName();
    cHelpPhases::Update(dt);
    if (GetState() == kShown) {
        // Without an earlier showing, the help opens on the first shown update. After one, it
        // opens only once AppearStep has armed the short delay.
        if (mHelpPending && (!mHelpShownBefore || mHelpDelay >= 0.0f)) {
            mHelpDelay -= dt;
            if (mHelpDelay < 0.0f) {
                ShowHelp();
                mHelpDelay = -1.0f;
                mHelpPending = false;
                mHelpShownBefore = true;
                if (cPlayerState* state = cPlayerState::Current())
                    state->variables[n.global]["globalmap_help_shown"] = "true";
            }
        }
    }
    // Example: a button no longer hovered with zoom at 0.4 plays the zoom backwards from there.
    // Progress 0 is left as is.
    for (cGameObject* button : mEnabledButtons) {
        if (button == mHovered)
            continue;
        cAnimationList& animations = button->GetAnimations();
        // 10 reads as "no zoom": the button shows another clip ("show_light"
        // of the current place), which a shrink would replace.
        const float zoom = animations.GetProgress(n.zoom);
        if (zoom != 0.0f && zoom <= 1.0f) {
            if (!animations.IsPlaying(n.zoom))
                animations.Play(n.zoom);
            animations.SetReverse(n.zoom, true);
        }
    }
}

// Buttons are hidden once, at the start of disappearing. The owner is asked to close only after
// the map has fully disappeared, and only when a script press asked for it.
bool cGlobalMap::DisappearStep(float dt)
{
    if (mAnimationsStarted) {
        for (cGameObject* button : mEnabledButtons)
            button->SetVisible(false);
        for (cGameObject* button : mDisabledButtons)
            button->SetVisible(false);
        mAnimationsStarted = false;
    }
    if (!cWindow::DisappearStep(dt))
        return false;
    if (mCloseDiary && mOwner)
        mOwner->CloseAfterMap();
    return true;
}
