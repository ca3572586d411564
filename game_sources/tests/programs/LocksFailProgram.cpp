// The real program, headless, on a user folder whose file locks fail (every
// flock and fcntl lock answered with ENOLCK, as on NFS without its lock
// service: a system call filter set in each copy's process before the
// program runs). A first copy plays; a second one started beside it must
// end at once with status 0 and say that the game runs, naming the first
// copy's process, and must leave the first copy's save as it was; once the
// first has ended (status 0, its lock file gone) a new copy starts and
// holds the lock. The same where the disk is full too, so that the lock
// file cannot be made: the second copy ends all the same.
// Ends with 77 (skipped) when no system call filter can be set.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "support/GameHarness.h"

#include "GameProgram.h"
#include "SaveFiles.h"
#include "SystemCallFilter.h"

namespace {

namespace fs = std::filesystem;

const char* kGameFolder = "velkorine/Ostrid_Morvance";
const char* kRunning = "The game is running already (one copy at a time); this copy ends.\n";

// A copy without a display, whose file locks fail; with `fullDisk`, the
// disk is full for the lock file's making (a file of the copy's own made
// exclusively, never through a link; a save's temporary file follows
// links).
bool StartCopy(GameProgram& copy, const TempFolder& user, const std::string& content,
               const std::vector<std::string>& words, const std::string& errors, bool fullDisk = false)
{
    copy.environment = {{"ENGINE_HEADLESS", "1"}};
    copy.beforeRun = [fullDisk] {
        return syscall_filter::RefuseFileLocks(ENOLCK) &&
               (!fullDisk || syscall_filter::RefuseOpening(ENOSPC, O_CREAT | O_EXCL | O_NOFOLLOW));
    };
    return copy.Start("", user.Path(), content, words, user.File(errors));
}

// The slots and the profile list, each file's bytes.
std::string Saves(const std::string& folder)
{
    std::string all;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "profile_desc.info" && e.path().extension() != ".slot")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        all += name + ":\n" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "\n";
    }
    return all;
}

TEST(LocksFail, OneCopyAtATime)
{
    TempFolder user;
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string folder = user.File(kGameFolder);
    const std::string log = std::string(kGameFolder) + "/log.txt";
    const std::string lock = folder + "/Kelvash_Morvance_applicationId.lock";

    // A player in the pantry, saved; the first copy continues that game.
    const std::string holds = "This copy holds the one-copy lock '" + lock +
                              "' as a file made for it alone (file locks fail here: No locks available)\n";
    auto playing = [&] { return user.Read(log).find("Display mode: ") != std::string::npos; };
    GameProgram earlier;
    ASSERT_TRUE(StartCopy(earlier, user, content, {"-location", "pantry"}, "stderr0.txt"));
    // Its player is listed once made.
    const std::string list = std::string(kGameFolder) + "/profile_desc.info";
    ASSERT_TRUE(earlier.WaitUntil(120, [&] { return user.Read(list).find("slot0.slot") != std::string::npos; }))
        << "no player: " << user.Read("stderr0.txt") << user.Read(log);
    ASSERT_EQ(earlier.Stop(), 0) << user.Read("stderr0.txt");
    fs::remove(folder + "/log.txt");
    // In play once it has listed its player again.
    DateBack(folder);
    GameProgram first;
    ASSERT_TRUE(StartCopy(first, user, content, {"-load"}, "stderr1.txt"));
    ASSERT_TRUE(first.WaitUntil(120, [&] { return playing() && WrittenSince(folder + "/profile_desc.info"); }))
        << "not in play: " << user.Read("stderr1.txt") << user.Read(log);
    EXPECT_NE(user.Read(log).find(holds), std::string::npos) << user.Read(log);
    DateBack(folder);
    const std::string saves = Saves(folder);
    ASSERT_NE(saves.find(".slot:"), std::string::npos) << "no slot to keep: " << saves;

    // A second copy, which would play the hall on the same player.
    GameProgram second;
    ASSERT_TRUE(StartCopy(second, user, content, {"-location", "hall"}, "stderr2.txt"));
    const bool ended = second.Wait(60);
    if (!ended)
        second.Stop(); // it played: its end saves over the first's game
    EXPECT_TRUE(ended) << "the second copy ran beside the first";
    EXPECT_EQ(second.Stop(), 0);
    EXPECT_EQ(user.Read("stderr2.txt"), std::string(kRunning) + "The one-copy lock '" + lock + "' is held by process " +
                                            std::to_string(first.Pid()) + " on this machine.\n");
    EXPECT_EQ(SavesWritten(folder), 0) << "the first copy's save was written over";
    EXPECT_TRUE(Saves(folder) == saves) << "the saves' contents changed under the first copy";
    ASSERT_TRUE(first.Running()) << user.Read("stderr1.txt");

    // The first ends as ever, its lock file gone with it.
    EXPECT_EQ(first.Stop(), 0) << user.Read("stderr1.txt");
    EXPECT_EQ(user.Read("stderr1.txt"), "No display: the game runs headless, without a window. Ctrl+C ends it.\n");
    EXPECT_FALSE(fs::exists(lock)) << "the one-copy lock stayed";

    // A new copy starts and holds it.
    fs::remove(folder + "/log.txt");
    GameProgram third;
    ASSERT_TRUE(StartCopy(third, user, content, {"-location", "pantry"}, "stderr3.txt"));
    EXPECT_TRUE(third.WaitUntil(120, [&] {
        const std::string text = user.Read(log);
        return text.find(holds) != std::string::npos && text.find("Display mode: ") != std::string::npos;
    })) << user.Read("stderr3.txt") << user.Read(log);
    EXPECT_TRUE(third.Running()) << user.Read("stderr3.txt");
    EXPECT_EQ(third.Stop(), 0) << user.Read("stderr3.txt");
    EXPECT_FALSE(fs::exists(lock)) << "the one-copy lock stayed";
}

// The first copy holds the machine's lock alone and says so; a second one
// started beside it ends at once, naming the first's process.
TEST(LocksFail, OneCopyAtATimeWhereTheLockFileCannotBeMade)
{
    TempFolder user;
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string folder = user.File(kGameFolder);
    const std::string log = std::string(kGameFolder) + "/log.txt";
    const std::string lock = folder + "/Kelvash_Morvance_applicationId.lock";

    GameProgram first;
    ASSERT_TRUE(StartCopy(first, user, content, {"-location", "pantry"}, "stderr1.txt", true));
    ASSERT_TRUE(first.WaitUntil(120, [&] { return user.Read(log).find("Display mode: ") != std::string::npos; }))
        << "not in play: " << user.Read("stderr1.txt") << user.Read(log);
    const std::string alone = "The one-copy lock '" + lock +
                              "' cannot be made (file locks fail here (No locks available) and the lock file "
                              "cannot be made (No space left on device)); this copy holds the lock of this machine "
                              "alone, which copies on other machines do not meet";
    EXPECT_NE(user.Read(log).find(alone), std::string::npos) << user.Read(log);

    GameProgram second;
    ASSERT_TRUE(StartCopy(second, user, content, {"-location", "hall"}, "stderr2.txt", true));
    const bool ended = second.Wait(60);
    if (!ended)
        second.Stop();
    EXPECT_TRUE(ended) << "the second copy ran beside the first";
    EXPECT_EQ(second.Stop(), 0);
    EXPECT_EQ(user.Read("stderr2.txt"), std::string(kRunning) + "The one-copy lock '" + lock + "' is held by process " +
                                            std::to_string(first.Pid()) + " on this machine.\n");
    ASSERT_TRUE(first.Running()) << user.Read("stderr1.txt");
    EXPECT_EQ(first.Stop(), 0) << user.Read("stderr1.txt");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The filter is set in a process of its own: whether it can be.
    const pid_t probe = fork();
    if (probe == 0)
        _exit(syscall_filter::RefuseFileLocks(ENOLCK) ? 0 : 1);
    int status = 0;
    waitpid(probe, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("skipped: no system call filter here\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}
