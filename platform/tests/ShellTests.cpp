#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatPath.h"
#include "PlatShell.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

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
        ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(plat::GetSystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(PlatShell, AppDataFolderFromXdgOrHome)
{
    TempFolder home;
    {
        ScopedEnv h("HOME", home.Path().c_str()), x("XDG_DATA_HOME", (home.Path() + "/data/").c_str());
        EXPECT_EQ(plat::GetAppDataFolder(), plat::ToEnginePath(home.Path() + "/data"));
        EXPECT_TRUE(fs::is_directory(home.File("data")));
    }
    for (const char* xdg : {(const char*)nullptr, "", "relative/path"}) {
        ScopedEnv h("HOME", home.Path().c_str()), x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(plat::GetAppDataFolder(), plat::ToEnginePath(home.Path() + "/.local/share"));
    }
    EXPECT_TRUE(fs::is_directory(home.File(".local/share")));
}

TEST(PlatShell, PicturesFolderFromXdgUserDirsOrHome)
{
    TempFolder home;
    ScopedEnv h("HOME", home.Path().c_str()), cfg("XDG_CONFIG_HOME", nullptr);
    {
        ScopedEnv p("XDG_PICTURES_DIR", (home.Path() + "/pics").c_str());
        EXPECT_EQ(plat::GetPicturesFolder(), plat::ToEnginePath(home.Path() + "/pics"));
    }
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
    dir.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > args.tmp && mv args.tmp args.txt\n");
    fs::permissions(dir.File("opener.sh"), fs::perms::owner_all);
    plat::SetUrlOpener(dir.File("opener.sh"));
    const std::string address = "http://example.com/a b?x=1&y=$(touch pwned);`touch pwned2`";
    EXPECT_EQ(plat::OpenUrl(address), 0);
    for (int i = 0; i < 500 && !fs::exists(dir.File("args.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dir.Read("args.txt"), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir.File("pwned")));
    EXPECT_FALSE(fs::exists(dir.File("pwned2")));

    plat::SetUrlOpener(dir.File("no-such-opener"));
    EXPECT_NE(plat::OpenUrl("http://example.com"), 0);
    plat::SetUrlOpener("");
}
