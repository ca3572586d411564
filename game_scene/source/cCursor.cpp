/*
 * Keeps named cursors, each with an optional object in the cursor scene and an optional system
 * cursor, plus a pointer to the selected entry. LoadCursors builds the cursor layer and its
 * objects and carries over what earlier entries held, and AddCursor gives an entry a system cursor
 * file and an animation. SetCursor, Show and SetSystemMode together decide whether the selected
 * entry's object is visible or the window's own cursor is set. Update hides the layer while the
 * pointer is outside the window. Because mCurrent points into mCursors, a rebuild of the map looks
 * the selection up again by name.
 */
#include "cCursor.h"

#include "ErrorReport.h"
#include "cCursorLayer.h"
#include "cDataAccessorResource.h"
#include "cGameScene.h"
#include "cMemoryStream.h"
#include "cResourceManager.h"
#include "cSceneResource.h"
#include "cSettings.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "win32.h"

namespace {
// Where these reports say they come from.
constexpr cReportSite kSiteCursorFileDamaged{"game_scene\\source\\cCursor", 114};
constexpr cReportSite kSiteCursorMissing{"game_scene\\source\\cCursor", 179};
} // namespace

// The .ani and .cur extensions go to "data_accessor", so AddCursor can read those files as raw
// bytes.
cCursor::cCursor()
{
    cResourceManager* resources = cResourceManager::Instance();
    static const cName dataAccessor("data_accessor");
    resources->RegisterExtension("ani", dataAccessor);
    resources->RegisterExtension("cur", dataAccessor);
}

cCursor::~cCursor()
{
    // The settings' hooks capture this, so they are removed before the cursor goes.
    if (mHooked)
        if (cSettings* settings = cSettings::Current())
            settings->HookSystemCursor(nullptr, nullptr);
    // The objects belong to the scene; the system cursors go with the map.
    mCurrent = nullptr;
    mCursors.clear();
}

void cCursor::HookSettings()
{
    cSettings* settings = cSettings::Current();
    if (!settings)
        return;
    mHooked = true;
    // The setting reads the mode and writes it through SetSystemMode, so changing the setting
    // switches the cursor at once.
    settings->HookSystemCursor([this] { return mSystemMode; }, [this](bool on) { SetSystemMode(on); });
}

const cCursorEntry* cCursor::Find(const cName& name) const
{
    auto it = mCursors.find(name);
    return it == mCursors.end() ? nullptr : &it->second;
}

void cCursor::ForgetLayer(const cCursorLayer* layer)
{
    // A layer other than the current one is ignored. For the current one, the entries lose their
    // objects but keep their system cursors, animations and speeds.
    if (layer != mLayer)
        return;
    mLayer = nullptr;
    for (auto& [name, entry] : mCursors)
        entry.object = nullptr;
}

void cCursor::Update(float)
{
    if (!mLayer)
        return;
    const cWin32Input* input = cWin32Input::Existing();
    // Without an input object the pointer counts as inside. The layer changes only when its
    // visibility differs, so the work below runs once per entry or exit of the pointer.
    const bool inside = !input || input->IsPointerInWindow();
    if (mLayer->IsVisible() == inside)
        return;
    mLayer->SetVisible(inside);
    // A hidden layer has not followed the pointer: back, it starts where the
    // pointer came in, not where it left. The scene's pass for this frame
    // is over: the change is carried down now, for this frame's picture.
    if (inside)
        mLayer->PreInput();
    mLayer->UpdateTree(true, false);
}

void cCursor::HideObject(cGameObject* object)
{
    if (object && object->IsVisible())
        object->SetVisible(false);
}

void cCursor::LoadCursors(const cName& scene)
{
    // Without a mouse pointer, or with an unreadable or empty description, the existing cursors
    // are left untouched.
    if (!HasMousePointer())
        return;
    cResourcePtr<cSceneResource> description;
    SetSceneResource(description, scene);
    if (!description || !description->GetRoot())
        return;

    std::map<cName, cCursorEntry> previous;
    // The old map is swapped out so the new layer's children fill an empty map, and entries are
    // then copied back from it by name.
    previous.swap(mCursors);
    cName currentName;
    // mCurrent points into the old map, so the name of the selected entry is recovered here to
    // restore the selection after the rebuild.
    if (mCurrent)
        for (auto& [name, entry] : previous)
            if (&entry == mCurrent)
                currentName = name;
    mCurrent = nullptr;

    cGameScene* root = cGameScene::Instance();
    // The layer hangs under the camera when one exists, else under the scene root.
    cGameObject* camera = root->GetCamera() ? root->GetCamera() : &root->GetRoot();
    mLayer = new cCursorLayer(scene, camera);
    mLayer->LoadFromDesc(*description->GetRoot());
    mLayer->SetSort(1000, true);

    for (cGameObject* child : mLayer->GetChildren()) {
        // Each child becomes the entry of its name. An older entry of that name passes on its
        // system cursor, animation and speed, while its object is replaced by the child.
        cCursorEntry& entry = mCursors[child->GetName()];
        auto old = previous.find(child->GetName());
        if (old != previous.end())
            entry = old->second;
        entry.object = child;
        // The object starts hidden, and its translation is zeroed so it sits at the layer's
        // origin, which follows the pointer.
        HideObject(child);
        cMatrix4 local = child->GetTransform().GetLocal();
        local.SetTranslationRow(cVector3(0.0f, 0.0f, 0.0f));
        child->SetLocal(local);
    }
    // Entries that had no object keep their system cursor.
    for (auto& [name, entry] : previous)
        if (!mCursors.count(name)) {
            entry.object = nullptr;
            mCursors[name] = entry;
        }
    // If the selected name no longer exists, nothing stays selected.
    if (!currentName.IsEmpty()) {
        auto it = mCursors.find(currentName);
        mCurrent = it == mCursors.end() ? nullptr : &it->second;
    }
    mLayer->ResetMotionBase(true);
}

void cCursor::AddCursor(const cName& name, const cName& animation, const cName& resource, float speed)
{
    if (!HasMousePointer())
        return;
    // The entry is created when missing. It takes the layer's child of the same name only if it
    // has no object yet.
    cCursorEntry& entry = mCursors[name];
    if (!entry.object && mLayer)
        entry.object = mLayer->FindChild(name);
    cMemoryStream bytes;
    // If the bytes cannot be read, or the file is damaged and reported, the entry keeps any
    // earlier system cursor. The animation and speed are set in every case.
    if (ReadDataAccessorBytes(resource, bytes)) {
        bytes.Seek(0, 0);
        if (cSystemCursor* made = cSystemCursor::FromStream(bytes))
            entry.systemCursor = cSharedPtr<cSystemCursor>(made);
        else
            ENGINE_REPORT(REPORT_ERROR, kSiteCursorFileDamaged, "Cursor file '%s' is damaged\n", resource.c_str());
    }
    entry.animation = animation;
    entry.speed = speed;
}

void cCursor::SetCursor(const cName& name)
{
    // While locked or without a pointer the call is ignored. An unknown name is reported and the
    // previous selection stays.
    if (mLocked || !HasMousePointer())
        return;
    auto it = mCursors.find(name);
    if (it == mCursors.end()) {
        ENGINE_REPORT(REPORT_ERROR, kSiteCursorMissing, "Cursor '%s' missing\n", name.c_str());
        return;
    }
    if (mCurrent)
        HideObject(mCurrent->object);
    mCurrent = &it->second;
    // In system mode the entry's file cursor is applied. Otherwise the object plays its animation
    // at the entry's speed and is made visible, and the layer takes the object's enabled state.
    if (mSystemMode) {
        if (mCurrent->systemCursor)
            mCurrent->systemCursor->Apply();
    } else if (cGameObject* object = mCurrent->object) {
        object->GetAnimations().SetSpeed(mCurrent->animation, mCurrent->speed);
        object->GetAnimations().Play(mCurrent->animation);
        if (!object->IsVisible())
            object->SetVisible(true);
        if (mLayer)
            mLayer->SetEnabled(object->IsEnabled());
    }
    // Reapplies the shown state to the new entry and sets the window's cursor for the current
    // mode.
    Show(mShown);
}

void cCursor::Show(bool shown)
{
    if (!HasMousePointer())
        return;
    mShown = shown;
    // In software mode the object's visibility follows shown. SetSystemMode then brings the
    // window's cursor in line.
    if (!mSystemMode && mCurrent && mCurrent->object)
        mCurrent->object->SetVisible(shown);
    SetSystemMode(mSystemMode);
}

void cCursor::SetSystemMode(bool system)
{
    mSystemMode = system;
    cWin32Data* window = cWin32Data::Instance();
    if (system) {
        // The arrow is set first, or no cursor when hidden. The entry's own file cursor then
        // replaces it when there is one and the cursor is shown.
        window->SetCurrentCursor(mShown ? window->GetArrowCursor() : nullptr);
        if (mCurrent) {
            HideObject(mCurrent->object);
            // A hidden cursor stays hidden whatever file it has.
            if (mCurrent->systemCursor && mShown)
                mCurrent->systemCursor->Apply();
        }
    } else {
        if (mCurrent && mCurrent->object)
            mCurrent->object->SetVisible(mShown);
        // In software mode the window's cursor is cleared, so only the object shows.
        window->SetCurrentCursor(nullptr);
    }
}

void cCursor::SetEnabled(bool enabled)
{
    // Nothing changes without a selected object. The layer follows the object's enabled state.
    if (!mCurrent || !mCurrent->object)
        return;
    mCurrent->object->SetEnabled(enabled);
    if (mLayer)
        mLayer->SetEnabled(enabled);
}
