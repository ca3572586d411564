/*
 * Tests of the platform shell layer: how the system language, the app-data folder and the pictures
 * folder are derived from environment variables and files under a temporary HOME, how engine and
 * native paths convert around a user folder that holds a backslash, and how the URL opener is
 * started as a program of its own. Each test sets variables through ScopedEnv for a scope, so the
 * previous values come back when the scope ends. Tests that need another user or other signal
 * dispositions fork for it, or set the dispositions and reset them before returning.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "PlatFolders.h"
#include "PlatPath.h"
#include "PlatShell.h"
#include "PlatWholeFile.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

// The cases expect LC_ALL to win over LC_MESSAGES, and LC_MESSAGES over LANG, with an empty value
// counting as unset (so case four falls through to "pt_BR" and gives "pt"). The language is
// lower-cased ("RU" gives "ru"), and C, C.UTF-8, POSIX, an unset LANG or an unusable value all
// give "en".
TEST(PlatShell, SystemLanguageFromTheEnvironment)
{
    struct Case
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"}, {nullptr, "fr_FR", "de_DE", "fr"},
        {"RU", "fr_FR", "de_DE", "ru"},          {"", "", "pt_BR", "pt"},
        {nullptr, nullptr, "C", "en"},           {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},       {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "1x", "en"},
    };
    for (const auto& c : cases) {
        // A null field unsets the variable for this iteration, so a value from an earlier case
        // cannot leak into a later one.
        ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(plat::GetSystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(PlatShell, AppDataFolderFromXdgOrHome)
{
    TempFolder home;
    {
        // The trailing slash in XDG_DATA_HOME is expected to be dropped from the result, and the
        // folder is expected to be created.
        ScopedEnv h("HOME", home.Path().c_str()), x("XDG_DATA_HOME", (home.Path() + "/data/").c_str());
        EXPECT_EQ(plat::GetAppDataFolder(), plat::ToEnginePath(home.Path() + "/data"));
        EXPECT_TRUE(fs::is_directory(home.File("data")));
    }
    // An unset, empty or relative XDG_DATA_HOME is expected to be ignored, giving
    // HOME/.local/share.
    for (const char* xdg : {(const char*)nullptr, "", "relative/path"}) {
        ScopedEnv h("HOME", home.Path().c_str()), x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(plat::GetAppDataFolder(), plat::ToEnginePath(home.Path() + "/.local/share"));
    }
    EXPECT_TRUE(fs::is_directory(home.File(".local/share")));
}

// A folder that cannot be made is reported with where its name came from:
// XDG_DATA_HOME, HOME, or (HOME unset) the system's user list, whose home
// folder for "nobody" is one that cannot be made.
TEST(PlatShell, AppDataFolderThatCannotBeMadeNamesItsSource)
{
    TempFolder home;
    home.Write("file", "a file, not a folder");
    // A path below a regular file can never be created, which forces the failure onto whichever
    // variable names it.
    const std::string underFile = home.File("file") + "/below";
    struct Case
    {
        const char* home;
        const char* xdg;
        const char* source;
    } cases[] = {
        {home.Path().c_str(), underFile.c_str(), "(from XDG_DATA_HOME)"},
        {underFile.c_str(), nullptr, "(from HOME)"},
    };
    for (const Case& c : cases) {
        ScopedEnv h("HOME", c.home), x("XDG_DATA_HOME", c.xdg);
        std::string why;
        // On failure the result is empty, and `why` carries the source tag that the next line
        // looks for.
        EXPECT_EQ(plat::GetAppDataFolder(&why), "");
        EXPECT_NE(why.find(c.source), std::string::npos) << why;
    }

    // Switching to another user needs root, so a non-root run stops here, after the environment
    // cases have been checked.
    if (::getuid() != 0)
        GTEST_SKIP() << "the user list's case needs root to become \"nobody\"";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The identity change cannot be undone, so it runs in a forked child. The child reports either
    // the reason or "made <folder>" through the pipe; the second form fails the checks below.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        // Exit status 3 means the user switch failed and 4 means a short write; the parent accepts
        // only 0.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        std::string why;
        const std::string folder = plat::GetAppDataFolder(&why);
        const std::string said = folder.empty() ? why : "made " + folder;
        ::_exit(::write(out[1], said.data(), said.size()) == ssize_t(said.size()) ? 0 : 4);
    }
    ::close(out[1]);
    std::string said;
    char buf[512];
    // Reads until end of file, which comes once the child exits. It can come only because the
    // parent closed its own write end first.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        said.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(said.find("(from the system's user list; HOME names no folder)"), std::string::npos) << said;
    EXPECT_EQ(said.find("(from HOME)"), std::string::npos) << said;
}

// The user's own folder is used as named: a backslash in it is part of a
// name, while the engine's paths below it use backslashes as separators.
TEST(PlatShell, UserFolderWithABackslashIsUsedAsNamed)
{
    TempFolder home;
    // The last component is literally "data\x". Engine paths below it use backslashes as
    // separators, so only this prefix keeps its backslash as part of a name.
    const std::string data = home.Path() + "/data\\x";
    ScopedEnv h("HOME", home.Path().c_str()), x("XDG_DATA_HOME", data.c_str());
    const std::string folder = plat::GetAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(data));
    const std::string game = folder + "\\velkorine\\Ostrid_Morvance";
    EXPECT_EQ(plat::ToNativePath(game + "\\config.xml"), data + "/velkorine/Ostrid_Morvance/config.xml");
    EXPECT_EQ(plat::ToNativePath(folder), data);
    EXPECT_EQ(plat::ToEnginePath(data + "/velkorine"), folder + "\\velkorine");
    // A name that only begins like it is another folder.
    EXPECT_EQ(plat::ToNativePath(folder + "y\\a"), home.Path() + "/data/xy/a");

    ASSERT_TRUE(plat::CreateFolder(folder + "\\velkorine"));
    ASSERT_TRUE(plat::CreateFolder(game));
    ASSERT_TRUE(plat::WriteWholeFileSafely(game + "\\config.xml", "<config/>", 9));
    EXPECT_EQ(home.Read("data\\x/velkorine/Ostrid_Morvance/config.xml"), "<config/>");
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::FindEntries(game + "\\*.xml", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "config.xml");
    entries.clear();
    // A pattern with no wildcard lists the folder itself, under its last name with the backslash
    // included.
    ASSERT_TRUE(plat::FindEntries(folder, entries)) << "the folder itself, by its own name";
    EXPECT_TRUE(entries.size() == 1 && entries[0].isFolder && entries[0].name == "data\\x");
    {
        ScopedCurrentFolder cwd(home.Path());
        ASSERT_TRUE(plat::SetCurrentFolder(game));
        EXPECT_EQ(plat::GetCurrentFolder(), game);
    }
    // Had the backslash been treated as a separator, every write above would have landed under
    // home/data/x.
    EXPECT_FALSE(fs::exists(home.File("data"))) << "nothing went to the folder the conversion would name";

    // A name that ends in a backslash, written by the engine with or without it.
    ScopedEnv y("XDG_DATA_HOME", (home.Path() + "/a\\b\\").c_str());
    const std::string ending = plat::GetAppDataFolder();
    ASSERT_EQ(ending.back(), '\\');
    EXPECT_EQ(plat::ToNativePath(ending + "velkorine"), home.Path() + "/a\\b\\/velkorine");
    EXPECT_EQ(plat::ToNativePath(ending.substr(0, ending.size() - 1)), home.Path() + "/a\\b\\");
    EXPECT_EQ(plat::GetPathKind(ending.substr(0, ending.size() - 1)), plat::PathKind::Folder);
    EXPECT_FALSE(fs::exists(home.File("a")));
}

TEST(PlatShell, PicturesFolderFromXdgUserDirsOrHome)
{
    TempFolder home;
    // XDG_CONFIG_HOME is unset so that user-dirs.dirs is looked for under HOME/.config.
    ScopedEnv h("HOME", home.Path().c_str()), cfg("XDG_CONFIG_HOME", nullptr);
    {
        ScopedEnv p("XDG_PICTURES_DIR", (home.Path() + "/pics").c_str());
        EXPECT_EQ(plat::GetPicturesFolder(), plat::ToEnginePath(home.Path() + "/pics"));
    }
    // With no variable and no user-dirs file, the default is HOME/Pictures. Once the file exists,
    // its XDG_PICTURES_DIR line is used with $HOME expanded, its other lines and comments are
    // skipped, and the folder is created.
    ScopedEnv p("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(plat::GetPicturesFolder(), plat::ToEnginePath(home.Path() + "/Pictures"));
    home.Write(".config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(plat::GetPicturesFolder(), plat::ToEnginePath(home.Path() + "/Bilder"));
    EXPECT_TRUE(fs::is_directory(home.File("Bilder")));
}

TEST(PlatShell, OpenerGetsTheAddressAsOneArgumentWithoutAShell)
{
    TempFolder dir;
    ScopedCurrentFolder cwd(dir.Path());
    // The script writes its argument count and first argument to a temporary name and then renames
    // it, so the wait below never reads a half-written file.
    dir.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > args.tmp && mv args.tmp args.txt\n");
    fs::permissions(dir.File("opener.sh"), fs::perms::owner_all);
    plat::SetUrlOpener(dir.File("opener.sh"));
    // Under a shell, the space, $(...), backticks and & would split the address or run commands.
    // The checks expect exactly one argument and no "pwned" files.
    const std::string address = "http://example.com/a b?x=1&y=$(touch pwned);`touch pwned2`";
    EXPECT_EQ(plat::OpenUrl(address), 0);
    // OpenUrl returns without waiting for the opener, so the test waits up to 500 × 10 ms for its
    // output.
    for (int i = 0; i < 500 && !fs::exists(dir.File("args.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dir.Read("args.txt"), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir.File("pwned")));
    EXPECT_FALSE(fs::exists(dir.File("pwned2")));

    // A missing opener program is expected to give a nonzero result. The opener is then reset to
    // "" so the next test starts from the default.
    plat::SetUrlOpener(dir.File("no-such-opener"));
    EXPECT_NE(plat::OpenUrl("http://example.com"), 0);
    plat::SetUrlOpener("");
}

// The game ignores a closed pipe and the file-size limit for itself; the
// opener it starts gets them as usual.
TEST(PlatShell, OpenerStartsWithTheUsualSignals)
{
    TempFolder dir;
    ScopedCurrentFolder cwd(dir.Path());
    dir.Write("opener.sh", "#!/bin/sh\ngrep SigIgn /proc/$$/status > signals.tmp && mv signals.tmp signals.txt\n");
    fs::permissions(dir.File("opener.sh"), fs::perms::owner_all);
    plat::SetUrlOpener(dir.File("opener.sh"));
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(plat::OpenUrl("http://example.com"), 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    plat::SetUrlOpener("");
    for (int i = 0; i < 500 && !fs::exists(dir.File("signals.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string signals = dir.Read("signals.txt");
    ASSERT_EQ(signals.rfind("SigIgn:", 0), 0u) << signals;
    // SigIgn is a hexadecimal mask in which signal n sets bit n−1. Both bits must be clear for the
    // opener.
    const unsigned long long ignored = std::stoull(signals.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & ((1ull << (SIGPIPE - 1)) | (1ull << (SIGXFSZ - 1))), 0u) << signals;
}
