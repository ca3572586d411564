/*
 * Shows the profile manager's profiles in the numbered slots and runs create, select, rename and
 * delete through MenuGame()'s message boxes. Each slot keeps its profile's name in an "id" text
 * property, and a click reads it back to select that profile. Box answers arrive later as
 * callbacks (OnCreateAccepted, OnCreateClosed, OnDeleteAnswered, OnRenameAccepted). Each one
 * re-reads the manager's current profile and rebuilds the slots after a change. When no profile is
 * current, a failed create reopens the dialog, and a closed one creates a profile under the
 * default name.
 */
#include "menus/cProfileWindow.h"

#include "StringUtils.h"
#include "menus/iMenuGame.h"
#include "state/cProfile.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"

namespace {
const cName& TextName()
{
    static const cName name("text");
    return name;
}
const cName& IdName()
{
    static const cName name("id");
    return name;
}
const cName& MenuSelectName()
{
    static const cName name("menu_select");
    return name;
}
std::u16string CurrentName()
{
    cProfile* current = cProfileManager::Instance()->GetCurrent();
    return current ? current->GetPlayerName() : std::u16string();
}
} // namespace

const cName& cProfileWindow::OnCreateNewName()
{
    static const cName name("on_create_new");
    return name;
}

const cName& cProfileWindow::OnSelectName()
{
    static const cName name("on_select");
    return name;
}

cProfileWindow::cProfileWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    EventSlot(OnCreateNewName());
    EventSlot(OnSelectName());
    LoadOwnScene();
    // Collects user_text_0, user_text_1 and so on. Their count limits how many profiles can be
    // listed, and CreateProfileDialog uses it as the limit for creating.
    if (cGameObject* list = FindByMarkerName("profile"))
        list->CollectNumberedChildren(mSlots, "user_text_", 0);
    static const cName onClick("on_click");
    for (cGameObject* slot : mSlots) {
        // The player name a slot stands for is kept on the slot itself.
        if (!slot->GetProperties().Has(IdName()))
            slot->GetProperties().AddText(IdName());
        slot->SetEventHandler(onClick, MakeCallback(this, &cProfileWindow::OnSlotClicked));
    }
    // OK only hides the window; any changes were already saved by the handlers that made them.
    MenuUtil::BindClick(this, cName("ok"), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { Hide(); }));
    MenuUtil::BindClick(this, cName("create"),
                        MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { CreateProfileDialog(); }));
    MenuUtil::BindClick(this, cName("delete"), MakeCallback(this, &cProfileWindow::OnDelete));
    MenuUtil::BindClick(this, cName("edit"), MakeCallback(this, &cProfileWindow::OnRename));
}

cProfileWindow::~cProfileWindow() = default;

void cProfileWindow::Show()
{
    cWindow::Show();
    Refresh();
}

void cProfileWindow::Hide()
{
    cWindow::Hide();
}

void cProfileWindow::Refresh()
{
    const std::u16string current = CurrentName();
    // hasCurrent stops an empty-named profile from matching CurrentName's empty result when no
    // profile is current.
    const bool hasCurrent = cProfileManager::Instance()->GetCurrent() != nullptr;
    const auto& profiles = cProfileManager::Instance()->GetProfiles();
    auto profile = profiles.begin();
    size_t index = 0;
    // Walks the profiles and the slots together in the manager's order. For example, 3 profiles
    // and 5 slots fill slots 0 to 2, and the second loop blanks and disables slots 3 and 4;
    // profiles beyond the slot count are not shown.
    for (; index < mSlots.size() && profile != profiles.end(); ++index, ++profile) {
        cGameObject* slot = mSlots[index];
        // The id gets the same UTF-8 name as the visible text, so that OnSlotClicked can turn it
        // back into the manager's key.
        const std::string name = Utf16ToUtf8(profile->first);
        MenuUtil::SetText(slot, TextName(), name);
        MenuUtil::SetText(slot, IdName(), name);
        // Only the current profile's slot is marked; the others are cleared
        // so a mark never outlives a switch.
        MenuUtil::SetBool(slot, MenuSelectName(), hasCurrent && profile->first == current);
        slot->SetEnabled(true);
    }
    for (; index < mSlots.size(); ++index) {
        MenuUtil::SetText(mSlots[index], TextName(), "");
        MenuUtil::SetText(mSlots[index], IdName(), "");
        mSlots[index]->SetEnabled(false);
    }
}

void cProfileWindow::OnSlotClicked(cGameObject* slot)
{
    cProfileManager* profiles = cProfileManager::Instance();
    // Converts the slot's UTF-8 id back to UTF-16 and selects it. An empty slot is disabled, so it
    // is not expected to reach this point.
    const std::u16string name = Utf8ToWide(MenuUtil::GetText(slot, IdName()));
    profiles->Select(name);
    // on_select fires before the damaged-profile check, so listeners see the selection first.
    FireEvent(OnSelectName());
    cProfile* current = profiles->GetCurrent();
    if (current && current->WasResetAfterFailedLoad())
        ShowProfileCorrupted();
}

void cProfileWindow::CreateProfileDialog()
{
    iMenuGame& services = MenuGame();
    // Creation is offered only while a slot is free. For example, with 4 slots and 4 profiles the
    // OK box is shown instead, and its OK runs OnCreateClosed.
    if (cProfileManager::Instance()->GetProfiles().size() < mSlots.size()) {
        services.ShowTextInputBox(MenuUtil::Text("create_profile_title"), MenuUtil::Text("create_profile_message"), {},
                                  MakeCallback(this, &cProfileWindow::OnCreateAccepted),
                                  MakeCallback(this, &cProfileWindow::OnCreateClosed));
        // on_select fires as soon as the dialog opens, before any name has been entered.
        FireEvent(OnSelectName());
    } else {
        services.ShowOkBox(MenuUtil::Text("profile_eos_title"), MenuUtil::Text("profile_eos_message"),
                           MakeCallback(this, &cProfileWindow::OnCreateClosed));
    }
}

void cProfileWindow::OnCreateAccepted()
{
    iMenuGame& services = MenuGame();
    cProfileManager* profiles = cProfileManager::Instance();
    const std::u16string name = services.GetTextInputBoxText();
    // Create receives the raw text while Select receives the trimmed name, so the new profile is
    // selected by its trimmed form.
    if (profiles->Create(name)) {
        FireEvent(OnCreateNewName());
        profiles->Select(TrimWhitespace(name));
        Refresh();
        return;
    }
    // A failed Create is reported as an empty name when trimming leaves nothing; otherwise it is
    // reported as a name that already exists.
    const bool empty = TrimWhitespace(name).empty();
    const std::u16string title = MenuUtil::Text(empty ? "empty_name_title" : "already_exists_title");
    const std::u16string message = MenuUtil::Text(empty ? "empty_name_message" : "already_exists_message");
    // With no current profile, the error box's OK reopens the create dialog, so this path does not
    // end without a profile.
    if (profiles->GetCurrent())
        services.ShowOkBox(title, message, {});
    else
        services.ShowOkBox(title, message,
                           MakeFunctionCallback<void()>([this] { CreateProfileDialog(); }));
}

// Runs when the create dialog is closed without accepting, and from the OK box shown when the list
// is full. Nothing happens while a profile is current; otherwise a profile is created and selected
// under the localized default name, or "Player" when that text is empty.
void cProfileWindow::OnCreateClosed()
{
    cProfileManager* profiles = cProfileManager::Instance();
    if (profiles->GetCurrent())
        return;
    std::u16string name = MenuUtil::Text("default_player");
    if (name.empty())
        name = u"Player";
    profiles->Create(name);
    FireEvent(OnCreateNewName());
    profiles->Select(TrimWhitespace(name));
    Refresh();
}

// A click with no current profile does nothing. A yes answer goes to OnDeleteAnswered, and a no
// answer gets an empty callback.
void cProfileWindow::OnDelete(cGameObject* argument)
{
    if (argument) {
        cProfile* current = cProfileManager::Instance()->GetCurrent();
        if (!current)
            return;
        const std::u16string message =
            MenuUtil::Text("delete_message1") + current->GetPlayerName() + MenuUtil::Text("delete_message2");
        MenuGame().ShowYesNoBox(MenuUtil::Text("delete_title"), message,
                                          MakeCallback(this, &cProfileWindow::OnDeleteAnswered), {});
        return;
    }
    OnDeleteAnswered();
}

void cProfileWindow::OnDeleteAnswered()
{
    cProfileManager* profiles = cProfileManager::Instance();
    // The deletion is saved at once. If the manager is left with no current profile, the create
    // dialog opens immediately.
    profiles->Delete(CurrentName());
    profiles->Save();
    Refresh();
    if (!profiles->GetCurrent())
        CreateProfileDialog();
}

void cProfileWindow::OnRename(cGameObject* argument)
{
    if (argument) {
        cProfile* current = cProfileManager::Instance()->GetCurrent();
        if (!current)
            return;
        MenuGame().ShowTextInputBox(MenuUtil::Text("rename_title"), MenuUtil::Text("rename_message"),
                                              current->GetPlayerName(),
                                              MakeCallback(this, &cProfileWindow::OnRenameAccepted), {});
        return;
    }
    OnRenameAccepted();
}

void cProfileWindow::OnRenameAccepted()
{
    cProfileManager* profiles = cProfileManager::Instance();
    cProfile* current = profiles->GetCurrent();
    if (!current)
        return;
    const std::u16string newName = MenuGame().GetTextInputBoxText();
    const std::u16string oldName = current->GetPlayerName();
    // An unchanged name returns without saving and without a box.
    if (newName == oldName)
        return;
    // Saves only when the rename succeeded; a failure is reported as a name that already exists.
    if (profiles->Rename(oldName, newName)) {
        Refresh();
        profiles->Save();
    } else {
        MenuGame().ShowOkBox(MenuUtil::Text("already_exists_title"), MenuUtil::Text("already_exists_message"),
                                       {});
    }
}

// The box does not wait for an answer: the damaged profile's reset flag is cleared, and the
// profile is deleted and saved at once. The slots are rebuilt here only while the window is
// visible; otherwise the next Show does it.
void cProfileWindow::ShowProfileCorrupted()
{
    MenuGame().ShowOkBox(MenuUtil::Text("profile_corrupted_title"),
                                   MenuUtil::Text("profile_corrupted_message"), {});
    cProfileManager* profiles = cProfileManager::Instance();
    cProfile* current = profiles->GetCurrent();
    if (!current)
        return;
    current->ClearResetAfterFailedLoad();
    profiles->Delete(current->GetPlayerName());
    profiles->Save();
    if (IsVisible())
        Refresh();
}
