/*
 * Tests of the platform functions the engine uses: save files read and written through streams,
 * guarded calls, the current folder, opening links, desktop wallpaper and screensaver files, user
 * folder and language from the environment, and fixed capability answers. PlatformFunctionTest
 * runs in a temporary current folder with a fresh log, so tests can check both the files written
 * and the log lines each function adds. Paths passed in go through plat::ToEnginePath, while log
 * messages show the system form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "ErrorReport.h"
#include "GfxImageDecoder.h"
#include "ImageFixtures.h"
#include "PlatPath.h"
#include "PlatShell.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cMemoryStream.h"
#include "win32.h"

namespace fs = std::filesystem;

namespace {

// A temporary current folder holding a fresh log.
class PlatformFunctionTest : public ::testing::Test
{
protected:
    PlatformFunctionTest() : mCwd(mDir.Path())
    {
        ResetLog();
        PlaceLog();
    }
    ~PlatformFunctionTest() override { ResetLog(); }

    // The engine form of a file in the temporary folder, as the platform functions expect it.
    std::string Path(const std::string& name) const { return plat::ToEnginePath(mDir.File(name)); }
    std::string LogBytes() const { return mDir.Read("log.txt"); }

    TempFolder mDir;
    ScopedCurrentFolder mCwd;
};

struct Thrower
{
    int calls = 0;
    void Fine() { ++calls; }
    void Throw() { throw std::runtime_error("bad profile"); }
    void ThrowInt() { throw 5; }
};

} // namespace

TEST_F(PlatformFunctionTest, ReadFileToStreamAppendsAtThePositionAndRewinds)
{
    mDir.Write("p.sav", "WORLD");
    cMemoryStream stream(std::string_view("hello "));
    stream.Seek(0, cStream::End);
    cCriticalSection lock;
    // The file is added at the stream's current position, after the hello text, and the stream is
    // then rewound to 0.
    ASSERT_TRUE(ReadFileToStream(Path("p.sav"), &lock, stream));
    EXPECT_EQ(stream.View(), "hello WORLD");
    EXPECT_EQ(stream.GetPosition(), 0);

    cMemoryStream untouched(std::string_view("abc"));
    untouched.Seek(2, cStream::Begin);
    // A missing file returns false without touching the content or position; the lock may be null.
    EXPECT_FALSE(ReadFileToStream(Path("missing.sav"), nullptr, untouched));
    EXPECT_EQ(untouched.View(), "abc");
    EXPECT_EQ(untouched.GetPosition(), 2);
}

TEST_F(PlatformFunctionTest, WriteStreamToFileReplacesTheWholeFile)
{
    mDir.Write("p.sav", "a much longer old profile");
    cMemoryStream stream(std::string_view("new"));
    stream.Seek(2, cStream::Begin);
    cCriticalSection lock;
    // The whole stream is written whatever its position, the longer old file is cut to its size,
    // and the stream ends rewound.
    EXPECT_TRUE(WriteStreamToFile(Path("p.sav"), &lock, stream));
    EXPECT_EQ(mDir.Read("p.sav"), "new");
    EXPECT_EQ(stream.GetPosition(), 0);

    cMemoryStream empty;
    // An empty stream still creates a file, of size zero.
    EXPECT_TRUE(WriteStreamToFile(Path("empty.sav"), nullptr, empty));
    EXPECT_TRUE(fs::exists(mDir.File("empty.sav")));
    EXPECT_EQ(fs::file_size(mDir.File("empty.sav")), 0u);
}

TEST_F(PlatformFunctionTest, FailedWriteReturnsFalseAndKeepsTheOldFile)
{
    fs::create_directory(mDir.File("taken"));
    cMemoryStream stream(std::string_view("new"));
    // A directory in the way makes the write fail, and it stays a directory.
    EXPECT_FALSE(WriteStreamToFile(Path("taken"), nullptr, stream));
    EXPECT_TRUE(fs::is_directory(mDir.File("taken")));
    EXPECT_FALSE(WriteStreamToFile(Path("no\\folder.sav"), nullptr, stream));
    // The path as the system writes it.
    EXPECT_NE(LogBytes().find("Could not write '" + mDir.File("no/folder.sav") + "'"), std::string::npos);
}

TEST(PlatformFunctions, ProtectedCallCatchesEveryException)
{
    // An empty callback counts as a successful call.
    EXPECT_TRUE(ProtectedCall(cSharedPtr<cCallback<void()>>()));
    Thrower t;
    EXPECT_TRUE(ProtectedCall(MakeCallback(&t, &Thrower::Fine)));
    EXPECT_EQ(t.calls, 1);
    // Both a standard exception and a thrown int are caught and turned into false.
    EXPECT_FALSE(ProtectedCall(MakeCallback(&t, &Thrower::Throw)));
    EXPECT_FALSE(ProtectedCall(MakeCallback(&t, &Thrower::ThrowInt)));
}

TEST_F(PlatformFunctionTest, CurrentFolderLongerThanTheLimitIsEmpty)
{
    EXPECT_EQ(GetCurrentFolder(), plat::ToEnginePath(fs::canonical(mDir.Path()).string()));
    std::string deep = mDir.Path();
    // Adds 200-character folders until the path passes 2100 characters, longer than
    // GetCurrentFolder accepts.
    while (deep.size() <= 2100) {
        deep += "/" + std::string(200, 'd');
        fs::create_directory(deep);
    }
    ScopedCurrentFolder inDeep(deep);
    EXPECT_EQ(GetCurrentFolder(), "");
}

TEST_F(PlatformFunctionTest, OpenUrlReportsBothOutcomes)
{
    mDir.Write("opener.sh", "#!/bin/sh\nexit 0\n");
    fs::permissions(mDir.File("opener.sh"), fs::perms::owner_all);
    // A script that exits with 0 is used as the link opener, so OpenUrl sees success.
    plat::SetUrlOpener(mDir.File("opener.sh"));
    EXPECT_EQ(OpenUrl("http://example.com/x"), 0);
    EXPECT_EQ(LogBytes(), "URL Exec succeeded. URL: 'http://example.com/x'");

    EmptyLog();
    plat::SetUrlOpener(mDir.File("no-opener"));
    // With no opener file, OpenUrl returns nonzero and logs errno 2 in hex.
    EXPECT_NE(OpenUrl("http://example.com/y"), 0);
    EXPECT_EQ(LogBytes(), "Error execute file 'http://example.com/y' [errno: 0x00000002]");
    // Clears the opener setting so later tests do not run this script.
    plat::SetUrlOpener("");
}

TEST_F(PlatformFunctionTest, DesktopExtrasWriteIntoThePicturesFolder)
{
    TempFolder pictures;
    // Desktop files go to the folder named by XDG_PICTURES_DIR, and the functions return that
    // folder with a trailing backslash.
    ScopedEnv env("XDG_PICTURES_DIR", pictures.Path().c_str());
    std::string folder = plat::ToEnginePath(pictures.Path()) + "\\";

    pictures.Write("castle.bmp", "an older and longer bitmap");
    const std::vector<uint32_t> pixels = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u};
    const std::string png = ImageFixtures::Png(pixels, 3, 2);
    cMemoryStream bitmap(png);
    bitmap.Seek(3, cStream::Begin);
    // The PNG is read from its start despite position 3, then decoded and saved as a BMP with the
    // same pixels.
    EXPECT_EQ(SetDesktopWallpaper("castle", bitmap), folder);
    const std::string written = pictures.Read("castle.bmp");
    plat::GfxDecodedImage image;
    ASSERT_EQ(plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(written.data()), written.size(), image),
        plat::GFX_OK);
    EXPECT_EQ(image.fileFormat, uint32_t(plat::GFXIFF_BMP)) << "a BMP under its name, not the PNG it came from";
    EXPECT_EQ(image.argb, pixels);
    const std::string bmp = ImageFixtures::Bmp(pixels, 3, 2, 24, false);
    cMemoryStream already(bmp);
    // A BMP input is copied byte for byte and replaces the converted file.
    EXPECT_EQ(SetDesktopWallpaper("castle", already), folder);
    EXPECT_EQ(pictures.Read("castle.bmp"), bmp) << "a BMP is written as it is";
    cMemoryStream notAPicture(std::string_view("BMnew"));
    // Input that starts like a BMP but is no picture is refused, and the earlier file stays.
    EXPECT_EQ(SetDesktopWallpaper("castle", notAPicture), "");
    EXPECT_EQ(pictures.Read("castle.bmp"), bmp) << "refused: the file before stays";
    EXPECT_NE(LogBytes().find("Wallpaper 'castle' is no picture; nothing written"), std::string::npos);

    cMemoryStream scr(std::string_view("MZ")), data(std::string_view("DATA"));
    // The screensaver is stored as name.scr with its data in name_data.dat, and the log notes that
    // installing is not supported.
    EXPECT_EQ(InstallScreensaver("castle", scr, data), folder);
    EXPECT_EQ(pictures.Read("castle.scr"), "MZ");
    EXPECT_EQ(pictures.Read("castle_data.dat"), "DATA");
    EXPECT_NE(LogBytes().find("not supported on this system"), std::string::npos);
    EXPECT_NE(LogBytes().find("Wallpaper saved as '" + pictures.File("castle.bmp") + "'"), std::string::npos);
    EXPECT_NE(LogBytes().find("Screensaver saved as '" + pictures.File("castle.scr") + "'"), std::string::npos);

    // Names that are empty, hold a separator of either kind or contain two dots anywhere are
    // refused.
    for (const char* bad : {"", "..", "..\\evil", "sub/evil", "a\\b", "x..y"}) {
        EXPECT_EQ(SetDesktopWallpaper(bad, bitmap), "") << bad;
        EXPECT_EQ(InstallScreensaver(bad, scr, data), "") << bad;
    }
    // Only the three files written above exist, so no refused name wrote anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures.Path()), fs::directory_iterator()), 3);
    EXPECT_NE(LogBytes().find("Refused desktop file name '..\\evil'"), std::string::npos);
}

TEST(PlatformFunctions, UserFolderAndLanguageFromTheEnvironment)
{
    TempFolder data;
    std::string previous = GetUserDataFolder();
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.Path().c_str());
        EXPECT_EQ(FindUserDataFolder(), plat::ToEnginePath(data.Path()));
        EXPECT_EQ(GetUserDataFolder(), plat::ToEnginePath(data.Path()));
    }
    {
        // LC_ALL and LC_MESSAGES are unset so LANG decides, and the language is its part before
        // the underscore.
        ScopedEnv all("LC_ALL", nullptr), msg("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(GetSystemLanguage(), "de");
    }
    // FindUserDataFolder changed the shared user folder, so it is put back.
    SetUserDataFolder(previous);
}

TEST(PlatformFunctions, CapabilityAnswersAreFixed)
{
    EXPECT_TRUE(CanUseSystemCursor());
    EXPECT_TRUE(CanSwitchWidescreen());
    EXPECT_TRUE(CanUseLowQuality());
    EXPECT_TRUE(HasMousePointer());
    EXPECT_FALSE(HasPlatformTextInput());
    EXPECT_FALSE(HasVirtualKeyboard());
    std::vector<std::string> packs{"game_pack"};
    ListExtraPacks(packs);
    // ListExtraPacks leaves the list as given.
    EXPECT_EQ(packs, (std::vector<std::string>{"game_pack"}));
    EXPECT_EQ(GetPlatformVariant(), "");
}
