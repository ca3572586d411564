#pragma once
#include <cstdint>
#include <string>

#include "cBox.h"
#include "cFontResource.h"
#include "cMatrix4.h"
#include "cVertexBuffer.h"

// A wide text laid out in a width: one textured quad per glyph (x, y, z,
// u, v), y growing upwards and lines going down from pen y 0.
class cTextMesh
{
public:
    enum : uint32_t
    {
        kRight = 0x1,
        kCentre = 0x2,
        kTop = 0x4,
        kMiddle = 0xC, // with kTop
        kPointFilter = 0x40,
        kMirror = 0x80,
        kJustify = 0x200,
    };
    struct Rect
    {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Vertex
    {
        float x, y, z, u, v;
    };

    cTextMesh();

    void SetText(const Rect& rect, const std::u16string& text);
    // Sets the device's world matrix for the mesh placed in the rectangle.
    void ApplyTransform(const Rect& rect, const cMatrix4& matrix) const;
    // The world matrix ApplyTransform sets.
    cMatrix4 PlacementMatrix(const Rect& rect, const cMatrix4& matrix) const;

    cResourcePtr<cFontResource>& FontHandle() { return mFont; }
    cFontResource* GetFont() const { return mFont.Get(); }
    cVertexBuffer& GetQuads() { return mQuads; }
    const cBox& GetExtents() const { return mExtents; }
    cBox& GetExtents() { return mExtents; }
    int32_t GetTriangleCount() const { return mTriangleCount; }
    uint32_t GetFlags() const { return mFlags; }
    void SetFlags(uint32_t flags) { mFlags = flags; }

private:
    cResourcePtr<cFontResource> mFont;
    cVertexBuffer mQuads;
    cBox mExtents;
    int32_t mTriangleCount = 0;
    uint32_t mFlags = 0;
};
