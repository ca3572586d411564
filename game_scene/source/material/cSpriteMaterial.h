#pragma once
#include <cstdint>

#include "cAnimation.h"
#include "cDrawable.h"
#include "cModelDrawable.h"
#include "cModelPick.h"
#include "cResourceRef.h"

class cDirectGraphicsTexture;
class cGameObject;

// The drawable of flat textured objects: a model of a "gscene" resource
// drawn with the owner's world matrix and world colour, with its own filter,
// blending and alpha settings. The model's node animations are the
// material's animation; it is in the owner's animation list exactly while
// the model has a node. Its properties live in the owner's table: "filter",
// "model", "shader", "color_op", "alpha".
class cSpriteMaterial : public cDrawable, public cAnimation
{
public:
    explicit cSpriteMaterial(cGameObject* owner);
    ~cSpriteMaterial() override;

    cAnimation* GetAnimation() override { return this; }
    cModelInstance* GetModelInstance() override { return &mModel; }
    void Draw() override;
    // Only with shaders on: the live "geffect" of that name (none clears it).
    virtual void SetEffect(const cName& effect);
    // Texture `index` of the first subset; ignored past its texture count.
    virtual void SetTexture(uint32_t index, cDirectGraphicsTexture* texture);

    void SetModel(const cResourceRef& ref);
    void SetTextureOffset(float u, float v);
    cModelDrawable& GetModel() { return mModel; }
    int32_t GetFilter() const { return mFilter; }
    bool IsAdditive() const { return mAdditive != 0; }
    bool HasAlpha() const { return mAlpha; }

    // cAnimation: forwarded to the model's node; without one nothing happens.
    cName GetName() const override;
    bool HasState(uint32_t mask) const override;
    float GetTime() const override;
    float GetLengthOf(const cName& name) const override;
    float GetLength() const override;
    void SetSpeed(const cName& name, float seconds) override;
    void SetLoop(const cName& name, bool loop) override;
    void SetTime(float seconds) override;
    void SetProgress(float fraction) override;
    void SetReverse(bool reverse) override;
    void Play(const cName& name) override;
    void Resume() override;
    void Stop() override;
    void Update(float dt) override;

private:
    bool HasNode() const { return mModel.GetModel() && mModel.GetNode(); }

    cGameObject* mOwner;
    cModelDrawable mModel;
    cModelPick mPick{mModel};
    float mOffsetU = 0.0f;
    float mOffsetV = 0.0f;
    int32_t mFilter = 1;
    int32_t mAdditive = 0;
    bool mAlpha = true;
};
