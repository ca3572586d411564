/*
 * Exercises the gscene resource from start to finish: GSceneFixture builds scene bytes, GSceneRig
 * registers textures and scenes by name, and the tests check what cGScene and cGSceneResource
 * expose after loading. A resource reads its scene when a reference is taken and drops it on the
 * last Release, so each test takes a reference before reading GetScene and releases it at the end.
 * The damage tests start from the bytes of FullScene and a Layout of where each part was written,
 * and alter one value. They then require cGScene::Check to refuse the file with a matching reason,
 * and the resource to load empty and log the damage.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GSceneRig.h"
#include "cIndexBuffer.h"
#include "cResourceManager.h"
#include "cVertexBuffer.h"

namespace {

// Copies a vertex buffer out as floats: count times stride bytes, divided by four. Lock(0, 0) is
// used to lock the whole buffer. When it gives null, the result stays all zeros of the right
// length, and Unlock runs in either case.
std::vector<float> VertexFloats(cVertexBuffer& vb)
{
    std::vector<float> out(vb.GetCount() * vb.GetStride() / 4);
    void* p = vb.Lock(0, 0);
    if (p)
        std::memcpy(out.data(), p, out.size() * 4);
    vb.Unlock();
    return out;
}

// Same as VertexFloats for an index buffer of 16-bit indices, two bytes each; a null lock leaves
// zeros.
std::vector<uint16_t> Indices(cIndexBuffer& ib)
{
    std::vector<uint16_t> out(ib.GetCount());
    uint16_t* p = ib.Lock(0, 0);
    if (p)
        std::memcpy(out.data(), p, out.size() * 2);
    ib.Unlock();
    return out;
}

TEST(GScene, LoadsModelsMotionsShapesBuffersAndTextures)
{
    GSceneRig rig;
    // The texture is registered before the scene so the scene can bind it by name when it loads.
    cTextureResource* texture = rig.Texture("quad_tex", 0xFF00FF00);
    cGSceneResource* r = rig.Scene("quads", QuadScene(2, 3).Write());
    EXPECT_EQ(r->TypeName().GetString(), "gscene");
    // The scene is read on this reference and freed by the matching Release below, which the
    // checks at the end rely on.
    r->AddRef();
    cGScene* scene = r->GetScene();
    ASSERT_NE(scene, nullptr);
    const cGSceneModel* model = scene->FindModel(cName("quad"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->scene, scene);
    EXPECT_EQ(model->vertices.Count(), 4u);
    EXPECT_EQ(model->indices.Count(), 6u);
    ASSERT_EQ(scene->GetVertexBufferCount(), 1u);
    // Four vertices of five floats each, 20 floats in all, carrying the 2 and 3 passed to
    // QuadScene; the six indices form two triangles that share the 0-2 edge.
    EXPECT_EQ(VertexFloats(*scene->GetVertexBuffer(0)),
              (std::vector<float>{0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 2, 3, 0, 1, 1, 0, 3, 0, 0, 1}));
    EXPECT_EQ(Indices(*scene->GetIndexBuffer(0)), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(scene->GetTexture(0), texture);
    EXPECT_EQ(texture->GetRefCount(), 1); // the scene's slot holds it
    const cGSceneMotion* motion = scene->FindMotion(cName("move"));
    ASSERT_NE(motion, nullptr);
    // Slice picks the motion's range out of the scene-wide key table, so the two position keys are
    // read from Keys3 rather than from the motion record itself.
    auto positions = cGScene::Slice(scene->Keys3(), motion->positionKeys);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].z, 3.0f);
    EXPECT_NE(scene->FindShape(cName("hit")), nullptr);
    // Shapes and models are looked up in separate tables, so the model's name does not find a
    // shape.
    EXPECT_EQ(scene->FindShape(cName("quad")), nullptr);
    EXPECT_EQ(scene->TableEnd(kGTableSubsets) - scene->TableBegin(kGTableSubsets), 16);
    r->Release();
    // Dropping the last reference unloads the scene, which also drops its hold on the texture, as
    // the count of 0 shows.
    EXPECT_EQ(r->GetScene(), nullptr);
    EXPECT_EQ(texture->GetRefCount(), 0);
    // No lookup of any kind failed during the load; the log text is printed if one did.
    EXPECT_EQ(rig.log.Count("not found"), 0) << rig.log.Text();
}

TEST(GScene, ItemLookupBindsTheHandleByName)
{
    GSceneRig rig;
    rig.Texture("quad_tex", 0xFFFFFFFF);
    cGSceneResource* r = rig.Scene("lookup_scene", QuadScene().Write());
    cResourcePtr<cGSceneResource> handle;
    // A hit leaves the handle holding the scene, so its count is 1. The failed lookups below,
    // ending with an unknown scene, leave the handle empty and the count at 0.
    EXPECT_NE(FindGSceneModel(handle, cName("lookup_scene"), cName("quad")), nullptr);
    EXPECT_EQ(r->GetRefCount(), 1);
    EXPECT_NE(FindGSceneMotion(handle, cName("lookup_scene"), cName("move")), nullptr);
    EXPECT_NE(FindGSceneShape(handle, cName("lookup_scene"), cName("hit")), nullptr);
    EXPECT_EQ(FindGSceneModel(handle, cName("lookup_scene"), cName("absent")), nullptr);
    EXPECT_EQ(FindGSceneModel(handle, cName("no_such_scene"), cName("quad")), nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(r->GetRefCount(), 0);
}

TEST(GScene, LaterModelOfTheSameNameWins)
{
    GSceneRig rig;
    GSceneFixture f = QuadScene();
    GSceneFixture::Model second;
    second.name = f.Name("quad");
    second.vertices = {1, 3};
    second.indices = {0, 0};
    // Appends a second record named quad to table 0, after the fixture's own model, with vertices
    // starting at 1. The lookup must return this later one, found at index 1 of Models().
    f.Add(0, GSceneFixture::ModelRecord(second));
    cGSceneResource* r = rig.Scene("twice", f.Write());
    r->AddRef();
    const cGSceneModel* model = r->GetScene()->FindModel(cName("quad"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->vertices.first, 1u);
    EXPECT_EQ(model, &r->GetScene()->Models()[1]);
    r->Release();
}

TEST(GScene, FvfBufferReadsFromTheDeclarationAreaAndDeclaredBuffersAfterTheirElements)
{
    GSceneRig rig;
    GSceneFixture f;
    // Buffer 0 is described by a format value and buffer 1 by a list of declaration elements; the
    // float lists are the vertex contents read back below.
    f.AddFvfBuffer(0x2, {1, 2, 3}, 1);
    f.AddDeclBuffer({{0, 0, 1, 0, 5, 0}, {0, 8, 2, 0, 0, 0}}, {7, 8, 9, 10, 11}, 1);
    GSceneFixture::Layout layout;
    const std::string bytes = f.Write(&layout);
    // One element pair of 16 bytes sits between the area's tables and the vertices.
    EXPECT_EQ(layout.vertexData, layout.area + 16 + 16 + 16);
    cGSceneResource* r = rig.Scene("formats", bytes);
    r->AddRef();
    cGScene* scene = r->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(VertexFloats(*scene->GetVertexBuffer(0)), (std::vector<float>{1, 2, 3}));
    cVertexBuffer* declared = scene->GetVertexBuffer(1);
    // Five floats in one vertex make a 20-byte stride, taken from the declaration.
    EXPECT_EQ(declared->GetStride(), 20u);
    EXPECT_EQ(VertexFloats(*declared), (std::vector<float>{7, 8, 9, 10, 11}));
    uint32_t offset = 0, size = 0;
    // For buffer 1 with the leading values 0, 0, the matching element sits at offset 8, and its
    // size 12 runs to the end of the 20-byte vertex. A value that names no element, 3 here,
    // returns false.
    EXPECT_TRUE(scene->FindElement(1, 0, 0, offset, size));
    EXPECT_EQ(offset, 8u);
    EXPECT_EQ(size, 12u);
    EXPECT_FALSE(scene->FindElement(1, 3, 0, offset, size));
    r->Release();
}

TEST(GScene, MissingTextureIsReportedOnceByNameAndLeavesAnEmptySlot)
{
    GSceneRig rig;
    // Slot 0 names a texture that is never registered and slot 1 one that is.
    GSceneFixture f = QuadScene(1, 1, "lost_tex");
    f.Texture("found_tex");
    rig.Texture("found_tex", 0xFFFFFFFF);
    cGSceneResource* r = rig.Scene("textures", f.Write());
    r->AddRef();
    ASSERT_NE(r->GetScene(), nullptr);
    EXPECT_EQ(r->GetScene()->GetTexture(0), nullptr);
    EXPECT_NE(r->GetScene()->GetTexture(1), nullptr);
    // The missing name is logged exactly once and no other lookup fails; the log line also carries
    // the cGScene source path.
    EXPECT_EQ(rig.log.Count("Texture 'lost_tex' not found"), 1) << rig.log.Text();
    EXPECT_EQ(rig.log.Count("not found"), 1);
    EXPECT_NE(rig.log.Text().find("graphics\\source\\scene\\cGScene"), std::string::npos);
    r->Release();
}

TEST(GScene, MissingEntryLoadsEmpty)
{
    GSceneRig rig;
    // An empty byte entry still gives a resource that accepts references but has no scene, and
    // lookups through it return null.
    cGSceneResource* r = rig.Scene("nothing", "");
    EXPECT_GE(r->AddRef(), 1);
    EXPECT_EQ(r->GetScene(), nullptr);
    cResourcePtr<cGSceneResource> handle;
    EXPECT_EQ(FindGSceneModel(handle, cName("nothing"), cName("quad")), nullptr);
    r->Release();
}

TEST(GScene, DeviceRegistersTheType)
{
    GSceneRig rig;
    // The test owns the made resource through unique_ptr and deletes it at the end.
    std::unique_ptr<cResource> made(
        cResourceManager::Instance()->CreateResource("gscene", cName("typed_scene"), new BytesEntry("")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName().GetString(), "gscene");
    EXPECT_NE(dynamic_cast<cGSceneResource*>(made.get()), nullptr);
}

TEST(GSceneDamage, FullSceneLoads)
{
    GSceneRig rig;
    std::string why;
    // Loads straight through cGScene without a resource; why receives the reason on failure.
    cGScene scene;
    ASSERT_TRUE(scene.Load(cMemoryStream(FullScene().Write()), why)) << why;
    EXPECT_EQ(scene.Models().size(), 4u);
    EXPECT_EQ(scene.Skins().size(), 1u);
    // The spare table's first byte comes through unchanged.
    EXPECT_EQ(scene.TableBegin(kGTableSpare)[0], 0x5A);
}

TEST(GSceneDamage, EveryTruncationIsRefused)
{
    const std::string bytes = FullScene().Write();
    std::string why;
    // Each strict prefix, from zero bytes up to one byte short, must be refused and the whole file
    // accepted, so Check catches a cut at any point.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(cGScene::Check(cMemoryStream(bytes.substr(0, n)), why)) << "length " << n;
    EXPECT_TRUE(cGScene::Check(cMemoryStream(bytes), why)) << why;
}

// One entry of kDamages: a label for failure messages, a change made in place to the good bytes
// using the Layout offsets, and a substring the refusal reason must contain.
struct Damage
{
    const char* what;
    void (*apply)(std::string& bytes, const GSceneFixture::Layout& l);
    const char* why;
};

// Byte offset of one field of one record: the table's start, plus index times that table's record
// size, plus the field's byte offset. For example, table 0, record 1, field 60 is l.table[0] +
// kRecordSize[0] + 60.
size_t Record(const GSceneFixture::Layout& l, uint32_t table, uint32_t index, uint32_t field)
{
    return l.table[table] + size_t(index) * GSceneFixture::kRecordSize[table] + field;
}

// Each damage changes one or two values of FullScene. PokeU32 writes a 32-bit value at a byte
// offset and PeekU32 reads one; single-byte damages assign through b[] directly. The terminator
// case points a name offset at the last byte of the string blob, using the size at byte 4 and a
// blob starting at byte 8, and overwrites that byte with 'x'.
const Damage kDamages[] = {
    {"string blob size beyond the file", [](std::string& b, const auto&) { PokeU32(b, 4, 0x7FFFFFFF); },
     "string blob runs past the file"},
    {"name count huge", [](std::string& b, const auto& l) { PokeU32(b, l.names, 0x40000000); },
     "name count runs past the file"},
    {"name offset beyond the blob", [](std::string& b, const auto& l) { PokeU32(b, l.names + 4, 100000); },
     "name offset beyond the string blob"},
    {"name without terminator",
     [](std::string& b, const auto& l) { PokeU32(b, l.names + 4, PeekU32(b, 4) - 1), b[8 + PeekU32(b, 4) - 1] = 'x'; },
     "no terminator"},
    {"texture count huge", [](std::string& b, const auto& l) { PokeU32(b, l.textures, 0x40000000); },
     "texture count runs past the file"},
    {"texture name index", [](std::string& b, const auto& l) { PokeU32(b, l.textures + 4, 999); },
     "texture name index beyond the names"},
    {"table offset beyond the block", [](std::string& b, const auto& l) { PokeU32(b, l.tableDirectory + 8 * 5, 1u << 30); },
     "record table runs past the data block"},
    {"table count huge", [](std::string& b, const auto& l) { PokeU32(b, l.tableDirectory + 8 * 0 + 4, 0x10000000); },
     "record table runs past the data block"},
    {"data size beyond the file", [](std::string& b, const auto& l) { PokeU32(b, l.dataSize, 0x7FFFFFF0); },
     "data block runs past the file"},
    {"descriptor count huge", [](std::string& b, const auto& l) { PokeU32(b, l.bufferDirectory + 4, 0x10000000); },
     "vertex-buffer descriptors run past the file"},
    {"index size count huge", [](std::string& b, const auto& l) { PokeU32(b, l.bufferDirectory + 12, 0x10000000); },
     "index-buffer sizes run past the file"},
    {"declaration offset beyond", [](std::string& b, const auto& l) { PokeU32(b, l.bufferDirectory + 16, 1u << 30); },
     "declaration offset beyond the file"},
    {"vertex count huge", [](std::string& b, const auto& l) { PokeU32(b, l.area + 12, 0x10000000); },
     "vertex data runs past the file"},
    {"vertex format without size", [](std::string& b, const auto& l) { PokeU32(b, l.area, 0); },
     "vertex format without a size"},
    {"element range reversed", [](std::string& b, const auto& l) { PokeU32(b, l.area + 4, 3); },
     "declaration element range reversed"},
    {"elements beyond the file", [](std::string& b, const auto& l) { PokeU32(b, l.area + 8, 0x1000000); },
     "declaration elements run past the file"},
    {"index count huge", [](std::string& b, const auto& l) { PokeU32(b, l.area + 16, 0x10000000); },
     "index data runs past the file"},
    {"model name index", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 0, 8), 500); },
     "record name index beyond the names"},
    {"model subset range", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 0, 40), 9); },
     "model range beyond its table"},
    {"model key range reversed", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 1, 60), 2), PokeU32(b, Record(l, 0, 1, 64), 1); },
     "model range beyond its table"},
    {"model vertex buffer index", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 0, 68), 1); },
     "model vertex range beyond its vertex buffer"},
    {"model vertex range", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 0, 76), 5); },
     "model vertex range beyond its vertex buffer"},
    {"model index buffer index", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 0, 80), 3); },
     "model index range beyond its index buffer"},
    {"subset past its indices", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 5, 0, 4), 3); },
     "subset runs past its index buffer"},
    {"index beyond the vertices", [](std::string& b, const auto& l) { b[l.indexData + 4] = 9; },
     "subset index beyond the model's vertices"},
    {"subset texture range", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 5, 0, 12), 2); },
     "subset texture range beyond the texture slots"},
    {"vertex channel kind", [](std::string& b, const auto& l) { b[Record(l, 14, 0, 0)] = 3; },
     "vertex-animation channel of an unknown kind"},
    {"vertex channel element", [](std::string& b, const auto& l) { b[Record(l, 14, 0, 1)] = 3; },
     "names no element"},
    {"vertex channel keys", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 14, 0, 4), 1); },
     "vertex-animation keys beyond their table"},
    {"vertex key values", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 13, 1, 4), 10); },
     "vertex-animation key values beyond their table"},
    {"channel range record", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 1, 48), 1); },
     "vertex-animation channels beyond their table"},
    {"frames without columns", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 10, 0, 12), 0); },
     "texture frames missing or without columns"},
    {"skin index", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 0, 3, 48), 1); },
     "skin beyond its table"},
    {"skin roots", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 12, 0, 12), 2); },
     "skin range beyond its table"},
    {"bone children", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 16, 0, 52), 2); },
     "bone children beyond their table"},
    {"skeletal rotation keys", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 15, 0, 16), 2); },
     "skeletal channel range beyond its table"},
    {"bone offset name", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 17, 0, 0), 77); },
     "record name index beyond the names"},
    {"motion position keys", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 1, 0, 40), 99); },
     "motion range beyond its table"},
    {"shape vertices", [](std::string& b, const auto& l) { PokeU32(b, Record(l, 2, 1, 44), 99); },
     "collision shape range beyond its table"},
    {"shape index value", [](std::string& b, const auto& l) { b[Record(l, 3, 2, 0)] = 3; },
     "collision index beyond the shape's vertices"},
};

// Every damage is applied to a fresh copy of the good bytes, so no two damages combine.
TEST(GSceneDamage, EachDamageIsRefusedWithItsReasonAndLoadsEmpty)
{
    GSceneRig rig;
    rig.Texture("quad_tex", 0xFFFFFFFF);
    GSceneFixture::Layout layout;
    const std::string good = FullScene().Write(&layout);
    int n = 0;
    for (const Damage& d : kDamages) {
        std::string bytes = good;
        d.apply(bytes, layout);
        std::string why;
        EXPECT_FALSE(cGScene::Check(cMemoryStream(bytes), why)) << d.what;
        EXPECT_NE(why.find(d.why), std::string::npos) << d.what << ": " << why;
        // Each damaged scene gets its own name so no earlier resource of the same name is found
        // instead.
        const std::string name = "damaged_" + std::to_string(n++);
        cGSceneResource* r = rig.Scene(name, bytes);
        // The log is cleared after registration and before AddRef, so the damage report checked
        // below comes from the load made on that reference.
        rig.log.Clear();
        EXPECT_GE(r->AddRef(), 1) << d.what;
        EXPECT_EQ(r->GetScene(), nullptr) << d.what;
        EXPECT_NE(rig.log.Text().find("Scene " + name + " is damaged"), std::string::npos) << rig.log.Text();
        r->Release();
    }
}

} // namespace
