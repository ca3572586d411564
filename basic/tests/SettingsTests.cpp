/*
 * Tests how cSettings loads, checks, saves and exposes its settings file under a per-test
 * user-data folder. The fixture points the user-data folder at a temporary folder and captures the
 * log. Values are read as text through the settings' property table, and destroying a cSettings
 * object saves the file. Later tests bind owner getters and setters through the Hook calls and
 * follow where the log goes while the file is read; the last runs in a child process so the
 * application window it creates meets no other test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ErrorReport.h"
#include "LogCapture.h"
#include "PlatPath.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cWin32Data.h"
#include "cSettings.h"
#include "win32.h"

namespace {

// The declaration a saved file starts with; tests that compare whole files prepend it.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A temporary user-data folder, a log in a temporary current folder, and the
// settings file of the game's maker and product inside.
class SettingsTest : public ::testing::Test
{
protected:
    // Saves the current user-data folder and points it at the temporary one. The destructor body
    // restores it before mUser and mLog are destroyed, because members go only after the body
    // runs.
    SettingsTest() : mPrevious(GetUserDataFolder()) { SetUserDataFolder(plat::ToEnginePath(mUser.Path())); }
    ~SettingsTest() override { SetUserDataFolder(mPrevious); }

    // Relative to the user-data folder: maker folder, product folder, then the file.
    static constexpr const char* kFile = "velkorine/Ostrid_Morvance/config.xml";
    void WriteConfig(const std::string& bytes) { mUser.Write(kFile, bytes); }
    std::string ReadConfig() const { return mUser.Read(kFile); }
    // With no file, `windowed` decides video.window and, inversely, fullscreen in the requested
    // mode.
    std::unique_ptr<cSettings> Make(bool windowed = false)
    {
        return std::make_unique<cSettings>("velkorine", "Ostrid_Morvance", windowed);
    }
    // Reads any key as text; an unknown key yields the table's shared default and so reads empty.
    static std::string Text(cSettings& s, const char* key) { return GetPropertyString(s.GetProperties().Get(key)); }

    LogCapture mLog;
    TempFolder mUser;
    std::string mPrevious;
};

} // namespace

// Runs once fullscreen and once windowed. Destroying the settings saves the file, so it is removed
// to let the second pass start without one again.
TEST_F(SettingsTest, NoFileGivesTheDefaults)
{
    for (bool windowed : {false, true}) {
        auto s = Make(windowed);
        const cSettings::VideoMode& m = s->GetRequestedMode();
        EXPECT_EQ(m.width, 1024);
        EXPECT_EQ(m.height, 768);
        EXPECT_EQ(m.bpp, 32);
        EXPECT_EQ(m.fullscreen, !windowed);
        EXPECT_FALSE(m.widescreen);
        EXPECT_EQ(Text(*s, "video.window"), windowed ? "true" : "false");
        EXPECT_EQ(Text(*s, "lang"), "");
        EXPECT_EQ(Text(*s, "system_cursor"), "false");
        EXPECT_EQ(Text(*s, "low_quality"), "false");
        EXPECT_EQ(Text(*s, "sound.volume"), "0.700000");
        EXPECT_EQ(Text(*s, "music.volume"), "0.700000");
        // The folder is in engine path form with backslashes and a trailing separator, and the
        // constructor creates it.
        EXPECT_EQ(s->GetFolder(), plat::ToEnginePath(mUser.Path()) + "\\velkorine\\Ostrid_Morvance\\");
        EXPECT_TRUE(std::filesystem::is_directory(mUser.File("velkorine/Ostrid_Morvance")));
        // Current points at the live settings object and is null again once that object is
        // destroyed.
        EXPECT_EQ(cSettings::Current(), s.get());
        s.reset(); // saves
        std::filesystem::remove(mUser.File(kFile));
    }
    EXPECT_EQ(cSettings::Current(), nullptr);
    EXPECT_EQ(mLog.Text(), ""); // a missing file is no error
}

TEST_F(SettingsTest, DefaultFileHasTheExactLayout)
{
    // The file has tab-indented elements, one per line, in a fixed key order, with no lang element
    // while the language is empty and no newline after the closing tag.
    Make().reset(); // the destructor saves
    EXPECT_EQ(ReadConfig(), kDecl +
                                "<config>\n"
                                "\t<video.width value=\"1024\"/>\n"
                                "\t<video.height value=\"768\"/>\n"
                                "\t<video.bpp value=\"32\"/>\n"
                                "\t<video.window value=\"false\"/>\n"
                                "\t<video.widescreen value=\"false\"/>\n"
                                "\t<system_cursor value=\"false\"/>\n"
                                "\t<low_quality value=\"false\"/>\n"
                                "\t<sound.volume value=\"0.700000\"/>\n"
                                "\t<music.volume value=\"0.700000\"/>\n"
                                "</config>");
}

TEST_F(SettingsTest, FileValuesUnknownAndMissingValues)
{
    // The values exercise text parsing: "1" turns window on, "yes" is not a true bool, "loud"
    // parses to 0, a missing value attribute reads as empty text, and an unknown key is skipped.
    WriteConfig(kDecl +
                "<config>\n"
                "\t<video.width value=\"800\"/>\n"
                "\t<video.window value=\"1\"/>\n"
                "\t<video.widescreen value=\"true\"/>\n"
                "\t<lang value=\"de\"/>\n"
                "\t<unknown.key value=\"x\"/>\n"
                "\t<music.volume value=\"0.25\"/>\n"
                "\t<video.height/>\n"
                "\t<system_cursor value=\"yes\"/>\n"
                "\t<low_quality value=\"true\"/>\n"
                "\t<sound.volume value=\"loud\"/>\n"
                "</config>");
    auto s = Make();
    const cSettings::VideoMode& m = s->GetRequestedMode();
    EXPECT_EQ(m.width, 800);
    EXPECT_EQ(m.height, 768); // no value: 0 from the empty text, refused
    // A refused value falls back to the default and leaves a report naming the key, the refused
    // value and the replacement.
    EXPECT_NE(mLog.Text().find("Setting video.height: 0 cannot be used; 768 instead"), std::string::npos);
    EXPECT_EQ(m.bpp, 32);
    EXPECT_FALSE(m.fullscreen);
    EXPECT_TRUE(m.widescreen);
    EXPECT_EQ(Text(*s, "lang"), "de");
    EXPECT_EQ(Text(*s, "music.volume"), "0.250000");
    EXPECT_EQ(Text(*s, "sound.volume"), "0.000000");
    EXPECT_EQ(Text(*s, "system_cursor"), "false");
    EXPECT_EQ(Text(*s, "low_quality"), "true");
    // The unknown element changed nothing, not even what unknown names read.
    EXPECT_EQ(Text(*s, "unknown.key"), "");
    EXPECT_EQ(Text(*s, "other.unknown"), "");
    EXPECT_FALSE(s->GetProperties().Has("unknown.key"));

    // Save returns whether the write succeeded. The unknown key is dropped and every value read is
    // written back.
    ASSERT_TRUE(s->Save());
    std::string saved = ReadConfig();
    EXPECT_EQ(saved.find("unknown.key"), std::string::npos);
    EXPECT_NE(saved.find("\t<video.window value=\"true\"/>\n"), std::string::npos);
    EXPECT_NE(saved.find("\t<lang value=\"de\"/>\n"), std::string::npos);
    const char* keys[] = {"video.width", "video.height", "video.bpp", "video.window", "video.widescreen",
                          "lang", "system_cursor", "low_quality", "sound.volume", "music.volume"};
    // Snapshot of every known key, compared one by one after the reload.
    std::vector<std::string> before;
    for (const char* key : keys)
        before.push_back(Text(*s, key));
    s.reset();

    // Saved and read again: the same values.
    auto again = Make();
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Text(*again, keys[i]), before[i]) << keys[i];
    EXPECT_EQ(Text(*again, "video.width"), "800");
    EXPECT_EQ(Text(*again, "lang"), "de");
    EXPECT_EQ(Text(*again, "music.volume"), "0.250000");
    EXPECT_TRUE(again->GetRequestedMode().widescreen);
    again->Save();
    // A second save of the reloaded values matches the first byte for byte.
    EXPECT_EQ(ReadConfig(), saved);
}

TEST_F(SettingsTest, AnyRootNameAndLanguageCodesOnly)
{
    // The root element's name is not checked: <settings> works like <config>, and the file needs
    // no declaration.
    WriteConfig("<settings><lang value=\"pt-BR\"/></settings>");
    auto s = Make();
    EXPECT_EQ(Text(*s, "lang"), "pt-BR");
    // The language names a pack file: anything but a short code is refused.
    SetPropertyString(s->GetProperties().Get("lang"), "x\"y&z [[w]]");
    EXPECT_EQ(Text(*s, "lang"), "");
    EXPECT_NE(mLog.Text().find("Setting lang: \"x\"y&z [[w]]\" cannot be used; the system language instead"),
              std::string::npos);
    // A code with an underscore is accepted and survives a save and reload.
    SetPropertyString(s->GetProperties().Get("lang"), "zh_Hant");
    s.reset();
    auto again = Make();
    EXPECT_EQ(Text(*again, "lang"), "zh_Hant");
}

TEST_F(SettingsTest, DamagedFileKeepsTheDefaultsAndIsLogged)
{
    // Parsing fails at <oops>, and even the width before it is not applied; the defaults stay and
    // the parser's message is logged.
    WriteConfig("<config><video.width value=\"640\"/><oops></config>");
    auto s = Make();
    EXPECT_EQ(s->GetRequestedMode().width, 1024);
    EXPECT_NE(mLog.Text().find("Xml::Looking for name oops but found\n\n"), std::string::npos);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsNothingHalfWritten)
{
    {
        auto s = Make();
        // A folder in the file's place makes the write fail, so Save returns false and logs the
        // failure.
        std::filesystem::create_directories(mUser.File(kFile)); // a folder where the file should go
        EXPECT_FALSE(s->Save());
        EXPECT_NE(mLog.Text().find("Could not write"), std::string::npos);
        std::filesystem::remove(mUser.File(kFile));
    }
    // A user folder that cannot hold folders: defaults, and the save is
    // refused with a report.
    mUser.Write("blocked", "a file");
    // The user-data folder now names a plain file, so no folder can be made under it; settings
    // still start from the defaults.
    SetUserDataFolder(plat::ToEnginePath(mUser.File("blocked")));
    // Cleared so that the count below sees only this save's report.
    mLog.Clear();
    auto s = Make();
    EXPECT_EQ(s->GetRequestedMode().width, 1024);
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(mLog.Count("Could not write"), 1);
}

// Each Hook call passes a getter and a setter for a value owned elsewhere; after binding, the
// property reads and writes through them.
TEST_F(SettingsTest, HooksReachTheOwners)
{
    WriteConfig("<config><lang value=\"fr\"/><system_cursor value=\"true\"/><music.volume value=\"0.5\"/>"
                "<video.width value=\"1280\"/></config>");
    auto s = Make();

    // A value read before the owner existed reaches it when it binds.
    std::string windowLanguage = "en";
    // Binding pushes "fr" from the file into the owner at once. Later reads ask the owner, so its
    // own change to "es" shows.
    s->HookLanguage([&] { return windowLanguage; }, [&](const std::string& v) { windowLanguage = v; });
    EXPECT_EQ(windowLanguage, "fr");
    SetPropertyString(s->GetProperties().Get("lang"), "it");
    EXPECT_EQ(windowLanguage, "it");
    windowLanguage = "es";
    EXPECT_EQ(Text(*s, "lang"), "es");

    bool cursor = false;
    s->HookSystemCursor([&] { return cursor; }, [&](bool v) { cursor = v; });
    EXPECT_TRUE(cursor);

    // Nothing written before binding: the owner keeps its own value.
    float effects = 0.9f;
    // sound.volume was not in the file, so binding writes nothing and the property takes the
    // owner's 0.9.
    s->HookSoundVolume([&] { return effects; }, [&](float v) { effects = v; });
    EXPECT_EQ(effects, 0.9f);
    EXPECT_EQ(Text(*s, "sound.volume"), "0.900000");

    float music = 1.0f;
    s->HookMusicVolume([&] { return music; }, [&](float v) { music = v; });
    EXPECT_EQ(music, 0.5f);
    bool low = false;
    s->HookLowQuality([&] { return low; }, [&](bool v) { low = v; });
    s->GetProperties().Get("low_quality")->SetBool(true);
    EXPECT_TRUE(low);

    // Unbinding keeps the owner's last value.
    music = 0.125f;
    // Null functions unbind. The property keeps 0.125, the owner's value at that moment, and the
    // save below writes it.
    s->HookMusicVolume(nullptr, nullptr);
    EXPECT_EQ(Text(*s, "music.volume"), "0.125000");

    // The device reports its modes; writes change only the request.
    cSettings::VideoMode base{1024, 768, 16, true, false}, current{1920, 1080, 32, false, true};
    // The two functions report device modes that the video properties then read. A write changes
    // only the requested mode, and the saved width is the reported 1024, not the requested 640.
    s->HookVideoModes([&] { return base; }, [&] { return current; });
    EXPECT_EQ(Text(*s, "video.width"), "1024");
    EXPECT_EQ(Text(*s, "video.bpp"), "16");
    EXPECT_EQ(Text(*s, "video.window"), "true");
    EXPECT_EQ(Text(*s, "video.widescreen"), "true");
    EXPECT_EQ(s->GetRequestedMode().width, 1280);
    SetPropertyString(s->GetProperties().Get("video.width"), "640");
    EXPECT_EQ(s->GetRequestedMode().width, 640);
    EXPECT_EQ(base.width, 1024);

    s.reset();
    std::string saved = ReadConfig();
    EXPECT_NE(saved.find("<video.width value=\"1024\"/>"), std::string::npos);
    EXPECT_NE(saved.find("<lang value=\"es\"/>"), std::string::npos);
    EXPECT_NE(saved.find("<music.volume value=\"0.125000\"/>"), std::string::npos);
}

TEST_F(SettingsTest, EmptyLanguageIsNotWritten)
{
    // An empty language in the file leaves no lang element in the saved file.
    WriteConfig("<config><lang value=\"\"/></config>");
    Make().reset();
    EXPECT_EQ(ReadConfig().find("lang"), std::string::npos);
}

TEST_F(SettingsTest, RelocatableLogMovesIntoTheSettingsFolder)
{
    // After StartLog the log waits to be moved. Making the settings moves it into the settings
    // folder, where later reports are written.
    StartLog();
    ASSERT_TRUE(IsLogRelocated());
    auto s = Make();
    EXPECT_EQ(GetLogFolder(), s->GetFolder());
    SetReportContext(REPORT_PLAIN, __FILE__, __LINE__);
    ReportError("moved");
    EXPECT_EQ(mUser.Read("velkorine/Ostrid_Morvance/log.txt"), "moved");
}

// The log starts in the current folder and moves to the settings folder,
// emptied: what reading "config.xml" corrects or cannot parse must land in
// the moved log, not in the one left behind.
TEST_F(SettingsTest, ReadingReportsLandInTheMovedLog)
{
    struct Case
    {
        const char* file;
        const char* logged;
    } cases[] = {
        {"<config><video.width value=\"99999\"/></config>", "Setting video.width: 99999 cannot be used; 1024 instead"},
        {"<config><video.width value=\"800\" x</config>", "Xml::Expected"},
    };
    TempFolder content;
    ScopedCurrentFolder inContent(content.Path());
    // Each pass restarts the log in the content folder and leaves an old text in the settings
    // folder's log. It then checks that reading the file replaced that text with the new report
    // and left no log in the content folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetLog();
        PlaceLog(); // the current folder's log, emptied
        StartLog(); // deleted, to move once the settings folder is known
        mUser.Write("velkorine/Ostrid_Morvance/log.txt", "last run");
        WriteConfig(c.file);
        auto s = Make();
        const std::string moved = mUser.Read("velkorine/Ostrid_Morvance/log.txt");
        EXPECT_EQ(moved.find("last run"), std::string::npos) << moved;
        EXPECT_NE(moved.find(c.logged), std::string::npos) << moved;
        EXPECT_FALSE(std::filesystem::exists(content.File("log.txt")));
    }
    ResetLog();
}

// The application window lives until the process ends and every settings
// object made after it binds to it: made in a child process, so that the
// other tests still meet no window.
TEST_F(SettingsTest, LanguageIsTheApplicationWindows)
{
    // Each failed check sets its own bit (1, 2 or 4), so the one printed number shows which
    // failed. std::_Exit ends the child at once without running static destructors, and the parent
    // matches exit code 0 and the stderr text.
    EXPECT_EXIT(
        {
            cWin32Data* window = cWin32Data::Instance();
            window->SetLanguage("fr");
            WriteConfig("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n\t<lang value=\"de\"/>\n</config>");
            auto s = Make();
            int failed = 0;
            if (window->GetLanguage() != "de") // the file reaches the window at once
                failed |= 1;
            window->SetLanguage("it");
            if (Text(*s, "lang") != "it")
                failed |= 2;
            s.reset();
            if (ReadConfig().find("<lang value=\"it\"/>") == std::string::npos)
                failed |= 4;
            std::fprintf(stderr, "failed checks %d\n", failed);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "failed checks 0\n");
}
