/*
 * The game's main menu built on the engine's base menu: it wires start, credits and the "ce"
 * extras button, plays the menu music, and flips the completion flags in cheat mode. The extras
 * menu is built by a cWindowLoader off the main thread, and input is swallowed while that load is
 * pending. When the button opened them, the loaded extras are tracked until their delete event;
 * Update shows them and, once they are fully shown, marks this menu for deletion, so the extras
 * take its place.
 */
#include "menus/cMainMenu.h"

#include <new>

#include "EngineNames.h"
#include "StringUtils.h"
#include "cCursor.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "menus/cExtrasMenu.h"
#include "menus/cLogoWindow.h"
#include "menus/iMenuGame.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"
#include "windows/cWindowLoader.h"

cMainMenu::cMainMenu(const cName& name, cGameObject* parent)
    : cMainMenuBase(name, parent)
{
    MenuUtil::BindClick(this, cName("start"), MakeCallback(this, &cMainMenu::OnStartClicked));
    MenuUtil::BindClick(this, cName("credits"), MakeCallback(this, &cMainMenu::OnCredits));
    SetWindowSound("window");
    MenuUtil::BindClick(this, cName("ce"), MakeCallback(this, &cMainMenu::OpenExtras));
    // The base's OnCheatText enables cheat mode when this text appears in the cheat box.
    mCheatSequence = "mirolune";
    SetDeleteWhenClosed(true);
}

cMainMenu::~cMainMenu()
{
    if (mExtrasLoader) {
        // Not attached yet: the extras go with the loader.
        mExtrasLoader->DropCompletion();
        // The completion is dropped before the loader stops, so a finishing load cannot call
        // OnExtrasLoaded on this dying menu.
        mExtrasLoader->Stop();
        cWindow* pending = mExtrasLoader->GetWindow();
        cSceneLoaderBase::Delete(mExtrasLoader);
        mExtrasLoader = nullptr;
        delete pending;
    }
    // The extras outlive this menu: their deletion must not reach back.
    if (mExtrasMenu)
        mExtrasMenu->SetEventHandler(kNameOnDelete, {});
}

cGameObject* cMainMenu::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cMainMenu(name, parent);
}

void cMainMenu::OnStartClicked(cGameObject*)
{
    // With no current player state there is nothing to start: the click is ignored and the menu
    // stays.
    if (!cPlayerState::Current())
        return;
    Hide();
    MenuGame().StartGame(this);
}

void cMainMenu::OnCredits(cGameObject*)
{
    Hide();
    // The credits reuse the logo sequence, which deletes itself after closing; its main-menu event
    // sends the game back to a fresh main menu.
    auto* logos = new cLogoWindow(cName("logo_manager"), MenuUtil::CameraObject());
    logos->AddLogo(cName("credits"));
    logos->SetEscapeCloses(true);
    logos->SetEventHandler(cLogoWindow::OnMainMenuName(),
        MakeFunctionCallback<void(cGameObject*)>([](cGameObject*) { MenuGame().ToMainMenu(); }));
    logos->Show();
}

void cMainMenu::OpenExtras(cGameObject*)
{
    // Blocks a second extras menu while one is loading or open.
    if (mExtrasMenu || mExtrasLoader)
        return;
    LoadExtras(true);
}

void cMainMenu::LoadExtras(bool own)
{
    // Their wallpapers take a good part of a second to build: off the
    // main thread, with the unlocks read here.
    const cExtrasMenu::Unlocks unlocks = cExtrasMenu::CurrentUnlocks();
    auto create = [unlocks](const cName& name, cGameObject* parent) -> cWindow* {
        return new (std::nothrow) cExtrasMenu(name, parent, unlocks);
    };
    // The completion captures this; while a load is pending, the destructor drops it before
    // deleting the loader.
    auto loaded = MakeFunctionCallback<void(cWindow*)>([this, own](cWindow* window) { OnExtrasLoaded(window, own); });
    mExtrasLoader = new cWindowLoader(cName("menu_extra"), MenuUtil::CameraObject(), create, loaded, false);
    mExtrasLoader->Start();
}

void cMainMenu::OnExtrasLoaded(cWindow* window, bool own)
{
    // Cleared first, so HandleInput passes input on again and OpenExtras may load anew.
    mExtrasLoader = nullptr; // it shows the window and deletes itself next
    auto* extras = dynamic_cast<cExtrasMenu*>(window);
    // Extras opened by Show (own false) are not tracked, so Update neither shows them nor deletes
    // this menu.
    if (!extras || !own)
        return;
    mExtrasMenu = extras;
    mExtrasMenu->SetEventHandler(cExtrasMenu::OnExitName(),
        MakeFunctionCallback<void(cGameObject*)>([](cGameObject*) { MenuGame().ToMainMenu(); }));
    // The extras delete themselves after closing: forget them then.
    mExtrasMenu->SetEventHandler(
        kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { mExtrasMenu = nullptr; }));
}

bool cMainMenu::HandleInput()
{
    // While the extras load, input is reported handled without reaching the base, so no clicks or
    // cheat box act on this menu.
    if (mExtrasLoader)
        return true;
    return cMainMenuBase::HandleInput();
}

void cMainMenu::Update(float dt)
{
    cMainMenuBase::Update(dt);
    UpdateCheat();
    if (mExtrasMenu) {
        // When the extras reach kShown, this menu marks itself for deletion; its destructor then
        // clears their delete handler, since it captures this.
        if (!mExtrasMenu->IsVisible())
            mExtrasMenu->Show();
        else if (mExtrasMenu->GetState() == kShown)
            SetFlags(kDeletePending, true);
    }
}

void cMainMenu::UpdateCheat()
{
    cPlayerState* state = cPlayerState::Current();
    cWin32Input* input = cWin32Input::Existing();
    if (!state || !input || !cProfileManager::Instance()->IsCheatMode())
        return;
    // Either of two key codes toggles, and only in cheat mode with both a player state and input
    // present.
    if (!input->WasPressed(0x42) && !input->WasPressed(0x16))
        return;
    auto& global = state->variables[cName("global")];
    // Example: with "game_complete" at "true", both flags become "false" and the title reads
    // "Collector: off"; any other value sets both to "true".
    const bool complete = global["game_complete"] == "true";
    const char* value = complete ? "false" : "true";
    global["game_complete"] = value;
    global["extra_game_complete"] = value;
    cWin32Data::Instance()->SetTitle(complete ? "Collector: off" : "Collector: on");
}

void cMainMenu::Show()
{
    // Every playing sound is stopped before the menu music starts.
    if (cSnd* snd = cSnd::Current())
        snd->GetSoundGroup().StopAll();
    cCursor* cursor = cCursor::Instance();
    cursor->mLocked = false;
    cursor->SetCursor(cName("cursor"));
    if (cSnd* snd = cSnd::Current()) {
        cSndResourcePtr music;
        SetSoundByName(music, cName("track00menu"));
        snd->GetMusicGroup().Play(music, false);
    }
    cMainMenuBase::Show();
    cPlayerState* state = cPlayerState::Current();
    // Opens the extras automatically only once per player state: extrasOpened is set before
    // loading, so later shows skip this.
    if (!state || state->extrasOpened)
        return;
    auto global = state->variables.find(cName("global"));
    // Uses find, so a player without a "global" entry gets none added here.
    if (global == state->variables.end() || !StringToBool(global->second["game_complete"]))
        return;
    state->extrasOpened = true;
    // Over the menu, which stays underneath: not kept, and leaving it
    // returns to this menu.
    if (!mExtrasLoader)
        LoadExtras(false);
}
