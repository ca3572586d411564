/*
 * Answers picking queries from a model instance, reporting no box and failing every lock while no
 * model is set.
 */
#include "cModelPick.h"

#include "cModelInstance.h"
#include "cVertexBuffer.h"

cBox cModelPick::GetBoundingBox() const
{
    const cGSceneModel* model = mModel.GetModel();
    return model ? model->box : cBox();
}

bool cModelPick::LockVertices(const uint8_t*& data, uint32_t& stride, uint32_t& count)
{
    const cGSceneModel* model = mModel.GetModel();
    if (!model)
        return false;
    // The instance's own vertex buffer takes precedence over the shared one, and it also decides
    // where the count comes from below.
    const cVertexBuffer* buffer = mModel.GetOwnVertexBuffer() ? mModel.GetOwnVertexBuffer() : mModel.GetVertexBuffer();
    if (!buffer)
        return false;
    // On failure data is left null and stride and count are not written.
    data = static_cast<const uint8_t*>(mModel.LockVertices());
    if (!data)
        return false;
    stride = buffer->GetStride();
    // With the shared buffer, only the model's own vertex range is counted, not the whole buffer.
    count = mModel.GetOwnVertexBuffer() ? buffer->GetCount() : model->vertices.Count();
    return true;
}

void cModelPick::UnlockVertices()
{
    mModel.UnlockVertices();
}

bool cModelPick::LockIndices(const uint16_t*& data, uint32_t& count)
{
    const cGSceneModel* model = mModel.GetModel();
    if (!model)
        return false;
    data = mModel.LockIndices();
    if (!data)
        return false;
    count = model->indices.Count();
    return true;
}

void cModelPick::UnlockIndices()
{
    mModel.UnlockIndices();
}
