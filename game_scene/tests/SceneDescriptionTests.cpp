/*
 * Tests the scene description resource: XML scene files parse into cObjectDesc record trees, those
 * trees load into cGameObject hierarchies through the scene's creator table, and the packed form
 * written by CopyTo reads back through ReadBinary. The fixture writes each XML file into a
 * temporary folder, opens that folder as a resources container held until TearDown and hands back
 * its first resource. Pack tests build expected bytes with WriteSceneFixture and WritePackFixture,
 * and the damage and depth tests give altered bytes to ReadBinary and expect a refusal that fills
 * nothing. One test has loader threads build trees from a packed description while the main thread
 * runs frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MathExpect.h"
#include "PackFixture.h"
#include "PlatPath.h"
#include "SceneFixture.h"
#include "SceneTestUtil.h"
#include "StreamUtils.h"
#include "TempFolder.h"
#include "cMemoryStream.h"
#include "cNameTable.h"
#include "cObjectDesc.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cSceneResource.h"
#include "cXmlDocument.h"

namespace {

// Covers edge cases the expectations below trace: marker "*" with and without a name, a two-number
// colour, an empty speed, an unnamed animation, a repeated tip attribute, an element type with no
// creator that has a child, and a local matrix whose seventh number is not a number.
const char* kMenuScene = R"(<?xml version="1.0" encoding="utf-8"?>
<scenes>
  <resource name="menu_scene" type="resource_scene">
    <object name="panel" local="1 0 0 0 1 0 0 0 1 10 20 30" color="0.5 0.25" marker="*" sort="3" tip="hello">
      <animation name="appear" speed="2.5"/>
      <animation name="working" loop="true" speed=""/>
      <animation speed="1.5" loop="no"/>
      <object name="ok" model="sprites.ok_button" visible="yes"/>
      <object name="shared" effect="glow" enabled="0" tip="hello" tip="again"/>
    </object>
    <object name="bare" marker="*" visible="false"/>
    <object marker="*"/>
    <mystery name="ghost"><object name="inner"/></mystery>
    <object name="after" local="1 0 0 0 2 0 x 0 1 5 6 7" visible="0" enabled="true"/>
  </resource>
</scenes>
)";

// Field-by-field comparison with the path of the first difference.
::testing::AssertionResult SameTree(const cObjectDesc& a, const cObjectDesc& b, const std::string& path = "root")
{
    // Prefixes the failing field with the path so far, for example "root/panel/ok: flags".
    auto fail = [&](const char* what) { return ::testing::AssertionFailure() << path << ": " << what; };
    if (a.name != b.name)
        return fail("name");
    if (a.type != b.type)
        return fail("type");
    if (a.marker != b.marker)
        return fail("marker");
    if (!(a.local == b.local))
        return fail("local");
    if (!(a.colour == b.colour))
        return fail("colour");
    if (a.flags != b.flags)
        return fail("flags");
    if (a.resourceProperties != b.resourceProperties)
        return fail("resource properties");
    if (a.speeds != b.speeds)
        return fail("speeds");
    if (a.loops != b.loops)
        return fail("loops");
    if (a.textProperties != b.textProperties)
        return fail("text properties");
    if (a.children.size() != b.children.size())
        return fail("child count");
    for (size_t i = 0; i < a.children.size(); ++i) {
        // Returns the first differing child's result unchanged, so the message carries the deepest
        // path reached.
        auto r = SameTree(a.children[i], b.children[i], path + "/" + a.children[i].name.GetString());
        if (!r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

// Absent names read back from the packed form as the empty name.
void ToPackedNames(cObjectDesc& d)
{
    // The XML reader leaves absent names as cName::FromId(-1) and an absent type empty, while the
    // packed form stores them as the empty name; this rewrites an XML-read tree in place, children
    // included, so SameTree can compare it with a tree read from bytes.
    const cName empty("");
    if (d.name == cName::FromId(-1))
        d.name = empty;
    if (d.type.IsEmpty())
        d.type = empty;
    if (d.marker == cName::FromId(-1))
        d.marker = empty;
    for (auto& s : d.speeds)
        if (s.first == cName::FromId(-1))
            s.first = empty;
    for (auto& l : d.loops)
        if (l.first == cName::FromId(-1))
            l.first = empty;
    for (cObjectDesc& c : d.children)
        ToPackedNames(c);
}

class SceneDescriptionTest : public SceneTest
{
protected:
    void SetUp() override { Scene(); } // registers "resource_scene"
    cSceneResource* Open(const char* folder, const char* xml)
    {
        // Each folder gets one scene.resource file, and its container stays in mContainers so the
        // returned resource stays loaded until TearDown.
        mTemp.Write(std::string(folder) + "/scene.resource", xml);
        mContainers.push_back(std::make_unique<cResourcesContainer>(plat::ToEnginePath(mTemp.File(folder))));
        const auto& resources = mContainers.back()->GetResources();
        // Null when the container found no resource, so callers check before use; the cast takes
        // the first resource to be a scene.
        return resources.empty() ? nullptr : static_cast<cSceneResource*>(resources[0]);
    }
    void TearDown() override
    {
        mContainers.clear();
        SceneTest::TearDown();
    }
    TempFolder mTemp;
    std::vector<std::unique_ptr<cResourcesContainer>> mContainers;
};

} // namespace

TEST_F(SceneDescriptionTest, XmlElementsBecomeRecords)
{
    cSceneResource* scene = Open("menu", kMenuScene);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->TypeName(), cName("resource_scene"));
    const cObjectDesc* root = scene->GetRoot();
    ASSERT_NE(root, nullptr);
    // Going by the cases below, visible="yes" and visible="false" leave 4 and enabled="0" leaves
    // 1, so the bit of value 1 is visible, 4 is enabled and 5 is both.
    EXPECT_EQ(root->flags, 5u);
    EXPECT_EQ(root->local, cMatrix4::Identity());
    // panel, bare, the unnamed object, the mystery element and after; the unknown type still gets
    // a record here and is skipped only at load time.
    ASSERT_EQ(root->children.size(), 5u);

    const cObjectDesc& panel = root->children[0];
    EXPECT_EQ(panel.type, cName("object"));
    EXPECT_EQ(panel.name, cName("panel"));
    EXPECT_EQ(panel.marker, cName("panel")) << "marker * takes the name";
    EXPECT_TRUE(Near(panel.local.GetTranslation(), cVector3(10, 20, 30)));
    EXPECT_EQ(panel.local.m[0][0], 1.0f);
    EXPECT_EQ(panel.local.m[3][3], 1.0f);
    EXPECT_EQ(panel.colour, cColor(0.5f, 0.25f, 1.0f, 1.0f)) << "missing colour numbers keep 1";
    EXPECT_EQ(panel.flags, 5u);
    // Attributes not read as fields stay as text pairs in document order: sort, then tip.
    EXPECT_EQ(panel.textProperties,
              (std::vector<std::pair<cName, std::string>>{{cName("sort"), "3"}, {cName("tip"), "hello"}}));
    // The empty speed on "working" adds no speed entry, while the unnamed animation keeps its
    // speed and loop under the invalid name; loop="no" reads as false.
    EXPECT_EQ(panel.speeds, (std::vector<std::pair<cName, float>>{{cName("appear"), 2.5f},
                                                                  {cName::FromId(-1), 1.5f}}));
    EXPECT_EQ(panel.loops, (std::vector<std::pair<cName, bool>>{{cName("working"), true}, {cName::FromId(-1), false}}));
    ASSERT_EQ(panel.children.size(), 2u) << "animation elements make no records";

    const cObjectDesc& ok = panel.children[0];
    EXPECT_EQ(ok.flags, 4u) << "visible=\"yes\" clears the visible bit";
    EXPECT_EQ(ok.resourceProperties, (std::vector<std::pair<cName, cResourceRef>>{
                                         {cName("model"), {cName("sprites"), cName("ok_button")}}}));
    const cObjectDesc& shared = panel.children[1];
    EXPECT_EQ(shared.flags, 1u);
    EXPECT_EQ(shared.resourceProperties, (std::vector<std::pair<cName, cResourceRef>>{
                                             {cName("effect"), {cName("glow"), cName("default")}}}));
    EXPECT_EQ(shared.textProperties.size(), 2u) << "repeated free attributes are all kept";

    // bare has visible="false", so only the enabled bit is left.
    EXPECT_EQ(root->children[1].flags, 4u);
    EXPECT_EQ(root->children[2].marker, cName::FromId(-1)) << "marker * without a name stays invalid";
    EXPECT_EQ(root->children[2].name, cName::FromId(-1));
    EXPECT_EQ(root->children[3].type, cName("mystery"));

    const cObjectDesc& after = root->children[4];
    EXPECT_EQ(after.flags, 4u);
    EXPECT_EQ(after.local.m[1][1], 2.0f);
    // Numbers before the "x" are kept (m[1][1] is 2); the "x" and all later ones, the 5 6 7
    // translation included, keep identity values.
    EXPECT_EQ(after.local.m[2][0], 0.0f) << "numbers after a bad one keep their identity values";
    EXPECT_EQ(after.local.m[2][2], 1.0f);
    EXPECT_EQ(after.local.m[3][0], 0.0f);
}

TEST_F(SceneDescriptionTest, FindByPathWalksNamedRecords)
{
    cSceneResource* scene = Open("paths", kMenuScene);
    ASSERT_NE(scene, nullptr);
    // Path parts are separated by backslashes, and the search starts at the root unless a start
    // record is passed, as the last check does with panel.
    const cObjectDesc* ok = scene->FindByPath(cObjectPath("panel\\ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->name, cName("ok"));
    EXPECT_EQ(scene->FindByPath(cObjectPath("panel\\nothing")), nullptr);
    // ghost has a record even though its type has no creator, so a path through it resolves.
    EXPECT_EQ(scene->FindByPath(cObjectPath("ghost\\inner"))->name, cName("inner"));
    EXPECT_EQ(scene->FindByPath(cObjectPath("ok"), &scene->GetRoot()->children[0]), ok);
}

TEST_F(SceneDescriptionTest, LoadingBuildsTheTreeAndReportsUnknownTypes)
{
    LogCapture log;
    cSceneResource* scene = Open("build", kMenuScene);
    ASSERT_NE(scene, nullptr);
    cGameObject holder(cName("holder"), nullptr);
    // Cleared first: loading leaves it hidden although the root record's flags are 5.
    holder.SetFlags(cGameObject::kVisible, false);
    holder.LoadFromDesc(*scene->GetRoot());
    EXPECT_FALSE(holder.IsVisible()) << "the record's own flags are the parent's to apply";
    std::vector<std::string> names;
    for (cGameObject* c : holder.GetChildren())
        names.push_back(c->GetName().GetString());
    // The unnamed object loads with an empty name; ghost and inner produce no objects and a single
    // "Not found creator" line.
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "bare", "", "after"})) << "the unknown type's subtree is skipped";
    EXPECT_EQ(log.Count("Not found creator : mystery \n"), 1);
    EXPECT_EQ(log.Count("inner"), 0);

    cGameObject* panel = holder.FindChild(cName("panel"));
    // sort="3" was kept as text and converts to the integer sort property during loading.
    EXPECT_EQ(panel->GetSort(), 3) << "text properties reach typed properties";
    EXPECT_EQ(GetPropertyString(panel->GetProperties().Get(cName("tip"))), "hello");
    EXPECT_EQ(panel->GetMarker(), cName("panel"));
    EXPECT_TRUE(Near(panel->GetWorld().GetTranslation(), cVector3(10, 20, 30))) << "hierarchy forced after loading";
    EXPECT_EQ(panel->GetTransform().GetWorldColor(), cColor(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FALSE(holder.FindChild(cName("bare"))->IsVisible());
    EXPECT_FALSE(panel->FindChild(cName("shared"))->IsEnabled());
    cGameObject* after = holder.FindChild(cName("after"));
    EXPECT_FALSE(after->IsVisible());
    EXPECT_TRUE(after->IsEnabled());
}

namespace {
// Records what it was given while loading; its constructor makes a part.
class cLoadProbe : public cGameObject
{
public:
    // Builds a child "part" with an "appear" animation and an int property "model" before any
    // loading, so the test can see speeds and loops reach parts a constructor makes, and see what
    // a resource reference becomes for an int property.
    cLoadProbe(const cName& name, cGameObject* parent) : cGameObject(name, parent)
    {
        part = new cGameObject(cName("part"), this);
        partAnimation = std::make_unique<cFakeAnimation>(std::vector<std::string>{"appear"});
        part->GetAnimations().Add(partAnimation.get());
        GetProperties().AddInt(cName("model"), nullptr, [this](const int32_t& v) { intModel = v; });
    }
    // Counts children when OnLoaded runs; 3 means the constructor's part plus both record children
    // were already attached.
    void OnLoaded() override { childrenAtLoad = GetChildren().size(); }
    cGameObject* part;
    std::unique_ptr<cFakeAnimation> partAnimation;
    size_t childrenAtLoad = 0;
    int32_t intModel = -1;
    static cGameObject* Create(const cName& name, cGameObject* parent) { return new cLoadProbe(name, parent); }
};
} // namespace

TEST_F(SceneDescriptionTest, SpeedsReachConstructorPartsAndOnLoadedSeesTheSubtree)
{
    cRecordingDevice device;
    std::vector<cResourceRef> motions;
    // Records each motion reference the device is asked to build and builds nothing.
    device.motionFactory = [&](cObjectTransform&, const cResourceRef& r) -> cMotionBase* {
        motions.push_back(r);
        return nullptr;
    };
    // The table is copied and restored at the end so the probe creator is gone for later tests.
    cGameScene::CreatorTable saved = Scene().GetCreators();
    Scene().GetCreators()[cName("probe")] = &cLoadProbe::Create;
    cObjectDesc root;
    cObjectDesc& record = root.children.emplace_back();
    record.type = cName("probe");
    record.name = cName("p");
    record.speeds = {{cName("appear"), 4.0f}};
    record.loops = {{cName("appear"), true}};
    // "motion" goes to the motion factory, "model" reaches the int property in text form, and
    // "no_such_prop" matches no property.
    record.resourceProperties = {{cName("motion"), {cName("moves"), cName("slide")}},
                                 {cName("model"), {cName("a"), cName("b")}},
                                 {cName("no_such_prop"), {cName("x"), cName("y")}}};
    record.children.emplace_back().type = cName("object");
    record.children.emplace_back().type = cName("object");

    cGameObject holder(cName("holder"), nullptr);
    holder.LoadFromDesc(root);
    auto* probe = static_cast<cLoadProbe*>(holder.GetChildren().at(0));
    // The speed of 4 given for "appear" shows up as that animation's length on the constructor's
    // part.
    EXPECT_FLOAT_EQ(probe->partAnimation->GetLengthOf(cName("appear")), 4.0f);
    EXPECT_TRUE(probe->partAnimation->loops[cName("appear")]);
    EXPECT_EQ(probe->childrenAtLoad, 3u);
    EXPECT_EQ(motions, (std::vector<cResourceRef>{{cName("moves"), cName("slide")}}));
    EXPECT_EQ(probe->intModel, 0) << "a property of another kind gets the text form, never raw bytes";
    EXPECT_FALSE(probe->GetProperties().Has(cName("no_such_prop")));
    Scene().GetCreators() = saved;
}

TEST_F(SceneDescriptionTest, PackedFormMatchesTheFixtureAndReadsBack)
{
    cSceneResource* described = Open("round", kMenuScene);
    ASSERT_NE(described, nullptr);
    cMemoryStream packed;
    described->CopyTo(packed);

    SceneFixtureNode root;
    auto node = [](const char* type, const char* name, const char* marker = "") {
        SceneFixtureNode n;
        n.type = type;
        n.name = name;
        n.marker = marker;
        return n;
    };
    // Expected tree mirrors the XML: marker "*" turned into the name for panel and bare, the
    // unnamed object keeps an empty marker, and ghost keeps its inner child.
    SceneFixtureNode panel = node("object", "panel", "panel");
    // Fixture matrices are 16 floats with the translation at 12, 13 and 14, matching panel's 10 20
    // 30.
    panel.local[12] = 10;
    panel.local[13] = 20;
    panel.local[14] = 30;
    panel.colour[0] = 0.5f;
    panel.colour[1] = 0.25f;
    panel.speeds = {{"appear", 2.5f}, {"", 1.5f}};
    panel.loops = {{"working", true}, {"", false}};
    panel.texts = {{"sort", "3"}, {"tip", "hello"}};
    SceneFixtureNode ok = node("object", "ok");
    ok.flags = 4;
    ok.resources = {{"model", {"sprites", "ok_button"}}};
    SceneFixtureNode shared = node("object", "shared");
    shared.flags = 1;
    shared.resources = {{"effect", {"glow", "default"}}};
    shared.texts = {{"tip", "hello"}, {"tip", "again"}};
    panel.children = {ok, shared};
    SceneFixtureNode bare = node("object", "bare", "bare");
    bare.flags = 4;
    SceneFixtureNode ghost = node("mystery", "ghost");
    ghost.children = {node("object", "inner")};
    SceneFixtureNode after = node("object", "after");
    after.flags = 4;
    // Index 5 is row 1, column 1: the 2 in after's matrix.
    after.local[4 + 1] = 2;
    after.local[12] = 0; // the bad number stops the read at row 3
    root.children = {panel, bare, node("object", ""), ghost, after};
    const std::string expected = WriteSceneFixture(root);
    EXPECT_EQ(packed.View(), expected);

    // Equal names and equal values are stored once.
    cMemoryStream stream;
    // The packed form opens with the name table and then the string-value table, read back in that
    // order.
    stream.Write(expected.data(), uint32_t(expected.size()));
    stream.Seek(0, cStream::Begin);
    std::vector<std::string> names, strings;
    ASSERT_TRUE(ReadStringVector(stream, names));
    ASSERT_TRUE(ReadStringVector(stream, strings));
    EXPECT_EQ(std::count(names.begin(), names.end(), "tip"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "object"), 1);
    // "hello" is used by both panel and shared yet stored once; values appear in first-use order.
    EXPECT_EQ(strings, (std::vector<std::string>{"3", "hello", "again"}));

    // Through a pack: the packed resource reads back the described tree.
    cMemoryStream pack;
    // The folder's container writes a pack, which is reopened from disk as a second container
    // holding the same scene name.
    ASSERT_TRUE(mContainers.back()->WritePack(pack));
    mTemp.Write("round.pak", std::string(pack.View()));
    cResourcesContainer packContainer(plat::ToEnginePath(mTemp.File("round.pak")));
    ASSERT_EQ(packContainer.GetResources().size(), 1u);
    cResourcePtr<cSceneResource> handle;
    SetSceneResource(handle, cName("menu_scene"));
    ASSERT_NE(handle.Get(), described) << "the pack shadows the folder";
    ASSERT_NE(handle->GetRoot(), nullptr);
    cObjectDesc want = *described->GetRoot();
    ToPackedNames(want);
    EXPECT_TRUE(SameTree(*handle->GetRoot(), want));
    cSceneResource* packed2 = handle.Get();
    handle.Reset();
    EXPECT_EQ(packed2->GetRoot(), nullptr) << "a packed resource frees its tree when unloaded";
    EXPECT_NE(described->GetRoot(), nullptr) << "a described one keeps it";
}

namespace {

// A small good form and its layout, for the damage table.
std::string GoodBlob(SceneFixtureLayout& layout)
{
    // Root, one child with every kind of entry, and one grandchild, so damage cases can reach
    // three records and every table.
    SceneFixtureNode root;
    SceneFixtureNode child;
    child.type = "object";
    child.name = "damage_probe_child";
    child.resources = {{"model", {"res", "item"}}};
    child.speeds = {{"appear", 1.0f}};
    child.loops = {{"appear", true}};
    child.texts = {{"tip", "t"}};
    SceneFixtureNode grandchild;
    grandchild.type = "object";
    child.children = {grandchild};
    root.children = {child};
    // layout receives the byte offset of each table in the written form.
    return WriteSceneFixture(root, &layout);
}

void Put(std::string& blob, size_t at, uint32_t v)
{
    // Overwrites the 4 bytes at offset at with v as PackU32 encodes it; at + 4 must lie within the
    // blob.
    blob.replace(at, 4, PackU32(v));
}

} // namespace

TEST(SceneBinary, DamagedFormsAreRefused)
{
    SceneFixtureLayout at;
    const std::string good = GoodBlob(at);
    // Records begin 4 bytes past the record table's offset and each takes 136 bytes, so rec0, rec1
    // and rec2 are the three records in write order; each case writes into the field its label
    // names.
    const size_t rec0 = at.records + 4;
    const size_t rec1 = rec0 + 136;
    const size_t rec2 = rec1 + 136;
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut in the names", [&](std::string& b) { b.resize(at.names + 9); }},
        {"name count huge", [&](std::string& b) { Put(b, at.names, 0x7FFFFFFF); }},
        {"string count huge", [&](std::string& b) { Put(b, at.strings, 0xFFFFFFFF); }},
        {"pair count huge", [&](std::string& b) { Put(b, at.speeds, 0x20000000); }},
        {"cut in the pairs", [&](std::string& b) { b.resize(at.loops + 6); }},
        {"record count huge", [&](std::string& b) { Put(b, at.records, 0x01000000); }},
        {"no records", [&](std::string& b) { Put(b, at.records, 0); b.resize(at.records + 4); }},
        {"cut in the records", [&](std::string& b) { b.resize(b.size() - 1); }},
        {"record name out of range", [&](std::string& b) { Put(b, rec1 + 0, 999); }},
        {"record type out of range", [&](std::string& b) { Put(b, rec1 + 4, 999); }},
        {"reference out of range", [&](std::string& b) { Put(b, at.references + 4, 999); }},
        {"property's reference out of range", [&](std::string& b) { Put(b, at.resourceProperties + 8, 7); }},
        {"text value out of range", [&](std::string& b) { Put(b, at.textProperties + 8, 5); }},
        {"speed range past the table", [&](std::string& b) { Put(b, rec1 + 108, 2); }},
        {"reversed range", [&](std::string& b) { Put(b, rec1 + 112, 1); Put(b, rec1 + 116, 0); }},
        {"child range past the records", [&](std::string& b) { Put(b, rec1 + 132, 9); }},
        {"child pointing back at the root", [&](std::string& b) { Put(b, rec2 + 128, 0); Put(b, rec2 + 132, 1); }},
        {"child pointing at itself", [&](std::string& b) { Put(b, rec1 + 128, 1); }},
        {"two parents share a child", [&](std::string& b) { Put(b, rec0 + 128, 1); Put(b, rec0 + 132, 3); }},
    };
    // Each case damages a fresh copy; ReadBinary must return false, give a reason and leave root's
    // name as set.
    for (const Case& c : cases) {
        std::string blob = good;
        c.damage(blob);
        cMemoryStream stream;
        stream.Write(blob.data(), uint32_t(blob.size()));
        stream.Seek(0, cStream::Begin);
        cObjectDesc root;
        root.name = cName("untouched");
        const char* why = nullptr;
        EXPECT_FALSE(cSceneResource::ReadBinary(stream, root, &why)) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        EXPECT_EQ(root.name, cName("untouched")) << c.what << ": nothing is filled on failure";
    }
    // Find gives 0 for a name never interned, and the child's name appears only in this blob, so
    // any refused read that interned names would show here; the good read comes after this check.
    EXPECT_EQ(cNameTable::Instance().Find("damage_probe_child"), 0) << "refused forms intern no names";

    // The unaltered blob still reads, so each refusal above comes from its damage alone.
    cMemoryStream stream;
    stream.Write(good.data(), uint32_t(good.size()));
    stream.Seek(0, cStream::Begin);
    cObjectDesc root;
    ASSERT_TRUE(cSceneResource::ReadBinary(stream, root, nullptr));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].children.size(), 1u);
}

TEST(SceneBinary, DeepChainsAreRefused)
{
    // A chain of depth nested children has depth + 1 levels counting the root, so kMaxDepth levels
    // read and kMaxDepth + 1 are refused.
    auto chain = [](uint32_t depth) {
        SceneFixtureNode root;
        SceneFixtureNode* at = &root;
        for (uint32_t i = 0; i < depth; ++i) {
            at->children.emplace_back().type = "object";
            at = &at->children.back();
        }
        return WriteSceneFixture(root);
    };
    for (auto [depth, ok] : {std::pair{cSceneResource::kMaxDepth - 1, true}, std::pair{cSceneResource::kMaxDepth, false}}) {
        std::string blob = chain(depth);
        cMemoryStream stream;
        stream.Write(blob.data(), uint32_t(blob.size()));
        stream.Seek(0, cStream::Begin);
        cObjectDesc root;
        EXPECT_EQ(cSceneResource::ReadBinary(stream, root, nullptr), ok) << depth;
    }
}

TEST_F(SceneDescriptionTest, DamagedPackedSceneIsReportedAndLoadsNothing)
{
    LogCapture log;
    SceneFixtureLayout at;
    std::string blob = GoodBlob(at);
    // Cutting the last 10 bytes shortens the record table; the resource still exists, its root
    // stays null and one line names the scene and the reason.
    blob.resize(blob.size() - 10);
    mTemp.Write("broken.pak", WritePackFixture({{"broken_scene", "resource_scene", blob}}));
    cResourcesContainer pack(plat::ToEnginePath(mTemp.File("broken.pak")));
    cResourcePtr<cSceneResource> handle;
    SetSceneResource(handle, cName("broken_scene"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetRoot(), nullptr);
    EXPECT_EQ(log.Count("Scene broken_scene is damaged (record table ends early); nothing read"), 1);
}

TEST(SceneBinary, SavedFuzzSeedIsAGoodScene)
{
    // The source folder comes from the environment, set when run through ctest; without it the
    // corpus file cannot be found.
    const char* root = std::getenv("ENGINE_TEST_SOURCE_DIR");
    if (!root)
        GTEST_SKIP() << "run through ctest";
    std::ifstream file(std::string(root) + "/fuzz/corpus/scene_desc/panel_with_child", std::ios::binary);
    std::string blob((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(blob.empty());
    cMemoryStream stream;
    stream.Write(blob.data(), uint32_t(blob.size()));
    stream.Seek(0, cStream::Begin);
    cObjectDesc desc;
    ASSERT_TRUE(cSceneResource::ReadBinary(stream, desc, nullptr));
    ASSERT_EQ(desc.children.size(), 1u);
    EXPECT_EQ(desc.children[0].name, cName("panel"));
    EXPECT_EQ(desc.children[0].children.at(0).name, cName("ok"));
}

// Loader threads acquire one packed description (its first Load runs under
// the resource manager's lock on whichever thread comes first), build
// detached trees from it and hand them to the scene, while the main thread
// runs frames.
TEST_F(SceneDescriptionTest, LoaderThreadsBuildFromAPackedDescription)
{
    // One window with sort "4" and three unnamed children, so each built tree can be checked by
    // shape.
    SceneFixtureNode root;
    SceneFixtureNode window;
    window.type = "object";
    window.name = "loaded_window";
    window.texts = {{"sort", "4"}};
    window.children.resize(3);
    for (SceneFixtureNode& part : window.children)
        part.type = "object";
    root.children = {window};
    mTemp.Write("threads.pak", WritePackFixture({{"thread_scene", "resource_scene", WriteSceneFixture(root)}}));
    cResourcesContainer pack(plat::ToEnginePath(mTemp.File("threads.pak")));

    cGameScene& scene = Scene();
    constexpr int kThreads = 4;
    constexpr int kEach = 10;
    std::atomic<int> finished{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < kThreads; ++t) {
        // Each iteration takes its own handle, builds a holder with no parent and queues it under
        // the camera with AttachLater.
        loaders.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                cResourcePtr<cSceneResource> handle;
                SetSceneResource(handle, cName("thread_scene"));
                auto* holder = new cGameObject(cName("holder"), nullptr);
                // A missing handle or root still queues an empty holder, which the final
                // child-count check reports.
                if (handle && handle->GetRoot())
                    holder->LoadFromDesc(*handle->GetRoot());
                scene.AttachLater(holder, scene.GetCamera());
            }
            finished.fetch_add(1);
        });
    }
    // Frames run on the main thread while loaders are still queuing, so attaching overlaps
    // building.
    while (finished.load() < kThreads)
        scene.Update(0.016f);
    for (std::thread& t : loaders)
        t.join();
    // One more update after join attaches anything queued after the last frame.
    scene.Update(0.016f);
    const auto& holders = scene.GetCamera()->GetChildren();
    // 4 threads times 10 holders each is 40 children of the camera.
    ASSERT_EQ(holders.size(), size_t(kThreads * kEach));
    for (cGameObject* holder : holders) {
        ASSERT_EQ(holder->GetChildren().size(), 1u);
        EXPECT_EQ(holder->GetChildren()[0]->GetSort(), 4);
        EXPECT_EQ(holder->GetChildren()[0]->GetChildren().size(), 3u);
    }
}

TEST_F(SceneDescriptionTest, OverDeepElementsAreSkippedSoThePackedFormReadsBack)
{
    LogCapture log;
    // Nests 300 object elements, more than the depth the reader keeps.
    std::string xml = "<s><resource name=\"deep_scene\" type=\"resource_scene\">";
    for (int i = 0; i < 300; ++i)
        xml += "<object name=\"d" + std::to_string(i) + "\">";
    for (int i = 0; i < 300; ++i)
        xml += "</object>";
    xml += "</resource></s>";
    cSceneResource* scene = Open("deep", xml.c_str());
    ASSERT_NE(scene, nullptr);
    uint32_t depth = 1;
    // Counts the root as 1 and follows first children to the bottom.
    for (const cObjectDesc* d = scene->GetRoot(); !d->children.empty(); d = &d->children[0])
        ++depth;
    EXPECT_EQ(depth, cSceneResource::kMaxDepth);
    // Deeper elements are dropped with one message, not one per skipped element.
    EXPECT_EQ(log.Count("Scene element object nested too deep; skipped"), 1);

    cMemoryStream packed;
    scene->CopyTo(packed);
    packed.Seek(0, cStream::Begin);
    cObjectDesc back;
    // The skipped levels never enter the tree, so the packed form stays within the depth
    // ReadBinary accepts.
    EXPECT_TRUE(cSceneResource::ReadBinary(packed, back, nullptr));
}
