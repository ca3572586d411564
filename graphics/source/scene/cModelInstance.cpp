/*
 * Builds and draws one instance of a scene model. SetModel or CopyFrom binds the scene handle and
 * finds the model record. Rebuild then resolves the scene's vertex and index buffers, copies the
 * subset records with their textures, and creates the animation node for the model's kind. A node
 * that needs private vertices gets a copy, after which drawing uses that copy from vertex 0. Draw
 * binds the buffers and lets the node set up its effect or blending. It then draws each subset
 * through a compiled effect shader, or through the fixed-function pipeline with the color as
 * material or texture factor.
 */
#include "cModelInstance.h"

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsShader.h"
#include "cIndexBuffer.h"
#include "cSkinnedNode.h"
#include "cTextureFrameNode.h"
#include "cTextureResource.h"
#include "cVertexAnimNode.h"
#include "cVertexBuffer.h"

cModelInstance::cModelInstance() = default;

// The node and the own vertex copy are released before the scene handle, which keeps alive the
// model record they refer to.
cModelInstance::~cModelInstance()
{
    mSubsets.clear();
    mNode.reset();
    mOwnVertices.reset();
    mEffect.Reset();
    mScene.Reset();
}

// Only the raw pointers into the old scene are dropped. Subsets, node and own vertices stay until
// the next Rebuild replaces them; Draw ignores them while there is no model.
void cModelInstance::Forget()
{
    mModel = nullptr;
    mVertexBuffer = nullptr;
    mIndexBuffer = nullptr;
}

void cModelInstance::SetModel(const cName& scene, const cName& item)
{
    Forget();
    SetGSceneByName(mScene, scene);
    // A missing or damaged scene leaves the instance without a model, so Draw and the lock methods
    // do nothing.
    if (!mScene || !mScene->GetScene())
        return;
    mModel = mScene->GetScene()->FindModel(item);
    if (mModel)
        Rebuild();
}

void cModelInstance::CopyFrom(const cModelInstance& other)
{
    Forget();
    mScene = other.mScene;
    // An empty source leaves this instance with no model and no copied effect. Otherwise it shares
    // the source's scene, model record and effect, and builds its own subsets and node.
    if (!mScene)
        return;
    mModel = other.mModel;
    mEffect = other.mEffect;
    if (mModel)
        Rebuild();
}

void cModelInstance::SetEffect(const cName& effect)
{
    SetEffectByName(mEffect, effect);
}

void cModelInstance::Rebuild()
{
    // Requires mModel; the record's scene pointer is used without a check.
    const cGScene& scene = *mModel->scene;
    mVertexBuffer = scene.GetVertexBuffer(mModel->vertexBuffer);
    mFirstVertex = mModel->vertices.first;
    mEndVertex = mModel->vertices.end;
    mIndexBuffer = scene.GetIndexBuffer(mModel->indexBuffer);

    mSubsets.clear();
    mNode.reset();
    for (const cGSceneSubset& record : cGScene::Slice(scene.Subsets(), mModel->subsets)) {
        cMeshSubset subset;
        subset.startIndex = record.startIndex;
        subset.triangles = record.triangles;
        // Texture slots are a half-open range into the scene's texture table. A slot with no
        // loaded texture keeps a null entry so stage numbers stay aligned.
        for (uint32_t slot = record.textures.first; slot < record.textures.end; ++slot) {
            cTextureResource* texture = scene.GetTexture(slot);
            subset.textures.push_back(texture ? texture->GetTexture() : nullptr);
        }
        mSubsets.push_back(std::move(subset));
    }
    // Other animation kinds get no node, so the model draws as a static mesh.
    switch (mModel->animKind) {
    case kGAnimVertex: mNode = std::make_unique<cVertexAnimNode>(*this); break;
    case kGAnimFrames: mNode = std::make_unique<cTextureFrameNode>(*this); break;
    case kGAnimSkinned: mNode = std::make_unique<cSkinnedNode>(*this); break;
    default: break;
    }
    // Reset before any new copy is made, so a model that needs no copy never keeps one from a
    // previous model.
    mOwnVertices.reset();
    if (mNode && mNode->NeedsOwnVertices())
        MakeOwnVertices();
}

// Copies the model's vertex range out of the shared scene buffer into a buffer of the same format,
// then points drawing at the copy with the range renumbered. For first = 100 and end = 160, the
// copy holds 60 vertices and the draw range becomes 0 to 60.
cVertexBuffer* cModelInstance::MakeOwnVertices()
{
    if (!mModel)
        return nullptr;
    cVertexBuffer* source = mModel->scene->GetVertexBuffer(mModel->vertexBuffer);
    auto own = std::make_unique<cVertexBuffer>();
    own->CopyFormat(*source);
    const uint32_t count = mModel->vertices.Count();
    own->SetCount(count);
    if (count > 0) {
        if (const void* from = source->Lock(mModel->vertices.first, count)) {
            own->Write(0, from, count);
        }
        source->Unlock();
    }
    mOwnVertices = std::move(own);
    mVertexBuffer = mOwnVertices.get();
    mFirstVertex = 0;
    mEndVertex = count;
    return mOwnVertices.get();
}

cVertexBuffer* cModelInstance::GetOwnVertices()
{
    return mOwnVertices ? mOwnVertices.get() : MakeOwnVertices();
}

// Restores the model's range in the scene buffer but keeps the own copy, so GetOwnVertices still
// returns it without copying again.
void cModelInstance::UseSceneVertices()
{
    if (!mModel)
        return;
    mVertexBuffer = mModel->scene->GetVertexBuffer(mModel->vertexBuffer);
    mFirstVertex = mModel->vertices.first;
    mEndVertex = mModel->vertices.end;
}

void cModelInstance::SetTextureOffset(float u, float v)
{
    for (cMeshSubset& s : mSubsets) {
        s.uOffset = u;
        s.vOffset = v;
    }
}

// A stage index past a subset's texture list is skipped for that subset. The next Rebuild puts
// back the scene's textures.
bool cModelInstance::SetStageTexture(uint32_t stage, cDirectGraphicsTexture* texture)
{
    bool found = false;
    for (cMeshSubset& s : mSubsets) {
        if (stage < s.textures.size()) {
            s.textures[stage] = texture;
            found = true;
        }
    }
    return found;
}

void* cModelInstance::LockVertices()
{
    if (!mModel)
        return nullptr;
    // Records which buffer was locked, so UnlockVertices unlocks that same buffer.
    if (mOwnVertices) {
        mOwnLocked = true;
        return mOwnVertices->Lock(0, 0);
    }
    mOwnLocked = false;
    return mModel->scene->GetVertexBuffer(mModel->vertexBuffer)->Lock(mModel->vertices.first,
                                                                        mModel->vertices.Count());
}

void cModelInstance::UnlockVertices()
{
    if (!mModel)
        return;
    if (mOwnLocked && mOwnVertices)
        mOwnVertices->Unlock();
    else
        mModel->scene->GetVertexBuffer(mModel->vertexBuffer)->Unlock();
}

uint16_t* cModelInstance::LockIndices()
{
    // An empty index range returns null without locking anything.
    if (!mModel || mModel->indices.Empty())
        return nullptr;
    return mModel->scene->GetIndexBuffer(mModel->indexBuffer)->Lock(mModel->indices.first, mModel->indices.Count());
}

void cModelInstance::UnlockIndices()
{
    if (mModel)
        mModel->scene->GetIndexBuffer(mModel->indexBuffer)->Unlock();
}

void cModelInstance::Draw(const cColor& color)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!mModel || !mVertexBuffer || !device)
        return;
    mVertexBuffer->Bind();
    device->SetIndices(mIndexBuffer ? mIndexBuffer->GetBuffer() : nullptr);

    cEffect* effect = mEffect ? mEffect->GetEffect() : nullptr;
    // An effect whose current technique has no compiled shader draws on the
    // fixed-function path.
    if (effect) {
        cDirectGraphicsShader* current = effect->GetCurrentShader();
        if (!current || !current->IsCompiled())
            effect = nullptr;
    }
    // The node receives the effect after filtering, so it sees null whenever drawing falls back to
    // fixed function.
    if (mNode) {
        mNode->BindEffect(effect);
        mVertexBuffer->Bind(); // the node may have switched back to the scene's buffer
    }
    // Vertex span of the bound buffer: the model's scene range, or 0 up to the copy's count once
    // the own copy is in use.
    const uint32_t vertexCount = mEndVertex - mFirstVertex;
    // The effect path returns here, so AfterDraw runs only on the fixed-function path.
    if (effect) {
        cDirectGraphicsShader* shader = effect->BeginDraw(color);
        for (const cMeshSubset& s : mSubsets) {
            s.BindTexturesWithShader(shader);
            device->DrawIndexedPrimitive(plat::GFXPT_TRIANGLELIST, int32_t(mFirstVertex), 0, vertexCount,
                                         s.startIndex, s.triangles);
        }
        cEffect::EndDraw(shader);
        return;
    }
    cDirectGraphics* graphics = GetGraphicsObject();
    // With lighting on, the color becomes the material's diffuse and ambient and vertex colors are
    // switched off. Without lighting, the color is packed into the texture factor. Either way,
    // stage 0 takes its second color and alpha argument from that color.
    if (graphics && graphics->GetLighting()) {
        plat::GfxMaterial material{};
        material.diffuse = {color.r, color.g, color.b, color.a};
        material.ambient = material.diffuse;
        device->SetMaterial(&material);
        device->SetRenderState(plat::GFXRS_COLORVERTEX, 0);
        device->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_DIFFUSE);
        device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG2, plat::GFXTA_DIFFUSE);
    } else {
        device->SetRenderState(plat::GFXRS_TEXTUREFACTOR, cDirectGraphics::PackColor(color));
        device->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_TFACTOR);
        device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG2, plat::GFXTA_TFACTOR);
    }
    // On this path each subset clears its stages after drawing, so its textures don't carry over
    // to the next subset.
    for (const cMeshSubset& s : mSubsets) {
        s.BindTextures();
        device->DrawIndexedPrimitive(plat::GFXPT_TRIANGLELIST, int32_t(mFirstVertex), 0, vertexCount, s.startIndex,
                                     s.triangles);
        s.UnbindTextures();
    }
    if (mNode)
        mNode->AfterDraw();
}
