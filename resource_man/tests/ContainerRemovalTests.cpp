// Handles kept past the removal of their container: the resource they hold
// stays loaded and usable until the last of them goes, for folders and packs.
#include <gtest/gtest.h>

#include "FakeResource.h"
#include "PackFixture.h"
#include "TempFolder.h"
#include "cResourceManager.h"

namespace {

struct Mounted
{
    const char* kind;
    std::string path;
};

class ContainerRemoval : public ::testing::Test
{
protected:
    void SetUp() override { cFakeResource::Register(); }

    // The same two resources, "kept" and "other", as a folder and as a pack.
    std::vector<Mounted> Mount()
    {
        mTemp.Write("folder/kept.fake", "kept bytes");
        mTemp.Write("folder/other.fake", "other bytes");
        mTemp.Write("pack.pak", WritePackFixture({{"kept", "fake", "kept bytes"}, {"other", "fake", "other bytes"}}));
        return {{"folder", EnginePath(mTemp.File("folder"))}, {"pack", EnginePath(mTemp.File("pack.pak"))}};
    }

    TempFolder mTemp;
};

TEST_F(ContainerRemoval, HeldResourcesOutliveTheirContainer)
{
    cResourceManager* manager = cResourceManager::Instance();
    for (const Mounted& m : Mount()) {
        SCOPED_TRACE(m.kind);
        const size_t orphansBefore = manager->GetOrphanCount();
        ASSERT_TRUE(manager->AddContainer(m.path));
        cResourcePtr<cFakeResource> kept;
        SetFakeResource(kept, cName("kept"));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->bytes, "kept bytes");
        {
            cResourcePtr<cFakeResource> unheld;
            SetFakeResource(unheld, cName("other"));
            ASSERT_TRUE(unheld);
        }

        EXPECT_TRUE(manager->RemoveContainer(m.path));
        EXPECT_EQ(manager->GetOrphanCount(), orphansBefore + 1);
        // Still loaded, and its entry still reads (a pack's file stays open
        // for it).
        EXPECT_EQ(kept->bytes, "kept bytes");
        EXPECT_EQ(kept->GetRefCount(), 1);
        cMemoryStream again;
        ASSERT_NE(kept->GetEntry(), nullptr);
        EXPECT_TRUE(kept->GetEntry()->ReadAll(again));
        EXPECT_EQ(again.View(), "kept bytes");
        // The unheld one went with the container.
        cResourcePtr<cFakeResource> gone;
        SetFakeResource(gone, cName("other"));
        EXPECT_FALSE(gone);

        // Copies share it; the last one to go destroys it.
        cResourcePtr<cFakeResource> copy = kept;
        EXPECT_EQ(kept->GetRefCount(), 2);
        kept.Reset();
        EXPECT_EQ(copy->bytes, "kept bytes");
        copy.Reset();
        EXPECT_EQ(manager->GetOrphanCount(), orphansBefore);
        SetFakeResource(gone, cName("kept"));
        EXPECT_FALSE(gone);
    }
}

TEST_F(ContainerRemoval, RemountedNamesFindTheNewResources)
{
    cResourceManager* manager = cResourceManager::Instance();
    std::vector<Mounted> mounts = Mount();
    const std::string& folder = mounts[0].path;
    ASSERT_TRUE(manager->AddContainer(folder));
    cResourcePtr<cFakeResource> old;
    SetFakeResource(old, cName("kept"));
    ASSERT_TRUE(old);
    ASSERT_TRUE(manager->RemoveContainer(folder));

    mTemp.Write("folder/kept.fake", "new bytes");
    ASSERT_TRUE(manager->AddContainer(folder));
    cResourcePtr<cFakeResource> fresh;
    SetFakeResource(fresh, cName("kept"));
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.Get(), old.Get());
    EXPECT_EQ(fresh->bytes, "new bytes");
    EXPECT_EQ(old->bytes, "kept bytes");
    // The old one going leaves the name with the new one.
    old.Reset();
    cResourcePtr<cFakeResource> lookup;
    SetFakeResource(lookup, cName("kept"));
    EXPECT_EQ(lookup.Get(), fresh.Get());
    lookup.Reset();
    fresh.Reset();
    EXPECT_TRUE(manager->RemoveContainer(folder));
}

} // namespace
