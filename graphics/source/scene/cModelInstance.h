#pragma once
#include <memory>
#include <vector>

#include "cColor.h"
#include "cEffectResource.h"
#include "cGSceneResource.h"
#include "cMeshSubset.h"
#include "cResourceRef.h"

class cIndexBuffer;
class cSceneNode;
class cVertexBuffer;

// One drawable use of a model of a loaded scene: the scene handle (which
// keeps the model record alive), the model's subsets and textures, the
// animation node of its kind and, for vertex animation, its own copy of the
// model's vertices. Draws through the held effect or the fixed-function
// pipeline, and gives its vertices and indices out for picking.
class cModelInstance
{
public:
    cModelInstance();
    virtual ~cModelInstance();
    cModelInstance(const cModelInstance&) = delete;
    cModelInstance& operator=(const cModelInstance&) = delete;

    // The item of the scene resource of that name; no model when either is
    // absent.
    void SetModel(const cName& scene, const cName& item);
    void SetModel(const cResourceRef& ref) { SetModel(ref.resource, ref.item); }
    void CopyFrom(const cModelInstance& other);
    void SetEffect(const cName& effect);
    void ClearEffect() { mEffect.Reset(); }

    void SetTextureOffset(float u, float v);
    // Stage `stage` of every subset that has that slot draws this texture
    // (not owned) until the next rebuild; false when no subset has it.
    bool SetStageTexture(uint32_t stage, cDirectGraphicsTexture* texture);
    // Null without a model. Unlock whichever the lock returned.
    void* LockVertices();
    void UnlockVertices();
    uint16_t* LockIndices();
    void UnlockIndices();
    // Draw from the scene's buffer again (an effect skins on the GPU).
    void UseSceneVertices();
    // The own copy of the model's vertices, made when absent.
    cVertexBuffer* GetOwnVertices();
    // Requires a model.
    void Draw(const cColor& color);

    const cGSceneModel* GetModel() const { return mModel; }
    cSceneNode* GetNode() const { return mNode.get(); }
    cVertexBuffer* GetOwnVertexBuffer() const { return mOwnVertices.get(); }
    cVertexBuffer* GetVertexBuffer() const { return mVertexBuffer; }
    cIndexBuffer* GetIndexBuffer() const { return mIndexBuffer; }
    uint32_t GetFirstVertex() const { return mFirstVertex; }
    uint32_t GetEndVertex() const { return mEndVertex; }
    const std::vector<cMeshSubset>& GetSubsets() const { return mSubsets; }
    std::vector<cMeshSubset>& Subsets() { return mSubsets; }
    cGSceneResource* GetScene() const { return mScene.Get(); }
    cEffectResource* GetEffect() const { return mEffect.Get(); }

private:
    void Forget();
    void Rebuild();
    cVertexBuffer* MakeOwnVertices();

    cResourcePtr<cGSceneResource> mScene;
    cResourcePtr<cEffectResource> mEffect;
    const cGSceneModel* mModel = nullptr;
    std::unique_ptr<cSceneNode> mNode;
    std::unique_ptr<cVertexBuffer> mOwnVertices;
    uint32_t mFirstVertex = 0;
    uint32_t mEndVertex = 0;
    cVertexBuffer* mVertexBuffer = nullptr;
    cIndexBuffer* mIndexBuffer = nullptr;
    std::vector<cMeshSubset> mSubsets;
    bool mOwnLocked = false;
};
