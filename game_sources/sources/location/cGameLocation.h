#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cMatrix4.h"
#include "cResourceRef.h"
#include "cScriptResource.h"
#include "cSndResource.h"
#include "cTextureResource.h"
#include "cZoomGate.h"
#include "location/cLocationHost.h"
#include "windows/cWindow.h"

class cExitsHighlighter;
class cLocationState;
class cZoomer;

// One illustrated scene at run time, built from the scene resource of its
// name and driven by the script resource of the same name. A location with
// a parent location is a close-up: one "sort" level deeper, it fades in and
// out and closes on a click outside its background. Everything the script
// changes lives in the location's record in the player state, so a location
// built again comes back as it was left.
//
// A main location is built on a loader thread; it becomes visible to the
// rest of the game (handle lookups on the main thread, the current main
// location) only when the main thread publishes it after attaching it.
class cGameLocation : public cWindow, public cZoomGate
{
public:
    using Handle = LocationHandle;

    // Builds the location; `parentLocation` null for a main location.
    cGameLocation(const cName& name, cGameLocation* parentLocation);
    ~cGameLocation() override;

    // False when the scene resource was missing: the location is empty and
    // must not be shown (the loader drops it).
    bool IsBuilt() const { return mBuilt; }
    Handle GetHandle() const { return mHandle; }
    // This location's record in the player state.
    cLocationState& GetRecord() const;
    cGameLocation* GetParentLocation() const { return mParentLocation; }
    cGameLocation* GetOpenSubLocation() const { return mOpenSub; }
    // The deepest close-up below this one that is visible and appearing or
    // shown; this location when none is.
    cGameLocation* InnermostOpen();
    bool IsLeaving() const { return mLeaving; }
    const std::vector<cGameObject*>& GetRoots() const { return mRoots; }
    cGameObject* GetZoomRoot() const { return mZoomRoot; }
    cGameObject* GetHovered() const { return mHovered; }
    cGameObject* GetHeld() const { return mHeld; }
    cExitsHighlighter* GetExitsHighlighter() const { return mExits; }
    bool HasScript() const { return mScript && mScript->GetState(); }
    void SetForceClick(bool on) { mForceClick = on; }
    // The location that the main-location marker points at (the last main
    // location published); null when it is gone.
    static cGameLocation* MainMarker();
    // The live location of a handle, or one being built on the calling
    // thread. Off the game thread only the latter: any other handle is
    // refused with a report naming `asker`.
    static cGameLocation* FromHandle(Handle handle, const cLocationHost* host, std::string_view asker);

    // The window interface.
    bool HandleInput() override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void Update(float dt) override;
    void Render() override;
    bool AppearStep(float dt) override;
    bool DisappearStep(float dt) override;
    void SetState(int32_t state) override;
    void Show() override;
    void Hide() override;
    virtual void SubLocationClosed(cGameLocation* subLocation);
    bool AllowZoom() override;

    // Main thread, once attached: registers the handle with the game and
    // makes this the current main location.
    void Publish();
    // A main location is left for another one.
    void Leave();

    cGameObject* FindItem(std::string_view path) const;
    void SetItemEnabled(bool enabled, std::string_view path);
    void SetItemVisible(bool visible, std::string_view path);
    void ShowItemSpecial(bool visible, std::string_view path);
    void FadeItem(bool fadeOut, std::string_view path);
    bool IsItemVisible(std::string_view path) const;
    bool IsItemEnabled(std::string_view path) const;
    void AttachToCursor(std::string_view path);
    // Calls a function of the location's own script with the location as
    // first argument and then the texts given.
    void CallScript(std::string_view function, const std::vector<std::string>& texts = {});
    cGameLocation* OpenSubLocation();
    void CloseSubLocations();
    void AddRoot(cGameObject* object);
    void SetExitLock(bool locked);
    bool PlayMusic();
    void StoreStates();
    void FireMouseUp();
    void GenerateIspy(int32_t count);
    void RestartIspy();

    // Whether the platform has a mouse pointer; tests replace the query.
    using PointerQuery = bool (*)();
    static void SetPointerQuery(PointerQuery query);

private:
    struct IspyGroup
    {
        std::u16string text;
        int32_t number = 0;
        std::vector<std::string> paths;
        std::vector<cGameObject*> objects;
    };
    void CollectIspy(std::vector<IspyGroup>& groups);
    void OnBack(cGameObject* button);
    void ReportMissing(std::string_view path) const;
    bool IsMainMarker() const { return MainMarker() == this; }
    bool IsShownState() const { return GetState() == kShown; }
    cGameObject* PickCandidate();
    bool HandleClick(cGameObject* candidate);
    void UpdateAmbient(float dt);
    void UpdateTimeout(float dt);
    void UpdateSequence();
    void UpdateMarker(float dt);
    static bool MouseReleased();
    static bool MousePressed(int32_t button);

    std::vector<cGameObject*> mRoots;
    cGameLocation* mOpenSub = nullptr;
    cResourcePtr<cScriptResource> mScript;
    cGameLocation* mParentLocation = nullptr;
    cGameObject* mZoomRoot = nullptr;
    cZoomer* mZoomer = nullptr;
    cExitsHighlighter* mExits = nullptr;
    bool mInputBlocked = true;
    cSndResourcePtr mStepSound;
    cResourcePtr<cTextureResource> mCredits;
    float mMarkerCountdown = 0.0f;
    cSndResourcePtr mAmbient;
    RenderList mPrivateList;
    float mFadeRemaining = 0.0f;
    cColor mFadeColour{1, 1, 1, 1};
    bool mLeaving = false;
    bool mForceClick = false;
    bool mNoInputThisFrame = false;
    cGameObject* mLastClicked = nullptr;
    cGameObject* mBackground = nullptr;
    cGameObject* mBack = nullptr;
    cGameObject* mCursorObject = nullptr;
    cGameObject* mHovered = nullptr;
    cGameObject* mHeld = nullptr;
    cMatrix4 mHeldHome;
    bool mExitCursorShown = false;
    Handle mHandle = 0;
    bool mBuilt = false;
    bool mPublished = false;
};
