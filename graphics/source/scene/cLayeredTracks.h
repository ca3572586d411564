#pragma once
#include <cstdint>

#include "cMatrix4.h"
#include "cName.h"

// Blend parameters of a layered track.
struct cTrackBlend
{
    float targetWeight = 1.0f;
    float fadeTime = 0.0f;    // seconds to reach the target weight
    float fadeOutTime = 0.0f; // seconds a stopped track takes to finish
    float length = 1.0f;      // seconds, when the name has no play length
};

// Tracks played in layers and blended by weight (skinned models).
class cLayeredTracks
{
public:
    virtual bool IsLayerPlaying(uint32_t layer) const = 0;
    virtual float GetLayerLength(uint32_t layer) const = 0;
    virtual cMatrix4 GetBoneMatrix(const cName& bone) const = 0;
    virtual ~cLayeredTracks() = default;
    virtual void PlayLayer(uint32_t layer, const cName& name, const cTrackBlend& blend) = 0;
    virtual void StopLayer(uint32_t layer) = 0;
};
