/*
 * Builds a location from the scene resource of its name and keeps its state in a per-name record
 * of the player state. It drives the location's scripts, input, sounds and close-ups. Each
 * location reserves a handle when built; FromHandle finds it on the building thread during
 * construction and later through the host's published registry. Close-ups nest through mOpenSub
 * and are published at once. Update consumes the record fields written by loc_* functions, and
 * HandleInput passes the nearest clickable child of the roots to the click or inventory callback.
 */
#include "location/cGameLocation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "Random.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cSceneLoaderBase.h"
#include "cSceneResource.h"
#include "cScreenQuad.h"
#include "cSnd.h"
#include "cTextManager.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "cZoomer.h"
#include "location/cExitsHighlighter.h"
#include "state/GameGlobals.h"
#include "state/GameReportSites.h"
#include "state/ScriptArgs.h"
#include "state/cLocationState.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"
#include "win32.h"
#include "windows/LayerDraw.h"

namespace {

// Button codes read through cWin32Input.
constexpr int32_t kPrimaryButton = 0x200;
constexpr int32_t kSecondaryButton = 0x201;
// Seconds for the appearing and disappearing fades.
constexpr float kFadeTime = 0.5f;
// Seconds from the end of one ambient sound to the pick of the next.
constexpr float kAmbientPause = 10.0f;

// Locations under construction on this thread: scripts running in
// "onLoadLocation" reach their location by handle before it is published.
thread_local std::vector<cGameLocation*> tBuilding;

// The published top-level location; its destructor clears it only while it still points there.
std::atomic<cGameLocation*> gMainMarker{nullptr};
// When this answers false the constructor adds the exit highlighter. SetPointerQuery replaces it,
// and null restores the default.
cGameLocation::PointerQuery gPointerQuery = &HasMousePointer;

// A record for a location built without a profile (tests, tools): kept per
// name so handles and scripts still have somewhere to write.
cLocationState& LooseRecord(const cName& name)
{
    // Kept to the end of the process: locations may still go at exit.
    static auto* records = new std::map<cName, cLocationState>;
    // Creates a default record the first time a name is asked for.
    return (*records)[name];
}

const cName& Name(const char* text)
{
    // Callers pass literals only; one interned name per literal.
    thread_local std::map<const char*, cName> names;
    // Keyed by pointer, not by text: equal text at two addresses gets two entries.
    auto it = names.find(text);
    if (it == names.end())
        it = names.emplace(text, cName(text)).first;
    return it->second;
}

void InstallHooks()
{
    // Function-local static, so the hooks are installed once per process, by the first location
    // built.
    static const bool installed = [] {
        cLocationState::SetSubLocationTest(
            [](const cGameObject& object) { return dynamic_cast<const cGameLocation*>(&object) != nullptr; });
        // When the player state stores its states, the current location first writes its objects,
        // and those of its open close-ups, into their records.
        cPlayerState::SetStoreStatesHook([](cPlayerState&) {
            const cLocationPorts* host = LocationPorts();
            if (host && host->game.GetCurrentLocation())
                host->game.GetCurrentLocation()->StoreStates();
        });
        return true;
    }();
    (void)installed;
}

void ResetClock()
{
    if (cWin32Data* data = cWin32Data::Existing())
        data->ResetFrameClock();
}

bool InTree(const cGameObject* object)
{
    return object->HasFlags(cGameObject::kVisibleInTree | cGameObject::kEnabledInTree);
}

} // namespace

cGameLocation* cGameLocation::FromHandle(Handle handle, const cLocationHost* host, std::string_view asker)
{
    // 0 is never a location handle.
    if (handle == 0)
        return nullptr;
    // Locations still under construction on this thread are checked first, so onLoadLocation
    // scripts reach their own location before it is published. A location being built on another
    // thread is not found here.
    for (cGameLocation* building : tBuilding)
        if (building->GetHandle() == handle)
            return building;
    // The registry is the game thread's: a loader reaches only its own.
    if (!IsGameThread()) {
        const std::string name(asker);
        ENGINE_REPORT(REPORT_ERROR, kSiteLocationOffThread,
                      "Script function '%s' called off the game thread for location %d, which is not being built "
                      "there; refused\n",
                      name.c_str(), int(handle));
        return nullptr;
    }
    // Without a host nothing is published, and the handle resolves to nothing.
    return host ? host->FindPublished(handle) : nullptr;
}

cGameLocation* cGameLocation::MainMarker()
{
    return gMainMarker.load();
}

void cGameLocation::SetPointerQuery(PointerQuery query)
{
    gPointerQuery = query ? query : &HasMousePointer;
}

cGameLocation::cGameLocation(const cName& name, cGameLocation* parentLocation)
    : cWindow(name, parentLocation), mParentLocation(parentLocation)
{
    // The player-state lock is held for the whole build, including onLoadLocation. It is released
    // at the end, which every path reaches.
    InstallHooks();
    cPlayerState* player = cPlayerState::Current();
    cCriticalSection* lock = player ? &player->GetLock() : nullptr;
    if (lock)
        lock->Enter();

    SetSoundByName(mStepSound, Name("step"));
    SetSort(parentLocation ? parentLocation->GetSort() + 1 : 0);
    if (cLocationHost* host = LocationHost())
        mHandle = host->ReserveHandle();
    // Registered here so scripts run during the build can reach this location by mHandle; it is
    // removed again at the end of the constructor.
    tBuilding.push_back(this);
    // A close-up is built on the main thread and is live at once.
    if (parentLocation)
        Publish();

    cResourcePtr<cSceneResource> description;
    SetSceneResource(description, name);
    if (!description || !description->GetRoot()) {
        // The caller drops the empty location; the game stays where it was.
        ENGINE_REPORT(REPORT_ERROR, kSiteLocationMissing, "Location: %s not found\n", name.c_str());
    } else {
        // Only a found scene sets mBuilt. OpenSubLocation deletes a close-up whose build failed,
        // and the destructor skips the mouse-up callback and record update for it.
        mBuilt = true;
        LoadFromDesc(*description->GetRoot());
        cGameObject* zoomer = FindByMarker(Name("zoomer"));
        mZoomer = dynamic_cast<cZoomer*>(zoomer);
        // Objects are looked up and clicked under the zoomer when one exists, else under the
        // location itself.
        mZoomRoot = zoomer ? zoomer : this;
        if (mZoomer)
            mZoomer->SetGate(this);
        if (!gPointerQuery())
            mExits = new cExitsHighlighter(Name("exits_show"), mZoomRoot);
        if (cGameObject* fullItems = FindItem("full_items"); fullItems && fullItems->IsVisible())
            fullItems->SetVisible(false);
        mBackground = FindChild(Name("background"));
        mBack = FindByMarker(Name("back"));
        SetScript(mScript, name);

        cLocationState& record = GetRecord();
        // On a return visit the record restores the objects. The roots are then rebuilt directly
        // rather than through AddRoot, so their children keep their restored enabled states. The
        // order (this, zoomer, added parents) is the search order of FindItem and PickCandidate.
        if (record.RestoreObjects(*this)) {
            mRoots.push_back(this);
            if (mZoomer)
                mRoots.push_back(mZoomer);
            if (player)
                for (const std::string& path : player->addedParents[name])
                    if (cGameObject* object = mZoomRoot->FindChildByPath(cObjectPath(path)))
                        mRoots.push_back(object);
        } else {
            // First visit: remembered extra roots are forgotten, AddRoot disables each root's
            // direct children, and onLoadLocation sets up the scene.
            if (player)
                player->addedParents[name].clear();
            // AddRoot(this) disables this location's direct children, so the zoomer is enabled
            // again right after.
            if (mZoomer) {
                AddRoot(this);
                mZoomer->SetEnabled(true);
            }
            AddRoot(mZoomRoot);
            // Runs while this location is still in tBuilding, so the script's loc_* calls resolve
            // to it.
            CallScript("onLoadLocation");
        }

        // The highlighter is no clickable object: it stays enabled.
        if (mExits)
            mExits->SetEnabled(!GetRecord().exitLock);

        // A close-up without its own kp_dark object borrows the children of the shared kp_dark
        // scene.
        if (parentLocation && !FindByMarker(Name("kp_dark"))) {
            cResourcePtr<cSceneResource> dark;
            SetSceneResource(dark, Name("kp_dark"));
            if (dark && dark->GetRoot()) {
                // Only the children are wanted: the location keeps its own
                // placement, colour and marker.
                const size_t before = GetChildren().size();
                const cMatrix4 local = GetTransform().GetLocal();
                const cColor colour = GetTransform().GetColor();
                const cName marker = GetMarker();
                LoadFromDesc(*dark->GetRoot());
                SetLocal(local);
                SetColor(colour);
                SetMarker(marker);
                const std::vector<cGameObject*> children = GetChildren();
                // Only the children added by that load are disabled, counted from the size before
                // it, so they take no clicks.
                for (size_t i = before; i < children.size(); ++i)
                    children[i]->SetEnabled(false);
            }
        }

        // A close-up draws above its parent whatever the depths of its objects.
        if (parentLocation)
            SetSort(GetSort(), true);

        // Hands the finished tree, including any borrowed children, to the record; StoreStates and
        // the destructor do the same later.
        GetRecord().CollectObjects(*this);
        if (mBack) {
            mBack->SetVisible(true);
            mBack->SetEnabled(true);
        }
        if (cGameObject* back = FindChild(Name("back")))
            back->SetEventHandler(Name("on_click"), MakeCallback(this, &cGameLocation::OnBack));
    }

    // Input is ignored until the first Update clears this flag, so the frame that built the
    // location takes no click.
    mInputBlocked = true;
    mLeaving = false;
    SetDeleteWhenClosed(true);
    SetTextureByName(mCredits, Name("credits"));
    if (parentLocation)
        SetSound("window");
    // The back object stays disabled while the record's exit lock is set, on a return visit as
    // well.
    if (mBack)
        mBack->SetEnabled(!GetRecord().exitLock);
    mExitCursorShown = false;
    description.Reset();
    // From here on the handle is reachable only if the location has been published.
    tBuilding.erase(std::remove(tBuilding.begin(), tBuilding.end(), this), tBuilding.end());
    if (lock)
        lock->Leave();
}

cGameLocation::~cGameLocation()
{
    cPlayerState* player = cPlayerState::Current();
    cCriticalSection* lock = player ? &player->GetLock() : nullptr;
    if (lock)
        lock->Enter();
    const cLocationPorts* host = LocationPorts();
    // A pending mouse-up callback runs before teardown, and only for a built location.
    if (mBuilt)
        FireMouseUp();
    if (host)
        host->panel.FinishPanelFadesWithin(this);
    // Returns any held object to where it was picked up and tells the script.
    AttachToCursor("");
    if (mAmbient)
        if (cSnd* snd = cSnd::Current())
            snd->GetSoundGroup().FadeOut(mAmbient);
    // Clears the parent's pointer to this close-up so the parent stops treating it as open.
    if (mParentLocation && mParentLocation->mOpenSub == this)
        mParentLocation->SubLocationClosed(this);
    // The children outlive this part of the object: close-ups below must
    // not reach back into it.
    mOpenSub = nullptr;
    for (cGameObject* child : GetChildren())
        if (auto* sub = dynamic_cast<cGameLocation*>(child))
            sub->mParentLocation = nullptr;
    if (host) {
        host->game.MarkLoopedSoundsChanged();
        host->panel.DropPanelFadesWithin(this);
        // Unpublished and no longer current, so handle lookups and the host stop reaching it.
        if (mPublished)
            host->game.Unpublish(mHandle);
        if (host->game.GetCurrentLocation() == this)
            host->game.SetCurrentLocation(nullptr);
    }
    if (player)
        player->listsChanged = true;
    // Writes the final object states to the record for the next visit.
    if (mBuilt)
        GetRecord().CollectObjects(*this);
    cGameLocation* self = this;
    // Clears the main marker only if it still points here; a newer location that took the marker
    // is left alone.
    gMainMarker.compare_exchange_strong(self, nullptr);
    mScript.Reset();
    mAmbient.Reset();
    mStepSound.Reset();
    mCredits.Reset();
    if (lock)
        lock->Leave();
}

cLocationState& cGameLocation::GetRecord() const
{
    // Looked up each time: a script may drop the record of a live location
    // (game_restart_loc, a new game), and a kept pointer would dangle.
    if (cPlayerState* player = cPlayerState::Current())
        return player->Location(GetName());
    return LooseRecord(GetName());
}

void cGameLocation::Publish()
{
    // Publishing happens once. The flag is set even without a host, so a later call does not
    // retry.
    if (mPublished)
        return;
    mPublished = true;
    const cLocationPorts* host = LocationPorts();
    if (!host)
        return;
    host->game.Publish(mHandle, this);
    // Only a top-level location becomes current and the main marker; close-ups are only
    // registered.
    if (!mParentLocation) {
        host->game.SetCurrentLocation(this);
        gMainMarker = this;
    }
}

cGameLocation* cGameLocation::InnermostOpen()
{
    cGameLocation* location = this;
    // Follows the chain while each close-up is open. For A with open B, whose close-up C is
    // closed, it returns B.
    while (location->mOpenSub && location->mOpenSub->IsOpen())
        location = location->mOpenSub;
    return location;
}

// ---- Object operations ----------------------------------------------------

cGameObject* cGameLocation::FindItem(std::string_view path) const
{
    // An empty path finds nothing, which AttachToCursor("") relies on to release the held object.
    if (path.empty())
        return nullptr;
    const cObjectPath parsed(path);
    // The zoom root is searched first, then each root in order; the first match wins.
    if (mZoomRoot)
        if (cGameObject* found = mZoomRoot->FindChildByPath(parsed))
            return found;
    for (cGameObject* root : mRoots)
        if (cGameObject* found = root->FindChildByPath(parsed))
            return found;
    return nullptr;
}

void cGameLocation::ReportMissing(std::string_view path) const
{
    const std::string text(path);
    ENGINE_REPORT(REPORT_PLAIN, kSiteLocationItem, "loc(%s): Item: '%s' not found\n", GetName().c_str(),
                  text.c_str());
}

void cGameLocation::SetItemEnabled(bool enabled, std::string_view path)
{
    if (cGameObject* object = FindItem(path))
        object->SetEnabled(enabled);
    else
        ReportMissing(path);
}

void cGameLocation::SetItemVisible(bool visible, std::string_view path)
{
    cGameObject* object = FindItem(path);
    if (!object) {
        ReportMissing(path);
        return;
    }
    // SetVisible is called only on a change.
    if (object->IsVisible() != visible)
        object->SetVisible(visible);
}

void cGameLocation::ShowItemSpecial(bool visible, std::string_view path)
{
    SetItemVisible(visible, path);
    cPlayerState* player = cPlayerState::Current();
    // At difficulty above 2, showing an item also hides its direct children.
    if (visible && player && player->difficulty > 2)
        if (cGameObject* object = FindItem(path))
            for (cGameObject* child : object->GetChildren())
                child->SetVisible(false);
}

void cGameLocation::FadeItem(bool fadeOut, std::string_view path)
{
    cGameObject* object = FindItem(path);
    if (!object) {
        ReportMissing(path);
        return;
    }
    // The panel's fades are the game thread's: a location being built on
    // a loader takes the end state at once.
    const cLocationPorts* host = LocationPorts();
    if (host && host->panel.HasPanelForFades() && IsGameThread()) {
        // The panel keeps the object's own opacity before it is cleared;
        // the object's own colour is never replaced.
        host->panel.AddPanelFade(object, fadeOut);
        // Fading out disables the object at once, so it takes no clicks while it fades.
        if (fadeOut) {
            object->SetEnabled(false);
        } else {
            // Fading in shows the object in its own colour at alpha 0, and the panel fade raises
            // it from there.
            object->SetVisible(true);
            cColor clear = object->GetTransform().GetColor();
            clear.a = 0.0f;
            object->SetColor(clear);
            object->UpdateTree(true, true);
        }
        return;
    }
    // Without the panel, or off the game thread, the end state is set at once.
    object->SetVisible(!fadeOut);
}

bool cGameLocation::IsItemVisible(std::string_view path) const
{
    const cGameObject* object = FindItem(path);
    // A missing item counts as hidden, without the report that the setters make.
    return object && object->IsVisible();
}

bool cGameLocation::IsItemEnabled(std::string_view path) const
{
    const cGameObject* object = FindItem(path);
    return object && object->IsEnabled();
}

void cGameLocation::AttachToCursor(std::string_view path)
{
    cGameObject* object = FindItem(path);
    // Asking for the held object again, or for nothing when nothing is held, changes nothing.
    if (object == mHeld)
        return;
    const cLocationPorts* host = LocationPorts();
    if (mHeld) {
        cGameObject* released = mHeld;
        // Cleared before the script runs, so onReleaseCursor sees nothing held. The released
        // object goes back to the world matrix saved when it was picked up.
        mHeld = nullptr;
        released->SetWorldMatrix(mHeldHome);
        CallScript("onReleaseCursor", {released->GetName().GetString()});
    }
    mHeld = object;
    if (object)
        mHeldHome = object->GetWorld();
    // The panel gets the path as the held inventory name, or empty text when nothing is held.
    if (host)
        host->panel.SetInventoryHeldName(object ? std::string(path) : std::string());
}

void cGameLocation::CallScript(std::string_view function, const std::vector<std::string>& texts)
{
    if (function.empty() || !HasScript())
        return;
    cScriptState* state = mScript->GetState();
    // Every call passes the location handle first, then the texts. CallScript("onReleaseCursor",
    // {"key"}) calls the function with (handle, "key").
    state->QueueIntArg(mHandle);
    for (const std::string& text : texts)
        state->QueueStringArg(text);
    state->Call(function);
}

cGameLocation* cGameLocation::OpenSubLocation()
{
    cLocationState& record = GetRecord();
    // Nothing is opened unless the record names a close-up.
    if (record.openSubLocation.empty())
        return nullptr;
    auto* sub = new cGameLocation(cName(record.openSubLocation), this);
    // A failed build is deleted and the name cleared, so Update does not try to open it again
    // every frame.
    if (!sub->IsBuilt()) {
        delete sub;
        GetRecord().openSubLocation.clear();
        return nullptr;
    }
    mOpenSub = sub;
    sub->Show();
    ResetClock();
    return sub;
}

void cGameLocation::CloseSubLocations()
{
    if (!mOpenSub)
        return;
    // The record is cleared first, and deeper close-ups are closed before this one, innermost
    // first.
    GetRecord().openSubLocation.clear();
    cGameLocation* sub = mOpenSub;
    sub->CloseSubLocations();
    sub->Hide();
    mOpenSub = nullptr;
}

void cGameLocation::SubLocationClosed(cGameLocation* subLocation)
{
    if (mOpenSub == subLocation)
        mOpenSub = nullptr;
}

void cGameLocation::AddRoot(cGameObject* object)
{
    // Null and already added objects are ignored. A new root's direct children start disabled.
    if (!object || std::find(mRoots.begin(), mRoots.end(), object) != mRoots.end())
        return;
    mRoots.push_back(object);
    for (cGameObject* child : object->GetChildren())
        child->SetEnabled(false);
}

void cGameLocation::SetExitLock(bool locked)
{
    // Kept in the record, so the lock survives leaving and re-entering; the constructor applies it
    // again.
    GetRecord().exitLock = locked;
    if (mBack)
        mBack->SetEnabled(!locked);
    if (mExits)
        mExits->SetEnabled(!locked);
}

// Returns true when this location or an open close-up under it started music. An open close-up
// with its own music wins, and one without falls back to this location's. A close-up that exists
// but is not open makes it return false. Music plays looped.
bool cGameLocation::PlayMusic()
{
    const cLocationPorts* host = LocationPorts();
    if (host && host->game.IsMoviePlayerOpen())
        return false;
    if (mOpenSub) {
        if (!mOpenSub->IsOpen())
            return false;
        if (mOpenSub->PlayMusic())
            return false;
    }
    const std::string& music = GetRecord().music;
    if (music.empty())
        return false;
    cSndResourcePtr resource;
    SetSoundByName(resource, cName(music));
    if (cSnd* snd = cSnd::Current(); snd && resource)
        snd->GetMusicGroup().Play(resource, true);
    return true;
}

void cGameLocation::StoreStates()
{
    // An unbuilt location has nothing to store; an open close-up stores its own after this one.
    if (!mBuilt)
        return;
    GetRecord().CollectObjects(*this);
    if (mOpenSub)
        mOpenSub->StoreStates();
}

void cGameLocation::FireMouseUp()
{
    cLocationState& record = GetRecord();
    if (record.mouseUpCallback.empty())
        return;
    // One-shot: cleared before the call, so the script may arm a new mouse-up callback.
    const std::string callback = record.mouseUpCallback;
    record.mouseUpCallback.clear();
    CallScript(callback);
}

// ---- Hidden-object lists ----------------------------------------------------

void cGameLocation::CollectIspy(std::vector<IspyGroup>& groups)
{
    static const cName ispy("ispy");
    // Walks the whole tree, building backslash paths such as room\shelf\cup. Objects with a
    // non-empty "ispy" property are grouped by their text from the text manager. A group's number
    // is the largest ispy value among its members: two objects with the same text and values "2"
    // and "5" form one group numbered 5 with both paths.
    struct Walker
    {
        std::vector<IspyGroup>& groups;
        void Walk(cGameObject& object, const std::string& prefix)
        {
            for (cGameObject* child : object.GetChildren()) {
                const std::string path = prefix.empty() ? child->GetName().GetString()
                                                        : prefix + "\\" + child->GetName().GetString();
                std::string value;
                if (child->GetProperties().Has(ispy))
                    child->GetProperties().Get(ispy)->GetText(value);
                if (!value.empty()) {
                    const std::u16string text =
                        cTextManager::Instance()->Find(cTextKey(ispy, ispy, child->GetName()));
                    auto it = std::find_if(groups.begin(), groups.end(),
                                           [&](const IspyGroup& g) { return g.text == text; });
                    if (it == groups.end()) {
                        groups.push_back({text, 0, {}, {}});
                        it = groups.end() - 1;
                        it->number = std::atoi(value.c_str());
                    }
                    it->number = std::max(it->number, std::atoi(value.c_str()));
                    it->paths.push_back(path);
                    it->objects.push_back(child);
                }
                Walk(*child, path);
            }
        }
    };
    Walker{groups}.Walk(*this, "");
}

void cGameLocation::GenerateIspy(int32_t count)
{
    std::vector<IspyGroup> groups;
    CollectIspy(groups);
    // The stable sort keeps groups with equal numbers in the order found.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const IspyGroup& a, const IspyGroup& b) { return a.number < b.number; });
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    std::vector<std::string>& list = player->Ispy(GetName().GetString()).generatedNames;
    bool appended = false;
    // Each round takes one group at random, appends those of its paths not yet in the generated
    // list, and removes the group. It stops after count rounds or when no group is left.
    for (int32_t taken = 0; taken < count && !groups.empty(); ++taken) {
        const int32_t remaining = static_cast<int32_t>(groups.size());
        const int32_t index = remaining > 1 ? Rand() % (remaining - 1) : 0;
        for (const std::string& path : groups[size_t(index)].paths)
            if (std::find(list.begin(), list.end(), path) == list.end()) {
                list.push_back(path);
                appended = true;
            }
        groups.erase(groups.begin() + index);
    }
    // The lists are marked changed only when a path was actually added.
    if (appended)
        player->listsChanged = true;
}

void cGameLocation::RestartIspy()
{
    std::vector<IspyGroup> groups;
    CollectIspy(groups);
    // Shows every hidden list object again, including ones already found.
    for (IspyGroup& group : groups)
        for (cGameObject* object : group.objects)
            if (!object->IsVisible())
                object->SetVisible(true);
}

// ---- Show, hide, leave ------------------------------------------------------

void cGameLocation::SetState(int32_t state)
{
    cWindow::SetState(state);
    // A fade starts with each appear or disappear, and the main-marker location switches without
    // one. StepState(0) applies the starting colour at once.
    if (state == kAppearing || state == kDisappearing) {
        mFadeRemaining = IsMainMarker() ? 0.0f : kFadeTime;
        StepState(0.0f);
    }
}

bool cGameLocation::AppearStep(float dt)
{
    // Alpha is computed before the step: with mFadeRemaining 0.5 the first frame draws at 0, and
    // with 0.25 at 0.5. The step ends only when both the fade and the window's own appearing are
    // done.
    mFadeColour = cColor(1, 1, 1, std::clamp(kFadeTime - mFadeRemaining, 0.0f, kFadeTime) / kFadeTime);
    mFadeRemaining = std::max(mFadeRemaining - dt, 0.0f);
    const bool own = cWindow::AppearStep(dt);
    return mFadeRemaining == 0.0f && own;
}

bool cGameLocation::DisappearStep(float dt)
{
    // Alpha goes from 1 down to 0 as mFadeRemaining falls; 0.25 left gives 0.5.
    mFadeColour = cColor(1, 1, 1, mFadeRemaining / kFadeTime);
    mFadeRemaining = std::max(mFadeRemaining - dt, 0.0f);
    const bool own = cWindow::DisappearStep(dt);
    return mFadeRemaining == 0.0f && own;
}

void cGameLocation::Show()
{
    const cLocationPorts* host = LocationPorts();
    ResetClock();
    if (host)
        host->panel.HidePanelMarker();
    mHovered = nullptr;
    // While the loading screen is open, this call only hides it and returns; music, the script and
    // the per-visit reset do not run.
    if (host && host->game.IsLoadingScreenOpen()) {
        host->game.HideLoadingScreen();
        return;
    }
    cWindow::Show();
    cPlayerState* player = cPlayerState::Current();
    // A pending movie replaces the music, and only for the current location.
    if (host && host->game.GetCurrentLocation() == this && player && !player->pendingMovie.empty())
        host->game.PlayMovie(player->pendingMovie);
    else
        PlayMusic();
    CallScript("onRunLocation");
    if (player)
        player->listsChanged = true;
    mCursorObject = nullptr;
    mForceClick = false;
    mLastClicked = nullptr;
    mMarkerCountdown = 1.0f;
    if (host) {
        host->panel.SetPanelCursor("cursor");
        host->search.DeleteHintEffects();
        host->game.MarkLoopedSoundsChanged();
        const std::string& minigame = GetRecord().minigameInProgress;
        // A minigame left in progress in the record is run again, unless one of the same type is
        // already shown.
        if (!minigame.empty() && (!host->game.IsMinigameShown() || host->game.ShownMinigameType() != minigame))
            host->game.RunMinigame(this, std::string(minigame));
    }
    ResetClock();
}

void cGameLocation::Hide()
{
    const cLocationPorts* host = LocationPorts();
    AttachToCursor("");
    if (host) {
        host->panel.HidePanelMarker();
        host->panel.EnablePanelNote();
    }
    // The cursor release and panel reset above happen even for a location that is not open.
    if (!IsOpen())
        return;
    cWindow::Hide();
    if (host)
        host->panel.FinishPanelFadesWithin(this);
    CallScript("onStopLocation");
    // Copied so the exit callback may change the record while it runs.
    const std::string exitCallback = GetRecord().exitCallback;
    CallScript(exitCallback);
    mCursorObject = nullptr;
    if (host) {
        host->search.DeleteHintEffects();
        // Music returns to whatever location is now current.
        if (cGameLocation* current = host->game.GetCurrentLocation())
            current->PlayMusic();
        host->panel.SetPanelCursor("cursor");
    }
    // Clears the parent's request so the parent's Update does not reopen this close-up.
    if (mParentLocation)
        mParentLocation->GetRecord().openSubLocation.clear();
}

void cGameLocation::Leave()
{
    const cLocationPorts* host = LocationPorts();
    // Whatever is still moving ends before the save, so the saved record
    // never holds a finished list whose end callback never ran.
    if (host) {
        host->search.FinishPendingIspyPage();
        host->panel.DeliverPanelFliers();
        host->panel.FinishPanelFadesWithin(this);
    }
    if (cSnd* snd = cSnd::Current(); snd && mStepSound)
        snd->GetSoundGroup().Play(mStepSound, false);
    // While leaving, Update only advances the window and hides it once another location is current
    // and done loading, and HandleInput takes no clicks.
    mLeaving = true;
    SetSort(1);
    // The profile is saved here when ShouldSaveProfileAtExit allows it for the player's name.
    if (cPlayerState* player = cPlayerState::Current())
        if (ShouldSaveProfileAtExit(&player->GetPlayerName()))
            player->Save();
}

void cGameLocation::OnBack(cGameObject*)
{
    const cLocationPorts* host = LocationPorts();
    // Back is ignored while a close-up or minigame is open, or while the mouse is in the panel
    // clip.
    if (mOpenSub || (host && host->game.IsMinigameShown()))
        return;
    if (host && host->panel.IsMouseInPanelClip())
        return;
    Hide();
}

bool cGameLocation::AllowZoom()
{
    const cLocationPorts* host = LocationPorts();
    // Zooming is allowed only with no close-up, no minigame and free input. Otherwise the zoomer
    // is zoomed out and false is returned.
    if (!mOpenSub && !(host && host->game.IsMinigameShown()) && (!host || host->play.IsInputFree()))
        return true;
    if (mZoomer)
        mZoomer->ZoomOut(HandlerPtr());
    return false;
}

// ---- Drawing ----------------------------------------------------------------

void cGameLocation::CollectRender(RenderList& list, cRenderContext*& context)
{
    const cLocationPorts* host = LocationPorts();
    // With a movie open in low quality, the location draws nothing.
    if (host && host->game.IsMoviePlayerOpen() && IsLowQuality())
        return;
    if (GetState() == kShown) {
        cGameObject::CollectRender(list, context);
        return;
    }
    // While it fades the location draws its subtree itself, through an
    // off-screen picture blended in the fade colour.
    list.emplace_back(context, this);
    // The private list is rebuilt each frame and drawn by Render. inner is a copy, so context
    // changes made in the subtree do not reach the outer list.
    mPrivateList.clear();
    cRenderContext* inner = context;
    cGameObject::CollectRender(mPrivateList, inner);
}

void cGameLocation::Render()
{
    if (GetState() == kShown) {
        cGameObject::Render();
        return;
    }
    // Draws the list gathered in CollectRender as one layer tinted by the fade colour.
    DrawAsOneLayer(mPrivateList, mFadeColour);
}

// ---- Input ------------------------------------------------------------------

bool cGameLocation::MouseReleased()
{
    cWin32Input* input = cWin32Input::Existing();
    return input && input->WasReleased(kPrimaryButton);
}

bool cGameLocation::MousePressed(int32_t button)
{
    cWin32Input* input = cWin32Input::Existing();
    return input && input->WasPressed(button);
}

cGameObject* cGameLocation::PickCandidate()
{
    // A forced click goes to the object clicked last, without a hit test.
    if (mForceClick)
        return mLastClicked;
    cGameObject* best = nullptr;
    float bestZ = 0.0f;
    for (cGameObject* root : mRoots)
        for (cGameObject* child : root->GetChildren()) {
            if (child == mHeld || child == mExits || !InTree(child) || !child->HitTestShape())
                continue;
            // The smallest world z wins: a child at z -5 is picked over one at z 3, and on equal z
            // the first one found stays.
            const float z = child->GetWorld().m[3][2];
            if (!best || z < bestZ) {
                best = child;
                bestZ = z;
            }
        }
    return best;
}

bool cGameLocation::HandleInput()
{
    const cLocationPorts* host = LocationPorts();
    // Not shown, or the found-items window is open: returns true at once.
    if (GetState() != kShown || (host && host->panel.IsFoundItemsWindowOpen()))
        return true;
    // Update reads this flag; if HandleInput did not get this far since the last frame, Update
    // resets the cursor.
    mNoInputThisFrame = false;
    if (mLeaving || mOpenSub) {
        mCursorObject = nullptr;
        // While leaving this returns true, and with a close-up open it returns false; in both
        // cases no object is under the cursor.
        return mLeaving;
    }
    if (host && (!host->play.IsInputFree() || host->game.IsMinigameShown())) {
        mCursorObject = nullptr;
        host->panel.SetPanelCursor("cursor");
        return false;
    }
    // The secondary button drops a held object.
    if (MousePressed(kSecondaryButton) && mHeld)
        AttachToCursor("");
    const bool released = MouseReleased();
    // On an open list page, a release over the panel's exit hides the location. The exit cursor is
    // switched only when the state changes.
    if (host && host->search.IsIspyPageOpen()) {
        const bool insideExit = host->panel.IsMouseOverPanelExit();
        if (insideExit && released) {
            Hide();
            return GetState() != kShown;
        }
        if (insideExit != mExitCursorShown) {
            host->panel.SetPanelCursor(insideExit ? "cur_down" : "cursor");
            mExitCursorShown = insideExit;
        }
    }
    // For the first frame after construction, or with the mouse in the panel clip, the held object
    // is released and the plain cursor set.
    if (mInputBlocked || (host && host->panel.IsMouseInPanelClip())) {
        AttachToCursor("");
        if (host)
            host->panel.SetPanelCursor("cursor");
        return GetState() != kShown;
    }
    if (host && host->panel.IsMouseOverPanel()) {
        mCursorObject = nullptr;
        host->panel.SetPanelCursor("cursor");
        return GetState() != kShown;
    }
    cGameObject* candidate = PickCandidate();

    cLocationState& record = GetRecord();
    // A release outside the background of a close-up hides it. This does not happen when the exit
    // is locked, when the mouse is on the back object or the panel tree, or when a timeout
    // callback is pending.
    if (!record.exitLock && !IsMainMarker() && !mOpenSub && mBackground && released &&
        !mBackground->HitTestBox()) {
        if ((mBack && mBack->HitTestBox()) || (host && host->panel.IsMouseOverPanelTree()) ||
            !record.timeoutCallback.empty())
            return false;
        Hide();
        if (host)
            host->dialogues.DialogueClick();
    }

    mHovered = nullptr;
    // The search panel may take the click itself; then no object is hovered.
    if (host && host->search.IspyTakesClick(candidate))
        return GetState() != kShown;
    mHovered = candidate;
    // The cursor follows the candidate's "cursor" property, and is updated only when the candidate
    // changes; an object without that property gets the plain cursor.
    if (candidate != mCursorObject) {
        mCursorObject = candidate;
        std::string cursor = "cursor";
        static const cName cursorName("cursor");
        if (candidate && candidate->GetProperties().Has(cursorName))
            candidate->GetProperties().Get(cursorName)->GetText(cursor);
        if (host)
            host->panel.SetPanelCursor(cursor);
    }
    if (mHeld) {
        const cRay ray = GetPickRay();
        cMatrix4 world = mHeldHome;
        // The held object follows the pick ray, offset by +70 in x and -70 in y at a fixed z of
        // -1700. It keeps the rotation it had when picked up.
        world.SetTranslation(cVector3(ray.origin.x + 70.0f, ray.origin.y - 70.0f, -1700.0f));
        mHeld->SetWorldMatrix(world);
    }
    // A release, or a forced click, on a candidate goes to HandleClick when the location has a
    // script.
    if ((released || mForceClick) && candidate && HasScript())
        return HandleClick(candidate);
    // A release over nothing clickable drops the held object.
    if (released && mHeld)
        AttachToCursor("");
    return GetState() != kShown;
}

bool cGameLocation::HandleClick(cGameObject* candidate)
{
    const cLocationPorts* host = LocationPorts();
    // The panel's held inventory name chooses between the click callback and the inventory
    // callback.
    const std::string heldName = host ? host->panel.GetInventoryHeldName() : std::string();
    mLastClicked = candidate;
    mForceClick = false;
    if (host)
        host->game.SetLastClicked(candidate);
    cGameObject* heldBefore = mHeld;
    const std::string objectName = candidate->GetName().GetString();
    cLocationState& record = GetRecord();
    if (heldName.empty()) {
        CallScript(std::string(record.clickCallback), {objectName});
    } else if (host) {
        // Cleared before the inventory callback, so a script that handles the item can be told
        // apart from one that ignores it.
        host->game.SetClickHandled(false);
        int32_t before = 1;
        // Counts are read before and after the callback. A remark is queued only when the click
        // stays unhandled and the count did not change.
        const bool hasCell = host->panel.GetInventoryHeldCount(before);
        CallScript(std::string(GetRecord().inventoryCallback), {objectName, heldName});
        int32_t after = 1;
        const bool stillCell = host->panel.GetInventoryHeldCount(after);
        if (!host->game.IsClickHandled() && hasCell && stillCell && after == before) {
            // A wrong click: a remark for this pair, else a generic one.
            host->dialogues.QueueWrongItemRemark(heldName, objectName);
        }
        // The held item goes back to the panel when the click is unhandled or its count reached 0,
        // as when a script uses up the last one (before 1, after 0).
        if (stillCell && (!host->game.IsClickHandled() || after <= 0))
            host->panel.DropInventoryHeld();
    }
    // After an unhandled click, a held scene object that the script left in place is released.
    if (!(host && host->game.IsClickHandled()) && mHeld == heldBefore && mHeld)
        AttachToCursor("");
    return GetState() != kShown;
}

// ---- Frame update -----------------------------------------------------------

void cGameLocation::UpdateAmbient(float dt)
{
    cLocationState& record = GetRecord();
    cSnd* snd = cSnd::Current();
    // While an ambient sound plays nothing else happens here. Once it has ended the pointer is
    // dropped, and counting starts on the next frame.
    if (mAmbient) {
        if (!snd || !snd->GetSoundGroup().IsPlaying(mAmbient))
            mAmbient.Reset();
        return;
    }
    const cLocationPorts* host = LocationPorts();
    if (host && host->game.IsMoviePlayerOpen())
        return;
    // The countdown lives in the record, so it carries across visits, and it pauses while a movie
    // plays.
    record.ambientCountdown -= dt;
    if (record.ambientCountdown >= 0.0f || record.ambientSounds.empty())
        return;
    // When the pause runs out, one ambient name is picked at random and played once. The next 10 s
    // pause is counted only after that sound ends.
    record.ambientCountdown = kAmbientPause;
    const int32_t count = static_cast<int32_t>(record.ambientSounds.size());
    const std::string& name = record.ambientSounds[size_t(RandomInt(0, count))];
    SetSoundByName(mAmbient, cName(name));
    if (snd && mAmbient && !snd->GetSoundGroup().IsPlaying(mAmbient))
        snd->GetSoundGroup().Play(mAmbient, false);
}

void cGameLocation::UpdateTimeout(float dt)
{
    cLocationState& record = GetRecord();
    if (record.timeoutDelay < 0.0f && record.waitingAnimation.empty())
        return;
    // A delay of zero or more wins over a waiting animation. With delay 0.3 and dt 0.5 the
    // callback fires, since 0.3 - 0.5 < 0. Otherwise it fires once the waited animation is no
    // longer playing.
    const bool hadDelay = record.timeoutDelay >= 0.0f;
    bool fire;
    if (hadDelay) {
        fire = record.timeoutDelay - dt < 0.0f;
        record.timeoutDelay -= dt;
    } else {
        record.timeoutDelay -= dt;
        fire = !GetAnimations().IsPlaying(cName(record.waitingAnimation));
    }
    if (!fire)
        return;
    // Everything is reset before the call, so the callback may arm a new timeout.
    const std::string callback = record.timeoutCallback;
    record.timeoutCallback.clear();
    record.timeoutDelay = -1.0f;
    record.waitingAnimation.clear();
    CallScript(callback);
}

void cGameLocation::UpdateSequence()
{
    cLocationState& record = GetRecord();
    // Acts only when the front animation has finished. For queue [a, b]: when a ends, b is played
    // and the callback gets "b"; when b ends, the callback gets empty text and is cleared.
    if (record.animationQueue.empty() || GetAnimations().IsPlaying(cName(record.animationQueue.front())))
        return;
    record.animationQueue.erase(record.animationQueue.begin());
    const std::string callback = record.sequenceCallback;
    if (!record.animationQueue.empty()) {
        const std::string next = record.animationQueue.front();
        GetAnimations().Play(cName(next));
        CallScript(callback, {next});
    } else {
        record.sequenceCallback.clear();
        CallScript(callback, {std::string()});
    }
}

void cGameLocation::UpdateMarker(float dt)
{
    cPlayerState* player = cPlayerState::Current();
    const cLocationPorts* host = LocationPorts();
    // The marker runs only at difficulty 0 or lower, with both a player state and a host.
    if (!player || player->difficulty > 0 || !host)
        return;
    mMarkerCountdown -= dt;
    if (mMarkerCountdown >= 0.0f)
        return;
    // Every 2 to 3 s the panel marker goes to a random direct child of a root that is visible and
    // enabled in the tree and has no "skip" property.
    mMarkerCountdown = RandomFloat(2.0f, 3.0f);
    static const cName skip("skip");
    std::vector<cGameObject*> choices;
    for (cGameObject* root : mRoots)
        for (cGameObject* child : root->GetChildren())
            if (child != mExits && InTree(child) && !child->GetProperties().Has(skip))
                choices.push_back(child);
    if (choices.empty())
        return;
    cGameObject* chosen = choices[size_t(RandomInt(0, static_cast<int32_t>(choices.size())))];
    const cVector3 at = chosen->GetWorld().GetTranslation();
    host->panel.ShowPanelMarker(at.x, at.y, at.z);
}

void cGameLocation::Update(float dt)
{
    const cLocationPorts* host = LocationPorts();
    // With the in-game menu open the whole update is skipped, including the window's.
    if (host && host->game.IsInGameMenuOpen())
        return;
    if (mLeaving) {
        cWindow::Update(dt);
        if (IsOpen() && host && host->game.GetCurrentLocation() && host->game.GetCurrentLocation() != this && !IsLoading())
            Hide();
        return;
    }
    UpdateAmbient(dt);
    UpdateTimeout(dt);
    UpdateSequence();
    const bool minigame = host && host->game.IsMinigameShown();
    // Mouse-up callbacks, the marker and the cursor reset run only for the topmost open location
    // while no minigame is shown.
    if (!mOpenSub && !minigame && IsOpen()) {
        if (GetState() == kShown && MouseReleased())
            FireMouseUp();
        UpdateMarker(dt);
        if (mNoInputThisFrame) {
            if (host)
                host->panel.SetPanelCursor("cursor");
            mCursorObject = nullptr;
        }
    } else {
        mCursorObject = nullptr;
    }
    // Set here and cleared by HandleInput, so a true value on the next Update means no input was
    // handled in between.
    mNoInputThisFrame = true;
    mInputBlocked = false;
    cWindow::Update(dt);
    if (!mOpenSub) {
        cLocationState& record = GetRecord();
        // A close-up requested in the record is opened here, once none is open. A request naming
        // this location itself is dropped instead.
        if (!record.openSubLocation.empty()) {
            if (record.openSubLocation != GetName().GetString())
                OpenSubLocation();
            else
                record.openSubLocation.clear();
        }
    }
}
