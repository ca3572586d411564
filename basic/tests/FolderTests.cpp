/*
 * Tests the engine's path helpers and folder functions against a real temporary tree that the
 * fixture also makes the current folder. Paths use backslashes, and mBase holds the canonical temp
 * folder in engine form, so full-path results compare as plain strings. Listings come back sorted
 * without regard to case and without dot entries. The folder stack tests check that pushes and
 * pops restore the current folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FileFolders.h"
#include "PlatPath.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cFilePath.h"
#include "win32.h"

namespace fs = std::filesystem;

namespace {

// Turns each path into its full text so whole listings compare as string vectors.
std::vector<std::string> FileNames(const std::vector<cFilePath>& files)
{
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.GetFullPath());
    return names;
}

// A small game-like tree inside a temporary folder that is also the current
// folder.
class FolderTest : public ::testing::Test
{
protected:
    // mCwd is built after mDir because of declaration order, so the folder exists before it
    // becomes current. It is destroyed first, so the old current folder is back before mDir goes.
    FolderTest() : mCwd(mDir.Path())
    {
        mDir.Write("b.pack", "x");
        mDir.Write("A.resource", "x");
        mDir.Write("readme", "x");
        mDir.Write("data/Intro.OGG", "x");
        mDir.Write("data/music/theme.ogg", "x");
        mDir.Write("data/music/Menu.ogg", "x");
        mDir.Write("data/fonts/f.xml", "x");
        // canonical resolves links, so mBase matches what the folder functions report as the
        // current folder.
        mBase = plat::ToEnginePath(fs::canonical(mDir.Path()).string());
    }

    TempFolder mDir;
    ScopedCurrentFolder mCwd;
    std::string mBase;
};

} // namespace

TEST(FilePath, SplitsAtTheLastBackslashAndDot)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
        const char* fileName;
    } cases[] = {
        {"C:\\game\\data\\Intro.OGG", "C:\\game\\data", "Intro", "ogg", "Intro.ogg"},
        {"readme", "", "readme", "", "readme"},
        {"a.b.c", "", "a.b", "c", "a.b.c"},
        {"dir.v2\\file", "dir.v2", "file", "", "file"},
        {"x/y.txt", "", "x/y", "txt", "x/y.txt"},
        {"folder\\", "folder", "", "", ""},
        {"\\root.Dat", "", "root", "dat", "root.dat"},
    };
    // Only a backslash splits off the folder, so "x/y.txt" keeps its slash in the name. The
    // extension is lower-cased ("OGG" gives "ogg"), and a trailing backslash leaves the name
    // empty. The full path always stays exactly as given.
    for (const auto& c : cases) {
        cFilePath p(c.path);
        EXPECT_EQ(p.GetFullPath(), c.path);
        EXPECT_EQ(p.GetFolder(), c.folder) << c.path;
        EXPECT_EQ(p.GetName(), c.name) << c.path;
        EXPECT_EQ(p.GetExtension(), c.ext) << c.path;
        EXPECT_EQ(p.GetFileName(), c.fileName) << c.path;
    }
}

TEST(FilePath, JoiningGivesExactlyOneBackslash)
{
    // A backslash is added only when it is missing, and an empty string stays empty.
    EXPECT_EQ(AppendBackslash("C:\\game"), "C:\\game\\");
    EXPECT_EQ(AppendBackslash("C:\\game\\"), "C:\\game\\");
    EXPECT_EQ(AppendBackslash("\\tmp"), "\\tmp\\");
    EXPECT_EQ(AppendBackslash("\\"), "\\");
    EXPECT_EQ(AppendBackslash("data"), "data\\");
    EXPECT_EQ(AppendBackslash(""), "");
}

TEST_F(FolderTest, ListsBothKindsSortedWithoutDots)
{
    std::vector<std::string> folders;
    std::vector<cFilePath> files;
    // With false, names come back relative. The folder goes to its own list, and only the three
    // plain files appear, ordered A, b, r regardless of case.
    ListFiles(&folders, &files, "*.*", false);
    EXPECT_EQ(folders, (std::vector<std::string>{"data"}));
    EXPECT_EQ(FileNames(files), (std::vector<std::string>{"A.resource", "b.pack", "readme"}));

    // Without a folder list, folders are listed with the files.
    files.clear();
    // With no folder list, "data\\*" mixes folders into the file list in the same sorted order.
    // GetExtension lower-cases Intro.OGG's extension.
    ListFiles(nullptr, &files, "data\\*", false);
    EXPECT_EQ(FileNames(files), (std::vector<std::string>{"fonts", "Intro.OGG", "music"}));
    EXPECT_EQ(files[1].GetExtension(), "ogg");

    folders.clear();
    ListFiles(&folders, nullptr, "data\\*.*", false);
    EXPECT_EQ(folders, (std::vector<std::string>{"fonts", "music"}));
}

TEST_F(FolderTest, FullPathsCarryTheMaskFolder)
{
    std::vector<std::string> folders;
    std::vector<cFilePath> files;
    // With true, each name gets mBase plus the mask's folder. "*.ogg" matches Intro.OGG despite
    // case, and the folders fonts and music do not match the mask.
    ListFiles(&folders, &files, "data\\*.ogg", true);
    EXPECT_TRUE(folders.empty());
    EXPECT_EQ(FileNames(files), (std::vector<std::string>{mBase + "\\data\\Intro.OGG"}));
    EXPECT_EQ(files[0].GetFolder(), mBase + "\\data");

    files.clear();
    ListFiles(nullptr, &files, "*.pack", true);
    EXPECT_EQ(FileNames(files), (std::vector<std::string>{mBase + "\\b.pack"}));

    files.clear();
    // An absolute mask gives the same full paths, without mBase being added twice.
    ListFiles(&folders, &files, mBase + "\\data\\music\\*.*", true);
    EXPECT_EQ(FileNames(files), (std::vector<std::string>{mBase + "\\data\\music\\Menu.ogg",
                                                          mBase + "\\data\\music\\theme.ogg"}));
}

TEST_F(FolderTest, ListingNothingChangesNothing)
{
    // The lists are appended to, not reset, so "kept" survives. A mask that matches nothing, a
    // missing folder, and two null lists all add nothing.
    std::vector<std::string> folders{"kept"};
    std::vector<cFilePath> files;
    ListFiles(&folders, &files, "*.none", true);
    ListFiles(&folders, &files, "missing\\*.*", false);
    ListFiles(nullptr, nullptr, "*.*", false);
    EXPECT_EQ(folders, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(files.empty());
}

TEST_F(FolderTest, RecursiveWalkWithTheFolderStack)
{
    // The way a resource scanner walks: into each folder, list, back out.
    std::vector<std::string> seen;
    // Held in std::function so the lambda can call itself. Each level lists "*.*" relative to the
    // folder it has pushed into.
    std::function<void(const std::string&)> walk = [&](const std::string& prefix) {
        std::vector<std::string> folders;
        std::vector<cFilePath> files;
        ListFiles(&folders, &files, "*.*", false);
        for (const auto& f : files)
            seen.push_back(prefix + f.GetFileName());
        for (const auto& d : folders) {
            // ASSERT_TRUE inside the lambda returns from that call only, not from the test.
            ASSERT_TRUE(PushCurrentFolder(d));
            walk(prefix + d + "\\");
            // Every push is paired with a pop, which the final current-folder check confirms.
            PopCurrentFolder();
        }
    };
    walk("");
    // GetFileName lower-cases the extension, so Intro.OGG appears as "Intro.ogg".
    EXPECT_EQ(seen, (std::vector<std::string>{"A.resource", "b.pack", "readme", "data\\Intro.ogg",
                                              "data\\fonts\\f.xml", "data\\music\\Menu.ogg",
                                              "data\\music\\theme.ogg"}));
    EXPECT_EQ(GetCurrentFolder(), mBase);
}

TEST_F(FolderTest, ExistenceChecks)
{
    EXPECT_TRUE(FileExists("b.pack"));
    // FileExists accepts a wildcard mask and also counts a folder.
    EXPECT_TRUE(FileExists("data\\music\\*.ogg"));
    EXPECT_TRUE(FileExists("data")); // a folder counts as a file
    EXPECT_TRUE(FileExists(mBase + "\\readme"));
    EXPECT_FALSE(FileExists("nothing.txt"));
    EXPECT_TRUE(FolderExists("data"));
    EXPECT_TRUE(FolderExists(mBase));
    EXPECT_FALSE(FolderExists("b.pack"));
    EXPECT_FALSE(FolderExists("nothing"));
}

TEST_F(FolderTest, CreateFolderPathMakesParentsFirst)
{
    // Each missing parent is made in turn, from an absolute or a relative path.
    CreateFolderPath(mBase + "\\data\\one\\two\\three");
    EXPECT_TRUE(fs::is_directory(mDir.File("data/one/two/three")));
    CreateFolderPath("rel\\a\\b");
    EXPECT_TRUE(fs::is_directory(mDir.File("rel/a/b")));
    // Existing folders are left alone.
    CreateFolderPath("rel\\a\\b");
    EXPECT_TRUE(fs::is_directory(mDir.File("rel/a/b")));
}

TEST_F(FolderTest, DeleteFilesRemovesWhatTheMaskFinds)
{
    DeleteFiles("data\\music\\*.ogg");
    EXPECT_FALSE(fs::exists(mDir.File("data/music/theme.ogg")));
    EXPECT_FALSE(fs::exists(mDir.File("data/music/Menu.ogg")));
    EXPECT_TRUE(fs::exists(mDir.File("data/Intro.OGG")));
    // "*.*" also matches folders, but only files are deleted. The next call, on a missing folder,
    // must simply do nothing.
    DeleteFiles("data\\*.*"); // folders are not files: they stay
    EXPECT_TRUE(fs::is_directory(mDir.File("data/music")));
    EXPECT_FALSE(fs::exists(mDir.File("data/Intro.OGG")));
    DeleteFiles("none\\*.*");
}

TEST_F(FolderTest, CurrentFolderStack)
{
    // Popping an empty stack leaves the current folder as it was.
    PopCurrentFolder(); // empty stack: nothing happens
    EXPECT_EQ(GetCurrentFolder(), mBase);
    ASSERT_TRUE(PushCurrentFolder("data"));
    ASSERT_TRUE(PushCurrentFolder("music"));
    EXPECT_EQ(GetCurrentFolder(), mBase + "\\data\\music");
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), mBase + "\\data");
    // The failed push keeps the folder but still pushes an entry, so two pops are needed to return
    // to mBase.
    EXPECT_FALSE(PushCurrentFolder("missing"));
    EXPECT_EQ(GetCurrentFolder(), mBase + "\\data");
    PopCurrentFolder(); // the failed push saved a folder too
    PopCurrentFolder();
    EXPECT_EQ(GetCurrentFolder(), mBase);
}
