#pragma once
#include <vector>

#include "cSceneNode.h"

// Vertex animation: per-vertex values (texture coordinates or positions)
// keyed over time, blended between two keys into the instance's own copy
// of the model's vertices.
class cVertexAnimNode : public cSceneNode
{
public:
    explicit cVertexAnimNode(cModelInstance& owner);
    bool NeedsOwnVertices() const override { return true; }
    void Update(float dt) override;
    void Play(const cName& name) override;
    void SetTime(float seconds) override;

    // Key cursor, as indexes into the model's key times.
    uint32_t GetPreviousKey() const { return mPrevious; }
    uint32_t GetNextKey() const { return mNext; }

private:
    float KeyTime(uint32_t i) const { return mKeyTimes[i]; }
    void ToFirstKey();
    void ToLastKey();
    void MoveCursor(float keyTime);
    void Write(float p);

    std::vector<uint32_t> mOffsets; // element offset of each channel
    const float* mKeyTimes = nullptr;
    uint32_t mKeyCount = 0;
    uint32_t mFirst = 0, mPrevious = 0, mNext = 0, mLast = 0;
};
