#pragma once
#include <string>
#include <vector>

#include "cScriptResource.h"
#include "windows/cHelpPhases.h"

class cHelpMessage;

// The window the map is opened over, as the map sees it.
class cGlobalMapOwner
{
public:
    // The map is going away.
    virtual void OnMapClosed() = 0;
    // A chosen place closed the map: the owner closes too.
    virtual void CloseAfterMap() = 0;

protected:
    ~cGlobalMapOwner() = default;
};

// The map of the game's places, opened over the diary. Places the story
// added show as buttons (enabled or disabled); places added since the last
// opening drop in one by one; the current location lights up. A click on a
// place asks the "map" script's "onElementPressed"; a true answer closes
// the map and then the diary. The first opening explains the map.
class cGlobalMap : public cHelpPhases
{
public:
    // Attached to `parent` (later, by the scene), the window it opens over.
    cGlobalMap(const cName& name, cGameObject* parent, cGlobalMapOwner* owner);
    ~cGlobalMap() override;

    bool HandleInput() override;
    void Update(float dt) override;
    bool AppearStep(float dt) override;
    bool DisappearStep(float dt) override;
    void Show() override;

    void OnCloseClicked(cGameObject* button);
    void ShowHelp(cGameObject* button = nullptr);
    // The owner is going away with its children: no call back into it.
    void ForgetOwner() { mOwner = nullptr; }

    const std::vector<cGameObject*>& GetNewButtons() const { return mNewButtons; }
    const std::vector<cGameObject*>& GetEnabledButtons() const { return mEnabledButtons; }
    const std::vector<cGameObject*>& GetDisabledButtons() const { return mDisabledButtons; }
    cGameObject* GetHoveredButton() const { return mHovered; }
    cHelpMessage* GetHelpWindow() const { return mHelpWindow; }

    static cGlobalMap* Create(const cName& name, cGameObject* parent, cGlobalMapOwner* owner);
    // The places of the map the diary opens (the scene "map"), one per room
    // of the game world, named like their rooms; empty without that scene.
    static std::vector<std::string> Places();

    static constexpr float kRevealDelay = 0.05f;

private:
    void OnHelpClosed(cGameObject* window);

    cGameObject* mButtons = nullptr;
    cGlobalMapOwner* mOwner = nullptr;
    cGameObject* mHovered = nullptr;
    cGameObject* mHoveredZoom = nullptr;
    cHelpMessage* mHelpWindow = nullptr;
    float mRevealTimer = kRevealDelay;
    cResourcePtr<cScriptResource> mScript;
    std::vector<cGameObject*> mNewButtons;
    std::vector<cGameObject*> mEnabledButtons;
    std::vector<cGameObject*> mDisabledButtons;
    bool mAnimationsStarted = false;
    bool mCloseDiary = false;
    bool mHelpPending = false;
    bool mHelpShownBefore = false;
    float mHelpDelay = -1.0f;
};

// True when the player's "global" variable "globalmap_help_shown" is "true".
bool IsGlobalMapHelpShown();
