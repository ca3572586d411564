/*
 * Checks how a container built from a folder scans it: which files become resources and in what
 * order, which name wins a lookup, how unknown or unreadable files are reported, and that
 * resources vanish with their container. Each test writes files into a temporary folder, builds a
 * container over it, and reads names, types and bytes back through the shared resource manager.
 */
#include <gtest/gtest.h>

#include "FakeResource.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cDataAccessorResource.h"
#include "cFileEntry.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"

namespace {

// Lists each resource as name:type in the container's own order, so tests compare scan order
// directly.
std::vector<std::string> ContainerNames(const cResourcesContainer& container)
{
    std::vector<std::string> out;
    for (cResource* r : container.GetResources())
        out.push_back(r->GetName().GetString() + ":" + r->TypeName().GetString());
    return out;
}

std::string BytesOf(const cName& name)
{
    cMemoryStream out;
    ReadDataAccessorBytes(name, out);
    return std::string(out.View());
}

TEST(FolderContainer, SubFoldersComeFirstAndLaterFilesShadowEarlierOnes)
{
    cFakeResource::Register();
    TempFolder temp;
    temp.Write("root/a/b/x.dat", "x");
    temp.Write("root/a/y.dat", "y");
    temp.Write("root/a/scan_dup.dat", "inner");
    temp.Write("root/scan_dup.dat", "outer");
    // Only folders named exactly .svn are skipped, at any depth; the .svnkeep folder below is
    // still scanned.
    temp.Write("root/.svn/entries.dat", "metadata");
    temp.Write("root/a/.svn/deep/z.dat", "metadata");
    temp.Write("root/.svnkeep/kept.dat", "kept");
    temp.Write("root/Mixed.DAT", "mixed case");
    temp.Write("root/thing.fake", "fake");

    ReportCapture reports;
    cResourcesContainer folder(EnginePath(temp.File("root")));
    // Subfolders are scanned before a folder's own files, depth first: kept and x come first, then
    // the files of a, then the root's files. Both scan_dup files stay listed.
    EXPECT_EQ(ContainerNames(folder), (std::vector<std::string>{
                                 "kept:data_accessor", "x:data_accessor", "scan_dup:data_accessor",
                                 "y:data_accessor", "Mixed:data_accessor", "scan_dup:data_accessor",
                                 "thing:fake"}));
    EXPECT_TRUE(reports.Reports().empty());
    // The root's scan_dup, listed after the one in a, is the one found by name.
    EXPECT_EQ(BytesOf(cName("scan_dup")), "outer");
    // The listed name opens the file; only the type lookup lower-cases.
    EXPECT_EQ(BytesOf(cName("Mixed")), "mixed case");
    // Index 4 is Mixed in the list above.
    auto* entry = dynamic_cast<cFileEntry*>(folder.GetResources()[4]->GetEntry());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPath(), EnginePath(temp.File("root/Mixed.DAT")));
    // Folder entries carry no lock; pack entries do, as the pack threading test checks.
    EXPECT_EQ(entry->GetLock(), nullptr);
    cStream* stream = entry->OpenStream();
    ASSERT_NE(stream, nullptr);
    // 10 is the length of "mixed case".
    EXPECT_EQ(stream->GetSize(), 10u);
    EXPECT_EQ(entry->OpenStream(), stream); // cached until closed
    entry->CloseStream();
}

TEST(FolderContainer, UnknownExtensionIsReportedAndSkipped)
{
    TempFolder temp;
    temp.Write("root/readme.txt", "words");
    temp.Write("root/noext", "bytes");
    temp.Write("root/ok.dat", "ok");
    ReportCapture reports;
    cResourcesContainer folder(EnginePath(temp.File("root")));
    EXPECT_EQ(ContainerNames(folder), (std::vector<std::string>{"ok:data_accessor"}));
    // Each skipped file gets its own report, and a file with no extension is treated like one with
    // an unknown extension.
    EXPECT_EQ(reports.Reports(),
              (std::vector<std::string>{
                  "resource_man\\source\\cResourcesContainer(128):Error!File noext have unrecognized resource type. "
                  "Remove it from resources.\n\n",
                  "resource_man\\source\\cResourcesContainer(128):Error!File readme.txt have unrecognized resource "
                  "type. Remove it from resources.\n\n"}));
}

TEST(FolderContainer, FolderThatCannotBeReadIsSkipped)
{
    TempFolder temp;
    temp.Write("root/fine.dat", "1");
    cResourcesContainer folder(EnginePath(temp.File("root")));
    // Started after construction, so only the failing scan below is reported; resources found
    // earlier stay.
    ReportCapture reports;
    // gone was never written, so this folder does not exist.
    folder.ScanFolder(EnginePath(temp.File("root/gone")));
    EXPECT_EQ(ContainerNames(folder), (std::vector<std::string>{"fine:data_accessor"}));
    ASSERT_EQ(reports.Reports().size(), 1u);
    // The folder as the system names it.
    EXPECT_NE(reports.Reports()[0].find("Folder " + temp.File("root/gone") + " cannot be read; skipped"), std::string::npos)
        << reports.Reports()[0];
}

TEST(FolderContainer, MetadataFolderAsRootGivesNothing)
{
    TempFolder temp;
    temp.Write(".svn/a.dat", "1");
    // The .svn rule also applies when the root itself is named that way.
    cResourcesContainer folder(EnginePath(temp.File(".svn")));
    EXPECT_TRUE(folder.GetResources().empty());
    EXPECT_FALSE(folder.IsPack());
}

TEST(FolderContainer, DestroyingTheContainerUnloadsEveryResource)
{
    cFakeResource::Register();
    TempFolder temp;
    temp.Write("root/held.fake", "h");
    temp.Write("root/idle.fake", "i");
    cResourcePtr<cFakeResource> handle;
    {
        cResourcesContainer folder(EnginePath(temp.File("root")));
        SetFakeResource(handle, cName("held"));
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->bytes, "h");
        // Both Reset and assigning an empty handle give back the use before the container goes.
        handle.Reset();
        SetFakeResource(handle, cName("held"));
        handle = cResourcePtr<cFakeResource>();
    }
    // After the container is destroyed the name finds nothing, so the handle is left empty.
    SetFakeResource(handle, cName("held"));
    EXPECT_FALSE(handle); // gone with its container
}

} // namespace

namespace {

TEST(FolderContainer, RelativeFolderKeepsWorkingAfterTheCurrentFolderChanges)
{
    TempFolder temp;
    temp.Write("relative_root/sub/rel_bytes.dat", "still here");
    cResourceManager* manager = cResourceManager::Instance();
    {
        // The relative name is resolved while the current folder is temp's; the scope restores the
        // old folder before the read below.
        ScopedCurrentFolder cwd(temp.Path());
        ASSERT_TRUE(manager->AddContainer("relative_root"));
    }
    EXPECT_EQ(BytesOf(cName("rel_bytes")), "still here");
    auto* entry = dynamic_cast<cFileEntry*>(manager->FindContainer("relative_root")->GetResources()[0]->GetEntry());
    ASSERT_NE(entry, nullptr);
    // The stored path is absolute, which is why the read still works after the current folder
    // changed back.
    EXPECT_EQ(entry->GetPath(), EnginePath(temp.File("relative_root/sub/rel_bytes.dat")));
    // The manager is shared by every test, so the container is removed to keep later lookups
    // unaffected.
    EXPECT_TRUE(manager->RemoveContainer("relative_root"));
}

} // namespace
