// A save loop killed at random moments must always leave a profile that
// loads: the previous save or the new one, never a mixture or a reset.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "LogCapture.h"
#include "TempFolder.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace SaveKillTests {

namespace {

cProfileManager& StartManager()
{
    delete cProfileManager::Existing();
    cProfileManager* m = cProfileManager::Instance();
    m->Init("velkorine", "Ostrid_Morvance", [] { return new cPlayerState; }, nullptr, 1);
    return *m;
}

cPlayerState& Current(cProfileManager& m)
{
    return *static_cast<cPlayerState*>(m.GetCurrent());
}

// Round n's progress: a counter and a padding whose length and bytes follow
// from it, so a torn file shows as a mismatch.
void Stamp(cPlayerState& p, int n)
{
    auto& global = p.variables[cName("global")];
    global["round"] = std::to_string(n);
    global["pad"] = std::string(static_cast<size_t>(n * 977 % 40000), static_cast<char>('a' + n % 26));
    p.diaryPages.assign(static_cast<size_t>(n % 50), "page" + std::to_string(n));
}

// True when the progress is some round's whole stamp.
bool Consistent(cPlayerState& p)
{
    auto& global = p.variables[cName("global")];
    if (global.count("round") == 0)
        return false;
    int n = std::stoi(global["round"]);
    cPlayerState expected;
    Stamp(expected, n);
    return global == expected.variables[cName("global")] && p.diaryPages == expected.diaryPages;
}

// Saves until killed; a byte on `saved` after each whole save.
[[noreturn]] void SaveForever(cProfileManager& m, int saved)
{
    int n = std::stoi(Current(m).variables[cName("global")]["round"]);
    for (;;) {
        Stamp(Current(m), ++n);
        if (n % 3 == 0)
            // Saves the outgoing profile and rewrites the list.
            m.Select(Current(m).GetPlayerName() == u"Kite" ? u"Ash" : u"Kite");
        else
            Current(m).Save();
        const char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(saved, &byte, 1);
    }
}

} // namespace

TEST(SaveKill, KilledSaveLoopAlwaysLeavesALoadableProfile)
{
    LogCapture log;
    TempFolder user;
    std::string folder = user.Path();
    std::replace(folder.begin(), folder.end(), '/', '\\');
    SetUserDataFolder(folder);
    {
        cProfileManager& m = StartManager();
        for (const char16_t* name : {u"Ash", u"Kite"}) {
            ASSERT_TRUE(m.Create(name));
            Stamp(Current(m), 0);
            ASSERT_TRUE(Current(m).Save());
        }
        delete &m;
    }
    std::mt19937 random(22);
    std::uniform_int_distribution<int> delay(0, 150000);
    int advanced = 0; // rounds whose kill left newer progress behind
    std::map<std::u16string, std::string> last;
    auto check = [&](cProfileManager& m, int round) {
        ASSERT_FALSE(m.IsListDamaged()) << "round " << round;
        ASSERT_EQ(m.GetProfiles().size(), 2u) << "round " << round;
        ASSERT_NE(m.GetCurrent(), nullptr) << "round " << round;
        // The current profile as selected, the other read on the side
        // (which writes nothing).
        cPlayerState other;
        other.SetManager(&m);
        other.SetPlayerName(Current(m).GetPlayerName() == u"Kite" ? u"Ash" : u"Kite");
        other.Load();
        for (cPlayerState* p : {&Current(m), &other}) {
            EXPECT_TRUE(p->WasSlotFileRead()) << "round " << round;
            ASSERT_FALSE(p->WasResetAfterFailedLoad()) << "round " << round;
            ASSERT_TRUE(Consistent(*p)) << "round " << round;
            std::string stamp = p->variables[cName("global")]["round"];
            advanced += last[p->GetPlayerName()] != stamp;
            last[p->GetPlayerName()] = stamp;
        }
    };
    for (int round = 0; round <= 200; ++round) {
        // What the previous child left must load; then a new child goes on
        // saving from it, as a running game would, until it is killed.
        cProfileManager& m = StartManager();
        check(m, round);
        if (HasFatalFailure() || round == 200)
            break;
        // The kill comes at a random moment after the child's first whole
        // save, however slowly a busy machine lets it run.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        ::fcntl(saved[1], F_SETFL, O_NONBLOCK);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(saved[0]);
            SaveForever(m, saved[1]);
        }
        ::close(saved[1]);
        char byte = 0;
        ASSERT_EQ(::read(saved[0], &byte, 1), 1) << "round " << round;
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(saved[0]);
    }
    delete cProfileManager::Existing();
    // The kills did land while saves were going on.
    EXPECT_GT(advanced, 40);
    EXPECT_EQ(log.Count("damaged"), 0);
    SetUserDataFolder("");
}

} // namespace SaveKillTests
