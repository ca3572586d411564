// A binary 3-D scene decoded from arbitrary bytes: what is accepted must
// keep every range and index inside its table, as the nodes and instances
// rely on without checking again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cGScene.h"

namespace {

// Aborts on a failed check, which the fuzzer reports as a crash for the current input.
void Require(bool ok)
{
    if (!ok)
        std::abort();
}

template <class T>
void InRange(std::span<const T> table, sGRange r)
{
    // Ranges are half-open: over a table of 5, first 2 and end 5 passes, end 6 fails, and first
    // equal to end is an allowed empty range.
    Require(r.first <= r.end && r.end <= table.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream in(data, static_cast<uint32_t>(size));
    cGScene scene;
    std::string why;
    if (!scene.Parse(in, why)) {
        // A refused scene must give a reason and be left empty, with no partly decoded models
        // kept.
        Require(!why.empty() && scene.IsEmpty() && scene.Models().empty());
        return 0;
    }
    for (const cGSceneModel& m : scene.Models()) {
        InRange(scene.Subsets(), m.subsets);
        InRange(scene.Animations(), m.animations);
        InRange(scene.KeyTimes(), m.keyTimes);
        for (const cGSceneSubset& s : cGScene::Slice(scene.Subsets(), m.subsets))
            Require(s.textures.first <= s.textures.end && s.textures.end <= scene.GetTextureCount());
        // What kindIndex indexes depends on animKind: channel ranges, frames or skins.
        if (m.animKind == kGAnimVertex) {
            Require(m.kindIndex < scene.ChannelRanges().size());
            const sGRange channels = scene.ChannelRanges()[m.kindIndex];
            InRange(scene.VertexChannels(), channels);
            for (const cGSceneVertexChannel& c : cGScene::Slice(scene.VertexChannels(), channels)) {
                // Widened to 64 bits so firstKey plus the key count cannot wrap; each channel
                // holds one vertex-key range per key time, starting at firstKey.
                Require(uint64_t(c.firstKey) + m.keyTimes.Count() <= scene.VertexKeys().size());
                for (uint32_t k = 0; k < m.keyTimes.Count(); ++k) {
                    const sGRange r = scene.VertexKeys()[c.firstKey + k];
                    // Kind 1 reads two-component keys; every other kind reads three-component
                    // keys.
                    if (c.kind == 1)
                        InRange(scene.Keys2(), r);
                    else
                        InRange(scene.Keys3(), r);
                    // One key range cannot hold more entries than the model has vertices.
                    Require(r.Count() <= m.vertices.Count());
                }
            }
        } else if (m.animKind == kGAnimFrames) {
            Require(m.kindIndex < scene.Frames().size() && scene.Frames()[m.kindIndex].columns > 0);
        } else if (m.animKind == kGAnimSkinned) {
            Require(m.kindIndex < scene.Skins().size());
        }
    }
    for (const cGSceneSkin& s : scene.Skins()) {
        InRange(scene.BoneOffsets(), s.boneOffsets);
        InRange(scene.Bones(), s.roots);
        InRange(scene.SkeletalChannels(), s.channels);
    }
    for (const cGSceneBone& b : scene.Bones())
        InRange(scene.Bones(), b.children);
    for (const cGSceneShape& c : scene.Shapes()) {
        InRange(scene.Keys3(), c.vertices);
        InRange(scene.ShapeIndices(), c.indices);
        for (uint16_t i : cGScene::Slice(scene.ShapeIndices(), c.indices))
            Require(i < c.vertices.Count());
    }
    for (const cGSceneMotion& m : scene.Motions()) {
        InRange(scene.KeyTimes(), m.keyTimes);
        InRange(scene.Keys3(), m.scaleKeys);
        InRange(scene.Keys4(), m.rotationKeys);
        InRange(scene.Keys3(), m.positionKeys);
        InRange(scene.Keys4(), m.colourKeys);
        InRange(scene.Animations(), m.animations);
    }
    return 0;
}
