#pragma once
#include "cSceneNode.h"

// Texture frames: a flipbook that shifts the instance's texture offset over
// a grid of frames (the model's frame record: steps, count, columns).
class cTextureFrameNode : public cSceneNode
{
public:
    explicit cTextureFrameNode(cModelInstance& owner);
    bool NeedsOwnVertices() const override { return false; }
    void Update(float dt) override;
    void Play(const cName& name) override;
    void SetTime(float seconds) override;

    int32_t GetFrame() const { return mFrame; }

private:
    int32_t FrameAt(float fraction) const;
    void Apply();

    cGSceneFrames mGrid;
    int32_t mFrame = 0;
};
