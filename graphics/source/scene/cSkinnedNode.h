/*
 * Declares a scene node that is also a layered track player. Named skeletal tracks are kept in a
 * map, and the active ones are listed separately. Their results end in a matrix palette that can
 * be bound to an effect parameter. The node draws from the model's shared vertices. Pause, Resume
 * and SetTime have empty bodies, and Stop acts only on layer 0.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "cEffectParameter.h"
#include "cLayeredTracks.h"
#include "cSceneNode.h"
#include "cSkeletalTrack.h"

// Skinning: a bone tree driven by blended keyframe tracks, giving a matrix
// palette for vertex blending (fixed function) or the effect's "g_Bones".
class cSkinnedNode : public cSceneNode, public cLayeredTracks
{
public:
    explicit cSkinnedNode(cModelInstance& owner);
    ~cSkinnedNode() override;

    bool NeedsOwnVertices() const override { return false; }
    void Update(float dt) override;
    void Play(const cName& name) override;
    // Pause, Resume and SetTime are no-ops for this node, so callers using them see no change in
    // its bones.
    void Pause() override {}
    void Resume() override {}
    void Stop() override { StopLayer(0); }
    void SetTime(float) override {}
    void BindEffect(cEffect* effect) override;
    void AfterDraw() override;

    bool IsLayerPlaying(uint32_t layer) const override;
    float GetLayerLength(uint32_t layer) const override;
    cMatrix4 GetBoneMatrix(const cName& bone) const override;
    void PlayLayer(uint32_t layer, const cName& name, const cTrackBlend& blend) override;
    void StopLayer(uint32_t layer) override;

    const std::vector<cMatrix4>& GetPalette() const { return mPalette; }
    size_t GetActiveCount() const { return mActive.size(); }
    const cSkeletalTrack* FindTrack(const cName& name) const;

private:
    void BuildBones(std::vector<cBone>& out, sGRange range, std::vector<bool>& visited, int depth);
    void IndexBones(std::vector<cBone>& bones);
    void Apply(cSkeletalTrack& track);
    void ComputeWorld(cBone& bone, const cMatrix4& parent, bool parentUpdated);
    void ComputePalette();

    cGSceneSkin mSkin;
    std::vector<cBone> mRoots;
    std::vector<cMatrix4> mPalette;
    std::vector<cBone*> mPaletteBones;
    std::vector<const cGSceneBoneOffset*> mOffsets;
    std::map<cName, cSkeletalTrack> mTracks;
    // Points into mTracks. std::map keeps element addresses stable across insertions, so these
    // stay valid until the matching entry is erased.
    std::vector<cSkeletalTrack*> mActive;
    cEffect* mEffect = nullptr;
    std::unique_ptr<cEffectParameter> mBones;
};
