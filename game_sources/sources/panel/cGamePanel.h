#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cModelDrawable.h"
#include "cTextMesh.h"
#include "panel/cFlier.h"
#include "panel/cInventoryBar.h"
#include "panel/iPanelGame.h"
#include "panel/iPanelSearch.h"
#include "windows/cWindow.h"
#include "windows/cWindowHolder.h"

// The heads-up window at the bottom of the screen during play: the
// inventory strip, the menu, note, guide and lock buttons, the "special"
// sub-panels scripts switch on and off, the special-handler buttons, the
// minigame text strip, the short fades of location objects, the items
// flying into the inventory, the tooltip and the held item next to the
// pointer. Parts the description lacks are reported once and skipped.
// The game's side comes in as it is built (cPanelPorts) and the panel keeps
// it; a panel built without asks the one set process-wide. The hint button
// and the hidden-object search live in it through the port that side names
// (iPanelSearch).
class cGamePanel : public cWindow
{
public:
    cGamePanel(const cName& name, cGameObject* parent);
    cGamePanel(const cName& name, cGameObject* parent, const cPanelPorts& ports);
    ~cGamePanel() override;

    // Only its own scenes, touching nothing outside the panel: a loader
    // thread may build it. Connect, on the main thread, makes it the panel
    // being played, as the plain constructor does.
    static cGamePanel* BuildDetached(const cName& name);
    static cGamePanel* BuildDetached(const cName& name, const cPanelPorts& ports);
    void Connect();
    bool IsConnected() const { return mConnected; }

    // The panel being played; null while there is none.
    static cGamePanel* Current();
    // The panel whose bar an inventory cell made now joins: none while this
    // thread builds a panel detached (it takes its cells when connected).
    static cGamePanel* ForNewCells();

    bool HandleInput() override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void PreInput() override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;

    bool IsMouseOver();
    bool IsMouseOverExit();
    // Whether the player may act now (no dialogue, movie or brick-breaker
    // holds the game).
    bool MayPlayerAct() const;
    void SetCursor(const std::string& name);
    void ShowActiveMarker(const cMatrix4& world);
    void HideActiveMarker();
    void ShowInventoryBar(bool show, float hideTime);
    void SetSpecial(const std::string& mode, const std::string& name);
    void RefreshSpecialHandlers();
    void SetTooltip(const std::string& item);
    void SetHeldPicture(const cModelInstance* picture);
    // "loc_fade": the object fades out (or in) over 0.3 s.
    void AddFade(cGameObject* object, bool fadeOut);
    void FinishFades();
    void FinishFadesIn(const cGameObject* location);
    void DropFadesIn(const cGameObject* location);
    void AddFlier(const cFlier& flier);
    void DeliverFliers();
    // One hint from the panel's hint button; true when the charge was used.
    bool UseHint();
    // The application became active again: while the panel is up and the
    // player may act, the in-game menu opens (unless the diary or the menu is
    // up already).
    void OnActivate(bool active);

    cInventoryBar& GetInventoryBar() { return mBar; }
    cGameObject* GetInventoryPart() const { return mInventoryPart; }
    cGameObject* GetClipArea() const { return mClipArea; }
    cGameObject* GetLeftButton() const { return mLeftButton; }
    cGameObject* GetRightButton() const { return mRightButton; }
    cGameObject* GetMarker() const { return mMarker; }
    cGameObject* GetNoteButton() const { return mNoteButton; }
    cGameObject* GetGuideButton() const { return mGuideButton; }
    // Holds the strategy guide "screen_guide" under the scene's camera.
    cWindowHolder& GetGuideHolder() { return mGuideHolder; }
    // The "guide" button: the guide opens unless a movie is playing.
    void ShowGuide();
    const std::vector<std::unique_ptr<cFlier>>& GetFliers() const { return mFliers; }
    const std::u16string& GetTooltip() const { return mTooltip; }
    const std::string& GetCursorName() const { return mCursorName; }
    float GetBarHideTimer() const { return mBarHideTimer; }
    bool IsSpecialBusy() const { return mSpecialBusy; }
    bool IsInventoryLocked() const { return mInventoryLocked; }
    bool IsMinigameStripShown() const { return mMinigameStripShown; }
    const cModelDrawable& GetHeldPicture() const { return mHeldPicture; }
    size_t FadeCount() const { return mFades.size(); }

private:
    struct Fade
    {
        bool fadeOut;
        float timeLeft;
        cGameObject* object;
        // The object's own opacity; a fade only ever changes the alpha.
        float alpha = 1.0f;
    };

    struct Detached
    {
    };
    cGamePanel(const cName& name, cGameObject* parent, iGamePlay* play, iPanelGame* game);
    cGamePanel(const cName& name, Detached, iGamePlay* play, iPanelGame* game);
    // The game's side handed in, else the one set process-wide.
    iGamePlay& PlayPort() const;
    iPanelGame& GamePort() const;
    void LoadScenes();
    void BindButtons();
    void ToggleBar(cGameObject*);
    void UpdateMinigameStrip();
    void StepFliers(float dt);
    void StepFades(float dt);
    void AutoHideBar(float dt);
    cGameObject* SpecialPart(const std::string& name) const;
    void Play(const char* animation);
    bool IsCurrent(const char* animation) const;
    bool IsPlaying(const char* animation) const;

    iGamePlay* mPlay = nullptr;
    iPanelGame* mGame = nullptr;
    cInventoryBar mBar{*this};
    cGameObject* mMarker = nullptr;
    cGameObject* mInventoryPart = nullptr;
    cGameObject* mShowArea = nullptr;
    cGameObject* mHideArea = nullptr;
    cGameObject* mSlider = nullptr;
    cGameObject* mMenuButton = nullptr;
    cGameObject* mGuideButton = nullptr;
    cWindowHolder mGuideHolder;
    cGameObject* mHintButton = nullptr;
    std::vector<Fade> mFades;
    std::vector<std::unique_ptr<cFlier>> mFliers;
    std::vector<cGameObject*> mSpecialHandlerButtons;
    cGameObject* mNoteButton = nullptr;
    cGameObject* mLeftButton = nullptr;
    cGameObject* mRightButton = nullptr;
    cVector3 mTooltipPosition;
    bool mSpecialBusy = false;
    bool mInventoryLocked = false;
    std::string mCursorName;
    std::u16string mTooltip;
    cTextMesh mTooltipMesh;
    bool mTooltipFontSet = false;
    cModelDrawable mHeldPicture;
    float mHeldTimer = 0.0f;
    std::vector<cGameObject*> mSpecialParts;
    cGameObject* mExitButton = nullptr;
    cGameObject* mClipArea = nullptr;
    cGameObject* mSpecialRoot = nullptr;
    bool mMinigameStripShown = false;
    float mBarHideTimer = -1.0f;
    cSharedPtr<cCallback<void(bool)>> mActivation;
    iPanelSearch* mSearch = nullptr;
    bool mConnected = false;
};

// The "games_panel" holder's creator.
cWindow* CreateGamePanel(const cName& name, cGameObject* parent, const cPanelPorts& ports);
// The holder's build ahead of the panel's first show, and what finishes it.
cWindow* BuildGamePanelDetached(const cName& name, const cPanelPorts& ports);
void ConnectGamePanel(cWindow* panel);
