/*
 * Checks reference counting and lookup in the resource manager: a resource loads on its first use
 * and unloads on its last, handles hold one use per name, later registrations shadow earlier ones,
 * and loads may nest or race across threads. Also covers the built-in types, extension matching,
 * container keys and mounting. Fakes are built directly with no entry; construction registers
 * them, so handles find them by name without any container.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "FakeResource.h"
#include "TempFolder.h"
#include "cDataAccessorResource.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"

namespace {

struct ResourceLifeCycle : ::testing::Test
{
    void SetUp() override { cFakeResource::Register(); }
};

TEST_F(ResourceLifeCycle, LoadsAtFirstUseAndUnloadsAtLast)
{
    cFakeResource r(cName("life_counts"), nullptr);
    // AddRef returns the new count, and only the first one loads.
    EXPECT_EQ(r.AddRef(), 1);
    EXPECT_EQ(r.AddRef(), 2);
    EXPECT_EQ(r.loads, 1);
    // Until the last use, Release returns the count left.
    EXPECT_EQ(r.Release(), 1);
    EXPECT_EQ(r.unloads, 0);
    EXPECT_EQ(r.Release(), 1); // Unload's result
    EXPECT_EQ(r.unloads, 1);
    EXPECT_EQ(r.GetRefCount(), 0);
    EXPECT_EQ(r.Release(), 0); // already at 0: nothing happens
    EXPECT_EQ(r.unloads, 1);
    EXPECT_EQ(r.GetRefCount(), 0);
}

TEST_F(ResourceLifeCycle, FailedLoadStillCountsAndRetriesOnlyAfterZero)
{
    cFakeResource r(cName("life_fail"), nullptr);
    r.failLoad = true;
    EXPECT_EQ(r.AddRef(), 1);
    // The failed load is not retried while uses remain.
    EXPECT_EQ(r.AddRef(), 2);
    EXPECT_EQ(r.loads, 1);
    r.Release();
    r.Release();
    // The last release unloads even after a failed load.
    EXPECT_EQ(r.unloads, 1);
    EXPECT_EQ(r.AddRef(), 1);
    // Once back at zero, the next use loads again.
    EXPECT_EQ(r.loads, 2);
    r.Release();
}

TEST_F(ResourceLifeCycle, HandleHoldsOneUseByName)
{
    cFakeResource a(cName("handle_a"), nullptr);
    cFakeResource b(cName("handle_b"), nullptr);
    {
        cResourcePtr<cFakeResource> h;
        SetFakeResource(h, cName("handle_a"));
        ASSERT_EQ(h.Get(), &a);
        EXPECT_EQ(a.GetRefCount(), 1);
        EXPECT_EQ(a.loads, 1);

        SetFakeResource(h, cName("handle_a")); // same name: no reload, same count
        EXPECT_EQ(a.GetRefCount(), 1);
        EXPECT_EQ(a.loads, 1);
        EXPECT_EQ(a.unloads, 0);

        cResourcePtr<cFakeResource> copy = h;
        EXPECT_EQ(a.GetRefCount(), 2);
        // A move hands over the use: the count is unchanged and the source is left empty.
        cResourcePtr<cFakeResource> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(a.GetRefCount(), 2);
        // moved already points at a, so assigning h leaves the count at 2.
        moved = h;
        EXPECT_EQ(a.GetRefCount(), 2);
        moved.Reset();
        EXPECT_EQ(a.GetRefCount(), 1);

        // Switching names gives back a's only use, so a unloads.
        SetFakeResource(h, cName("handle_b"));
        EXPECT_EQ(h.Get(), &b);
        EXPECT_EQ(a.GetRefCount(), 0);
        EXPECT_EQ(a.unloads, 1);
        EXPECT_EQ(b.GetRefCount(), 1);

        SetFakeResource(h, cName("handle_nobody")); // unknown: null, old one released
        EXPECT_FALSE(h);
        EXPECT_EQ(b.GetRefCount(), 0);
        EXPECT_EQ(b.unloads, 1);

        SetFakeResource(h, cName("handle_b"));
        // A fresh use after zero loads b a second time.
        EXPECT_EQ(b.loads, 2);
    }
    EXPECT_EQ(b.GetRefCount(), 0); // the handle's destruction released it
    // Passing null must not fail.
    ReleaseResource(nullptr);
}

TEST_F(ResourceLifeCycle, LaterResourceShadowsEarlierAndShadowedOneLeavesQuietly)
{
    cName name("shadowed");
    auto* first = new cFakeResource(name, nullptr);
    auto* second = new cFakeResource(name, nullptr);
    cResourcePtr<cFakeResource> h;
    SetFakeResource(h, name);
    // The later registration wins the name.
    EXPECT_EQ(h.Get(), second);
    h.Reset();

    delete first; // must not take the visible resource's entry with it
    SetFakeResource(h, name);
    EXPECT_EQ(h.Get(), second);
    h.Reset();

    delete second;
    // With both gone the name resolves to nothing.
    SetFakeResource(h, name);
    EXPECT_FALSE(h);
}

TEST_F(ResourceLifeCycle, LoadMayAcquireOtherResourcesOnTheSameThread)
{
    cFakeResource inner(cName("reentrant_inner"), nullptr);
    cFakeResource outer(cName("reentrant_outer"), nullptr);
    // Static so that the hook, a captureless lambda stored as a plain function pointer, can reach
    // the handle.
    static cResourcePtr<cFakeResource>* held;
    cResourcePtr<cFakeResource> innerHandle;
    held = &innerHandle;
    outer.onLoad = [](cFakeResource&) { SetFakeResource(*held, cName("reentrant_inner")); };
    cResourcePtr<cFakeResource> h;
    // Loading outer acquires inner from inside its Load on the same thread; the test finishes only
    // if that nesting does not block.
    SetFakeResource(h, cName("reentrant_outer"));
    EXPECT_EQ(outer.loads, 1);
    EXPECT_EQ(inner.GetRefCount(), 1);
    EXPECT_EQ(inner.loads, 1);
}

TEST_F(ResourceLifeCycle, CreateResourceMatchesExtensionsExactly)
{
    cResourceManager* manager = cResourceManager::Instance();
    // Only the exact registered extension makes a resource; matching is case-sensitive, and an
    // empty extension makes nothing.
    struct Case
    {
        const char* extension;
        bool made;
    } cases[] = {{"fake", true}, {"FAKE", false}, {"Fake", false}, {"nothing", false}, {"", false}};
    for (const Case& c : cases) {
        struct NoEntry : cResourceEntry
        {
            cStream* OpenStream() override { return nullptr; }
            bool ReadAll(cMemoryStream&) override { return false; }
        };
        auto* entry = new NoEntry;
        cResource* r = manager->CreateResource(c.extension, cName("create_case"), entry);
        EXPECT_EQ(r != nullptr, c.made) << c.extension;
        if (r)
            delete r; // owns the entry
        else
            delete entry; // still the caller's
    }
}

TEST(ResourceManager, BuiltInTypes)
{
    cResourceManager* manager = cResourceManager::Instance();
    // texts and data_accessor are registered by the manager itself; default is not a type.
    EXPECT_NE(manager->FindCreator(cName("texts")), nullptr);
    EXPECT_NE(manager->FindCreator(cName("data_accessor")), nullptr);
    EXPECT_EQ(manager->FindCreator(cName("default")), nullptr);
    EXPECT_STREQ(manager->GetClassName(), "cResourceManager");
}

TEST(ResourceManager, ContainerKeys)
{
    // The key is the last backslash-separated component with its extension lower-cased: Lang.PAK
    // gives Lang.pak and a.b.C gives a.b.c; dots in folder names are ignored and a trailing dot is
    // dropped.
    struct Case
    {
        const char* path;
        const char* key;
    } cases[] = {
        {"data\\game_pack", "game_pack"},     {"c:\\x\\Lang.PAK", "Lang.pak"}, {"plain", "plain"},
        {"a\\b.c\\name.Ext", "name.ext"},     {"dir\\trailing.", "trailing"},  {"a.b.C", "a.b.c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cResourceManager::ContainerKey(c.path), c.key) << c.path;
}

TEST(ResourceManager, MountsEachKeyOnce)
{
    TempFolder one, two;
    one.Write("x/a.dat", "1");
    two.Write("x/a.dat", "2");
    cResourceManager* manager = cResourceManager::Instance();
    std::string first = EnginePath(one.File("x")), second = EnginePath(two.File("x"));
    ASSERT_TRUE(manager->AddContainer(first));
    // Adding the same path again is refused.
    EXPECT_FALSE(manager->AddContainer(first));
    EXPECT_FALSE(manager->AddContainer(second)); // same last component
    cMemoryStream bytes;
    EXPECT_TRUE(ReadDataAccessorBytes(cName("a"), bytes));
    EXPECT_EQ(bytes.View(), "1");
    EXPECT_TRUE(manager->RemoveContainer(second)); // found by its key
    // Already removed, so the first path's key finds nothing.
    EXPECT_FALSE(manager->RemoveContainer(first));
    // Its data went with the container.
    EXPECT_FALSE(ReadDataAccessorBytes(cName("a"), bytes));
    cMemoryStream out;
    // WritePack also needs a mounted container.
    EXPECT_FALSE(manager->WritePack(first, out));
}

TEST(ResourceManager, MissingPathMountsAnEmptyContainer)
{
    TempFolder temp;
    cResourceManager* manager = cResourceManager::Instance();
    std::string path = EnginePath(temp.File("no_such_pack"));
    ReportCapture reports;
    // A missing path still mounts, as an empty container, and reports nothing.
    ASSERT_TRUE(manager->AddContainer(path));
    ASSERT_NE(manager->FindContainer(path), nullptr);
    EXPECT_TRUE(manager->FindContainer(path)->GetResources().empty());
    EXPECT_TRUE(reports.Reports().empty());
    // Removed so the shared manager is left as it was.
    EXPECT_TRUE(manager->RemoveContainer(path));
}

// Two threads share one resource: loads and unloads must never overlap and
// must pair up.
TEST_F(ResourceLifeCycle, ManagerLockThreads)
{
    cFakeResource r(cName("threaded"), nullptr);
    // Statics, because the hook must be a captureless lambda.
    static std::atomic<int> inside{0};
    static std::atomic<bool> overlapped{false};
    r.onLoad = [](cFakeResource&) {
        // A second thread inside Load at the same moment marks an overlap; the yield widens the
        // window for one.
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        std::this_thread::yield();
        inside.fetch_sub(1);
    };
    auto work = [] {
        for (int i = 0; i < 2000; ++i) {
            cResourcePtr<cFakeResource> h;
            // Each loop takes and then drops the only use, so loads and unloads can alternate
            // between the threads.
            SetFakeResource(h, cName("threaded"));
            // Stops early if the lookup ever fails.
            if (!h)
                return;
        }
    };
    std::thread t1(work), t2(work);
    t1.join();
    t2.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(r.GetRefCount(), 0);
    // Every load was paired with an unload, leaving no use behind.
    EXPECT_EQ(r.loads, r.unloads);
    EXPECT_GE(r.loads, 1);
}

} // namespace
