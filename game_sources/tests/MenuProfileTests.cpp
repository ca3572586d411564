/*
 * Tests the main menu's profile window against fake message-box services. MenuTest mounts scene
 * fixtures for the menu, the profile list and the options, and loads the menu texts. Open builds
 * and shows the menu while the rig logs the profile window's events. Each test then answers the
 * boxes the services record and checks the profile names, the current profile, the slot list and
 * the welcome line, in several cases also after a restart that reloads the profiles from disk.
 */
#include <fstream>

#include "MenuTestUtil.h"
#include "MenuUtil.h"
#include "cButtonMenu.h"
#include "cMainMenu.h"
#include "cProfileWindow.h"
#include "cTextMaterial.h"

namespace {

// The expectations below read each of these texts as its own key, as in the welcome line
// "profile1" + name + "profile2".
const std::vector<std::string> kKeys = {
    "create_profile_title", "create_profile_message", "profile_eos_title", "profile_eos_message",
    "empty_name_title", "empty_name_message", "already_exists_title", "already_exists_message",
    "delete_title", "delete_message1", "delete_message2", "rename_title", "rename_message",
    "profile_corrupted_title", "profile_corrupted_message", "profile1", "profile2", "exit_title", "exit_message",
    "card_disabled"};

// The three windows of the main menu. The profile list has three slots.
void MountMenuScenes(WidgetRig& rig)
{
    MenuScene menu("main_menu");
    for (const char* button : {"start", "option", "exit", "profile", "credits"})
        menu.Add("button", button);
    menu.Add("text", "welcome", 0, 0, "");
    rig.MountFolder(menu.f, "main_menu");

    MenuScene profiles("window_profile");
    SceneFixtureNode& list = profiles.Add("geometry", "profile", 0, 0, "");
    for (int i = 0; i < 3; ++i) {
        // Slot i sits at 20 * i, so the three slots are at 0, 20 and 40, each with a "selection"
        // child.
        SceneFixtureNode& slot = profiles.Add(list, "button_menu", "user_text_" + std::to_string(i), 0, 20.0f * i);
        profiles.Add(slot, "geometry", "selection", 0, 0);
    }
    for (const char* button : {"ok", "create", "delete", "edit"})
        profiles.Add("button", button);
    rig.MountFolder(profiles.f, "window_profile");

    MenuScene options("window_options");
    options.Slider("sound", 20, 40);
    options.Slider("music", 20, 80);
    for (const char* check : {"fullscreen", "widescreen", "cursor", "low_quality"})
        options.Add("button_check", check);
    for (const char* button : {"ok", "cancel"})
        options.Add("button", button);
    WidgetRig::AddSound(options.f, "button");
    rig.MountFolder(options.f, "window_options");
}

struct MenuTest : ::testing::Test
{
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;
    cMainMenu* menu = nullptr;
    cProfileWindow* window = nullptr;

    void SetUp() override
    {
        LoadMenuTexts(kKeys);
        // The name a profile gets when the first create dialog is cancelled; one test empties it
        // and gets "Player" instead.
        cTextManager::Instance()->Load({{cName("default"), cName("default"), cName("default_player"), u"Kite"}});
        // Every test starts from the menu's first show, which asks for a profile when there is
        // none.
        cMainMenuBase::ResetFirstShow();
        MountMenuScenes(rig);
    }
    void TearDown() override { cProfileManager::Instance()->SetCheatMode(false); }
    void Open()
    {
        menu = new cMainMenu(cName("main_menu"), cGameScene::Instance()->GetCamera());
        window = menu->GetProfileWindow();
        // Records these two events, which TakeLog reads back as "window_profile:<event>".
        rig.Watch(window, {"on_create_new", "on_select"});
        menu->Show();
        // Two idle frames let the menu's show go through before a test looks at the boxes.
        rig.Idle();
        rig.Idle();
    }
    // "name*" for the marked slot, "-" for a disabled one.
    std::string Slots() const
    {
        // Example: three profiles with the second one current give "Guest,Player*,player"; one
        // profile and two empty slots give "Kite*,-,-".
        std::string out;
        for (cGameObject* slot : window->GetSlots()) {
            auto* button = static_cast<cButtonMenu*>(slot);
            const std::string text = Utf16ToUtf8(static_cast<cTextMaterial*>(button->GetDrawable())->GetText());
            out += out.empty() ? "" : ",";
            out += slot->IsEnabled() ? text + (button->IsMenuSelected() ? "*" : "") : "-";
            // Each slot's "id" text must match the text it shows.
            EXPECT_EQ(MenuUtil::GetText(slot, cName("id")), text);
        }
        return out;
    }
    std::string Welcome() const
    {
        cGameObject* welcome = menu->FindByMarkerName("welcome");
        return Utf16ToUtf8(static_cast<cTextMaterial*>(welcome->GetDrawable())->GetText());
    }
};

TEST_F(MenuTest, FirstStartCancellingTheCreateDialogGivesTheDefaultProfile)
{
    Open();
    EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_select");
    // Answer2 cancels the create dialog, which creates the default profile from "default_player".
    services.Answer2();
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_create_new");
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    rig.Idle();
    // The welcome line follows the new profile one idle frame later.
    EXPECT_EQ(Welcome(), "profile1Kiteprofile2");
    EXPECT_EQ(services.boxes.size(), 1u) << "with a profile the menu asks nothing more";
}

TEST_F(MenuTest, WithoutADefaultNameTextTheProfileIsCalledPlayer)
{
    cTextManager::Instance()->Load({{cName("default"), cName("default"), cName("default_player"), u""}});
    Open();
    services.Answer2();
    EXPECT_EQ(MenuProfiles::Names(), "Player");
}

TEST_F(MenuTest, EmptyAndDuplicateNamesAreRefused)
{
    Open();
    struct Case
    {
        const char* typed;
        const char* box;
    };
    // With no profile the create dialog returns after every refusal.
    for (const Case& c : {Case{"   ", "ok:empty_name_title"}}) {
        // A name of blanks only trims to an empty name and is refused; after the ok box the create
        // dialog comes back.
        services.Accept(Utf8ToWide(c.typed));
        EXPECT_EQ(services.LastBox(), c.box) << c.typed;
        services.Answer1();
        EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    }
    // Leading and trailing blanks are dropped from the stored name.
    services.Accept(u"  Ash  ");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Ash");
    rig.TakeLog();
    // With a profile a refusal is only reported.
    window->Show();
    Click(window, "create");
    // " Ash" trims to the present "Ash" and is refused as a duplicate; after the box no dialog is
    // open, so "create" is clicked again.
    for (const Case& c : {Case{" Ash", "ok:already_exists_title"}, Case{"", "ok:empty_name_title"}}) {
        services.Accept(Utf8ToWide(c.typed));
        EXPECT_EQ(services.LastBox(), c.box) << c.typed;
        services.Answer1();
        EXPECT_FALSE(services.open) << c.typed;
        Click(window, "create");
    }
    EXPECT_EQ(MenuProfiles::Names(), "Ash");
}

TEST_F(MenuTest, NamesListInCodeUnitOrderAndAFullListShowsItsBox)
{
    for (const char16_t* name : {u"player", u"Guest", u"Player"})
        ASSERT_TRUE(MenuProfiles::M().Create(name));
    Open();
    EXPECT_TRUE(services.boxes.empty());
    window->Show();
    rig.Idle();
    // "Player", created last, is current; ordering by code units puts "G" before "P" before "p".
    EXPECT_EQ(Slots(), "Guest,Player*,player");
    rig.TakeLog();
    Click(window, "create");
    // Three profiles fill the three slots, so create shows only the full-list box.
    EXPECT_EQ(services.LastBox(), "ok:profile_eos_title");
    EXPECT_EQ(rig.TakeLog(), "") << "no create dialog, no on_select";
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "Guest,Player,player");

    // Picking another slot selects it; the welcome line follows.
    Click(window, "user_text_0");
    // Clicking the first slot makes its profile current and raises on_select.
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Guest");
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_select");
    rig.Idle();
    EXPECT_EQ(Welcome(), "profile1Guestprofile2");
    // The slot marks follow the selection only after Refresh.
    window->Refresh();
    EXPECT_EQ(Slots(), "Guest*,Player,player");
}

TEST_F(MenuTest, DeletingTheLastProfileReopensTheCreateDialog)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    ASSERT_TRUE(MenuProfiles::M().Create(u"Ash"));
    Open();
    window->Show();
    // The current profile is "Ash", the last one created; the yes/no box puts its name between the
    // two message texts.
    Click(window, "delete");
    EXPECT_EQ(services.LastBox(), "yn:delete_title");
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "delete_message1Ashdelete_message2");
    services.Answer2();
    EXPECT_EQ(MenuProfiles::Names(), "Ash,Kite") << "no keeps it";
    Click(window, "delete");
    // Answer1 is yes here: "Ash" goes and "Kite" becomes current.
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    EXPECT_EQ(Slots(), "Kite*,-,-");
    Click(window, "delete");
    // Deleting the last profile disables every slot and brings back the create dialog; cancelling
    // that dialog gives the default "Kite" again.
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "");
    EXPECT_EQ(Slots(), "-,-,-");
    EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    services.Answer2();
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    // The deletion is on disk: a new start lists the same.
    profiles.Restart();
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
}

TEST_F(MenuTest, RenameKeepsUnchangedNamesAndRefusesPresentOnes)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    ASSERT_TRUE(MenuProfiles::M().Create(u"Ash"));
    Open();
    window->Show();
    Click(window, "edit");
    EXPECT_EQ(services.LastBox(), "text:rename_title");
    EXPECT_EQ(services.Last().initial, u"Ash");
    // "  Ash " trims to the current name, so the rename goes through with no box; only the rename
    // dialog was recorded.
    services.Accept(u"  Ash ");
    EXPECT_EQ(services.boxes.size(), 1u);
    Click(window, "edit");
    services.Accept(u"Kite");
    EXPECT_EQ(services.LastBox(), "ok:already_exists_title");
    services.Answer1();
    Click(window, "edit");
    services.Accept(u"Wren");
    // The renamed profile takes its place in the sorted list and stays current.
    EXPECT_EQ(MenuProfiles::Names(), "Kite,Wren");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Wren");
    EXPECT_EQ(Slots(), "Kite,Wren*,-");
    profiles.Restart();
    EXPECT_EQ(MenuProfiles::Names(), "Kite,Wren");
}

TEST_F(MenuTest, ADamagedProfileIsReportedAndDeletedWhenTheMenuShows)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->Save());
    ASSERT_TRUE(MenuProfiles::M().Create(u"Ash"));
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->Save());
    const std::string slot = profiles.user.Path() + "/velkorine/Ostrid_Morvance/" +
                             MenuProfiles::M().GetProfiles().at(u"Ash");
    // Overwrites Ash's slot file so that loading it fails after the restart.
    std::ofstream(slot, std::ios::binary | std::ios::trunc) << "\x05\x00";
    profiles.Restart();
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->WasResetAfterFailedLoad());
    Open();
    EXPECT_EQ(services.LastBox(), "ok:profile_corrupted_title");
    // By the time the box is up, the damaged profile is already deleted and "Kite" is current.
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    services.Answer1();
    rig.Idle();
    // No second box follows, because a profile remains.
    EXPECT_EQ(services.boxes.size(), 1u);
}

TEST_F(MenuTest, ADamagedListIsReportedOnce)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    const std::string list = profiles.user.Path() + "/velkorine/Ostrid_Morvance/profile_desc.info";
    // One appended byte makes the profile list damaged.
    std::ofstream(list, std::ios::binary | std::ios::app) << "x";
    profiles.Restart();
    ASSERT_TRUE(MenuProfiles::M().IsListDamaged());
    Open();
    EXPECT_EQ(services.LastBox(), "ok:profile_corrupted_title");
    // The damage flag is cleared once it has been reported, so the box comes only once.
    EXPECT_FALSE(MenuProfiles::M().IsListDamaged());
    services.Answer1();
    rig.Idle();
    EXPECT_EQ(services.LastBox(), "text:create_profile_title") << "then a first profile is asked for";
}

} // namespace
