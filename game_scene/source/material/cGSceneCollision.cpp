/*
 * Turns a collision reference into a hit mesh whose vertex and index pointers point straight into
 * a loaded "gscene" resource.
 */
#include "cGSceneCollision.h"

cGSceneCollision::cGSceneCollision(const cResourceRef& ref)
{
    const cGSceneShape* shape = FindGSceneShape(mScene, ref.resource, ref.item);
    // With no such shape, mFound stays false and GetShape returns null.
    if (!shape)
        return;
    const cGScene& scene = *shape->scene;
    mMesh.kind = shape->kind;
    mMesh.box = shape->box;
    // The ranges were checked against the tables when the scene loaded.
    const auto vertices = cGScene::Slice(scene.Keys3(), shape->vertices);
    mMesh.vertices = vertices.data();
    mMesh.vertexCount = uint32_t(vertices.size());
    const auto indices = cGScene::Slice(scene.ShapeIndices(), shape->indices);
    mMesh.indices = indices.data();
    mMesh.indexCount = uint32_t(indices.size());
    mFound = true;
}
