/*
 * Tests the profile list that the main menu and its profile window manage: creating on first
 * start, default names, refusals, ordering, the full list, deleting, renaming and damaged files on
 * disk. Tests answer the services' boxes, which are recorded as kind:title. They compare
 * MenuProfiles' names and current name, the window's slot string and the welcome line.
 * profiles.Restart() reloads from the user folder, so a check after it shows what was written to
 * disk.
 */
#include <filesystem>
#include <fstream>

#include "menus/MenuFixture.h"

namespace MenuProfileTests {

namespace {

TEST_F(MenuTest, FirstStartCancellingTheCreateDialogGivesTheDefaultProfile)
{
    Open();
    EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    // With no profile, opening the menu shows the create box and logs a select on the profile
    // window.
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_select");
    // Cancelling the create box still creates a profile, with the default name.
    services.Answer2();
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_create_new");
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    rig.Idle();
    // The welcome line puts the current name between its two texts.
    EXPECT_EQ(Welcome(), "profile1Kiteprofile2");
    EXPECT_EQ(services.boxes.size(), 1u) << "with a profile the menu asks nothing more";
}

TEST_F(MenuTest, WithoutADefaultNameTextTheProfileIsCalledPlayer)
{
    // An empty text for "default_player" counts as none, so the fallback name is used.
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
        // Accept types the text and confirms the box. Three spaces trim down to an empty name.
        services.Accept(Utf8ToWide(c.typed));
        EXPECT_EQ(services.LastBox(), c.box) << c.typed;
        services.Answer1();
        EXPECT_EQ(services.LastBox(), "text:create_profile_title");
    }
    // Spaces around a name are trimmed before it is stored.
    services.Accept(u"  Ash  ");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Ash");
    rig.TakeLog();
    // With a profile a refusal is only reported.
    window->Show();
    Click(window, "create");
    // " Ash" trims to a name that already exists; "" is empty.
    for (const Case& c : {Case{" Ash", "ok:already_exists_title"}, Case{"", "ok:empty_name_title"}}) {
        services.Accept(Utf8ToWide(c.typed));
        EXPECT_EQ(services.LastBox(), c.box) << c.typed;
        services.Answer1();
        // With a profile present, the refusal box closes without the create box coming back.
        EXPECT_FALSE(services.open) << c.typed;
        Click(window, "create");
    }
    EXPECT_EQ(MenuProfiles::Names(), "Ash");
}

TEST_F(MenuTest, NamesListInCodeUnitOrderAndAFullListShowsItsBox)
{
    // Each Create makes the new profile current, which is why the last one, "Player", carries the
    // star.
    for (const char16_t* name : {u"player", u"Guest", u"Player"})
        ASSERT_TRUE(MenuProfiles::M().Create(name));
    Open();
    EXPECT_TRUE(services.boxes.empty());
    window->Show();
    rig.Idle();
    // Names sort by UTF-16 code unit, so capitals come first: "Guest" < "Player" < "player". "*"
    // marks the current profile.
    EXPECT_EQ(Slots(), "Guest,Player*,player");
    rig.TakeLog();
    Click(window, "create");
    // The window here has three slots, so three profiles fill it and Create shows only the
    // full-list box.
    EXPECT_EQ(services.LastBox(), "ok:profile_eos_title");
    EXPECT_EQ(rig.TakeLog(), "") << "no create dialog, no on_select";
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "Guest,Player,player");

    // Picking another slot selects it; the welcome line follows.
    Click(window, "user_text_0");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Guest");
    EXPECT_EQ(rig.TakeLog(), "window_profile:on_select");
    rig.Idle();
    EXPECT_EQ(Welcome(), "profile1Guestprofile2");
    // The slot markers update after Refresh.
    window->Refresh();
    EXPECT_EQ(Slots(), "Guest*,Player,player");
}

TEST_F(MenuTest, DeletingTheLastProfileReopensTheCreateDialog)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    ASSERT_TRUE(MenuProfiles::M().Create(u"Ash"));
    Open();
    window->Show();
    Click(window, "delete");
    EXPECT_EQ(services.LastBox(), "yn:delete_title");
    // The delete message puts the current profile's name, the last one created, between its two
    // texts.
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "delete_message1Ashdelete_message2");
    services.Answer2();
    EXPECT_EQ(MenuProfiles::Names(), "Ash,Kite") << "no keeps it";
    Click(window, "delete");
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    // "-" stands for an empty slot.
    EXPECT_EQ(Slots(), "Kite*,-,-");
    Click(window, "delete");
    services.Answer1();
    EXPECT_EQ(MenuProfiles::Names(), "");
    EXPECT_EQ(Slots(), "-,-,-");
    // Deleting the last profile brings back the create box; cancelling it recreates the default
    // profile.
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
    // The rename box starts out holding the current name.
    EXPECT_EQ(services.Last().initial, u"Ash");
    // After trimming, this equals the current name, so it is accepted quietly with no further box.
    services.Accept(u"  Ash ");
    EXPECT_EQ(services.boxes.size(), 1u);
    Click(window, "edit");
    services.Accept(u"Kite");
    EXPECT_EQ(services.LastBox(), "ok:already_exists_title");
    services.Answer1();
    Click(window, "edit");
    // The new name replaces the old one and stays current, and it survives the restart below.
    services.Accept(u"Wren");
    EXPECT_EQ(MenuProfiles::Names(), "Kite,Wren");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Wren");
    EXPECT_EQ(Slots(), "Kite,Wren*,-");
    profiles.Restart();
    EXPECT_EQ(MenuProfiles::Names(), "Kite,Wren");
}

TEST_F(MenuTest, ADamagedProfileIsReportedAndDeletedWhenTheMenuShows)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    // The profile must be saved so that a file exists for the test to damage.
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->Save());
    ASSERT_TRUE(MenuProfiles::M().Create(u"Ash"));
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->Save());
    const std::string slot = profiles.user.Path() + "/velkorine/Ostrid_Morvance/" +
                             MenuProfiles::M().GetProfiles().at(u"Ash");
    // The slot's file is overwritten with a couple of bytes that cannot load.
    std::ofstream(slot, std::ios::binary | std::ios::trunc) << "\x05\x00";
    profiles.Restart();
    // After the restart, the current profile is the one whose load failed, and it has been reset.
    ASSERT_TRUE(MenuProfiles::M().GetCurrent()->WasResetAfterFailedLoad());
    Open();
    // Showing the menu reports the damage, deletes that profile and switches to the other one.
    EXPECT_EQ(services.LastBox(), "ok:profile_corrupted_title");
    EXPECT_EQ(MenuProfiles::Names(), "Kite");
    EXPECT_EQ(MenuProfiles::CurrentName(), u"Kite");
    services.Answer1();
    rig.Idle();
    // Once the report is answered, no further box follows.
    EXPECT_EQ(services.boxes.size(), 1u);
}

// A list the system will not read is no damage: the player is told once
// that saving is off, and nothing is deleted.
TEST_F(MenuTest, AnUnreadableListTellsOnceThatSavingIsOff)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    const std::string folder = profiles.user.Path() + "/velkorine/Ostrid_Morvance";
    std::filesystem::remove(folder + "/profile_desc.info");
    // The list file is replaced by a link to itself, so opening it fails with a link loop and
    // nothing can be read.
    std::filesystem::create_symlink(folder + "/profile_desc.info", folder + "/profile_desc.info");
    profiles.Restart();
    ASSERT_TRUE(MenuProfiles::M().IsSavingOff());
    Open();
    EXPECT_EQ(services.LastBox(), "ok:saving_off_title");
    services.Answer1();
    rig.Idle();
    // Once the notice is answered, the create box asks for a profile for this run.
    EXPECT_EQ(services.LastBox(), "text:create_profile_title") << "then a profile for this run is asked for";
    menu->Hide();
    menu->Show();
    rig.Idle();
    EXPECT_NE(services.LastBox(), "ok:saving_off_title") << "told once";
    // The link is still there, so nothing was deleted or rewritten.
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/profile_desc.info"));
}

TEST_F(MenuTest, ADamagedListIsReportedOnce)
{
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    const std::string list = profiles.user.Path() + "/velkorine/Ostrid_Morvance/profile_desc.info";
    // One extra byte is appended to the list so that it reads as damaged.
    std::ofstream(list, std::ios::binary | std::ios::app) << "x";
    profiles.Restart();
    ASSERT_TRUE(MenuProfiles::M().IsListDamaged());
    Open();
    EXPECT_EQ(services.LastBox(), "ok:profile_corrupted_title");
    // Reporting the damage clears the flag, which is why it is reported only once.
    EXPECT_FALSE(MenuProfiles::M().IsListDamaged());
    services.Answer1();
    rig.Idle();
    EXPECT_EQ(services.LastBox(), "text:create_profile_title") << "then a first profile is asked for";
}

} // namespace

} // namespace MenuProfileTests
