// A save that cannot be written during play is told at once in the OK box,
// with its cause and folder, and the game plays on; the next save that is
// written says so once; Leave from the main menu and the window's close
// try the save first and, when it cannot be written, offer the way back or
// leaving without the save; a signal ends at once. The list of players is
// told the same way.
//
// The user folder is a small file system of the test's own (a 4 MiB tmpfs
// in a mount namespace of this process), filled to make the disk full, and
// the profiles folder is bound read-only over itself for a read-only
// folder. Skipped where this process may not mount (no CAP_SYS_ADMIN).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/ShownFolders.h"
#include "support/SmallDisk.h"
#include "PlatHeadlessWindow.h"
#include "PlatKeyCodes.h"
#include "StringUtils.h"
#include "TempFolder.h"
#include "cMemoryStream.h"
#include "cSceneLoaderBase.h"
#include "cScriptState.h"
#include "cGameSession.h"
#include "cTextMaterial.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cPlayerState.h"

namespace FailedSaveHarnessTests {

namespace {

namespace fs = std::filesystem;

void RunStory(const std::string& body)
{
    cScriptState script(cName("failed_save_story"), cMemoryStream("function go()\n" + body + "\nend\n"));
    script.Call("go");
}

std::string TextAt(GameHarness& game, const std::string& path)
{
    cGameObject* object = game.Find(path);
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    std::string said = text ? Utf16ToUtf8(text->GetText()) : std::string();
    // A long path is broken into lines after its separators.
    std::erase(said, '\n');
    return said;
}

bool InLocation(GameHarness& game, const std::string& name)
{
    cGameLocation* location = game.Game()->GetCurrentLocation();
    return location && location->GetName().GetString() == name && location->IsOpen();
}

::testing::AssertionResult Travel(GameHarness& game, const std::string& name)
{
    RunStory("game_location_run('" + name + "')");
    if (!game.StepUntil([&] { return InLocation(game, name); }, 20.0f))
        return ::testing::AssertionFailure() << "not in " << name;
    return ::testing::AssertionSuccess();
}

// The OK box comes within a second of the room shown, saying `title` and
// `message` (with `folder` in it); its OK closes it and the room plays on.
::testing::AssertionResult ToldInOkBox(GameHarness& game, const std::string& title, const std::string& message,
                                       const std::string& folder = std::string())
{
    if (!game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 1.0f))
        return ::testing::AssertionFailure() << "no box for \"" << title << "\"";
    const std::string saidTitle = TextAt(game, "camera/window_ok/box/title_text");
    const std::string said = TextAt(game, "camera/window_ok/box/message_text");
    if (saidTitle != title || !SaysWithFolder(said, message, folder))
        return ::testing::AssertionFailure() << "the box says \"" << saidTitle << "\": \"" << said << "\", not \""
                                             << title << "\": \"" << message << "\"";
    if (!game.Click("camera/window_ok/box/ok_button") ||
        !game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 3.0f))
        return ::testing::AssertionFailure() << "the box stays";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NoBoxFor(GameHarness& game, float seconds)
{
    if (game.StepUntil([&] { return game.IsOpenAt("camera/window_ok") || game.IsOpenAt("camera/window_yn"); },
                       seconds))
        return ::testing::AssertionFailure() << "a box says \"" << TextAt(game, "camera/window_ok/box/message_text")
                                             << TextAt(game, "camera/window_yn/box/message_text") << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ToMainMenu(GameHarness& game)
{
    game.Game()->ToMainMenu();
    if (!game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 10.0f))
        return ::testing::AssertionFailure() << "no main menu";
    return ::testing::AssertionSuccess();
}

// Leave, confirmed: the save fails and the box asks whether to leave without
// it.
::testing::AssertionResult LeaveAsked(GameHarness& game, const std::string& message, const std::string& folder)
{
    if (!game.Click("camera/main_menu/exit") || !game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }))
        return ::testing::AssertionFailure() << "no question to leave";
    if (!game.Click("camera/window_yn/box/yes_button"))
        return ::testing::AssertionFailure() << "no yes";
    if (!game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }, 2.0f) || game.IsQuitting())
        return ::testing::AssertionFailure() << "left at once";
    const std::string said = TextAt(game, "camera/window_yn/box/message_text");
    if (TextAt(game, "camera/window_yn/box/title_text") != "Not saved" || !SaysWithFolder(said, message, folder))
        return ::testing::AssertionFailure() << "the question says \"" << said << "\"";
    return ::testing::AssertionSuccess();
}

std::string Folder(const SmallDisk& disk)
{
    return disk.Path() + "/velkorine/Ostrid_Morvance";
}

// Started in the hall, then in the study, saved there: the save.
::testing::AssertionResult SavedInTheStudy(GameHarness& game, std::string& saved)
{
    if (!game.StartInLocation())
        return ::testing::AssertionFailure() << "no start";
    if (::testing::AssertionResult study = Travel(game, "study"); !study)
        return study;
    if (::testing::AssertionResult quiet = NoBoxFor(game, 1.0f); !quiet)
        return quiet;
    saved = game.UserFile("slot0.slot");
    if (saved.empty())
        return ::testing::AssertionFailure() << "not saved in the study";
    return ::testing::AssertionSuccess();
}

} // namespace

// Room changes with the disk full, then read-only, then fine again, and at
// last Leave with the disk full: back to the game once, then leaving
// without the save.
TEST(FailedSaveHarness, EverySaveThatFailsIsToldAndTheNextOneMadeToo)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    ASSERT_TRUE(game.StartInLocation());
    const std::string folder = Folder(disk);
    ASSERT_TRUE(Travel(game, "study"));
    ASSERT_TRUE(NoBoxFor(game, 1.0f));
    const std::string study = game.UserFile("slot0.slot");
    ASSERT_FALSE(study.empty());

    // Full: told with the cause and the folder; the previous save stays.
    disk.Fill();
    ASSERT_TRUE(Travel(game, "hall"));
    EXPECT_TRUE(ToldInOkBox(game, "Not saved",
                            "The disk is full: " + folder + ". The game plays on and tries again at every save.",
                            folder));
    EXPECT_TRUE(game.UserFile("slot0.slot") == study);
    // Still full: once is enough.
    ASSERT_TRUE(Travel(game, "study"));
    EXPECT_TRUE(NoBoxFor(game, 1.0f));

    // Room again: the next save is made, and said once.
    disk.Free();
    ASSERT_TRUE(Travel(game, "hall"));
    EXPECT_TRUE(ToldInOkBox(game, "Saved again", "The game was saved again."));
    EXPECT_FALSE(game.UserFile("slot0.slot") == study);
    ASSERT_TRUE(Travel(game, "study"));
    EXPECT_TRUE(NoBoxFor(game, 1.0f));

    // A read-only folder is another cause.
    ASSERT_TRUE(disk.SetReadOnly(true)) << std::strerror(errno);
    ASSERT_TRUE(Travel(game, "hall"));
    EXPECT_TRUE(ToldInOkBox(game, "Not saved",
                            "The folder is read-only: " + folder + ". The game plays on and tries again at every save.",
                            folder));
    disk.SetReadOnly(false);

    // Leave with the disk full: the way back keeps the game running and
    // tells nothing more; leaving without the save ends it.
    disk.Fill();
    ASSERT_TRUE(ToMainMenu(game));
    const std::string leave = "The disk is full: " + folder + ". Leave without saving? No: back to the game.";
    ASSERT_TRUE(LeaveAsked(game, leave, folder));
    ASSERT_TRUE(game.Click("camera/window_yn/box/no_button"));
    EXPECT_TRUE(NoBoxFor(game, 2.0f));
    EXPECT_FALSE(game.IsQuitting());
    EXPECT_TRUE(game.IsShownAt("camera/main_menu"));
    ASSERT_TRUE(LeaveAsked(game, leave, folder));
    ASSERT_TRUE(game.Click("camera/window_yn/box/yes_button"));
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 2.0f));
}

// Leave with the disk full, back to the game, space freed, Leave again: the
// game is saved and ends.
TEST(FailedSaveHarness, LeaveSavesOnceSpaceIsFreed)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    std::string saved;
    ASSERT_TRUE(SavedInTheStudy(game, saved));
    disk.Fill();
    ASSERT_TRUE(ToMainMenu(game));
    cPlayerState::Current()->variables[cName("global")]["played_on"] = "true";
    ASSERT_TRUE(LeaveAsked(game, "The disk is full: " + Folder(disk) + ". Leave without saving? No: back to the game.",
                           Folder(disk)));
    ASSERT_TRUE(game.Click("camera/window_yn/box/no_button"));
    ASSERT_TRUE(NoBoxFor(game, 1.0f));
    EXPECT_TRUE(game.UserFile("slot0.slot") == saved);

    disk.Free();
    ASSERT_TRUE(game.Click("camera/main_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }));
    ASSERT_TRUE(game.Click("camera/window_yn/box/yes_button"));
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 2.0f));
    game.Shutdown();
    EXPECT_NE(game.UserFile("slot0.slot").find("played_on"), std::string::npos) << "the game was not saved";
    EXPECT_EQ(game.Session().ExitStatus(), 0);
}

// The window's close button with the disk full asks as Leave does, over the
// room: the way back keeps the room playing, and the save is not touched;
// asked again it asks again; leaving without the save ends the game with
// status 3 and the previous save whole.
TEST(FailedSaveHarness, TheCloseButtonAsksAsLeaveDoes)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    std::string saved;
    ASSERT_TRUE(SavedInTheStudy(game, saved));
    disk.Fill();
    const std::string leave = "The disk is full: " + Folder(disk) + ". Leave without saving? No: back to the game.";
    auto closeAsked = [&]() -> ::testing::AssertionResult {
        game.Window().PushEvent(plat::EventType::Close);
        if (!game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }, 2.0f) || game.IsQuitting())
            return ::testing::AssertionFailure() << "no question";
        const std::string said = TextAt(game, "camera/window_yn/box/message_text");
        if (TextAt(game, "camera/window_yn/box/title_text") != "Not saved" ||
            !SaysWithFolder(said, leave, Folder(disk)))
            return ::testing::AssertionFailure() << "the question says \"" << said << "\"";
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(closeAsked());
    ASSERT_TRUE(game.Click("camera/window_yn/box/no_button"));
    EXPECT_TRUE(NoBoxFor(game, 2.0f));
    EXPECT_FALSE(game.IsQuitting());
    EXPECT_TRUE(InLocation(game, "study"));
    EXPECT_TRUE(game.UserFile("slot0.slot") == saved);

    ASSERT_TRUE(closeAsked());
    ASSERT_TRUE(game.Click("camera/window_yn/box/yes_button"));
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 2.0f));
    game.Shutdown();
    EXPECT_EQ(game.Session().ExitStatus(), 3);
    EXPECT_TRUE(game.UserFile("slot0.slot") == saved);
}

// The window losing and regaining the focus (another window, the task
// bar) opens the in-game menu, but never over a box: the notice and the
// question stay until answered.
TEST(FailedSaveHarness, ABoxOutlivesTheWindowLosingTheFocus)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    std::string saved;
    ASSERT_TRUE(SavedInTheStudy(game, saved));
    auto awayAndBack = [&] {
        game.Window().SetFocus(false);
        game.Wait(0.5f);
        game.Window().SetFocus(true);
        game.Wait(0.5f);
    };
    disk.Fill();
    ASSERT_TRUE(Travel(game, "hall"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 1.0f));
    awayAndBack();
    EXPECT_TRUE(game.IsShownAt("camera/window_ok"));
    EXPECT_FALSE(game.IsOpenAt("camera/window_game_menu"));
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 3.0f));

    game.Window().SetFocus(false);
    game.Window().PushEvent(plat::EventType::Close);
    game.Wait(0.5f);
    game.Window().SetFocus(true);
    game.Wait(0.5f);
    EXPECT_TRUE(game.IsShownAt("camera/window_yn"));
    EXPECT_FALSE(game.IsOpenAt("camera/window_game_menu"));
    EXPECT_FALSE(game.IsQuitting());
    // Without a box the menu opens as before.
    ASSERT_TRUE(game.Click("camera/window_yn/box/no_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_yn"); }, 3.0f));
    awayAndBack();
    EXPECT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_game_menu"); }, 2.0f));
}

// A close nobody can be asked about (a termination signal) ends at once,
// without a question, whatever the disk: the save that fails is status 3.
TEST(FailedSaveHarness, ASignalEndsAtOnceWithTheDiskFull)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    std::string saved;
    ASSERT_TRUE(SavedInTheStudy(game, saved));
    disk.Fill();
    std::raise(SIGTERM);
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 0.5f));
    EXPECT_FALSE(game.IsOpenAt("camera/window_yn"));
    game.Shutdown();
    EXPECT_EQ(game.Session().ExitStatus(), 3);
    EXPECT_TRUE(game.UserFile("slot0.slot") == saved);
}

// With room, the close button saves and ends at once, and the log's last
// line says how the game ended and what was kept.
TEST(FailedSaveHarness, TheCloseButtonWithRoomSavesAndEnds)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.words = {"-location", "hall"}, .userRoot = disk.Path()});
    ASSERT_TRUE(game.StartInLocation());
    cPlayerState::Current()->variables[cName("global")]["played_on"] = "true";
    game.Window().PushEvent(plat::EventType::Close);
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 5.0f)) << game.UserFile("log.txt");
    EXPECT_FALSE(game.Window().IsVisible());
    game.Shutdown();
    EXPECT_EQ(game.Session().ExitStatus(), 0);
    EXPECT_NE(game.UserFile("slot0.slot").find("played_on"), std::string::npos) << "the game was not saved";
    EXPECT_NE(game.UserFile("log.txt").find("The game ended (the window's close button): the player's game was saved, "
                                            "the settings were saved; exit status 0"),
              std::string::npos)
        << game.UserFile("log.txt");
}

// A close while a room is being built waits until it stands (nothing is
// saved from under its loader), then leaves as any close does; a second
// close meanwhile ends the game at once. The harness holds a new loader
// until the next frame: the close is handled while it is held.
void CloseWhileARoomIsBuilt(bool twice)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    RunStory("game_location_run('study')");
    ASSERT_TRUE(game.StepUntil([] { return IsLoading(); }, 2.0f));
    plat::Event close;
    close.type = plat::EventType::Close;
    cWin32Data::Instance()->HandleEvent(close);
    EXPECT_FALSE(game.IsQuitting());
    if (twice) {
        cWin32Data::Instance()->HandleEvent(close);
        EXPECT_TRUE(game.IsQuitting());
        return;
    }
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 20.0f));
    EXPECT_FALSE(IsLoading());
}

TEST(FailedSaveHarness, TheCloseButtonWaitsForARoomBeingBuilt)
{
    CloseWhileARoomIsBuilt(false);
}

TEST(FailedSaveHarness, ASecondCloseWhileARoomIsBuiltEndsAtOnce)
{
    CloseWhileARoomIsBuilt(true);
}

// The players' list is written for the player too: a new first player and a
// rename on a full disk are told as a failed save is, the list on disk stays
// as it was, and the first write that works again says so.
TEST(FailedSaveHarness, TheListOfPlayersOnAFullDiskIsTold)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    GameHarness game({.userRoot = disk.Path()});
    ASSERT_TRUE(game.Start());
    for (int logo = 1; logo <= 3; ++logo) {
        ASSERT_TRUE(game.Wait(0.5f));
        game.ClickAt(900, 700);
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_create"); }));
    const std::string list = game.UserFile("profile_desc.info");
    auto listHolds = [&](const std::u16string& name) {
        const std::string bytes = game.UserFile("profile_desc.info");
        return bytes.find(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)) !=
               std::string::npos;
    };
    const std::string full = "The disk is full: " + Folder(disk) + ". The game plays on and tries again at every save.";

    disk.Fill();
    game.Type("Anna");
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    EXPECT_TRUE(ToldInOkBox(game, "Not saved", full, Folder(disk)));
    EXPECT_TRUE(game.UserFile("profile_desc.info") == list);

    auto rename = [&](const std::string& name) {
        ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }));
        if (!game.IsOpenAt("camera/main_menu/window_profile")) {
            ASSERT_TRUE(game.Click("camera/main_menu/profile"));
            ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/main_menu/window_profile"); }));
        }
        ASSERT_TRUE(game.Click(game.Find("camera/main_menu/window_profile")->FindByMarkerName("edit")));
        ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_create"); }));
        for (int i = 0; i < 6; ++i)
            game.Key(plat::key::Back);
        game.Type(name);
        ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    };
    disk.Free();
    rename("Bea");
    EXPECT_TRUE(ToldInOkBox(game, "Saved again", "The game was saved again."));
    EXPECT_TRUE(listHolds(u"Bea"));

    disk.Fill();
    rename("Cy");
    EXPECT_TRUE(ToldInOkBox(game, "Not saved", full, Folder(disk)));
    EXPECT_TRUE(listHolds(u"Bea"));
    EXPECT_FALSE(listHolds(u"Cy"));
}

} // namespace FailedSaveHarnessTests
