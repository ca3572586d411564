#pragma once
#include <cstdint>
#include <memory>

#include "cGeometry.h"

class cVertexBuffer;

// "scroll_button": a bar of variable length drawn as three quads from three
// texel rectangles of its sprite model's texture (start cap, stretched
// middle, end cap), lying along x, or along -y when vertical.
class cScrollButton : public cGeometry
{
public:
    struct Part
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    cScrollButton(const cName& name, cGameObject* parent);
    ~cScrollButton() override;

    const cName& TypeName() const override;
    void Render() override;

    // Rebuilds the quads; nothing is drawn without a model and a texture.
    void SetLength(float length);
    void SetVertical(bool vertical);
    float GetLength() const { return mLength; }
    float GetExtent() const { return mExtent; }
    uint32_t GetVertexCount() const;
    // x, y, z, u, v of vertex i (the last rebuild).
    const float* GetVertex(uint32_t i) const { return mVertices + 5 * i; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    std::unique_ptr<cVertexBuffer> mBuffer;
    Part mParts[3];
    bool mVertical = false;
    float mLength = 0.0f;
    float mExtent = 0.0f;
    uint32_t mCount = 0;
    float mVertices[12 * 5] = {};
};
