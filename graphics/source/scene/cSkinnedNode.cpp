/*
 * Plays skeletal animation of a skinned model by blending weighted tracks, one per layer, into a
 * bone tree and producing a skinning palette. The constructor copies the scene's bone records into
 * a tree, maps palette slots to bones and offsets, and binds each animation's channels to bones by
 * key. Update advances fades and sums each track's interpolated keys into the bones by weight. It
 * then recomputes world matrices and the palette. BindEffect hands the palette to an effect's bone
 * array, or to device vertex blending premultiplied by the world matrix.
 */
#include "cSkinnedNode.h"

#include <algorithm>
#include <cmath>

#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "PlatQuatMath.h"
#include "PlatMatrixMath.h"
#include "cDirectGraphics.h"
#include "cEffect.h"
#include "cGScene.h"
#include "cModelInstance.h"

namespace {

// A total or per-bone weight at or below this counts as none: Update skips blending, and
// ComputeWorld keeps the rest pose.
constexpr float kMinWeight = 0.0001f;
// Deeper bone chains than this are treated as damaged and cut.
constexpr int kMaxDepth = 256;

// Clamps the index to the last key, so a channel with fewer keys repeats its final one. The span
// must not be empty.
template <class T>
T KeyAt(std::span<const T> keys, uint32_t i)
{
    return keys[std::min<size_t>(i, keys.size() - 1)];
}

} // namespace

cSkinnedNode::cSkinnedNode(cModelInstance& owner) : cSceneNode(owner)
{
    const cGScene& scene = *mModel.scene;
    mSkin = scene.Skins()[mModel.kindIndex];
    // One flag per scene bone, so each bone enters the tree once however often the ranges list it.
    std::vector<bool> visited(scene.Bones().size(), false);
    BuildBones(mRoots, mSkin.roots, visited, 0);

    const uint32_t paletteCount = mSkin.boneOffsets.Count();
    // Slot i is offset i times the world matrix of the bone whose palette index is i.
    mPalette.assign(paletteCount, cMatrix4());
    mPaletteBones.assign(paletteCount, nullptr);
    for (const cGSceneBoneOffset& o : cGScene::Slice(scene.BoneOffsets(), mSkin.boneOffsets))
        mOffsets.push_back(&o);
    // Bone addresses are taken only after the tree is complete, since growing the vectors later
    // would move the bones.
    IndexBones(mRoots);

    // Bone keys to bones, for the channel bindings (the first bone of a key).
    std::map<uint32_t, cBone*> byKey;
    std::vector<cBone*> stack;
    for (cBone& b : mRoots)
        stack.push_back(&b);
    while (!stack.empty()) {
        cBone* b = stack.back();
        stack.pop_back();
        // emplace keeps the first bone the depth-first walk reaches for a key.
        byKey.emplace(b->key, b);
        for (cBone& c : b->children)
            stack.push_back(&c);
    }

    auto times = cGScene::Slice(scene.KeyTimes(), mModel.keyTimes);
    // Finds the first key time not below t, but never goes past the second-to-last key. With times
    // 0,1,2,3, both t = 1.5 and t = 10 give 2.
    auto search = [&](float t) {
        uint32_t i = 0;
        while (i + 2 < times.size() && times[i] < t)
            ++i;
        return i;
    };
    for (const cGSceneAnimation& a : cGScene::Slice(scene.Animations(), mModel.animations)) {
        cSkeletalTrack track;
        track.keyTimes = times;
        track.firstKey = search(a.startTime);
        // lastKey never comes before firstKey, so an end before the start plays a single key.
        track.lastKey = std::max(track.firstKey, search(a.endTime));
        for (const cGSceneSkeletalChannel& c : cGScene::Slice(scene.SkeletalChannels(), mSkin.channels)) {
            auto bone = byKey.find(c.boneKey);
            if (bone == byKey.end())
                continue;
            cSkeletalTrack::Binding b;
            b.bone = bone->second;
            b.scale = cGScene::Slice(scene.Keys3(), c.scaleKeys);
            b.rotation = cGScene::Slice(scene.Keys4(), c.rotationKeys);
            b.position = cGScene::Slice(scene.Keys3(), c.positionKeys);
            track.bindings.push_back(b);
        }
        mTracks[a.name] = std::move(track);
    }
    mActive.reserve(8);
    for (cBone& b : mRoots)
        ComputeWorld(b, cMatrix4(), true);
}

cSkinnedNode::~cSkinnedNode() = default;

void cSkinnedNode::BuildBones(std::vector<cBone>& out, sGRange range, std::vector<bool>& visited, int depth)
{
    const cGScene& scene = *mModel.scene;
    if (depth > kMaxDepth)
        return;
    for (uint32_t i = range.first; i < range.end; ++i) {
        if (visited[i])
            continue; // a bone listed twice (or a cycle) joins the tree once
        visited[i] = true;
        const cGSceneBone& record = scene.Bones()[i];
        cBone bone;
        bone.key = record.boneKey;
        bone.paletteIndex = record.paletteIndex;
        bone.scale = record.scale;
        bone.rotation = record.rotation;
        bone.position = record.position;
        BuildBones(bone.children, record.children, visited, depth + 1);
        out.push_back(std::move(bone));
    }
}

void cSkinnedNode::IndexBones(std::vector<cBone>& bones)
{
    for (cBone& b : bones) {
        // The first bone with a given palette index wins; an index beyond the palette is ignored.
        if (b.paletteIndex < mPaletteBones.size() && !mPaletteBones[b.paletteIndex])
            mPaletteBones[b.paletteIndex] = &b;
        IndexBones(b.children);
    }
}

const cSkeletalTrack* cSkinnedNode::FindTrack(const cName& name) const
{
    auto it = mTracks.find(name);
    return it == mTracks.end() ? nullptr : &it->second;
}

void cSkinnedNode::Play(const cName& name)
{
    PlayLayer(0, name, cTrackBlend{});
}

void cSkinnedNode::PlayLayer(uint32_t layer, const cName& name, const cTrackBlend& blend)
{
    auto it = mTracks.find(name);
    if (it == mTracks.end())
        return;
    cSkeletalTrack& track = it->second;
    // A track that is already active, even one fading out, is not restarted.
    if (std::find(mActive.begin(), mActive.end(), &track) != mActive.end())
        return;
    // The layer's current track starts fading out but stays active until its fade-out time passes.
    StopLayer(layer);
    auto flags = mPlayFlags.find(name);
    if (flags != mPlayFlags.end())
        mFlags = flags->second;
    mFlags |= kPlaying;
    mCurrentName = name;
    track.layer = layer;
    track.loop = (mFlags & kLoop) != 0;
    track.targetWeight = blend.targetWeight;
    track.fadeTime = blend.fadeTime;
    track.fadeOutTime = blend.fadeOutTime;
    auto length = mPlayLengths.find(name);
    track.length = length != mPlayLengths.end() ? length->second : blend.length;
    track.state = cSkeletalTrack::kFadingIn;
    track.weight = 0.0f;
    track.localTime = 0.0f;
    track.stateTime = 0.0f;
    uint32_t first = track.firstKey;
    // Skips keys with negative times, so playback starts at the first key at or after zero.
    while (first < track.lastKey && track.keyTimes[first] < 0.0f)
        ++first;
    track.previous = first;
    track.next = std::min(first + 1, track.lastKey);
    mActive.push_back(&track);
}

void cSkinnedNode::StopLayer(uint32_t layer)
{
    for (cSkeletalTrack* t : mActive) {
        // Stops only the first track of the layer that is still fading in or playing.
        if (t->layer == layer && t->state != cSkeletalTrack::kFadingOut && t->state != cSkeletalTrack::kFinished) {
            t->state = cSkeletalTrack::kFadingOut;
            t->stateTime = 0.0f;
            return;
        }
    }
}

bool cSkinnedNode::IsLayerPlaying(uint32_t layer) const
{
    for (const cSkeletalTrack* t : mActive)
        if (t->layer == layer)
            return t->state != cSkeletalTrack::kFinished;
    return false;
}

float cSkinnedNode::GetLayerLength(uint32_t layer) const
{
    float length = 0.0f;
    for (const cSkeletalTrack* t : mActive)
        if (t->layer == layer)
            length = std::max(length, t->length);
    return length;
}

cMatrix4 cSkinnedNode::GetBoneMatrix(const cName& bone) const
{
    for (size_t i = 0; i < mOffsets.size(); ++i)
        if (mOffsets[i]->name == bone)
            return mPalette[i];
    return cMatrix4();
}

void cSkinnedNode::Update(float dt)
{
    if (mActive.empty())
        return;
    std::vector<cBone*> stack;
    for (cBone& b : mRoots)
        stack.push_back(&b);
    while (!stack.empty()) {
        cBone* b = stack.back();
        stack.pop_back();
        b->ClearSums();
        for (cBone& c : b->children)
            stack.push_back(&c);
    }
    float total = 0.0f;
    for (size_t i = 0; i < mActive.size();) {
        cSkeletalTrack& t = *mActive[i];
        t.localTime += dt;
        t.stateTime += dt;
        if (t.state == cSkeletalTrack::kFadingIn) {
            // Fade-in adds dt / fadeTime per step, capped at the target: with fadeTime 0.5 and dt
            // 0.1 the weight grows by 0.2 a step. No fade time jumps straight to the target.
            t.weight = t.fadeTime > 0.0f ? std::min(t.weight + dt / t.fadeTime, t.targetWeight) : t.targetWeight;
            if (t.stateTime >= t.fadeTime)
                t.state = cSkeletalTrack::kPlaying;
        } else if (t.state == cSkeletalTrack::kFadingOut) {
            // The weight falls at the rate set by fadeTime, while fadeOutTime decides when the
            // track finishes and is removed.
            t.weight = t.fadeTime > 0.0f ? std::max(t.weight - dt / t.fadeTime, 0.0f) : 0.0f;
            if (t.stateTime >= t.fadeOutTime)
                t.state = cSkeletalTrack::kFinished;
        }
        if (!std::isfinite(t.weight))
            t.weight = 0.0f;
        if (t.state == cSkeletalTrack::kFinished) {
            // Erasing without advancing i keeps the next track from being skipped.
            mActive.erase(mActive.begin() + i);
            continue;
        }
        total += t.weight;
        ++i;
    }
    if (mActive.empty()) {
        mFlags &= ~kPlaying;
        return;
    }
    mFlags |= kPlaying;
    // With almost no total weight, the bones keep their previous pose and the palette is not
    // recomputed.
    if (!(total > kMinWeight))
        return;
    for (cSkeletalTrack* t : mActive) {
        // Normalised per frame: tracks at weights 1.0 and 0.5 contribute 2/3 and 1/3.
        t->normalisedWeight = t->weight / total;
        Apply(*t);
    }
    for (cBone& b : mRoots)
        ComputeWorld(b, cMatrix4(), false);
    ComputePalette();
}

void cSkinnedNode::Apply(cSkeletalTrack& t)
{
    if (t.keyTimes.empty())
        return;
    // Time past the length wraps by fmod, and the key cursor returns to the first key.
    if (t.localTime >= t.length) {
        t.localTime = t.length > 0.0f ? std::fmod(t.localTime, t.length) : 0.0f;
        t.previous = t.firstKey;
        t.next = std::min(t.firstKey + 1, t.lastKey);
    }
    const float t0 = t.keyTimes[t.firstKey], t1 = t.keyTimes[t.lastKey];
    // Maps local time linearly onto the key time span: keys from 0 to 4, length 2 and local time
    // 0.5 give key time 1.
    const float k = t.length > 0.0f ? t0 + (t1 - t0) * t.localTime / t.length : t0;
    while (t.next < t.lastKey && t.keyTimes[t.next] < k) {
        t.previous = t.next;
        ++t.next;
    }
    float p = 0.0f;
    const float tp = t.keyTimes[t.previous], tn = t.keyTimes[t.next];
    if (t.previous != t.next && tn != tp)
        p = std::clamp(1.0f - (tn - k) / (tn - tp), 0.0f, 1.0f);
    if (!std::isfinite(p))
        p = 0.0f;
    const float w = t.normalisedWeight;
    for (const cSkeletalTrack::Binding& b : t.bindings) {
        cBone& bone = *b.bone;
        if (!b.rotation.empty()) {
            const cVector4 a4 = KeyAt(b.rotation, t.previous), b4 = KeyAt(b.rotation, t.next);
            const cQuaternion qa(a4.x, a4.y, a4.z, a4.w), qb(b4.x, b4.y, b4.z, b4.w);
            cQuaternion r;
            plat::QuaternionSlerp(&r, &qa, &qb, p);
            // Rotations are summed as weighted quaternions. ComputeWorld later blends that sum
            // with the rest rotation.
            bone.rotationSum += w * r;
            bone.rotationWeight += w;
        }
        if (!b.scale.empty()) {
            const cVector3 a = KeyAt(b.scale, t.previous), c = KeyAt(b.scale, t.next);
            bone.scaleSum = bone.scaleSum + (a + (c - a) * p) * w;
            bone.scaleWeight += w;
        }
        if (!b.position.empty()) {
            const cVector3 a = KeyAt(b.position, t.previous), c = KeyAt(b.position, t.next);
            bone.positionSum = bone.positionSum + (a + (c - a) * p) * w;
            bone.positionWeight += w;
        }
        bone.updated = true;
    }
}

void cSkinnedNode::ComputeWorld(cBone& bone, const cMatrix4& parent, bool parentUpdated)
{
    if (parentUpdated || bone.updated) {
        cQuaternion rotation = bone.rotation;
        if (bone.rotationWeight > kMinWeight)
            plat::QuaternionSlerp(&rotation, &bone.rotationSum, &bone.rotation, 1.0f - bone.rotationWeight);
        cMatrix4 m;
        plat::MatrixRotationQuaternion(&m, &rotation);
        cVector3 scale = bone.scale;
        if (bone.scaleWeight > kMinWeight)
            scale = bone.scaleSum + bone.scale * (1.0f - bone.scaleWeight);
        cVector3 position = bone.position;
        if (bone.positionWeight > kMinWeight)
            position = bone.positionSum + bone.position * (1.0f - bone.positionWeight);
        const float s[3] = {scale.x, scale.y, scale.z};
        // Scaling row r scales the r-th local axis, then the translation row is set. The parent is
        // multiplied on the right, in row-vector order.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.m[r][c] *= s[r];
        m.SetTranslationRow(position);
        bone.world = m * parent;
        bone.updated = true;
    }
    for (cBone& c : bone.children)
        ComputeWorld(c, bone.world, bone.updated);
}

void cSkinnedNode::ComputePalette()
{
    for (size_t i = 0; i < mPalette.size(); ++i)
        if (cBone* b = mPaletteBones[i]; b && b->updated)
            mPalette[i] = mOffsets[i]->offset * b->world;
}

void cSkinnedNode::BindEffect(cEffect* effect)
{
    if (effect) {
        // On the first effect, the owner returns to the scene's vertex buffer because the shader
        // skins on the GPU. A different effect fetches its g_Bones parameter again.
        if (effect != mEffect) {
            if (!mEffect)
                mOwner.UseSceneVertices();
            mEffect = effect;
            mBones = std::make_unique<cEffectParameter>(effect->GetParameter("g_Bones"));
        }
        if (!mPalette.empty())
            mBones->SetFloatArray(&mPalette[0].m[0][0], uint32_t(mPalette.size() * 16));
        return;
    }
    cDirectGraphics* graphics = GetGraphicsObject();
    if (!graphics)
        return;
    // Fixed-function skinning: vertex blending is turned on and each palette matrix is
    // premultiplied by the current world matrix. AfterDraw turns blending off.
    graphics->SetVertexBlend(true);
    const cMatrix4 world = GraphicsState().world;
    for (size_t i = 0; i < mPalette.size(); ++i)
        graphics->SetBoneMatrix(uint32_t(i), mPalette[i] * world);
}

void cSkinnedNode::AfterDraw()
{
    if (cDirectGraphics* graphics = GetGraphicsObject())
        graphics->SetVertexBlend(false);
}
