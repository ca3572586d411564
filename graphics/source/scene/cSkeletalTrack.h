#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "cBone.h"
#include "cVector4.h"

// One named animation of a skin: its channels bound to bones, a key cursor
// and the blend state of a layered track.
struct cSkeletalTrack
{
    enum State : int32_t
    {
        kFadingIn = 0,
        kPlaying = 1,
        kFadingOut = 2,
        kFinished = 3,
    };
    struct Binding
    {
        cBone* bone = nullptr;
        std::span<const cVector3> scale;    // empty: no scale keys
        std::span<const cVector4> rotation; // quaternions (x, y, z, w)
        std::span<const cVector3> position;
    };

    std::vector<Binding> bindings;
    std::span<const float> keyTimes;
    uint32_t firstKey = 0, lastKey = 0;
    uint32_t previous = 0, next = 0;
    int32_t state = kFinished;
    uint32_t layer = 0;
    bool loop = false;
    float targetWeight = 1.0f;
    float fadeTime = 0.0f;
    float fadeOutTime = 0.0f;
    float length = 1.0f;
    float weight = 1.0f;
    float localTime = 0.0f;
    float stateTime = 0.0f;
    float normalisedWeight = 1.0f;
};
