/*
 * Exercises hit testing: the ray-triangle test, the box test an object falls back on when it has
 * no shape, and the triangle walks a hit shape makes over box-only, listed, indexed and model
 * meshes. The fake model and the fake collision reference count their locks, unlocks and
 * deletions, so the tests can check which locks are matched and when a reference is released.
 * Other tests cover carrying the pick ray into local space, solving a local matrix from a world
 * one, and the dirty bits that each box refresh clears.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "MathExpect.h"
#include "SceneTestUtil.h"
#include "cHitMesh.h"
#include "cPickModel.h"

namespace {

// Spans -1 to 1 on every axis. The meshes and the fake model use it as their box, so the box test
// passes for any ray through it.
const cBox kUnitBox({-1, -1, -1}, {1, 1, 1});

// A ray down the z axis through (x, y), long enough to cross the box.
cRay DownZ(float x, float y)
{
    // The direction carries the length: the ray runs from z -100 to z +100, so it crosses the
    // box's whole depth.
    return {{x, y, -100}, {0, 0, 200}};
}

cMatrix4 Translation(float x, float y, float z)
{
    cMatrix4 m;
    m.SetTranslation({x, y, z});
    return m;
}

// Two triangles covering the unit square's lower-left half at z = 0.
struct Mesh
{
    std::vector<cVector3> vertices;
    std::vector<uint16_t> indices;
    cHitMesh mesh;
    // The cHitMesh points into this object's own vectors, so it stays valid only as long as this
    // Mesh lives. An empty index list gives null indices with a count of zero.
    Mesh(uint32_t kind, std::vector<cVector3> v, std::vector<uint16_t> i = {}) : vertices(std::move(v)), indices(std::move(i))
    {
        mesh.kind = kind;
        mesh.box = kUnitBox;
        mesh.vertices = vertices.data();
        mesh.vertexCount = uint32_t(vertices.size());
        mesh.indices = indices.empty() ? nullptr : indices.data();
        mesh.indexCount = uint32_t(indices.size());
    }
};

// Stores positions in a byte buffer, one stride-wide slot per vertex. Only the start of each slot
// holds the position and the rest is filler, so the stride must be honoured to read the right
// vertices.
class cFakeModel : public cPickModel
{
public:
    std::vector<uint8_t> vertexBytes;
    std::vector<uint16_t> indices;
    uint32_t stride = 20;
    uint32_t vertexCount = 0;
    bool failVertices = false;
    int locks = 0;
    int unlocks = 0;

    void AddVertex(cVector3 p)
    {
        size_t at = vertexBytes.size();
        // Grows the buffer by one whole slot of filler, then writes the position at the slot's
        // start. This needs a stride of at least sizeof(cVector3).
        vertexBytes.resize(at + stride, 0xEE);
        std::memcpy(&vertexBytes[at], &p, sizeof p);
        ++vertexCount;
    }
    cBox GetBoundingBox() const override { return kUnitBox; }
    bool LockVertices(const uint8_t*& data, uint32_t& s, uint32_t& count) override
    {
        // The lock is counted even when it fails. A failed lock that is never unlocked therefore
        // leaves the lock count one ahead of the unlock count.
        ++locks;
        if (failVertices)
            return false;
        data = vertexBytes.data();
        s = stride;
        count = vertexCount;
        return true;
    }
    void UnlockVertices() override { ++unlocks; }
    bool LockIndices(const uint16_t*& data, uint32_t& count) override
    {
        ++locks;
        data = indices.data();
        count = uint32_t(indices.size());
        return true;
    }
    void UnlockIndices() override { ++unlocks; }
};

// Bumps the caller's counter when destroyed, so the test can see exactly when the scene releases
// this reference.
class cFakeCollision : public cCollisionRef
{
public:
    cFakeCollision(const cHitMesh* shape, int* deleted) : mShape(shape), mDeleted(deleted) {}
    ~cFakeCollision() override { ++*mDeleted; }
    const cHitMesh* GetShape() const override { return mShape; }

private:
    const cHitMesh* mShape;
    int* mDeleted;
};

} // namespace

TEST(HitShape, TriangleTestCases)
{
    const cVector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
    struct Case
    {
        const char* what;
        cRay ray;
        bool hit;
    } cases[] = {
        {"through the middle", {{0.25f, 0.25f, -5}, {0, 0, 1}}, true},
        {"on an edge", {{0.5f, 0.5f, -5}, {0, 0, 1}}, true},
        {"on a corner", {{0, 0, -5}, {0, 0, 1}}, true},
        {"outside the hypotenuse", {{0.6f, 0.6f, -5}, {0, 0, 1}}, false},
        {"outside on the left", {{-0.1f, 0.5f, -5}, {0, 0, 1}}, false},
        {"plane behind the origin", {{0.25f, 0.25f, 5}, {0, 0, 1}}, false},
        {"parallel and in the plane", {{-1, 0.25f, 0}, {1, 0, 0}}, false},
        {"short direction still reaches", {{0.25f, 0.25f, -5}, {0, 0, 0.001f}}, true},
    };
    // The triangle lies at z = 0 with its right angle at the origin. Points on an edge and on a
    // corner count as hits. A point where x + y exceeds 1, such as (0.6, 0.6), misses.
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_EQ(cHitShape::IntersectTriangle(p0, p1, p2, c.ray, t), c.hit) << c.what;
    }
    // Planes facing the other axes drop the other coordinates.
    float t;
    EXPECT_TRUE(cHitShape::IntersectTriangle({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{-5, 0.2f, 0.2f}, {1, 0, 0}}, t));
    // The ray starts at x -5 with a unit direction, so it meets the plane x = 0 at t = 5.
    EXPECT_FLOAT_EQ(t, 5.0f);
    EXPECT_TRUE(cHitShape::IntersectTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{0.2f, 5, 0.2f}, {0, -1, 0}}, t));
    // (0.9, 0.9) lies beyond the x + z = 1 edge of this triangle.
    EXPECT_FALSE(cHitShape::IntersectTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{0.9f, 5, 0.9f}, {0, -1, 0}}, t));
}

TEST_F(SceneTest, WithoutAShapeTheShapeTestIsTheBoxTest)
{
    auto* o = new cGameObject(cName("plain"), Scene().GetCamera());
    o->GetTransform().GetBounds().SetLocalBox(kUnitBox);
    o->SetLocal(Translation(10, 0, 0));
    Scene().Update(0);
    // The box spans x 9 to 11. The first three samples fall inside and the last three outside, and
    // both tests must agree at every sample.
    for (float x : {9.5f, 10.0f, 10.9f, 11.6f, 5.0f, 0.0f}) {
        Scene().SetMouseRay(DownZ(x, 0));
        EXPECT_EQ(o->HitTestShape(), o->HitTestBox()) << x;
    }
    Scene().SetMouseRay(DownZ(10.5f, 0.5f));
    EXPECT_TRUE(o->HitTestBox());
    Scene().SetMouseRay(DownZ(0, 0));
    EXPECT_FALSE(o->HitTestBox());
}

TEST_F(SceneTest, PickRayIsCarriedIntoLocalSpace)
{
    auto* parent = new cGameObject(cName("p"), Scene().GetCamera());
    auto* o = new cGameObject(cName("o"), parent);
    cMatrix4 scale;
    scale.SetTranslationScale({0, 0, 0}, {2, 2, 2});
    parent->SetLocal(scale);
    o->SetLocal(Translation(3, 0, 0)); // world: x 6 .. scaled
    Scene().Update(0);
    Scene().SetMouseRay({{6, 2, -100}, {0, 0, 200}});
    cRay local = o->GetPickRay();
    // The child's world transform is a scale of 2 with its origin at x 6. The inverse takes origin
    // (6, 2, -100) to (0, 1, -50) and halves the direction to (0, 0, 100) without normalising it.
    EXPECT_TRUE(Near(local.origin, cVector3(0, 1, -50)));
    EXPECT_TRUE(Near(local.direction, cVector3(0, 0, 100)));
    // After GetPickRay, the kDirtyInverse bit is clear.
    EXPECT_EQ(o->GetTransform().GetDirty() & cObjectTransform::kDirtyInverse, 0u);
}

TEST(HitShape, CollisionKindsAndTriangleWalks)
{
    cGameObject o(cName("o"), nullptr);
    cHitShape& shape = o.GetTransform().GetBounds();

    Mesh boxOnly(cHitMesh::kBoxOnly, {});
    shape.SetCollisionShape(&boxOnly.mesh);
    EXPECT_TRUE(shape.Test(DownZ(0.9f, -0.9f))) << "kind 0 hits wherever its box is hit";
    EXPECT_FALSE(shape.Test(DownZ(2, 0)));

    // Seven vertices: two triangles; the array holds a third, under the ray,
    // that the count leaves out.
    Mesh list(cHitMesh::kTriangleList, {{-1, -1, 0}, {-0.5f, -1, 0}, {-1, -0.5f, 0},
                                        {1, 1, 0}, {0.5f, 1, 0}, {1, 0.5f, 0},
                                        {0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}});
    // Triangles are taken in whole threes, and 7 / 3 gives two. The third triangle, at vertices 6
    // to 8, covers (0.05, 0.05) and counts only once vertexCount reaches 9.
    list.mesh.vertexCount = 7;
    shape.SetCollisionShape(&list.mesh);
    EXPECT_TRUE(shape.Test(DownZ(-0.9f, -0.9f)));
    EXPECT_TRUE(shape.Test(DownZ(0.9f, 0.9f)));
    EXPECT_FALSE(shape.Test(DownZ(0.05f, 0.05f))) << "the seventh vertex starts no triangle";
    list.mesh.vertexCount = 9;
    EXPECT_TRUE(shape.Test(DownZ(0.05f, 0.05f)));

    // The second triangle refers to vertex 9 when only four vertices exist.
    Mesh indexed(cHitMesh::kIndexedTriangles, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 3, 9, 1});
    shape.SetCollisionShape(&indexed.mesh);
    EXPECT_TRUE(shape.Test(DownZ(0.2f, 0.2f)));
    EXPECT_FALSE(shape.Test(DownZ(0.9f, 0.9f))) << "a triangle with an index past the vertices is skipped";
    EXPECT_EQ(shape.GetModel(), nullptr);
}

TEST(HitShape, NearestOfOverlappingTriangles)
{
    cGameObject o(cName("o"), nullptr);
    cHitShape& shape = o.GetTransform().GetBounds();
    // The box reaches z ±10, so the box test passes and the triangles decide the result.
    cBox deep({-1, -1, -10}, {1, 1, 10});
    Mesh two(cHitMesh::kTriangleList, {{-1, -1, 3}, {1, -1, 3}, {-1, 1, 3}, {-1, -1, 2}, {1, -1, 2}, {-1, 1, 2}});
    two.mesh.box = deep;
    shape.SetCollisionShape(&two.mesh);
    float distance = 0;
    // The triangles at z 3 and z 2 both lie on the ray, and the nearer one gives a distance of 2.
    EXPECT_TRUE(shape.TestNearest({{-0.5f, -0.5f, 0}, {0, 0, 1}}, distance));
    EXPECT_FLOAT_EQ(distance, 2.0f);
    EXPECT_FALSE(shape.TestNearest({{0.9f, 0.9f, 0}, {0, 0, 1}}, distance)) << "inside the box, off the triangles";
    // A ray that passes the box but misses the triangles leaves 10000 in distance.
    EXPECT_FLOAT_EQ(distance, 10000.0f);
    EXPECT_FALSE(shape.TestNearest({{5, 5, 0}, {0, 0, 1}}, distance));

    cGameObject bare(cName("bare"), nullptr);
    bare.GetTransform().GetBounds().SetLocalBox(kUnitBox);
    EXPECT_TRUE(bare.GetTransform().GetBounds().TestNearest({{0, 0, -5}, {0, 0, 1}}, distance));
    // With no shape, the ray from z -5 enters the box at z -1, which gives a distance of 4.
    EXPECT_FLOAT_EQ(distance, 4.0f) << "the box's entry distance";
}

TEST(HitShape, ModelTrianglesUseTheStrideAndUnlock)
{
    cGameObject o(cName("o"), nullptr);
    cHitShape& shape = o.GetTransform().GetBounds();
    cFakeModel model;
    for (cVector3 p : {cVector3{0, 0, 0}, cVector3{1, 0, 0}, cVector3{0, 1, 0}})
        model.AddVertex(p);
    model.indices = {0, 1, 2};
    shape.SetModel(&model);
    // The local box follows the model's bounding box.
    EXPECT_EQ(shape.GetLocalBox().max.x, 1.0f);
    EXPECT_TRUE(shape.Test(DownZ(0.2f, 0.2f)));
    EXPECT_FALSE(shape.Test(DownZ(0.8f, 0.8f)));
    EXPECT_EQ(model.locks, model.unlocks);
    model.failVertices = true;
    EXPECT_FALSE(shape.Test(DownZ(0.2f, 0.2f))) << "no vertices: no hit";
    // When LockVertices fails, exactly one lock goes unmatched.
    EXPECT_EQ(model.locks - model.unlocks, 1) << "only what was locked is unlocked";
}

TEST_F(SceneTest, MouseOverTreeSkipsDisabledChildren)
{
    auto* parent = new cGameObject(cName("p"), Scene().GetCamera());
    auto* child = new cGameObject(cName("c"), parent);
    child->GetTransform().GetBounds().SetLocalBox(kUnitBox);
    child->SetLocal(Translation(5, 0, 0));
    Scene().Update(0);
    Scene().SetMouseRay(DownZ(5, 0));
    // The parent has no box of its own. IsMouseOverTree turns true only through its enabled child
    // at x 5.
    EXPECT_FALSE(parent->HitTestShape()) << "an empty box is never hit";
    EXPECT_TRUE(parent->IsMouseOverTree());
    child->SetEnabled(false);
    EXPECT_FALSE(parent->IsMouseOverTree());
    child->SetEnabled(true);
    parent->SetVisible(false);
    EXPECT_TRUE(parent->IsMouseOverTree()) << "the object's own flags are not consulted";
}

TEST(HitShape, SetWorldMatrixSolvesTheLocalMatrix)
{
    cGameObject parent(cName("p"), nullptr);
    auto* child = new cGameObject(cName("c"), &parent);
    parent.SetLocal(Translation(10, 0, 0));
    parent.UpdateTree();
    child->SetWorldMatrix(Translation(15, 0, 0));
    // The parent sits at x 10, so a world position of 15 solves to a local offset of 5. The second
    // UpdateTree keeps the world position at 15.
    EXPECT_TRUE(Near(child->GetTransform().GetLocal().GetTranslation(), cVector3(5, 0, 0)));
    EXPECT_TRUE(Near(child->GetWorld().GetTranslation(), cVector3(15, 0, 0)));
    // SetWorldMatrix leaves every bit in this mask set.
    EXPECT_EQ(child->GetTransform().GetDirty() & 0x1Fu, 0x1Fu);
    parent.UpdateTree();
    EXPECT_TRUE(Near(child->GetWorld().GetTranslation(), cVector3(15, 0, 0)));

    cGameObject loose(cName("l"), nullptr);
    // With no parent, the local matrix equals the world matrix.
    loose.SetWorldMatrix(Translation(1, 2, 3));
    EXPECT_EQ(loose.GetTransform().GetLocal(), Translation(1, 2, 3));
}

TEST(HitShape, WorldAndOrientedBoxesFollowTheDirtyBits)
{
    cGameObject o(cName("o"), nullptr);
    cHitShape& shape = o.GetTransform().GetBounds();
    shape.SetLocalBox(kUnitBox);
    o.SetLocal(Translation(10, 0, 0));
    o.UpdateTree();
    const cBox& world = shape.GetWorldBox();
    EXPECT_TRUE(Near(world.min, cVector3(9, -1, -1)));
    EXPECT_EQ(o.GetTransform().GetDirty() & 0x1u, 0u);
    // Each refresh clears the bit checked right after it: UpdateTree and GetWorldBox clear 0x1,
    // RefreshOrientedBox clears 0x2 and RefreshPickPrism clears 0x4.
    shape.RefreshOrientedBox();
    EXPECT_EQ(o.GetTransform().GetDirty() & 0x2u, 0u);
    EXPECT_TRUE(Near(shape.GetOrientedBox().GetWorldBox().max, cVector3(11, 1, 1)));
    shape.RefreshPickPrism();
    EXPECT_EQ(o.GetTransform().GetDirty() & 0x4u, 0u);
    // After RefreshPickPrism, the oriented box is stretched to z -1000 while its x extent stays at
    // 1.
    EXPECT_EQ(shape.GetOrientedBox().GetLocalBox().min.z, -1000.0f);
    EXPECT_EQ(shape.GetOrientedBox().GetLocalBox().max.x, 1.0f);
}

TEST(HitShape, CollisionPropertyBuildsAndReplacesTheReference)
{
    cRecordingDevice device;
    int deleted = 0;
    Mesh tri(cHitMesh::kTriangleList, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    tri.mesh.box = cBox({0, 0, -1}, {1, 1, 1});
    // Only the item "tri" yields a shape. Any other item gives a reference with a null shape.
    device.collisionLoader = [&](const cResourceRef& r) -> cCollisionRef* {
        return new cFakeCollision(r.item == cName("tri") ? &tri.mesh : nullptr, &deleted);
    };
    {
        cGameObject o(cName("o"), nullptr);
        o.GetTransform().GetBounds().SetLocalBox(kUnitBox);
        o.GetProperties().Get(cName("collision"))->SetText("shapes.tri");
        EXPECT_EQ(o.GetTransform().GetBounds().GetCollisionShape(), &tri.mesh);
        // The local box takes the mesh's box, whose min x is 0, in place of kUnitBox's -1.
        EXPECT_EQ(o.GetTransform().GetBounds().GetLocalBox().min.x, 0.0f);

        o.SetCollision({cName("shapes"), cName("missing")});
        EXPECT_EQ(deleted, 1) << "the old reference is released";
        EXPECT_NE(o.GetCollisionRef(), nullptr);
        EXPECT_EQ(o.GetTransform().GetBounds().GetCollisionShape(), nullptr)
            << "no pointer into the released scene is kept";
        EXPECT_EQ(o.GetTransform().GetBounds().GetLocalBox().min.x, 0.0f) << "the box stays usable";
    }
    // Destroying the object releases the second reference.
    EXPECT_EQ(deleted, 2);
}
