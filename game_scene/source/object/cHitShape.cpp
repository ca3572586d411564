/*
 * Keeps an object's bounding boxes current and answers pick-ray tests against them. The boxes are
 * cached and rebuilt only while the owning cObjectTransform has their dirty bits set, so
 * GetWorldBox and the refresh methods must run after the transform's world matrix is current. Ray
 * tests take a ray already carried into local space. They check the local box first, then the
 * triangles of whichever finer shape is set, collision mesh or pick model. WalkTriangles feeds
 * those triangles to IntersectTriangle, and only the model path locks and unlocks buffers.
 */
#include "cHitShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PlatVectorMath.h"
#include "cHitMesh.h"
#include "cObjectTransform.h"
#include "cPickModel.h"

namespace {
constexpr float kEpsilon = 0.0001f;
constexpr float kNoHit = 10000.0f;

float Dot(const cVector3& a, const cVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

cVector3 Cross(const cVector3& a, const cVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

// The world box is the local box carried through the world matrix, so it must be rebuilt whenever
// either of them changes.
void cHitShape::Update()
{
    mWorldBox = mLocalBox;
    mWorldBox.Transform(mTransform->GetWorld());
    mTransform->ClearDirty(cObjectTransform::kDirtyWorldBox);
}

const cBox& cHitShape::GetWorldBox()
{
    // Lazy rebuild: the transform sets this bit when the world matrix changes, and SetLocalBox
    // sets it when the box changes.
    if (mTransform->GetDirty() & cObjectTransform::kDirtyWorldBox)
        Update();
    return mWorldBox;
}

void cHitShape::SetLocalBox(const cBox& box)
{
    mLocalBox = box;
    // All three cached boxes derive from the local box, so all three go stale together.
    mTransform->SetDirty(cObjectTransform::kDirtyWorldBox | cObjectTransform::kDirtyOrientedBox |
                         cObjectTransform::kDirtyPickPrism);
}

void cHitShape::RefreshOrientedBox()
{
    // RefreshOrientedBox and RefreshPickPrism both write mOrientedBox, so it holds whichever of
    // them ran last.
    mOrientedBox.SetBox(mLocalBox);
    mOrientedBox.SetMatrix(mTransform->GetWorld());
    mTransform->ClearDirty(cObjectTransform::kDirtyOrientedBox);
}

void cHitShape::RefreshPickPrism()
{
    cBox prism = mLocalBox;
    // Stretching z to ±1000 turns the box into a prism, so a pick along z hits it at any depth
    // within that range.
    prism.min.z = -1000.0f;
    prism.max.z = 1000.0f;
    mOrientedBox.SetBox(prism);
    mOrientedBox.SetMatrix(mTransform->GetWorld());
    mTransform->ClearDirty(cObjectTransform::kDirtyPickPrism);
}

void cHitShape::SetModel(cPickModel* model)
{
    mModel = model;
    // Only one finer shape is kept, so setting a model drops the collision mesh. A null model
    // still drops it and keeps the old local box.
    mShape = nullptr;
    if (model)
        SetLocalBox(model->GetBoundingBox());
}

void cHitShape::SetCollisionShape(const cHitMesh* shape)
{
    mShape = shape;
    // A null shape returns early and leaves the model and the local box as they were.
    if (!shape)
        return;
    mModel = nullptr;
    SetLocalBox(shape->box);
}

bool cHitShape::IntersectTriangle(const cVector3& p0, const cVector3& p1, const cVector3& p2, const cRay& ray,
                                  float& distance)
{
    // The plane normal is (p1-p0)×(p2-p0), and the plane is n·x + w = 0. Normalising n keeps the
    // epsilon tests in world units, and a degenerate triangle keeps its unnormalised n.
    cVector3 e1 = p2 - p0;
    cVector3 e2 = p1 - p0;
    cVector3 n = Cross(e2, e1);
    float w = -Dot(n, p0);
    float length = std::sqrt(Dot(n, n));
    if (length >= kEpsilon) {
        n /= length;
        w /= length;
    }
    float s = Dot(n, ray.direction);
    // A ray parallel to the plane never meets it.
    if (std::fabs(s) < kEpsilon)
        return false;
    float t = -(Dot(n, ray.origin) + w) / s;
    // The distance is written before the sign test, so callers receive it even on a miss. The
    // negated test also rejects a NaN t.
    distance = t;
    if (!(t > 0.0f))
        return false;
    cVector3 h = ray.origin + ray.direction * t;

    // Dropping the axis where the normal is largest projects the triangle to 2-D with the least
    // shrinkage, and ties go to x and then y.
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    float largest = std::max(ax, std::max(ay, az));
    auto pick = [&](const cVector3& v, float& c1, float& c2) {
        if (largest - ax < kEpsilon) {
            c1 = v.y;
            c2 = v.z;
        } else if (largest - ay < kEpsilon) {
            c1 = v.x;
            c2 = v.z;
        } else {
            c1 = v.x;
            c2 = v.y;
        }
    };
    float q1, q2, a1, a2, b1, b2;
    pick(h - p0, q1, q2);
    pick(p1 - p0, a1, a2);
    pick(p2 - p0, b1, b2);
    float u, v;
    // This solves h-p0 = u(p1-p0) + v(p2-p0) in 2-D. For example, with p0=(0,0,0), p1=(1,0,0),
    // p2=(0,1,0) and a ray from (0.25,0.25,1) along (0,0,-1), t=1 and
    // v=(1·0.25-0·0.25)/(1·1-0·0)=0.25. Then u=0.25, and u+v=0.5≤1 gives a hit.
    if (std::fabs(a1) < kEpsilon) {
        v = q1 / b1;
        if (!(v >= 0.0f && v <= 1.0f))
            return false;
        u = (q2 - b2 * v) / a2;
    } else {
        v = (a1 * q2 - a2 * q1) / (a1 * b2 - a2 * b1);
        if (!(v >= 0.0f && v <= 1.0f))
            return false;
        u = (q1 - b1 * v) / a1;
    }
    return u >= 0.0f && u + v <= 1.0f;
}

// Calls visit(p0, p1, p2) per triangle until it returns true; false when
// there are no triangles to walk (the caller decides what that means).
template <class Visit>
bool cHitShape::WalkTriangles(Visit&& visit) const
{
    if (mShape) {
        const cHitMesh& s = *mShape;
        if (s.kind == cHitMesh::kTriangleList) {
            // Only whole triangles are read. With 7 vertices the loop visits two triangles and
            // ignores the last vertex.
            for (uint32_t i = 0; s.vertices && 3 * i + 3 <= s.vertexCount; ++i)
                if (visit(s.vertices[3 * i], s.vertices[3 * i + 1], s.vertices[3 * i + 2]))
                    return true;
        } else if (s.kind == cHitMesh::kIndexedTriangles) {
            for (uint32_t i = 0; s.vertices && s.indices && 3 * i + 3 <= s.indexCount; ++i) {
                uint16_t i0 = s.indices[3 * i], i1 = s.indices[3 * i + 1], i2 = s.indices[3 * i + 2];
                // An index past the shape's vertices is damaged data: skip it.
                if (i0 >= s.vertexCount || i1 >= s.vertexCount || i2 >= s.vertexCount)
                    continue;
                if (visit(s.vertices[i0], s.vertices[i1], s.vertices[i2]))
                    return true;
            }
        }
        // An unknown kind or an empty mesh returns false.
        return false;
    }
    if (!mModel)
        return false;
    const uint8_t* vertices = nullptr;
    const uint16_t* indices = nullptr;
    uint32_t stride = 0, vertexCount = 0, indexCount = 0;
    // Each lock is undone below only when it succeeded, even if the other one failed.
    bool haveVertices = mModel->LockVertices(vertices, stride, vertexCount);
    bool haveIndices = mModel->LockIndices(indices, indexCount);
    bool hit = false;
    if (haveVertices && haveIndices && vertices && indices) {
        auto at = [&](uint16_t index) {
            cVector3 p;
            // The vertex is read at index·stride through memcpy, so the buffer needs no alignment
            // for cVector3.
            std::memcpy(&p, vertices + size_t(index) * stride, sizeof(p));
            return p;
        };
        for (uint32_t i = 0; 3 * i + 3 <= indexCount; ++i) {
            uint16_t i0 = indices[3 * i], i1 = indices[3 * i + 1], i2 = indices[3 * i + 2];
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
                continue;
            if (visit(at(i0), at(i1), at(i2))) {
                hit = true;
                break;
            }
        }
    }
    if (haveVertices)
        mModel->UnlockVertices();
    if (haveIndices)
        mModel->UnlockIndices();
    return hit;
}

bool cHitShape::Test(const cRay& ray) const
{
    // The cheap box test comes first. Without a finer shape, or with a box-only mesh, a box hit is
    // the answer.
    if (!mLocalBox.IntersectSegment(cSegment{ray.origin, ray.direction}))
        return false;
    if (!mShape && !mModel)
        return true;
    if (mShape && mShape->kind != cHitMesh::kTriangleList && mShape->kind != cHitMesh::kIndexedTriangles)
        return true;
    // The walk stops at the first triangle hit, so this answers "any hit", not the nearest one.
    return WalkTriangles([&](const cVector3& p0, const cVector3& p1, const cVector3& p2) {
        float t;
        return IntersectTriangle(p0, p1, p2, ray, t);
    });
}

bool cHitShape::TestNearest(const cRay& ray, float& distance) const
{
    distance = kNoHit;
    // This fills distance with the box hit. When no finer shape is set, that box distance is
    // returned.
    if (!mLocalBox.IntersectRay(ray, distance))
        return false;
    if (!mShape && !mModel)
        return true;
    distance = kNoHit;
    // A box-only mesh returns true with distance left at 10000.
    if (mShape && mShape->kind != cHitMesh::kTriangleList && mShape->kind != cHitMesh::kIndexedTriangles)
        return true;
    bool replaced = false;
    WalkTriangles([&](const cVector3& p0, const cVector3& p1, const cVector3& p2) {
        float t = kNoHit;
        // The hit check is needed because IntersectTriangle writes t even on a miss.
        if (IntersectTriangle(p0, p1, p2, ray, t) && t < distance) {
            distance = t;
            replaced = true;
        }
        // Returning false makes the walk visit every triangle so that the smallest t wins.
        return false;
    });
    return replaced;
}
