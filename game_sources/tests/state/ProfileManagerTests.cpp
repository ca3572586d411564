/*
 * Tests for cProfileManager that check its on-disk behaviour through the list file
 * profile_desc.info, the slot files and the backup folder. The fixture points the engine's user
 * data folder at a temporary folder. Each Start call deletes the singleton and makes a fresh one,
 * so one "run" passes nothing to the next except what is on disk. Log output is captured and
 * checked by counting substrings. Some tests place folders, pipes, symlinks or oversized files
 * where the manager expects its files, and one forks a child with a file-size limit so that a
 * write fails part-way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LogCapture.h"
#include "ProfileFixtures.h"
#include "TempFolder.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace ProfileManagerTests {

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary user folder and log capture. Members are built in declaration
// order, so mLog exists before mUser.
class ProfileManagerTest : public ::testing::Test
{
protected:
    // The engine gets the backslash form of the temporary folder. The game folder is created here,
    // so a first Start finds an existing empty folder rather than none.
    void SetUp() override
    {
        // Engine paths use backslashes, as the real user folder does.
        std::string folder = mUser.Path();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        SetUserDataFolder(folder);
        // std::filesystem uses the forward-slash path, and the manager is expected to reach this
        // same folder through its backslash path.
        fs::create_directories(Folder());
    }
    // Deletes the manager the test left behind so no singleton outlives the temporary folder. The
    // empty user data folder then keeps later code from writing into a folder that is about to be
    // removed.
    void TearDown() override
    {
        // Existing() returns null when no manager is left, and deleting null does nothing.
        delete cProfileManager::Existing();
        SetUserDataFolder("");
    }

    // A fresh manager over the same folder, as at the next start.
    cProfileManager& Start(bool typedCheat = false, uint64_t slotLimit = cProfile::kDefaultSlotLimit)
    {
        // Deleting first makes each call act like a restart. A reference returned by an earlier
        // Start must not be used after the next Start.
        delete cProfileManager::Existing();
        // Instance() builds a new manager after the delete; SingletonOrderAndRecreation checks
        // this.
        cProfileManager* m = cProfileManager::Instance();
        // Cheat mode is set before Init, so whatever Init selects at start sees it.
        m->SetCheatMode(typedCheat);
        m->Init("velkorine", "Ostrid_Morvance",
                [slotLimit] {
                    auto* p = new cPlayerState;
                    p->SetSlotLimit(slotLimit);
                    return p;
                },
                nullptr, 1);
        return *m;
    }
    // Temporary files a save left in the folder.
    std::vector<std::string> TempFiles() const
    {
        std::vector<std::string> names;
        // Scans only the top level of the game folder, not backup, and keeps names containing
        // ".tmp". It is used to show that a failed save left no temporary file.
        for (const auto& e : fs::directory_iterator(Folder()))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }
    // Forward-slash form, as the player sees the path on this system. Log messages are compared
    // against this form, so they must not use the engine's backslash form.
    std::string Folder() const { return mUser.Path() + "/velkorine/Ostrid_Morvance"; }
    std::string Read(const std::string& name) const { return mUser.Read("velkorine/Ostrid_Morvance/" + name); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        mUser.Write("velkorine/Ostrid_Morvance/" + name, bytes);
    }
    bool Exists(const std::string& name) const { return fs::exists(Folder() + "/" + name); }
    // The cast holds because Start's factory only ever makes cPlayerState objects.
    static cPlayerState* Current(cProfileManager& m) { return static_cast<cPlayerState*>(m.GetCurrent()); }

    LogCapture mLog;
    TempFolder mUser;
};

// Returns the names in the order GetProfiles iterates. Tests use this to check the code-unit sort
// order.
std::vector<std::u16string> Names(const cProfileManager& m)
{
    std::vector<std::u16string> names;
    for (const auto& entry : m.GetProfiles())
        names.push_back(entry.first);
    return names;
}

} // namespace

// With no list on disk, the manager writes an empty list whose current name is empty and has no
// current player. The folder it reports ends in a backslash.
TEST_F(ProfileManagerTest, FirstStartWritesAnEmptyList)
{
    cProfileManager& m = Start();
    EXPECT_EQ(m.GetCurrent(), nullptr);
    EXPECT_FALSE(m.IsListDamaged());
    EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"", {}));
    EXPECT_EQ(m.GetFolder().back(), '\\');
}

TEST_F(ProfileManagerTest, CreatingKiteWritesTheExact54ByteList)
{
    cProfileManager& m = Start();
    // Create trims the surrounding spaces, so "  Kite  " is stored as "Kite".
    ASSERT_TRUE(m.Create(u"  Kite  "));
    std::string list = Read("profile_desc.info");
    ASSERT_EQ(list.size(), 54u);
    EXPECT_EQ(list, WriteProfileListFixture(u"Kite", {{u"Kite", "slot0.slot"}}));
    // The checksum covers the bytes after the 8-byte header. For this list it is 1808.
    EXPECT_EQ(ProfileListChecksum(list.substr(8)), 1808u);
    // The header stores the checksum in 8 little-endian bytes: 1808 = 0x0710 gives 0x10, 0x07,
    // then six zero bytes.
    EXPECT_EQ(list.substr(0, 8), std::string("\x10\x07\0\0\0\0\0\0", 8));
    ASSERT_NE(Current(m), nullptr);
    EXPECT_EQ(Current(m)->GetPlayerName(), u"Kite");
    EXPECT_EQ(cPlayerState::Current(), Current(m));
    // No slot file until the first save.
    EXPECT_FALSE(Exists("slot0.slot"));
    EXPECT_FALSE(Current(m)->WasSlotFileRead());

    // A taken name, a name of only whitespace and an empty name are each refused, and the list
    // keeps its one entry.
    EXPECT_FALSE(m.Create(u"Kite"));
    EXPECT_FALSE(m.Create(u" \t \t"));
    EXPECT_FALSE(m.Create(u""));
    EXPECT_EQ(m.GetProfiles().size(), 1u);
}

TEST_F(ProfileManagerTest, SlotNumbersFillTheFirstGapAndNamesSortByCodeUnit)
{
    // Slots are handed out in creation order: kite 0, Zeta 1, éclair 2, Zet 3.
    cProfileManager& m = Start();
    ASSERT_TRUE(m.Create(u"kite"));
    ASSERT_TRUE(m.Create(u"Zeta"));
    ASSERT_TRUE(m.Create(u"\u00e9clair"));
    ASSERT_TRUE(m.Create(u"Zet"));
    EXPECT_EQ(m.GetSlotFileName(u"kite"), "slot0.slot");
    EXPECT_EQ(m.GetSlotFileName(u"Zeta"), "slot1.slot");
    // The sort is by UTF-16 code unit, not by alphabet: 'Z' (0x5A) < 'k' (0x6B) < 'é' (0xE9).
    // "Zet" is a prefix of "Zeta" and so comes first.
    EXPECT_EQ(Names(m), (std::vector<std::u16string>{u"Zet", u"Zeta", u"kite", u"\u00e9clair"}));
    ASSERT_TRUE(m.Delete(u"Zeta"));
    ASSERT_TRUE(m.Create(u"new"));
    // Deleting Zeta frees number 1, the lowest gap, so the next player reuses it.
    EXPECT_EQ(m.GetSlotFileName(u"new"), "slot1.slot");
    // A stray slot file nobody lists is never handed to a new player.
    Write("slot4.slot", "stranger");
    // The lowest free number is 4, but slot4.slot already exists on disk, so the manager skips to
    // 5.
    ASSERT_TRUE(m.Create(u"newer"));
    EXPECT_EQ(m.GetSlotFileName(u"newer"), "slot5.slot");
}

TEST_F(ProfileManagerTest, ProgressSurvivesARestart)
{
    {
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        Current(m)->currentLocation = "hall";
        Current(m)->variables[cName("global")]["game_complete"] = "true";
        ASSERT_TRUE(Current(m)->Save());
        // After this switch the list's current name is Ash, which the next start uses.
        ASSERT_TRUE(m.Create(u"Ash")); // saves Kite once more on the switch
    }
    cProfileManager& m = Start();
    ASSERT_NE(Current(m), nullptr);
    EXPECT_EQ(Current(m)->GetPlayerName(), u"Ash");
    // Selecting a non-current player loads that player's slot file from disk.
    m.Select(u"Kite");
    ASSERT_TRUE(Current(m)->WasSlotFileRead());
    EXPECT_EQ(Current(m)->currentLocation, "hall");
    EXPECT_EQ(Current(m)->variables[cName("global")]["game_complete"], "true");
}

TEST_F(ProfileManagerTest, EmptyCurrentNameSelectsTheFirstInCodeUnitOrder)
{
    Write("profile_desc.info",
          WriteProfileListFixture(u"", {{u"Zeta", "slot0.slot"}, {u"kite", "slot1.slot"}}));
    // The list names no current player, so the first name in code-unit order is chosen. 'Z' < 'k'
    // makes that Zeta.
    cProfileManager& m = Start();
    ASSERT_NE(Current(m), nullptr);
    EXPECT_EQ(Current(m)->GetPlayerName(), u"Zeta");
}

TEST_F(ProfileManagerTest, FlippedListByteMovesSlotsAsideAndReportsOnce)
{
    {
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        ASSERT_TRUE(Current(m)->Save());
        ASSERT_TRUE(m.Create(u"Ash"));
        ASSERT_TRUE(Current(m)->Save());
    }
    std::string kiteSlot = Read("slot0.slot");
    std::string list = Read("profile_desc.info");
    // Byte 20 lies past the 8-byte checksum, inside the body, so the stored checksum no longer
    // matches.
    list[20] ^= 0x01;
    Write("profile_desc.info", list);
    mLog.Clear();

    cProfileManager& m = Start();
    // A damaged list loads no players. The manager writes an empty list and moves every slot file
    // into backup/1 rather than deleting it.
    EXPECT_TRUE(m.IsListDamaged());
    EXPECT_EQ(m.GetCurrent(), nullptr);
    EXPECT_TRUE(m.GetProfiles().empty());
    EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"", {}));
    EXPECT_FALSE(Exists("slot0.slot"));
    EXPECT_FALSE(Exists("slot1.slot"));
    EXPECT_EQ(mUser.Read("velkorine/Ostrid_Morvance/backup/1/slot0.slot"), kiteSlot);
    EXPECT_TRUE(Exists("backup/1/slot1.slot"));
    // Exactly one report, even though two slot files were moved.
    EXPECT_EQ(mLog.Count("is damaged"), 1);
    m.ClearListDamaged();

    // The next start sees a good (empty) list: nothing reported again.
    Start();
    // The list written after the damage is valid, so this start reports nothing and the log count
    // stays 1.
    EXPECT_FALSE(cProfileManager::Existing()->IsListDamaged());
    EXPECT_EQ(mLog.Count("is damaged"), 1);
}

TEST_F(ProfileManagerTest, UnusableListsAreRefusedWithoutTouchingOtherFiles)
{
    const std::vector<ProfileListFixtureEntry> kite = {{u"Kite", "slot0.slot"}};
    // Builds a list whose checksum is correct for a tampered body, so these cases are refused by
    // the content checks, not by the checksum. Byte i of the header is sum >> 8i, little-endian.
    auto withChecksum = [](const std::string& body) {
        std::string file(8, '\0');
        uint64_t sum = ProfileListChecksum(body);
        for (int i = 0; i < 8; ++i)
            file[static_cast<size_t>(i)] = static_cast<char>(sum >> (8 * i));
        return file + body;
    };
    // The offsets below are body offsets. Bytes 4..7 are cut as a current-name length, 16..19 as
    // an entry count and 20..23 as a player-name length. These offsets fit the 54-byte Kite list:
    // 46 body bytes after the header.
    std::string good = ProfileListBody(u"Kite", kite);
    struct Case
    {
        const char* what;
        std::string list;
        bool damaged;
    };
    // Every case leaves no players and no current player. Only "another version" is not reported
    // as damaged, yet its slot is still moved aside.
    const Case cases[] = {
        {"slot outside the folder",
         WriteProfileListFixture(u"Kite", {{u"Kite", "..\\x.slot"}}), true},
        {"slot with a folder part", WriteProfileListFixture(u"Kite", {{u"Kite", "sub\\slot0.slot"}}), true},
        {"slot name without digits", WriteProfileListFixture(u"Kite", {{u"Kite", "slot.slot"}}), true},
        {"slot name with a sign", WriteProfileListFixture(u"Kite", {{u"Kite", "slot-1.slot"}}), true},
        {"another file name", WriteProfileListFixture(u"Kite", {{u"Kite", "profile_desc.info"}}), true},
        {"one slot for two players",
         WriteProfileListFixture(u"Kite", {{u"Ash", "slot0.slot"}, {u"Kite", "slot0.slot"}}), true},
        {"huge entry count", withChecksum(good.substr(0, 16) + std::string("\xff\xff\xff\xff", 4) + good.substr(20)),
         true},
        {"huge current-name length",
         withChecksum(good.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4) + good.substr(8)), true},
        {"huge player-name length",
         withChecksum(good.substr(0, 20) + std::string("\x00\x00\x00\x40", 4) + good.substr(24)), true},
        {"cut in an entry", withChecksum(good.substr(0, good.size() - 3)), true},
        {"cut in the checksum", std::string("\x01\x02\x03", 3), true},
        {"another version", WriteProfileListFixture(u"Kite", kite, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the list and the decoys. These are a slot in the folder, a file one
        // level above it that "..\\x.slot" would name, and one in a subfolder that
        // "sub\\slot0.slot" would name.
        Write("profile_desc.info", c.list);
        Write("slot0.slot", "mine");
        mUser.Write("x.slot", "outside");
        mUser.Write("velkorine/Ostrid_Morvance/sub/slot0.slot", "deeper");
        cProfileManager& m = Start();
        EXPECT_EQ(m.IsListDamaged(), c.damaged);
        EXPECT_EQ(m.GetCurrent(), nullptr);
        EXPECT_TRUE(m.GetProfiles().empty());
        EXPECT_EQ(mUser.Read("x.slot"), "outside");
        EXPECT_EQ(mUser.Read("velkorine/Ostrid_Morvance/sub/slot0.slot"), "deeper");
        // The player's own slot is kept aside, not deleted.
        EXPECT_FALSE(Exists("slot0.slot"));
        bool kept = false;
        // The search is recursive because the numbered backup subfolder is not fixed by the test.
        // Paths are made relative to mUser.Path() because mUser.Read takes paths relative to that
        // root.
        for (const auto& e : fs::recursive_directory_iterator(Folder() + "/backup"))
            kept = kept || (e.path().filename() == "slot0.slot" && mUser.Read(fs::relative(e.path(), mUser.Path())) == "mine");
        EXPECT_TRUE(kept);
        // Removing backup makes each case prove its own copy was kept, not one left by an earlier
        // case.
        fs::remove_all(Folder() + "/backup");
    }
}

// Creating B and then C saves the previous player on each switch, so slot0 and slot1 exist before
// the deletes.
TEST_F(ProfileManagerTest, DeleteSelectsTheNeighbourWithoutSavingTheDeleted)
{
    cProfileManager& m = Start();
    for (const char16_t* name : {u"A", u"B", u"C"})
        ASSERT_TRUE(m.Create(name));
    m.Select(u"B");
    Current(m)->currentLocation = "unsaved";
    // Deleting the current player selects the next name in order. The unsaved "unsaved" location
    // is dropped: the slot file is removed, not rewritten.
    ASSERT_TRUE(m.Delete(u"B"));
    EXPECT_EQ(Current(m)->GetPlayerName(), u"C");
    EXPECT_FALSE(Exists("slot1.slot"));
    EXPECT_EQ(Names(m), (std::vector<std::u16string>{u"A", u"C"}));
    // With no later name left, the previous one, A, is selected.
    ASSERT_TRUE(m.Delete(u"C"));
    EXPECT_EQ(Current(m)->GetPlayerName(), u"A");
    // The switch rewrote the list without the deleted players.
    EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"A", {{u"A", "slot0.slot"}}));
    // Deleting the last player leaves no current state, either in the manager or in
    // cPlayerState::Current. A second delete of the same name fails.
    ASSERT_TRUE(m.Delete(u"A"));
    EXPECT_EQ(m.GetCurrent(), nullptr);
    EXPECT_EQ(cPlayerState::Current(), nullptr);
    EXPECT_FALSE(m.Delete(u"A"));
    // Save writes the now-empty list, whose current name is empty.
    ASSERT_TRUE(m.Save());
    EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"", {}));
}

TEST_F(ProfileManagerTest, RenameKeepsTheSlotAndRefusesEmptyOrTakenNames)
{
    cProfileManager& m = Start();
    ASSERT_TRUE(m.Create(u"Kite"));
    ASSERT_TRUE(m.Create(u"Ash"));
    m.Select(u"Kite");
    Current(m)->currentLocation = "hall";
    // These cover a rename onto a taken name, a rename of an unknown name, and renames to blank or
    // whitespace-only names; each returns false.
    EXPECT_FALSE(m.Rename(u"Kite", u"Ash"));
    EXPECT_FALSE(m.Rename(u"Nobody", u"Someone"));
    EXPECT_FALSE(m.Rename(u"Kite", u"  \t"));
    EXPECT_FALSE(m.Rename(u"Kite", u""));
    // The renamed player keeps its slot file and its in-memory state, including the unsaved
    // "hall".
    ASSERT_TRUE(m.Rename(u"Kite", u"Gravlok"));
    EXPECT_EQ(Current(m)->GetPlayerName(), u"Gravlok");
    EXPECT_EQ(m.GetSlotFileName(u"Gravlok"), "slot0.slot");
    // Cheat mode follows the name only at the next Select.
    EXPECT_FALSE(m.IsCheatMode());
    // Selecting Gravlok turns cheat mode on and selecting Ash turns it off, so the mode is derived
    // from the selected name.
    m.Select(u"Gravlok");
    EXPECT_TRUE(m.IsCheatMode());
    EXPECT_EQ(Current(m)->currentLocation, "hall") << "selecting the current profile again does not reload it";
    m.Select(u"Ash");
    EXPECT_FALSE(m.IsCheatMode());
    m.SetCheatMode(true);
    EXPECT_TRUE(m.IsCheatMode());
    m.Select(u"Gravlok");
    // The switch to Ash saved Gravlok's "hall", so loading Gravlok again from disk still gives
    // "hall".
    EXPECT_EQ(Current(m)->currentLocation, "hall");
}

TEST_F(ProfileManagerTest, CutSlotResetsTheProfileAndKeepsTheBadFile)
{
    {
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        Current(m)->currentLocation = "hall";
        Current(m)->comics = {"one", "two"};
        ASSERT_TRUE(Current(m)->Save());
    }
    std::string full = Read("slot0.slot");
    // Cutting the last 5 bytes makes the slot end early while keeping its start.
    std::string cut = full.substr(0, full.size() - 5);
    Write("slot0.slot", cut);
    mLog.Clear();
    cProfileManager& m = Start();
    ASSERT_NE(Current(m), nullptr);
    EXPECT_TRUE(Current(m)->WasResetAfterFailedLoad());
    EXPECT_FALSE(Current(m)->WasSlotFileRead());
    EXPECT_TRUE(Current(m)->currentLocation.empty());
    // The cut file is kept byte for byte as slot0.slot.bad, and a default slot is written in its
    // place.
    EXPECT_EQ(Read("slot0.slot.bad"), cut);
    EXPECT_EQ(Read("slot0.slot"), WriteSlotFixture(SlotFixture{}));
    EXPECT_EQ(mLog.Count("is damaged"), 1);
    // Both files are named as the player finds them on this system.
    EXPECT_EQ(mLog.Count("Save slot '" + Folder() + "/slot0.slot' is damaged"), 1) << mLog.Text();
    EXPECT_EQ(mLog.Count("kept as " + Folder() + "/slot0.slot.bad\n"), 1) << mLog.Text();
    // The next save clears the flag.
    ASSERT_TRUE(Current(m)->Save());
    EXPECT_FALSE(Current(m)->WasResetAfterFailedLoad());
}

TEST_F(ProfileManagerTest, FailedWritesAreReported)
{
    cProfileManager& m = Start();
    ASSERT_TRUE(m.Create(u"Kite"));
    // A folder where the slot file should be: the write cannot replace it.
    fs::create_directories(Folder() + "/slot0.slot");
    // A folder cannot be replaced by the save's file, so both the low-level write error and the
    // summary are logged once.
    mLog.Clear();
    EXPECT_FALSE(Current(m)->Save());
    EXPECT_EQ(mLog.Count("Could not write '" + Folder() + "/slot0.slot'"), 1) << mLog.Text();
    EXPECT_EQ(mLog.Count("The profile was not saved to '" + Folder() + "/slot0.slot'"), 1) << mLog.Text();
    // The same trick on the list file makes the list save fail, with its own message.
    fs::remove(Folder() + "/profile_desc.info");
    fs::create_directories(Folder() + "/profile_desc.info");
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(mLog.Count("The profile list was not saved to '" + Folder() + "/profile_desc.info'"), 1) << mLog.Text();
}

// One limit for both sides: a save of exactly the limit is written and
// read back; one byte more is never written, and a file that size is
// refused at the next start.
TEST_F(ProfileManagerTest, SlotLimitIsOneForTheWriterAndTheReader)
{
    std::string big;
    {
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        // 5000 characters of notes make the slot large enough that its size can serve as the limit
        // in the runs below.
        Current(m)->variables[cName("global")]["notes"] = std::string(5000, 'n');
        ASSERT_TRUE(Current(m)->Save());
        big = Read("slot0.slot");
    }
    // size is the exact byte count of the saved slot, the boundary for both reading and writing.
    const uint64_t size = big.size();
    {
        // A limit equal to the file size: the file is read, and a save of the same data is written
        // unchanged.
        cProfileManager& m = Start(false, size);
        ASSERT_TRUE(Current(m)->WasSlotFileRead());
        EXPECT_FALSE(Current(m)->WasResetAfterFailedLoad());
        ASSERT_TRUE(Current(m)->Save()) << mLog.Text();
        EXPECT_TRUE(Read("slot0.slot") == big);
    }
    mLog.Clear();
    // One byte less: the same file is now refused on read and kept as .bad, and the message names
    // the limit.
    cProfileManager& m = Start(false, size - 1);
    EXPECT_TRUE(Current(m)->WasResetAfterFailedLoad());
    EXPECT_EQ(mLog.Count("is damaged (larger than " + std::to_string(size - 1) + " bytes)"), 1) << mLog.Text();
    EXPECT_TRUE(Read("slot0.slot.bad") == big);
    // fresh is the default slot written in place of the refused one.
    const std::string fresh = Read("slot0.slot");

    // The writer: a save over the limit keeps the last good file.
    Current(m)->variables[cName("global")]["notes"] = std::string(5000, 'n');
    // Restoring the notes makes the next save need size bytes again, one more than the limit.
    mLog.Clear();
    // The refused save leaves fresh in place and leaves no temporary file behind.
    EXPECT_FALSE(Current(m)->Save());
    EXPECT_EQ(mLog.Count("The profile was not saved to '" + Folder() + "/slot0.slot': it takes " +
                         std::to_string(size) + " bytes, more than the " + std::to_string(size - 1) +
                         " bytes a save slot may hold; the previous save is kept\n"),
              1)
        << mLog.Text();
    EXPECT_TRUE(Read("slot0.slot") == fresh);
    EXPECT_TRUE(TempFiles().empty());
}

// What the report of a failed save says about the previous one is what the
// player has.
TEST_F(ProfileManagerTest, FailedSaveTellsWhetherAPreviousSaveIsKept)
{
    struct Case
    {
        const char* what;
        bool savedBefore;
        // A limit of 200 bytes is exceeded by the 500-character notes set below in both cases.
        uint64_t limit;
        const char* said;
    } cases[] = {
        {"over the limit, saved before", true, 200, "the previous save is kept"},
        {"over the limit, never saved", false, 200, "there is no previous save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so "never saved" has no slot0.slot left from the
        // case before.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        cProfileManager& m = Start(false, c.limit);
        ASSERT_TRUE(m.Create(u"Kite"));
        if (c.savedBefore) {
            ASSERT_TRUE(Current(m)->Save());
        }
        Current(m)->variables[cName("global")]["notes"] = std::string(500, 'n');
        mLog.Clear();
        // Create writes no slot file, so in the second case the report must say there is no
        // previous save.
        EXPECT_FALSE(Current(m)->Save());
        EXPECT_EQ(mLog.Count("The profile was not saved to '" + Folder() + "/slot0.slot'"), 1) << mLog.Text();
        EXPECT_EQ(mLog.Count(std::string(c.said) + "\n"), 1) << mLog.Text();
        delete cProfileManager::Existing();
    }
}

// A file where the user folder should be holds no list and no slot: nothing
// is called damaged, and a failed save does not claim a file is kept.
TEST_F(ProfileManagerTest, AFileInPlaceOfTheUserFolderHoldsNoSave)
{
    fs::remove_all(Folder());
    // A regular file where the game folder should be: nothing can be read or written beneath it.
    mUser.Write("velkorine/Ostrid_Morvance", "not a folder");
    cProfileManager& m = Start();
    EXPECT_FALSE(m.IsListDamaged());
    // Create still gives an in-memory player; only its save fails.
    m.Create(u"Kite");
    ASSERT_NE(Current(m), nullptr);
    // No file is called damaged, and the failed save does not claim a previous save is kept. The
    // blocking file's content is left as it was.
    EXPECT_FALSE(Current(m)->Save());
    EXPECT_EQ(mLog.Count("damaged"), 0) << mLog.Text();
    EXPECT_EQ(mLog.Count("The profile was not saved to '" + Folder() + "/slot0.slot'; there is no previous save\n"), 1)
        << mLog.Text();
    EXPECT_EQ(mUser.Read("velkorine/Ostrid_Morvance"), "not a folder");
}

// A write that fails half-way (the file-size limit of the process stands
// in for a full disk, its signal ignored as the game does): no temporary
// file is left, and the slot is the old one or none.
TEST_F(ProfileManagerTest, SaveStoppedByTheFileSizeLimitLeavesTheOldSlot)
{
    for (bool savedBefore : {true, false}) {
        SCOPED_TRACE(savedBefore ? "saved before" : "never saved");
        // Each round starts from an empty folder so "never saved" begins with no slot.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        Current(m)->currentLocation = "hall";
        if (savedBefore) {
            ASSERT_TRUE(Current(m)->Save());
        }
        const std::string old = savedBefore ? Read("slot0.slot") : std::string();
        // 256 KiB of notes is larger than the 64 KiB size limit the child sets, so the write stops
        // part-way.
        Current(m)->variables[cName("global")]["notes"] = std::string(256 * 1024, 'n');
        mLog.Clear();
        // The save runs in a child so the limit and the ignored signal do not reach the test
        // process.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Ignoring SIGXFSZ turns going over the limit into a write error instead of ending the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            // The child then exits through _exit, which skips destructors, so its copy of the
            // fixture does not remove the temporary folder or the manager.
            struct rlimit limit = {64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(Current(m)->Save() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child exits with 0 only when Save returned false, so a status of 0 means the save
        // failed as required.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
        // When nothing was saved before, the failed write must not leave a slot file.
        EXPECT_EQ(Exists("slot0.slot"), savedBefore);
        if (savedBefore) {
            EXPECT_TRUE(Read("slot0.slot") == old);
        }
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
        EXPECT_EQ(mLog.Count(savedBefore ? "the previous save is kept\n" : "there is no previous save\n"), 1)
            << mLog.Text();
        delete cProfileManager::Existing();
    }
}

TEST_F(ProfileManagerTest, SingletonOrderAndRecreation)
{
    cProfileManager& m = Start();
    // The manager must be registered right after cGameScene. The expectation message states that
    // destruction runs newest first.
    auto list = cSingleton::RegisteredSingletons();
    auto scene = std::find_if(list.begin(), list.end(),
                              [](cSingleton* s) { return std::string(s->GetClassName()) == "cGameScene"; });
    ASSERT_NE(scene, list.end());
    ASSERT_NE(std::next(scene), list.end());
    EXPECT_EQ(*std::next(scene), &m) << "destroyed newest first: the manager goes before the scene root";
    // Deleting the manager directly clears Existing(), and Instance() builds a new one. TearDown
    // deletes that new manager.
    delete &m;
    EXPECT_EQ(cProfileManager::Existing(), nullptr);
    EXPECT_NE(cProfileManager::Instance(), nullptr);
}

namespace {

// Things in a save file's place that are not a save file. Each works for
// root too, who can open any file whatever its permissions.
enum class Unusable { OverTheLimit, Folder, Pipe, LinkToZero };

// Places one kind of unusable entry at path. In this void helper, a failed ASSERT_EQ ends only the
// helper.
void PlantUnusable(const std::string& path, Unusable what)
{
    switch (what) {
    case Unusable::OverTheLimit:
        {
            // Writing one byte creates the file, and resize_file then extends it with zeros to one
            // byte past kMaxWholeFileBytes.
            std::ofstream(path, std::ios::binary) << "x";
            fs::resize_file(path, kMaxWholeFileBytes + 1); // sparse: no disk used
            break;
        }
    case Unusable::Folder:
        fs::create_directories(path + "/inside");
        break;
    case Unusable::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    // The link leads to /dev/zero, which yields zero bytes without end when read.
    case Unusable::LinkToZero:
        fs::create_symlink("/dev/zero", path);
        break;
    }
}

// Each kind paired with the label the loops pass to SCOPED_TRACE.
const std::pair<const char*, Unusable> kUnusable[] = {{"over the size limit", Unusable::OverTheLimit},
                                                      {"a folder", Unusable::Folder},
                                                      {"a pipe", Unusable::Pipe},
                                                      {"a link to /dev/zero", Unusable::LinkToZero}};

} // namespace

TEST_F(ProfileManagerTest, UnreadableSlotIsKeptAsideNeverASilentNewGame)
{
    for (const auto& [what, kind] : kUnusable) {
        SCOPED_TRACE(what);
        {
            cProfileManager& m = Start();
            ASSERT_TRUE(m.Create(u"Kite"));
        }
        PlantUnusable(Folder() + "/slot0.slot", kind);
        // symlink_status describes a link itself rather than its target. The moved .bad entry can
        // then be compared by type, including the link case.
        const fs::file_type planted = fs::symlink_status(Folder() + "/slot0.slot").type();
        mLog.Clear();
        // Each kind must reset the player, produce one damage report, and leave a default slot
        // where the entry was.
        cProfileManager& m = Start();
        ASSERT_NE(Current(m), nullptr);
        EXPECT_TRUE(Current(m)->WasResetAfterFailedLoad());
        EXPECT_FALSE(Current(m)->WasSlotFileRead());
        EXPECT_EQ(mLog.Count("is damaged"), 1);
        // Moved aside as it was; a new game in its place.
        EXPECT_EQ(fs::symlink_status(Folder() + "/slot0.slot.bad").type(), planted);
        // A new default game sits in the slot's place.
        EXPECT_EQ(Read("slot0.slot"), WriteSlotFixture(SlotFixture{}));
        // Cleanup per kind; the next round starts from an empty folder.
        delete cProfileManager::Existing();
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
}

TEST_F(ProfileManagerTest, UnreadableSlotThatCannotBeMovedIsNeverWrittenOver)
{
    {
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
    }
    // A file one byte over the limit cannot be loaded.
    PlantUnusable(Folder() + "/slot0.slot", Unusable::OverTheLimit);
    // A file cannot be renamed over a folder.
    fs::create_directories(Folder() + "/slot0.slot.bad/inside");
    // The folder blocks the rename to .bad, so the oversized file cannot be moved aside.
    mLog.Clear();
    cProfileManager& m = Start();
    ASSERT_NE(Current(m), nullptr);
    EXPECT_TRUE(Current(m)->WasResetAfterFailedLoad());
    // The manager reports that it left the file untouched. Its size below proves the exit save did
    // not write over it.
    EXPECT_EQ(mLog.Count("left untouched"), 1);
    Current(m)->currentLocation = "hall";
    EXPECT_FALSE(Current(m)->Save()) << "the exit save";
    EXPECT_EQ(fs::file_size(Folder() + "/slot0.slot"), kMaxWholeFileBytes + 1);
}

TEST_F(ProfileManagerTest, UnreadableListIsReportedAndReplaced)
{
    for (const auto& [what, kind] : kUnusable) {
        SCOPED_TRACE(what);
        // A bad list makes the manager move the slot files into backup/1, so slot0.slot must be
        // found there.
        PlantUnusable(Folder() + "/profile_desc.info", kind);
        Write("slot0.slot", "mine");
        mLog.Clear();
        cProfileManager& m = Start();
        // Each kind is reported once as damaged and renamed to profile_desc.info.bad, and an empty
        // list is written.
        EXPECT_TRUE(m.IsListDamaged());
        EXPECT_EQ(mLog.Count("is damaged"), 1);
        // Named as the player finds it on this system.
        EXPECT_EQ(mLog.Count("kept as " + Folder() + "/profile_desc.info.bad)"), 1) << mLog.Text();
        // symlink_status is used so a kept link counts as existing even when its target does not.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Folder() + "/profile_desc.info.bad")));
        EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"", {}));
        EXPECT_EQ(mUser.Read("velkorine/Ostrid_Morvance/backup/1/slot0.slot"), "mine");
        delete cProfileManager::Existing();
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
}

// A list or slot the system will not read may be whole: it is not called
// damaged, nothing is renamed, moved or written over it, and saving stays
// off for the run. A name too long and a link to itself stand in for
// every such failure (they work for root too); a file without read access
// is tried where the test does not run as root.
TEST_F(ProfileManagerTest, FilesThatCannotBeReadAreLeftAloneAndSavingIsOff)
{
    // Cases are grouped by which file the plant makes unreadable: the list or the slot.
    enum class Where { List, Slot };
    struct Case
    {
        const char* what;
        Where where;
        // The function gets the engine form of the user folder. The first case uses it to set a
        // longer user data folder.
        std::function<void(const std::string& user)> plant; // given the engine user folder
        const char* reason;
        bool asRootToo;
    };
    // Past the system's longest path, naming the very same folder.
    std::string longUser;
    // 300 digits make a valid-looking slot name longer than the usual 255-byte limit for one file
    // name.
    const std::string longSlot = "slot" + std::string(300, '0') + ".slot";
    const Case cases[] = {
        {"list: a name too long", Where::List, [&](const std::string& user) {
             // Each "\." adds a segment that names the same folder. After 2100 of them the list
             // path is past the system's path limit.
             longUser = user;
             for (int i = 0; i < 2100; ++i)
                 longUser += "\\.";
             // Changing the user data folder makes every path the manager builds too long, not
             // only the list's.
             SetUserDataFolder(longUser);
         }, "File name too long", true},
        {"list: a link to itself", Where::List, [&](const std::string&) {
             // A link to itself cannot be followed, and reading it fails with the system's
             // symlink-loop error text.
             fs::remove(Folder() + "/profile_desc.info");
             fs::create_symlink(Folder() + "/profile_desc.info", Folder() + "/profile_desc.info");
         }, "Too many levels of symbolic links", true},
        {"list: no read access", Where::List, [&](const std::string&) {
             ::chmod((Folder() + "/profile_desc.info").c_str(), 0);
         }, "Permission denied", false},
        {"slot: a name too long", Where::Slot, [&](const std::string&) {
             // The list is valid, but its slot name is too long for the system to open.
             Write("profile_desc.info", WriteProfileListFixture(u"Kite", {{u"Kite", longSlot}}));
         }, "File name too long", true},
        {"slot: a link to itself", Where::Slot, [&](const std::string&) {
             fs::remove(Folder() + "/slot0.slot");
             fs::create_symlink(Folder() + "/slot0.slot", Folder() + "/slot0.slot");
         }, "Too many levels of symbolic links", true},
        {"slot: no read access", Where::Slot, [&](const std::string&) {
             ::chmod((Folder() + "/slot0.slot").c_str(), 0);
         }, "Permission denied", false},
    };
    const std::string user = mUser.Path();
    std::string engineUser = user;
    std::replace(engineUser.begin(), engineUser.end(), '/', '\\');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Root can read a file whatever its mode, so the no-read-access cases are skipped there.
        if (!c.asRootToo && ::geteuid() == 0)
            continue;
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        // Resets the user data folder each round, because the first case replaces it.
        SetUserDataFolder(engineUser);
        {
            cProfileManager& m = Start();
            ASSERT_TRUE(m.Create(u"Kite"));
            Current(m)->currentLocation = "hall";
            ASSERT_TRUE(Current(m)->Save());
            delete cProfileManager::Existing();
        }
        // The plant runs after a good save, so the files on disk are whole.
        c.plant(engineUser);
        // Records every entry's name with its content, or "link" for a symlink and "" for an
        // unreadable or non-regular entry. Comparing it before and after shows whether anything
        // was renamed, moved or written.
        auto snapshot = [&] {
            std::vector<std::pair<std::string, std::string>> files;
            for (const auto& e : fs::recursive_directory_iterator(Folder())) {
                const fs::path& p = e.path();
                std::string content = e.is_symlink() ? "link" : (e.is_regular_file() && ::access(p.c_str(), R_OK) == 0
                                                                     ? mUser.Read(fs::relative(p, user))
                                                                     : "");
                files.emplace_back(p.filename().string(), content);
            }
            // Sorted because directory iteration order is unspecified.
            std::sort(files.begin(), files.end());
            return files;
        };
        const auto before = snapshot();
        mLog.Clear();
        cProfileManager& m = Start();
        EXPECT_FALSE(m.IsListDamaged());
        // The file is not called damaged, and saving is turned off instead.
        EXPECT_TRUE(m.IsSavingOff());
        EXPECT_EQ(mLog.Count("damaged"), 0) << mLog.Text();
        EXPECT_EQ(mLog.Count("cannot be read (" + std::string(c.reason) + ")"), 1) << mLog.Text();
        // The start report and each "not saved" report carry the "saving is off" note, so that
        // note appears once more than "not saved".
        EXPECT_EQ(mLog.Count("saving is off for this run\n"), mLog.Count("not saved") + 1) << mLog.Text();
        if (c.where == Where::List) {
            EXPECT_EQ(m.GetCurrent(), nullptr);
        } else {
            ASSERT_NE(Current(m), nullptr);
            EXPECT_FALSE(Current(m)->WasResetAfterFailedLoad()) << "no damage to tell of";
            EXPECT_FALSE(Current(m)->WasSlotFileRead());
        }
        // The run goes on; nothing it does reaches the files.
        ASSERT_TRUE(m.Create(u"Ash"));
        // The run continues in memory: creating, saving, selecting and deleting all happen with
        // saving off.
        Current(m)->currentLocation = "attic";
        EXPECT_FALSE(Current(m)->Save());
        if (c.where == Where::Slot) {
            m.Select(u"Kite");
            EXPECT_TRUE(m.Delete(u"Kite"));
        }
        delete cProfileManager::Existing();
        // Deleting the manager must also leave the files as they were.
        EXPECT_EQ(snapshot(), before);
        ::chmod((Folder() + "/profile_desc.info").c_str(), 0644);
        ::chmod((Folder() + "/slot0.slot").c_str(), 0644);
    }
    // Restores the normal user data folder after the last case, since the first case replaces it.
    SetUserDataFolder(engineUser);
}

// The user folder removed while the game runs is made again by the next
// save, as the start makes it.
TEST_F(ProfileManagerTest, SavesMakeARemovedUserFolderAgain)
{
    cProfileManager& m = Start();
    ASSERT_TRUE(m.Create(u"Kite"));
    ASSERT_TRUE(Current(m)->Save());
    // Removing the game's whole folder tree while the manager holds its path.
    fs::remove_all(mUser.Path() + "/velkorine");
    Current(m)->currentLocation = "attic";
    mLog.Clear();
    // The slot save recreates the missing folders and writes the file.
    EXPECT_TRUE(Current(m)->Save()) << mLog.Text();
    SlotFixture attic;
    attic.currentLocation = "attic";
    EXPECT_EQ(Read("slot0.slot"), WriteSlotFixture(attic));
    // The list save also recreates the folders, as start does.
    fs::remove_all(mUser.Path() + "/velkorine");
    EXPECT_TRUE(m.Save());
    EXPECT_EQ(Read("profile_desc.info"), WriteProfileListFixture(u"Kite", {{u"Kite", "slot0.slot"}}));
}

TEST_F(ProfileManagerTest, LinkedFilesAreNeverWrittenThrough)
{
    TempFolder outside;
    outside.Write("target", "precious");
    // A linked slot is read through its link, but saved as a file of its own.
    {
        // First run: a plain slot with "hall" saved.
        cProfileManager& m = Start();
        ASSERT_TRUE(m.Create(u"Kite"));
        Current(m)->currentLocation = "hall";
        ASSERT_TRUE(Current(m)->Save());
    }
    outside.Write("slot", Read("slot0.slot"));
    fs::remove(Folder() + "/slot0.slot");
    // The slot is replaced by a link to a copy outside the user folder.
    fs::create_symlink(outside.File("slot"), Folder() + "/slot0.slot");
    {
        cProfileManager& m = Start();
        EXPECT_EQ(Current(m)->currentLocation, "hall");
        Current(m)->currentLocation = "attic";
        // Reading follows the link. Saving writes a new regular file in the link's place and
        // leaves the outside copy untouched.
        ASSERT_TRUE(Current(m)->Save());
    }
    EXPECT_FALSE(fs::is_symlink(Folder() + "/slot0.slot"));
    ASSERT_NE(Current(Start()), nullptr);
    EXPECT_EQ(Current(*cProfileManager::Existing())->currentLocation, "attic");
    SlotFixture hall;
    hall.currentLocation = "hall";
    // The outside copy still holds the "hall" slot.
    EXPECT_EQ(outside.Read("slot"), WriteSlotFixture(hall));

    // A "backup" that links elsewhere takes no save out of the folder.
    delete cProfileManager::Existing();
    fs::create_directories(outside.File("elsewhere"));
    // backup becomes a link leading out of the game folder.
    fs::create_symlink(outside.File("elsewhere"), Folder() + "/backup");
    // A list that fails its checks, so this start tries to move slots into backup.
    Write("profile_desc.info", "damaged list");
    mLog.Clear();
    Start();
    // The linked backup is refused with a report, nothing is moved through it, and the slot stays
    // in the game folder.
    EXPECT_EQ(mLog.Count("is not a folder of the game's own"), 1);
    EXPECT_TRUE(fs::is_empty(outside.File("elsewhere")));
    EXPECT_TRUE(Exists("slot0.slot"));
    EXPECT_EQ(outside.Read("target"), "precious");
}

TEST_F(ProfileManagerTest, StaleTemporaryFilesOfOwnFilesGoAtStart)
{
    // Names the manager treats as its own temporary files: a dot, one of its file names, ".tmp"
    // and six characters.
    const char* own[] = {".slot0.slot.tmpA1b2C3", ".slot12.slot.bad.tmpzzzzzz", ".profile_desc.info.tmp000000",
                         ".config.xml.tmpQwErTy"};
    // Names outside that pattern: an unknown base name, a five-character suffix, no leading dot,
    // and a slot name without digits.
    const char* foreign[] = {".notes.txt.tmpA1b2C3", ".slot0.slot.tmpshort", "slot0.slot.tmpA1b2C3",
                             ".slotx.slot.tmpA1b2C3"};
    for (const char* name : own)
        Write(name, "half");
    for (const char* name : foreign)
        Write(name, "other");
    // Start alone must remove every own-pattern file and leave every foreign one.
    Start();
    for (const char* name : own)
        EXPECT_FALSE(Exists(name)) << name;
    for (const char* name : foreign)
        EXPECT_TRUE(Exists(name)) << name;
}

} // namespace ProfileManagerTests
