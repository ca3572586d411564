/*
 * The engine's main menu: it builds the options and profile windows as children and binds start,
 * option, exit, profile and welcome clicks to virtual handlers that derived menus override. Each
 * full show checks the sound device on the run's first show, then makes sure a profile exists.
 * Show reports damaged profiles or a saving-off notice; Update keeps asking for a profile while
 * none exists and refreshes the welcome line when the player changes. A hidden edit box opened by
 * a key takes the cheat sequence.
 */
#include "menus/cMainMenuBase.h"

#include "StringUtils.h"
#include "cEditBox.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "menus/LeaveGame.h"
#include "menus/cOptionsWindow.h"
#include "menus/cProfileWindow.h"
#include "menus/iMenuGame.h"
#include "state/cProfile.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"

namespace {
// Shared by every menu of the run, so only the first menu shown checks the sound device, until
// ResetFirstShow.
bool& FirstShow()
{
    static bool first = true;
    return first;
}
// A sound system whose device did not start.
bool SoundDeviceFailed()
{
    cSnd* snd = cSnd::Current();
    // A missing sound system, a missing device or a device that is not ready all count as failed.
    return !snd || !snd->GetDevice() || !snd->GetDevice()->IsReady();
}

// Wraps a lambda as a one-argument handler for the bindings below.
template <class F>
cGameObject::HandlerPtr On(F&& f)
{
    return MakeFunctionCallback<void(cGameObject*)>(std::forward<F>(f));
}
} // namespace

void cMainMenuBase::ResetFirstShow()
{
    FirstShow() = true;
}

cMainMenuBase::cMainMenuBase(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    LoadOwnScene();
    mOptions = new cOptionsWindow(cName("window_options"), this);
    mProfiles = new cProfileWindow(cName("window_profile"), this);
    mProfiles->SetEventHandler(cProfileWindow::OnCreateNewName(), On([this](cGameObject*) { OnProfileCreated(); }));
    mProfiles->SetEventHandler(cProfileWindow::OnSelectName(), On([this](cGameObject*) { OnProfileSelected(); }));
    // May be null; Update writes the welcome line only when it exists.
    mWelcome = FindByMarkerName("welcome");
    MenuUtil::BindClick(this, cName("start"), On([this](cGameObject*) { OnStart(); }));
    MenuUtil::BindClick(this, cName("option"), On([this](cGameObject*) { OnOptions(); }));
    MenuUtil::BindClick(this, cName("exit"), On([this](cGameObject*) { OnExit(); }));
    MenuUtil::BindClick(this, cName("profile"), On([this](cGameObject*) { OnProfile(); }));
    // Clicking the welcome line opens the profile window, as the profile button does.
    MenuUtil::BindClick(this, cName("welcome"), On([this](cGameObject*) { OnProfile(); }));
}

cMainMenuBase::~cMainMenuBase() = default;

void cMainMenuBase::SetWindowSound(const std::string& name)
{
    mWindowSound = name;
    SetSound(name);
    // Relies on the constructor having built both windows.
    mOptions->SetSound(name);
    mProfiles->SetSound(name);
}

void cMainMenuBase::Show()
{
    cWindow::Show();
    MenuGame().CloseCurrentMessageBox();
    cProfileManager* profiles = cProfileManager::Instance();
    cProfile* current = profiles->GetCurrent();
    // The damage report wins: in that branch TakeSavingOffNotice is not called, so a pending
    // notice stays for a later show.
    if ((current && current->WasResetAfterFailedLoad()) || profiles->IsListDamaged()) {
        mProfiles->ShowProfileCorrupted();
        // Cleared so that a damaged list is reported only once.
        profiles->ClearListDamaged();
    } else if (profiles->TakeSavingOffNotice()) {
        MenuGame().ShowOkBox(MenuUtil::Text("saving_off_title"), MenuUtil::Text("saving_off_message"), {});
    }
}

void cMainMenuBase::Hide()
{
    cWindow::Hide();
}

void cMainMenuBase::SetState(int32_t state)
{
    cModalWindow::SetState(state);
    if (state != kShown)
        return;
    // When the sound device failed, CheckProfile runs as the box's OK answer, so the profile
    // dialog follows the box instead of overlapping it.
    if (FirstShow() && SoundDeviceFailed())
        MenuGame().ShowOkBox({}, MenuUtil::Text("card_disabled"),
                                       MakeCallback(this, &cMainMenuBase::CheckProfile));
    else
        CheckProfile();
    // Cleared on every full show, whichever path was taken.
    FirstShow() = false;
}

void cMainMenuBase::CheckProfile()
{
    if (!cProfileManager::Instance()->GetCurrent())
        mProfiles->CreateProfileDialog();
}

void cMainMenuBase::Update(float dt)
{
    cWindow::Update(dt);
    cProfile* current = cProfileManager::Instance()->GetCurrent();
    // Retried on each update while the menu is shown and no message box is open, so leaving
    // without a profile brings the dialog back.
    if (!current && !MenuGame().IsMessageBoxOpen() && GetState() == kShown) {
        CheckProfile();
        current = cProfileManager::Instance()->GetCurrent();
    }
    // Compared with the cached name, so the text is rebuilt only when the player changes; the name
    // sits between the "profile1" and "profile2" texts.
    if (mWelcome && current && mShownName != current->GetPlayerName()) {
        mShownName = current->GetPlayerName();
        const std::u16string line = MenuUtil::Text("profile1") + mShownName + MenuUtil::Text("profile2");
        MenuUtil::SetText(mWelcome, cName("text"), Utf16ToUtf8(line));
    }
}

// Empty hooks for derived menus; cMainMenu binds "start" itself.
void cMainMenuBase::OnStart() {}

void cMainMenuBase::OnOptions()
{
    mOptions->Show();
}

void cMainMenuBase::OnExit()
{
    // Yes leaves after saving; no does nothing.
    MenuGame().ShowYesNoBox(MenuUtil::Text("exit_title"), MenuUtil::Text("exit_message"),
                            MakeFunctionCallback<void()>([] { LeaveAfterSave(kLeftByMenu); }), {});
}

void cMainMenuBase::OnProfile()
{
    mProfiles->Show();
}

void cMainMenuBase::OnProfileCreated() {}

void cMainMenuBase::OnProfileSelected() {}

bool cMainMenuBase::HandleInput()
{
    cWin32Input* input = cWin32Input::Existing();
    if (input) {
        // The key builds the box once; Enter marks it for deletion and forgets it, so the key can
        // build another.
        if (!mCheatBox && input->WasPressed(0x44)) {
            mCheatBox = new cEditBox(cName("cheat"), this);
            mCheatBox->SetEventHandler(cName("on_change"), On([this](cGameObject*) { OnCheatText(); }));
        } else if (mCheatBox && input->WasPressed(cWin32Input::kEnter)) {
            mCheatBox->SetFlags(kDeletePending, true);
            mCheatBox = nullptr;
        }
    }
    return cWindow::HandleInput();
}

void cMainMenuBase::OnCheatText()
{
    // An empty sequence would be found in any text, so a menu that never sets one cannot enable
    // cheat mode.
    if (!mCheatBox || mCheatSequence.empty())
        return;
    const std::string text = Utf16ToUtf8(mCheatBox->GetText());
    // The sequence may appear anywhere in the typed text.
    if (text.find(mCheatSequence) == std::string::npos)
        return;
    cProfileManager::Instance()->SetCheatMode(true);
    cWin32Data::Instance()->SetTitle("cheat mode enabled");
}
