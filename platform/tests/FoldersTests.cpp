/*
 * Tests the platform layer that maps engine-style paths (backslash separators, names matched
 * without regard to case) onto the native filesystem. Each test builds real files in a TempFolder
 * and then calls the plat functions with engine paths. Find turns the folder into an engine path,
 * appends a mask, and flattens the returned entries into names. Folder names get a trailing slash,
 * so one vector comparison checks order, names and folder flags together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "PlatFolders.h"
#include "PlatPath.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Entries keep the order FindEntries returned them in. The "/" suffix makes a wrong isFolder flag
// show up as a wrong name.
std::vector<std::string> Names(const std::vector<plat::FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name + (e.isFolder ? "/" : ""));
    return names;
}

std::vector<std::string> Find(const TempFolder& dir, const std::string& pattern)
{
    std::vector<plat::FolderEntry> entries;
    plat::FindEntries(plat::ToEnginePath(dir.Path()) + "\\" + pattern, entries);
    return Names(entries);
}

} // namespace

TEST(PlatPath, ConvertsSeparatorsBothWays)
{
    EXPECT_EQ(plat::ToNativePath("\\tmp\\a b\\c.txt"), "/tmp/a b/c.txt");
    EXPECT_EQ(plat::ToNativePath("data\\x"), "data/x");
    EXPECT_EQ(plat::ToEnginePath("/tmp/a/c.txt"), "\\tmp\\a\\c.txt");
}

TEST(PlatWildcard, MatchesLikeTheEngineExpects)
{
    // Each row gives a pattern, a name and whether they must match. The rows expect case to be
    // ignored, "*.*" to accept names without a dot, "log.*" to accept "log" but not "logs", "?" to
    // need exactly one character, and an empty pattern to match nothing.
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "readme", true},      {"*.*", "a.b.c", true},          {"*", "x", true},
        {"*.XML", "config.xml", true}, {"*.xml", "config.xmlx", false}, {"c?nfig.*", "CONFIG.XML", true},
        {"log.*", "log", true},        {"log.*", "logs", false},       {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},    {"?", "", false},               {"", "a", false},
        {"Intro.ogg", "intro.OGG", true}, {"*.pack", "game.pack.bak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(PlatFolders, ListingIsSortedWithoutCaseAndFlagsFolders)
{
    TempFolder dir;
    for (const char* f : {"b.txt", "A.txt", "_x.txt", "Z.txt", "a2.txt"})
        dir.Write(f, "x");
    fs::create_directory(dir.File("Sub"));
    fs::create_directory(dir.File("c"));
    // The expected order ignores case, so "c/" sits between "b.txt" and "Sub/". It also puts
    // "_x.txt" after "Z.txt", which upper-cased names give ('_' follows 'Z') and lower-cased names
    // would not.
    EXPECT_EQ(Find(dir, "*.*"),
              (std::vector<std::string>{"A.txt", "a2.txt", "b.txt", "c/", "Sub/", "Z.txt", "_x.txt"}));
    EXPECT_EQ(Find(dir, "*.TXT"), (std::vector<std::string>{"A.txt", "a2.txt", "b.txt", "Z.txt", "_x.txt"}));
}

TEST(PlatFolders, MaskWithoutWildcardsFindsTheEntryItself)
{
    TempFolder dir;
    dir.Write("sub/Data.bin", "x");
    // A mask without wildcards returns the named entry itself, here a folder. Parts before the
    // last one are also found without regard to case.
    EXPECT_EQ(Find(dir, "sub"), (std::vector<std::string>{"sub/"}));
    EXPECT_EQ(Find(dir, "sub\\data.BIN"), (std::vector<std::string>{"Data.bin"}));
    EXPECT_EQ(Find(dir, "SUB\\data.BIN"), (std::vector<std::string>{"Data.bin"}));
    EXPECT_EQ(Find(dir, "sub/*.bin"), (std::vector<std::string>{"Data.bin"}));
    EXPECT_TRUE(Find(dir, "missing").empty());
    EXPECT_TRUE(Find(dir, "nofolder\\*.*").empty());
    // A trailing separator leaves an empty last part, and the test expects that to find nothing.
    EXPECT_TRUE(Find(dir, "sub\\").empty());
}

TEST(PlatPath, ResolvesPartsWrittenInAnotherCase)
{
    TempFolder dir;
    dir.Write("Data/Music/Theme.OGG", "x");
    const std::string base = dir.Path();
    struct Case
    {
        const char* asked;
        const char* found;
    } cases[] = {
        {"/Data/Music/Theme.OGG", "/Data/Music/Theme.OGG"},
        {"/data/music/theme.ogg", "/Data/Music/Theme.OGG"},
        {"/DATA/music", "/Data/Music"},
        {"/data/missing/theme.ogg", "/data/missing/theme.ogg"},
        {"/data/music/new.ogg", "/data/music/new.ogg"},
    };
    // The expected results show that a path which resolves completely gets the on-disk spelling of
    // every part. A path with any missing part comes back exactly as asked, even where its leading
    // folders exist.
    for (const auto& c : cases)
        EXPECT_EQ(plat::ResolvePathCase(base + c.asked), base + c.found) << c.asked;
}

TEST(PlatFolders, LinksToFoldersAreNotFollowed)
{
    TempFolder dir;
    dir.Write("real/f.txt", "x");
    dir.Write("file.txt", "x");
    fs::create_directory_symlink(dir.File("real"), dir.File("loop"));
    fs::create_symlink(dir.File("file.txt"), dir.File("alias.txt"));
    fs::create_symlink(dir.File("gone"), dir.File("dangling"));
    // The folder link "loop" and the dangling link "dangling" are left out. The link to a file is
    // listed as an ordinary file.
    EXPECT_EQ(Find(dir, "*.*"), (std::vector<std::string>{"alias.txt", "file.txt", "real/"}));
}

TEST(PlatFolders, CreateRemoveAndCurrentFolder)
{
    TempFolder dir;
    std::string base = plat::ToEnginePath(dir.Path());
    EXPECT_TRUE(plat::CreateFolder(base + "\\new"));
    EXPECT_FALSE(plat::CreateFolder(base + "\\new"));
    EXPECT_EQ(plat::GetPathKind(base + "\\new"), plat::PathKind::Folder);
    // A folder cannot be removed as a file; only RemoveFolder succeeds on it.
    EXPECT_FALSE(plat::RemoveFile(base + "\\new"));
    EXPECT_TRUE(plat::RemoveFolder(base + "\\new"));
    dir.Write("f", "x");
    EXPECT_EQ(plat::GetPathKind(base + "\\f"), plat::PathKind::File);
    EXPECT_TRUE(plat::RemoveFile(base + "\\f"));
    EXPECT_FALSE(plat::RemoveFile(base + "\\f"));
    EXPECT_EQ(plat::GetPathKind(base + "\\f"), plat::PathKind::Missing);

    std::string before = plat::GetCurrentFolder();
    ASSERT_TRUE(plat::SetCurrentFolder(base));
    // The comparison uses the canonical form of the temp path, so any link inside it is resolved
    // before converting to engine separators.
    EXPECT_EQ(plat::GetCurrentFolder(), plat::ToEnginePath(fs::canonical(dir.Path()).string()));
    EXPECT_FALSE(plat::SetCurrentFolder(base + "\\none"));
    // Restores the working folder so later tests in the same process are not run from the deleted
    // temp folder.
    ASSERT_TRUE(plat::SetCurrentFolder(before));
}
