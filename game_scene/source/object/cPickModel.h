#pragma once
#include <cstdint>

#include "cBox.h"

// The model a sprite draws, as picking sees it: its bounding box and its
// vertex and index data, locked for the duration of a test.
class cPickModel
{
public:
    virtual ~cPickModel() = default;
    virtual cBox GetBoundingBox() const = 0;
    // The first vertex's position (3 floats) and the byte distance between
    // vertices; false when the data cannot be reached now.
    virtual bool LockVertices(const uint8_t*& data, uint32_t& stride, uint32_t& count) = 0;
    virtual void UnlockVertices() = 0;
    // The model's index range, three per triangle.
    virtual bool LockIndices(const uint16_t*& data, uint32_t& count) = 0;
    virtual void UnlockIndices() = 0;
};
