#pragma once
#include <cstdint>

#include "cBox.h"
#include "cVector3.h"

// The triangles of a collision shape as the hit test reads them. The 3-D
// scene that holds the shape owns the arrays.
struct cHitMesh
{
    enum : uint32_t
    {
        kBoxOnly = 0,
        kTriangleList = 1,
        kIndexedTriangles = 2,
    };

    uint32_t kind = kBoxOnly;
    cBox box;
    const cVector3* vertices = nullptr;
    uint32_t vertexCount = 0;
    // 16-bit indices into `vertices`, three per triangle (kIndexedTriangles).
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
};
