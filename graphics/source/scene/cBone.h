/*
 * A skin bone's rest scale, rotation and position, its children and world matrix, and weighted
 * scale, position and rotation sums that ClearSums zeroes for the next frame.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "cMatrix4.h"
#include "cQuaternion.h"
#include "cVector3.h"

// Run-time copy of one bone of a skin with its per-frame blend sums.
struct cBone
{
    uint32_t key = 0;
    uint32_t paletteIndex = 0;
    cVector3 scale{1.0f, 1.0f, 1.0f};
    cQuaternion rotation;
    cVector3 position;
    std::vector<cBone> children;
    cMatrix4 world;

    cVector3 scaleSum;
    float scaleWeight = 0.0f;
    cVector3 positionSum;
    float positionWeight = 0.0f;
    // Starts all-zero so weighted rotations can be summed into it.
    cQuaternion rotationSum{0.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;
    bool updated = false;

    void ClearSums()
    {
        scaleSum = {};
        positionSum = {};
        rotationSum = {0.0f, 0.0f, 0.0f, 0.0f};
        scaleWeight = positionWeight = rotationWeight = 0.0f;
        updated = false;
    }
};
