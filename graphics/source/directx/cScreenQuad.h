#pragma once
#include <cstdint>

#include "cColor.h"
#include "cIndexBuffer.h"
#include "cVertexBuffer.h"

class cDirectGraphics;

// The device's full-screen rectangle (fades) and the shared list of quad
// indices that text and widgets draw their quads with.
class cScreenQuad : public cVertexBuffer
{
public:
    static constexpr uint32_t kQuadCount = 30000;
    static constexpr uint32_t kIndexCount = kQuadCount * 6;
    // 16-bit indices reach this many quads; the list repeats after them.
    static constexpr uint32_t kQuadsPerIndexRange = 65536 / 4;

    struct Rect
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    // The device object whose states the fade draw uses.
    explicit cScreenQuad(cDirectGraphics* owner) : mOwner(owner) {}

    // Keeps the rectangle, builds the quad index list and the quad.
    void Setup(const Rect& screen, float x, float y);
    // The quad's four vertices: the rectangle's size placed at (x, y).
    void SetVertices(const Rect& screen, float x, float y);
    // A rectangle of the colour over the whole screen, depth test off.
    void DrawScreenQuad(const cColor& color);

    const Rect& GetScreenRect() const { return mScreen; }
    cIndexBuffer& GetQuadIndices() { return mQuadIndices; }
    // Makes the quad index list the device's index buffer.
    void SetQuadIndices();

private:
    cDirectGraphics* mOwner;
    cIndexBuffer mQuadIndices;
    Rect mScreen;
};
