#pragma once
#include <map>

#include "cCursorEntry.h"
#include "cSingleton.h"

class cCursorLayer;

// The mouse cursor. Each named cursor is shown either as an object of the
// cursor scene drawn at the mouse above everything (software mode) or as a
// cursor of the window made from a .cur/.ani file (system mode, the setting
// "system_cursor").
class cCursor : public tSingleton<cCursor>
{
public:
    cCursor();
    ~cCursor() override;
    const char* GetClassName() const override { return "cCursor"; }

    // Builds the cursor scene (a description resource) under the scene's
    // camera; its children are the cursor objects.
    void LoadCursors(const cName& scene);
    // Registers (or updates) a cursor: the object of that name, the system
    // cursor from the "data_accessor" resource `resource`, the animation.
    void AddCursor(const cName& name, const cName& animation, const cName& resource, float speed);
    // Selects a cursor; ignored while locked.
    void SetCursor(const cName& name);
    void Show(bool shown);
    void SetSystemMode(bool system);
    void SetEnabled(bool enabled);
    // Hides the cursor scene while the pointer is away from the window.
    void Update(float dt);
    void Render() {}

    // Binds the setting "system_cursor" to the mode (when settings exist).
    void HookSettings();

    bool IsSystemMode() const { return mSystemMode; }
    bool IsShown() const { return mShown; }
    cCursorLayer* GetLayer() const { return mLayer; }
    const cCursorEntry* GetCurrent() const { return mCurrent; }
    const cCursorEntry* Find(const cName& name) const;
    // Drops the layer and its objects (the layer is being deleted); the
    // system cursors stay.
    void ForgetLayer(const cCursorLayer* layer);

    // While true SetCursor does nothing (the game's miss-click penalty).
    bool mLocked = false;

private:
    static void HideObject(cGameObject* object);

    cCursorLayer* mLayer = nullptr;
    std::map<cName, cCursorEntry> mCursors;
    cCursorEntry* mCurrent = nullptr;
    bool mShown = true;
    bool mSystemMode = true;
    bool mHooked = false;
};
