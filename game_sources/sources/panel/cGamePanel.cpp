/*
 * Runs the heads-up panel shown during play. Construction loads its scenes and a marker object.
 * Connect makes the panel the process-wide current one, gathers its inventory cells into mBar,
 * finds the named parts and binds their buttons. Each frame, PreInput records the tooltip
 * position, HandleInput drives the strip's hide timer and the special-handler buttons, Update
 * advances the special parts, fliers, fades, the auto-hide timer and the minigame strip, and
 * Render draws the fliers, the held picture and the tooltip. Fliers put their items into mBar when
 * they land or when DeliverFliers runs, and fades give each object back its saved opacity when
 * they end.
 */
#include "panel/cGamePanel.h"

#include <algorithm>
#include <new>

#include "GraphicsLink.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cSceneResource.h"
#include "cTextManager.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "panel/cInventoryCell.h"
#include "panel/iPanelGame.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"
#include "win32.h"
#include "windows/MenuUtil.h"

namespace {
constexpr float kFadeLength = 0.3f;
// Seconds the inventory strip stays up after HandleInput last refreshed the hide timer.
constexpr float kBarLinger = 0.5f;
// AutoHideBar only counts the hide timer down while it is below this, so ShowInventoryBar with a
// hideTime of 1000 or more keeps the strip up until it is hidden explicitly.
constexpr float kBarNeverHides = 1000.0f;
// Hide timer given to the strip when the minigame strip appears.
constexpr float kStripHold = 4.0f;
// SetHeldPicture starts mHeldTimer here, and Render draws the picture only once the timer is below
// zero; Update sets it to -1 at once while the panel has the mouse pointer.
constexpr float kHeldPictureDelay = 0.1f;
// Applied on all three axes to the picture and to its box centre, so the scaled model stays
// centred on the pointer.
constexpr float kHeldPictureScale = 0.5f;
// One depth shared by the held picture and the tooltip.
constexpr float kOverlayDepth = -1700.0f;
// Font id that SetTooltip gives the tooltip mesh the first time it shows text.
constexpr int32_t kTooltipFont = 21;
constexpr float kTooltipMargin = 20.0f;

// A function-local static, so it is null before any panel exists; the constructor and Connect set
// it, and the destructor clears it only while it still points at that panel.
cGamePanel*& CurrentPanel()
{
    static cGamePanel* panel = nullptr;
    return panel;
}

// Raised only while the detached constructor loads scenes, so cells made on this thread get no
// panel from ForNewCells, while other threads still see the current panel.
thread_local bool tBuildingDetached = false;

// Click event name shared by every bound button, built once on first use.
const cName& OnClick()
{
    static const cName name("on_click");
    return name;
}

// Each call reports one missing part; Connect and BindButtons call it for inv_panel, special and
// menu only.
void ReportMissing(const cGamePanel& panel, const char* part)
{
    ENGINE_REPORT(REPORT_ERROR, kSitePanelPartMissing, "Panel '%s' has no '%s'\n", panel.GetName().GetString().c_str(),
                  part);
}

// Only the x and y of the mouse ray's origin are used by callers here.
cVector3 Pointer()
{
    return cGameScene::Instance()->GetMouseRay().origin;
}

// A special part is a direct child of the special root, or a child of a
// part that has the property "special".
void CollectSpecialParts(cGameObject* object, std::vector<cGameObject*>& out)
{
    static const cName special("special");
    // Depth first, with each child added before its own sub-parts, so a parent always precedes
    // them in mSpecialParts and SpecialPart finds the first match in that order.
    for (cGameObject* child : object->GetChildren()) {
        out.push_back(child);
        if (child->GetProperties().Has(special))
            CollectSpecialParts(child, out);
    }
}

// The walk starts at the parent, so a location is never inside itself, and a null object is inside
// nothing.
bool InsideLocation(const cGameObject* object, const cGameObject* location)
{
    for (const cGameObject* p = object ? object->GetParent() : nullptr; p; p = p->GetParent())
        if (p == location)
            return true;
    return false;
}

// The object keeps its own colour; only its opacity is faded.
void SetFadeAlpha(cGameObject* object, float alpha)
{
    cColor colour = object->GetTransform().GetColor();
    colour.a = alpha;
    object->SetColor(colour);
}

// A fade-out leaves the object hidden and a fade-in leaves it visible; either way the saved
// opacity is put back, so a hidden object shows at its own alpha when made visible later.
void FinishFade(cGameObject* object, bool fadeOut, float alpha)
{
    object->SetVisible(!fadeOut);
    SetFadeAlpha(object, alpha);
}
} // namespace

cGamePanel* cGamePanel::Current()
{
    return CurrentPanel();
}

cGamePanel* cGamePanel::ForNewCells()
{
    return tBuildingDetached ? nullptr : CurrentPanel();
}

// Nothrow new gives null when allocation fails; this constructor connects the panel at once.
cWindow* CreateGamePanel(const cName& name, cGameObject* parent, const cPanelPorts& ports)
{
    return new (std::nothrow) cGamePanel(name, parent, ports);
}

cWindow* BuildGamePanelDetached(const cName& name, const cPanelPorts& ports)
{
    return cGamePanel::BuildDetached(name, ports);
}

void ConnectGamePanel(cWindow* panel)
{
    // Windows of other types are ignored; Connect itself returns early on a second call.
    if (auto* gamePanel = dynamic_cast<cGamePanel*>(panel))
        gamePanel->Connect();
}

cGamePanel* cGamePanel::BuildDetached(const cName& name)
{
    // With no ports, the panel falls back to the process-wide ones once it is played.
    return new (std::nothrow) cGamePanel(name, Detached{}, nullptr, nullptr);
}

cGamePanel* cGamePanel::BuildDetached(const cName& name, const cPanelPorts& ports)
{
    // The panel keeps the addresses of the ports' play and game, so those must outlive it.
    return new (std::nothrow) cGamePanel(name, Detached{}, &ports.play, &ports.game);
}

cGamePanel::cGamePanel(const cName& name, cGameObject* parent) : cGamePanel(name, parent, nullptr, nullptr) {}

cGamePanel::cGamePanel(const cName& name, cGameObject* parent, const cPanelPorts& ports)
    : cGamePanel(name, parent, &ports.play, &ports.game)
{}

cGamePanel::cGamePanel(const cName& name, cGameObject* parent, iGamePlay* play, iPanelGame* game)
    : cWindow(name, parent)
    , mPlay(play)
    , mGame(game)
{
    // Current first: the inventory cells of the scene join this panel's bar
    // as they are made.
    CurrentPanel() = this;
    GamePort().SetPanel(this);
    LoadScenes();
    // Connect sees this panel already current and skips the cell walk, because the cells joined
    // the bar while LoadScenes made them.
    Connect();
}

cGamePanel::cGamePanel(const cName& name, Detached, iGamePlay* play, iPanelGame* game)
    : cWindow(name, nullptr)
    , mPlay(play)
    , mGame(game)
{
    // Nothing is made current and no port is told here; Connect does both later on the main
    // thread.
    tBuildingDetached = true;
    LoadScenes();
    tBuildingDetached = false;
}

iGamePlay& cGamePanel::PlayPort() const
{
    return mPlay ? *mPlay : GamePlay();
}

iPanelGame& cGamePanel::GamePort() const
{
    return mGame ? *mGame : PanelGame();
}

// The marker is always created, but it stays empty when the "active_area" scene has no root.
void cGamePanel::LoadScenes()
{
    LoadOwnScene();
    static const cName effect("effect"), activeArea("active_area");
    mMarker = new cGameObject(effect, this);
    cResourcePtr<cSceneResource> markerScene;
    SetSceneResource(markerScene, activeArea);
    if (markerScene && markerScene->GetRoot())
        mMarker->LoadFromDesc(*markerScene->GetRoot());
}

void cGamePanel::Connect()
{
    // Guards against a second connection, which would add the cells and the activation listener
    // twice.
    if (mConnected)
        return;
    mConnected = true;
    if (CurrentPanel() != this) {
        // Built detached: its cells join the bar in the order they were made.
        CurrentPanel() = this;
        GamePort().SetPanel(this);
        // A stack with children pushed in reverse pops them in child order, giving a pre-order
        // walk: with children A (holding cell A1) and B, the order is panel, A, A1, B.
        std::vector<cGameObject*> pending{this};
        while (!pending.empty()) {
            cGameObject* object = pending.back();
            pending.pop_back();
            if (auto* cell = dynamic_cast<cInventoryCell*>(object))
                mBar.AddFree(cell);
            const auto& children = object->GetChildren();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

    // Runs after every cell has joined, on both build paths.
    mBar.RecordHomePositions();

    static const cName invPanel("inv_panel"), slider("inventory_slider"), goUp("goup"), goDown("godown"),
        special("special"), clipRect("clip_rect");
    mInventoryPart = FindChild(invPanel);
    if (!mInventoryPart)
        ReportMissing(*this, "inv_panel");
    mSlider = FindByMarker(slider);
    mShowArea = FindByMarker(goUp);
    mHideArea = FindByMarker(goDown);
    mSpecialRoot = FindByMarker(special);
    if (!mSpecialRoot)
        ReportMissing(*this, "special");
    else
        CollectSpecialParts(mSpecialRoot, mSpecialParts);
    // Without their own areas, the inventory part serves as both the show and the hide area.
    if (!mShowArea)
        mShowArea = mInventoryPart;
    if (!mHideArea)
        mHideArea = mInventoryPart;
    mClipArea = mInventoryPart ? mInventoryPart->FindChild(clipRect) : nullptr;
    // May be null; every later use of mSearch checks it.
    mSearch = GamePort().Search();
    if (mSearch)
        mSearch->Attach(this);

    SetSort(10, true);
    BindButtons();
    SetSort(11);

    static const cName guideRoot("guide_root");
    // Nothing about the guide is wired without a guide button; its root is hidden when the game
    // side has no guide pack.
    if (mGuideButton) {
        if (!GamePort().HasGuidePack())
            if (cGameObject* root = FindByMarker(guideRoot))
                root->SetVisible(false);
        mGuideButton->SetEventHandler(OnClick(),
                                      MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { ShowGuide(); }));
        mGuideHolder.Set("screen_guide", MenuUtil::CameraObject(), false);
        mGuideHolder.SetCreator(GamePort().GuideCreator(), false);
    }
    // Kept in a member so the destructor removes the same listener; it is added only if Win32 data
    // already exists.
    mActivation = MakeCallback(this, &cGamePanel::OnActivate);
    if (cWin32Data* data = cWin32Data::Existing())
        data->AddActivationListener(mActivation);
}

cGamePanel::~cGamePanel()
{
    // Connect did none of the registrations undone below.
    if (!mConnected)
        return; // built detached and never played
    if (cWin32Data* data = cWin32Data::Existing())
        data->RemoveActivationListener(mActivation);
    // Fliers still in the air drop their items into the bar, and running fades end with their
    // opacity restored.
    DeliverFliers();
    FinishFades();
    if (mSearch)
        mSearch->Detach(this);
    // The current pointer is cleared only if no other panel has replaced it, but the game side is
    // told there is no panel either way.
    if (CurrentPanel() == this)
        CurrentPanel() = nullptr;
    GamePort().SetPanel(nullptr);
}

void cGamePanel::ShowGuide()
{
    if (GamePort().IsMoviePlaying())
        return;
    mGuideHolder.Show();
}

void cGamePanel::BindButtons()
{
    static const cName slider("inventory_slider"), left("moveleft"), right("moveright"), menu("menu"), note("note"),
        lock("lock_inv"), exitName("exit"), guide("guide"), check("check");
    BindChildEvent(slider, OnClick(), MakeCallback(this, &cGamePanel::ToggleBar));
    // Scrolling is delegated entirely to mBar.
    BindChildEvent(left, OnClick(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { mBar.ScrollLeft(); }));
    BindChildEvent(right, OnClick(),
                   MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { mBar.ScrollRight(); }));
    BindChildEvent(menu, OnClick(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) {
                       GamePort().OpenGameMenu();
                   }));
    // The diary opens only when there is a player state with at least one page.
    BindChildEvent(note, OnClick(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) {
                       cPlayerState* state = cPlayerState::Current();
                       if (state && !state->diaryPages.empty())
                           GamePort().OpenDiary();
                   }));
    BindChildEvent(lock, OnClick(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject* button) {
                       if (button)
                           mInventoryLocked = GetPropertyString(button->GetProperties().Get(check)) == "true";
                   }));
    // Looked up after binding; only a missing menu button is reported, and each use of the others
    // checks for null.
    mLeftButton = FindByMarker(left);
    mRightButton = FindByMarker(right);
    mMenuButton = FindByMarker(menu);
    if (!mMenuButton)
        ReportMissing(*this, "menu");
    mExitButton = FindByMarker(exitName);
    mNoteButton = FindByMarker(note);
    mGuideButton = FindByMarker(guide);
    static const cName hint("hint");
    mHintButton = FindByMarker(hint);
}

void cGamePanel::Play(const char* animation)
{
    GetAnimations().Play(cName(animation));
}

bool cGamePanel::IsCurrent(const char* animation) const
{
    // The cast only lets this query reach GetAnimations; nothing is changed.
    return const_cast<cGamePanel*>(this)->GetAnimations().IsCurrent(cName(animation));
}

bool cGamePanel::IsPlaying(const char* animation) const
{
    return const_cast<cGamePanel*>(this)->GetAnimations().IsPlaying(cName(animation));
}

void cGamePanel::ToggleBar(cGameObject*)
{
    // Clicks are ignored while the strip is disabled, for example under the minigame strip, or
    // while either animation is running.
    if (!mInventoryPart || !mInventoryPart->IsEnabled())
        return;
    cAnimationList& parts = mInventoryPart->GetAnimations();
    static const cName show("show_inv_panel"), hide("hide_inv_panel");
    if (parts.IsPlaying(show) || parts.IsPlaying(hide))
        return;
    // After show_inv_panel has finished and is still current, a click plays hide_inv_panel; in any
    // other state it plays show.
    parts.Play(parts.IsCurrent(show) ? hide : show);
}

bool cGamePanel::UseHint()
{
    return mSearch && mSearch->UseHint(this);
}

void cGamePanel::ShowInventoryBar(bool show, float hideTime)
{
    if (!mInventoryPart)
        return;
    cAnimationList& parts = mInventoryPart->GetAnimations();
    static const cName showName("show_inv_panel"), hideName("hide_inv_panel");
    if (show) {
        // hideTime feeds AutoHideBar; show is not restarted while it is current or while the hide
        // animation runs.
        mBarHideTimer = hideTime;
        if (!parts.IsCurrent(showName) && !parts.IsPlaying(hideName))
            parts.Play(showName);
    } else {
        // Hiding resets the timer to 0, which AutoHideBar drives below zero on its next step,
        // leaving it idle.
        mBarHideTimer = 0.0f;
        if (parts.IsCurrent(showName))
            parts.Play(hideName);
    }
}

bool cGamePanel::IsMouseOver()
{
    // The whole inventory subtree counts, the buttons only by their boxes, and the note button
    // only while visible.
    if (mInventoryPart && mInventoryPart->IsMouseOverTree())
        return true;
    return (mHintButton && mHintButton->HitTestBox()) || (mMenuButton && mMenuButton->HitTestBox()) ||
           (mNoteButton && mNoteButton->IsVisible() && mNoteButton->HitTestBox());
}

bool cGamePanel::IsMouseOverExit()
{
    return mExitButton && mExitButton->HitTestBox();
}

void cGamePanel::SetCursor(const std::string& name)
{
    // The cached name skips repeat requests; Show clears it to force "cursor" through.
    if (name == mCursorName)
        return;
    mCursorName = name;
    cCursor::Instance()->SetCursor(cName(name));
}

void cGamePanel::ShowActiveMarker(const cMatrix4& world)
{
    static const cName active("active");
    // Repeated calls while "active" plays neither move nor restart the marker.
    if (!mMarker || mMarker->GetAnimations().IsPlaying(active))
        return;
    mMarker->SetLocal(world);
    mMarker->GetAnimations().Play(active);
}

void cGamePanel::HideActiveMarker()
{
    static const cName active("active");
    // Acts only while "active" plays: the marker is moved to z 1000 and the animation jumps to its
    // end.
    if (!mMarker || !mMarker->GetAnimations().IsPlaying(active))
        return;
    cMatrix4 away;
    away.SetTranslation({0.0f, 0.0f, 1000.0f});
    mMarker->SetLocal(away);
    mMarker->GetAnimations().SetProgress(active, 1.0f);
}

cGameObject* cGamePanel::SpecialPart(const std::string& name) const
{
    for (cGameObject* part : mSpecialParts)
        if (part->GetName().GetString() == name)
            return part;
    return nullptr;
}

// Only the modes "add" and "remove" change anything. The record in the player state changes even
// when the panel has no part of that name.
void cGamePanel::SetSpecial(const std::string& mode, const std::string& name)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    static const cName activate("activate"), deactivate("deactivate");
    cGameObject* part = SpecialPart(name);
    if (mode == "add") {
        auto it = state->specialPanels.find(name);
        // Adding a name already switched on is a no-op; a zero entry is switched on again.
        if (it != state->specialPanels.end() && it->second)
            return;
        state->specialPanels[name] = 1;
        if (part) {
            part->SetVisible(true);
            part->GetAnimations().Play(activate);
            // Busy makes HandleInput swallow input until Update sees the animation end.
            mSpecialBusy = true;
        }
    } else if (mode == "remove") {
        // Removing a name that was never added does nothing.
        if (!state->specialPanels.erase(name))
            return;
        if (part) {
            part->SetVisible(true);
            part->GetAnimations().Play(deactivate);
            // When deactivate does not start playing, the part is hidden at once.
            if (!part->GetAnimations().IsPlaying(deactivate))
                part->SetVisible(false);
            mSpecialBusy = true;
        }
    }
    // The flag may still be set from an earlier call even when this call changed nothing.
    if (mSpecialBusy)
        UpdateTree();
}

void cGamePanel::RefreshSpecialHandlers()
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // Buttons are only ever added here, never twice, and names with no matching child are skipped.
    for (const std::string& name : state->specialHandlers) {
        cGameObject* button = FindChildByName(name);
        if (button && std::find(mSpecialHandlerButtons.begin(), mSpecialHandlerButtons.end(), button) ==
                          mSpecialHandlerButtons.end())
            mSpecialHandlerButtons.push_back(button);
    }
}

void cGamePanel::SetTooltip(const std::string& item)
{
    // The text mesh is reset in both cases, with a 1024-wide layout rect.
    if (item.empty()) {
        mTooltip.clear();
    } else {
        static const cName inventory("inventory");
        // Looked up under the key inventory/inventory/item.
        mTooltip = cTextManager::Instance()->Find(cTextKey(inventory, inventory, cName(item)));
        if (!mTooltipFontSet) { // a missing font is reported once
            mTooltipFontSet = true;
            SetFontById(mTooltipMesh.FontHandle(), kTooltipFont);
        }
    }
    mTooltipMesh.SetText({0.0f, 0.0f, 1024.0f, 0.0f}, mTooltip);
}

void cGamePanel::SetHeldPicture(const cModelInstance* picture)
{
    // A null picture clears the model; either way the delay restarts.
    if (picture)
        mHeldPicture.CopyFrom(*picture);
    else
        mHeldPicture.SetModel(cName(), cName());
    mHeldTimer = kHeldPictureDelay;
}

void cGamePanel::AddFade(cGameObject* object, bool fadeOut)
{
    if (!object)
        return;
    // A fade that replaces a running one keeps the opacity that one saved.
    float alpha = object->GetTransform().GetColor().a;
    // Keeps at most one fade per object; a replaced fade's saved alpha wins over the object's
    // current, partly faded one.
    std::erase_if(mFades, [&](const Fade& fade) {
        if (fade.object != object)
            return false;
        alpha = fade.alpha;
        return true;
    });
    // A fade-out of an object whose own alpha is 0.8 draws at 0.4 halfway through.
    mFades.push_back({fadeOut, kFadeLength, object, alpha});
}

void cGamePanel::FinishFades()
{
    for (const Fade& fade : mFades)
        FinishFade(fade.object, fade.fadeOut, fade.alpha);
    mFades.clear();
}

void cGamePanel::FinishFadesIn(const cGameObject* location)
{
    // Ended fades restore their objects; DropFadesIn instead leaves objects exactly as far as they
    // had faded.
    std::erase_if(mFades, [&](const Fade& fade) {
        if (!InsideLocation(fade.object, location))
            return false;
        FinishFade(fade.object, fade.fadeOut, fade.alpha);
        return true;
    });
}

void cGamePanel::DropFadesIn(const cGameObject* location)
{
    std::erase_if(mFades, [&](const Fade& fade) { return InsideLocation(fade.object, location); });
}

void cGamePanel::AddFlier(const cFlier& flier)
{
    auto copy = std::make_unique<cFlier>(flier);
    // The trail particles are skipped in low quality; otherwise the selected effect restarts from
    // its start.
    if (!cGameObject::IsLowQuality()) {
        static const cName trail("object_trail");
        cParticleEffect& particles = copy->GetParticles();
        particles.SetEffect(trail, trail);
        if (const auto* selected = particles.GetSelected())
            particles.Restart(selected->animation);
    }
    mFliers.push_back(std::move(copy));
}

void cGamePanel::DeliverFliers()
{
    std::vector<std::unique_ptr<cFlier>> fliers;
    // mFliers is emptied before AddOrUpdate runs; the taken fliers are destroyed when the local
    // vector goes.
    fliers.swap(mFliers);
    for (auto& flier : fliers) {
        int32_t count = 0;
        const std::string item = flier->TakeItem(count);
        // A flier whose item was already taken adds nothing.
        if (!item.empty())
            mBar.AddOrUpdate(item, count);
    }
}

bool cGamePanel::MayPlayerAct() const
{
    return PlayPort().IsInputFree();
}

void cGamePanel::OnActivate(bool active)
{
    // A box up (a notice, a question) keeps the game waiting already: the
    // menu would close it unanswered.
    if (!active || !IsVisible() || !PlayPort().IsInputFree() || GamePort().IsGameMenuOpen() ||
        GamePort().IsDiaryShown() || GamePort().IsMessageBoxOpen())
        return;
    GamePort().OpenGameMenu();
}

void cGamePanel::Show()
{
    cPlayerState* state = cPlayerState::Current();
    // Nothing is shown when there is no player state or the state has the panel hidden.
    if (!state || !state->panelShown)
        return;
    static const cName mainName("main");
    mSpecialBusy = false;
    // Every special part is hidden, then only those switched on in the state reappear, playing
    // their resting "main" animation.
    for (cGameObject* part : mSpecialParts)
        part->SetVisible(false);
    for (const auto& [name, on] : state->specialPanels) {
        if (!on)
            continue;
        if (cGameObject* part = SpecialPart(name)) {
            part->SetVisible(true);
            part->GetAnimations().Play(mainName);
        }
    }
    DeliverFliers();
    cWindow::Show();
    // Read from the animation so UpdateMinigameStrip acts only on a real change.
    mMinigameStripShown = IsPlaying("show_mgame_panel");
    UpdateMinigameStrip();

    cMatrix4 local;
    local.SetTranslation({0.0f, 0.0f, -100.0f});
    SetLocal(local);

    // Each show puts an unlocked strip back down if it was up.
    if (mInventoryPart && !mInventoryLocked) {
        static const cName show("show_inv_panel"), hide("hide_inv_panel");
        if (mInventoryPart->GetAnimations().IsCurrent(show))
            mInventoryPart->GetAnimations().Play(hide);
    }

    // Clearing the cache makes SetCursor always apply "cursor".
    mCursorName.clear();
    SetCursor("cursor");
    mBar.Rebuild();
    static const cName showIspy("show_ispy_panel");
    GetAnimations().SetProgress(showIspy, 0.0f);
    Play("hide_arcanoid_panel");
    if (mNoteButton)
        mNoteButton->SetEnabled(true);
    if (mInventoryPart)
        mInventoryPart->SetEnabled(true);
    if (mSearch)
        mSearch->Shown(this);
    RefreshSpecialHandlers();
    // A zero step applies the new state at once without advancing any timer.
    Update(0.0f);
}

void cGamePanel::Hide()
{
    cWindow::Hide();
    if (mSearch)
        mSearch->Hidden(this);
    DeliverFliers();
}

void cGamePanel::PreInput()
{
    // Without a pointer the last position is kept; the tooltip sits 20 units right and down from
    // the pointer.
    if (HasMousePointer()) {
        const cVector3 p = Pointer();
        mTooltipPosition = {p.x + 20.0f, p.y + 20.0f, 0.0f};
    }
}

bool cGamePanel::HandleInput()
{
    // While special parts animate or the search holds input, nothing below runs.
    if (mSpecialBusy || (mSearch && mSearch->BlocksInput(this)))
        return true;
    if (mSpecialRoot)
        mSpecialRoot->SetEnabled(!mMinigameStripShown);
    const bool notShown = GetState() != kShown;
    // While the game holds input, the strip and the handler buttons are left alone.
    if (!PlayPort().IsInputFree())
        return notShown;
    cWin32Input* input = cWin32Input::Instance();
    if (mInventoryPart && mInventoryPart->IsEnabled()) {
        static const cName show("show_inv_panel"), hide("hide_inv_panel");
        cAnimationList& parts = mInventoryPart->GetAnimations();
        // With a slider, a click outside the shown strip starts the linger; without one, hovering
        // the show area or a lock keeps the strip open and refreshes the linger, and hovering the
        // hide area refreshes it too.
        if (mSlider) {
            if (input->WasPressed(cWin32Input::kMousePrimary) && !mInventoryPart->HitTestBox() && parts.IsCurrent(show))
                mBarHideTimer = kBarLinger;
        } else if ((mShowArea && mShowArea->HitTestBox()) || mInventoryLocked) {
            mBarHideTimer = kBarLinger;
            if (!parts.IsCurrent(show) && !parts.IsPlaying(hide))
                parts.Play(show);
        } else if (mHideArea && mHideArea->HitTestBox() && parts.IsCurrent(show)) {
            mBarHideTimer = kBarLinger;
        }
    }
    // Every visible, enabled handler button under the press fires, not only the first.
    if (input->WasPressed(cWin32Input::kMousePrimary))
        for (cGameObject* button : mSpecialHandlerButtons)
            if (button->HasFlags(kVisibleInTree | kEnabledInTree) && button->HitTestShape())
                GamePort().CallSpecialHandler(button->GetName().GetString());
    return notShown;
}

void cGamePanel::Update(float dt)
{
    // While the game menu is open, fades, fliers, timers and animations all pause.
    if (GamePort().IsGameMenuOpen())
        return;
    // Parts that finished activate go on to "main", those that finished deactivate are hidden, and
    // busy stays set while any is still playing.
    if (mSpecialBusy) {
        static const cName activate("activate"), deactivate("deactivate"), mainName("main");
        mSpecialBusy = false;
        for (cGameObject* part : mSpecialParts) {
            if (!part->HasFlags(kVisibleInTree))
                continue;
            cAnimationList& animations = part->GetAnimations();
            const bool activating = animations.IsCurrent(activate);
            const bool deactivating = animations.IsCurrent(deactivate);
            if (!activating && !deactivating)
                continue;
            if (animations.IsPlaying(activating ? activate : deactivate))
                mSpecialBusy = true;
            else if (deactivating)
                part->SetVisible(false);
            else
                animations.Play(mainName);
        }
    }
    if (HasMousePointer())
        mHeldTimer = -1.0f;
    else
        mHeldTimer -= dt;
    mBar.Update(dt);
    StepFliers(dt);
    StepFades(dt);
    // The diary button shows once the diary has something to show.
    if (mNoteButton) {
        cPlayerState* state = cPlayerState::Current();
        const bool hasPages = state && !state->diaryPages.empty();
        if (mNoteButton->IsVisible() != hasPages)
            mNoteButton->SetVisible(hasPages);
    }
    cWindow::Update(dt);
    // The strip's countdown pauses while the game holds input.
    if (PlayPort().IsInputFree())
        AutoHideBar(dt);
    if (mSearch)
        mSearch->Update(this, dt);
    UpdateMinigameStrip();
}

void cGamePanel::StepFliers(float dt)
{
    for (size_t i = 0; i < mFliers.size();) {
        cFlier& flier = *mFliers[i];
        const bool running = flier.Step(dt);
        // The item is taken when the flier lands or stops; an empty item adds nothing.
        if (flier.HasArrived() || !running) {
            int32_t count = 0;
            const std::string item = flier.TakeItem(count);
            if (!item.empty())
                mBar.AddOrUpdate(item, count);
        }
        // Gear starts while any running flier's fade is below cFlier::kFadeTime and gear is not
        // already playing.
        if (running && flier.GetFade() < cFlier::kFadeTime && !IsPlaying("gear"))
            Play("gear");
        // i advances only when the flier is kept, so erasing does not skip the next one.
        if (!running)
            mFliers.erase(mFliers.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void cGamePanel::StepFades(float dt)
{
    std::erase_if(mFades, [&](Fade& fade) {
        fade.timeLeft -= dt;
        // Ends on the first step that takes the time below zero; until then the object is kept
        // visible.
        if (fade.timeLeft < 0.0f) {
            FinishFade(fade.object, fade.fadeOut, fade.alpha);
            return true;
        }
        fade.object->SetVisible(true);
        // A fade-in with 0.1 s left gives 1 - 0.1/0.3 = 0.67 of the saved opacity.
        const float a = fade.fadeOut ? fade.timeLeft / kFadeLength : 1.0f - fade.timeLeft / kFadeLength;
        SetFadeAlpha(fade.object, fade.alpha * a);
        return false;
    });
}

void cGamePanel::AutoHideBar(float dt)
{
    // A negative timer means idle; a shown held mark pauses the countdown.
    if (!mInventoryPart || mBarHideTimer < 0.0f || mBar.IsHeldMarkShown())
        return;
    static const cName show("show_inv_panel"), hide("hide_inv_panel");
    cAnimationList& parts = mInventoryPart->GetAnimations();
    // The countdown waits until show has finished playing.
    if (parts.IsPlaying(show))
        return;
    if (mBarHideTimer < kBarNeverHides)
        mBarHideTimer -= dt;
    // With kBarLinger 0.5 and 0.2 s steps, the timer reads 0.3, 0.1, then -0.1, and hide plays on
    // that third step if the strip is unlocked and shown.
    if (mBarHideTimer < 0.0f && !mInventoryLocked && parts.IsCurrent(show))
        parts.Play(hide);
}

void cGamePanel::UpdateMinigameStrip()
{
    cPlayerState* state = cPlayerState::Current();
    const bool named = state && !state->minigamePanel.empty();
    // A panel without the strip's animations keeps its own record of it, so
    // the change is applied once and undone when the name is cleared.
    const bool shown = IsCurrent("show_mgame_panel") || IsCurrent("show_mgame_panel_part") ||
                       (mMinigameStripShown && !IsCurrent("hide_mgame_panel"));
    // With a name set and the strip down it is shown; with the name cleared and the strip up it is
    // hidden; otherwise nothing happens.
    if (shown == named)
        return;
    mMinigameStripShown = named;
    static const cName mgameText("mgame_text"), textId("text_id"), text("text"), hintText("hint_text"),
        skipText("skip_text");
    if (cGameObject* label = FindByMarker(mgameText)) {
        // The label's text id is the minigame name after a fixed prefix; clearing sets its text to
        // empty.
        if (named)
            SetPropertyString(label->GetProperties().Get(textId), "minigame\\minigame\\" + state->minigamePanel);
        else
            SetPropertyString(label->GetProperties().Get(text), "");
    }
    cGameObject* hint = FindByMarker(hintText);
    cGameObject* skip = FindByMarker(skipText);
    if (named) {
        // While the strip is up, the inventory strip is put down and disabled, the hint label is
        // hidden and the skip label shown.
        mBarHideTimer = kStripHold;
        if (mInventoryPart) {
            static const cName show("show_inv_panel"), hide("hide_inv_panel");
            if (mInventoryPart->GetAnimations().IsCurrent(show))
                mInventoryPart->GetAnimations().Play(hide);
            mInventoryPart->SetEnabled(false);
        }
        Play("show_mgame_panel");
        if (hint)
            hint->SetVisible(false);
        if (skip)
            skip->SetVisible(true);
    } else {
        // The hint label comes back unless the search has hints off.
        if (hint)
            hint->SetVisible(!(mSearch && mSearch->AreHintsOff(this)));
        if (skip)
            skip->SetVisible(false);
        if (mInventoryPart)
            mInventoryPart->SetEnabled(true);
        Play("hide_mgame_panel");
    }
}

void cGamePanel::CollectRender(RenderList& list, cRenderContext*& context)
{
    // The panel's own entry is queued before its children's.
    list.emplace_back(context, this);
    cGameObject::CollectRender(list, context);
}

void cGamePanel::Render()
{
    cDirectGraphics* graphics = GetGraphicsObject();
    // Depth testing is restored to its earlier state after the fliers are drawn.
    if (!mFliers.empty()) {
        // The game draws without depth testing: what follows in the frame
        // (modal windows above all) must not be hidden by nearer objects.
        const bool depth = graphics && graphics->GetDepthTest();
        if (graphics)
            graphics->SetDepthTest(false);
        for (auto& flier : mFliers)
            flier->Draw();
        if (graphics)
            graphics->SetDepthTest(depth);
    }
    const cVector3 pointer = Pointer();
    // Drawn only when there is a model and the delay is over.
    if (mHeldPicture.GetModel() && mHeldTimer < 0.0f) {
        // Centred on the pointer's hot spot, in front of the location (only
        // the pointer itself is nearer).
        const cBox& box = mHeldPicture.GetModel()->box;
        // A box centre of (40, 20) scaled by 0.5 gives (20, 10), so the model is drawn at the
        // pointer minus (20, 10), placing its scaled centre on the pointer.
        const cVector3 centre = box.IsEmpty() ? cVector3(0.0f, 0.0f, 0.0f) : box.GetCenter() * kHeldPictureScale;
        cMatrix4 m;
        m.SetTranslationScale({pointer.x - centre.x, pointer.y - centre.y, kOverlayDepth},
                              {kHeldPictureScale, kHeldPictureScale, kHeldPictureScale});
        cSceneDevice::Current().SetWorldMatrix(m);
        mHeldPicture.Draw(GetTransform().GetWorldColor());
    }
    if (!mTooltip.empty() && mTooltipMesh.GetFont()) {
        // Kept inside the screen less a margin on every side.
        float x = mTooltipPosition.x, y = mTooltipPosition.y;
        const cBox& box = mTooltipMesh.GetExtents();
        if (graphics && !box.IsEmpty()) {
            const float w = float(graphics->GetCurrentMode().width), h = float(graphics->GetCurrentMode().height);
            // On an 800-wide screen with extents from 0 to 200, x = 700 becomes min(700, 800 - 20
            // - 200) = 580, and max(20, 580) keeps it at 580.
            x = std::max(kTooltipMargin - box.min.x, std::min(x, w - kTooltipMargin - box.max.x));
            y = std::max(kTooltipMargin - box.min.y, std::min(y, h - kTooltipMargin - box.max.y));
        }
        cMatrix4 m;
        m.SetTranslation({x, y, kOverlayDepth});
        const cTextMesh::Rect rect{0.0f, 0.0f, 1024.0f, 0.0f};
        mTooltipMesh.ApplyTransform(rect, m);
        cDirectGraphicsText::DrawLayout(mTooltipMesh, cColor{1.0f, 1.0f, 1.0f, 1.0f});
    }
}
