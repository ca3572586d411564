/*
 * Builds a three-part bar (start cap, stretched middle, end cap) as 12 textured vertices cut from
 * rectangles of the sprite model's first texture. The "part1".."part3" properties fill the texel
 * rectangles; SetLength turns them and the model's box into vertices and, when graphics exist,
 * into the vertex buffer. SetVertical rebuilds the bar along the other axis. Render uploads the
 * vertices if the buffer is out of date and draws them with the shared quad indices.
 */
#include "cScrollButton.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GSceneRecords.h"
#include "ObjectTypeNames.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cMeshSubset.h"
#include "cModelInstance.h"
#include "cScreenQuad.h"
#include "cSpriteMaterial.h"
#include "cVertexBuffer.h"
#include "GraphicsLink.h"
#include "tTextFormAccessor.h"

namespace {
// Text form of a Part: four integers "left top right bottom". Fields missing from the text stay
// zero, because sscanf stops early and v starts zeroed.
struct cPartTextForm
{
    static std::string ToText(const cScrollButton::Part& p)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%i %i %i %i", int(p.left), int(p.top), int(p.right), int(p.bottom));
        return text;
    }
    static cScrollButton::Part FromText(const std::string& text)
    {
        int v[4] = {0, 0, 0, 0};
        std::sscanf(text.c_str(), "%i %i %i %i", &v[0], &v[1], &v[2], &v[3]);
        return {v[0], v[1], v[2], v[3]};
    }
    static cScrollButton::Part None() { return {}; }
};
using cPartAccessor = tTextFormAccessor<cScrollButton::Part, cPartTextForm>;
} // namespace

cScrollButton::cScrollButton(const cName& name, cGameObject* parent)
    : cGeometry(name, parent), mBuffer(std::make_unique<cVertexBuffer>())
{
    // Position plus one texture coordinate set, which matches the five floats per vertex that
    // SetLength writes.
    mBuffer->SetFormat(plat::GFXFVF_XYZ | plat::GFXFVF_TEX1, nullptr, 0);
    SetFlags(kAlwaysRender, true);
    const char* names[3] = {"part1", "part2", "part3"};
    for (int i = 0; i < 3; ++i) {
        Part* part = &mParts[i];
        // Each accessor captures a pointer into mParts, so property reads and writes go straight
        // to that part; they need this object to stay alive.
        GetProperties().Add(cName(names[i]), cPropertyTable::Handle(new cPartAccessor(
                                                 [part](Part& p) { p = *part; }, [part](const Part& p) { *part = p; })));
    }
}

cScrollButton::~cScrollButton() = default;

const cName& cScrollButton::TypeName() const
{
    return TypeNameScrollButton();
}

cGameObject* cScrollButton::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cScrollButton(name, parent);
}

uint32_t cScrollButton::GetVertexCount() const
{
    return mCount;
}

void cScrollButton::SetVertical(bool vertical)
{
    if (vertical == mVertical)
        return;
    mVertical = vertical;
    // Saved first because SetLength(0) overwrites mLength; the second call rebuilds at the old
    // length with the new orientation.
    const float length = mLength;
    SetLength(0.0f);
    SetLength(length);
}

void cScrollButton::SetLength(float length)
{
    // Cleared first so that any early return leaves nothing to draw.
    mCount = 0;
    mLength = length;
    cModelInstance* model = GetSprite() ? GetSprite()->GetModelInstance() : nullptr;
    const cGSceneModel* record = model ? model->GetModel() : nullptr;
    if (!record || model->GetSubsets().empty() || model->GetSubsets()[0].textures.empty() ||
        !model->GetSubsets()[0].textures[0])
        return; // nothing to cut the parts from
    const cDirectGraphicsTexture* texture = model->GetSubsets()[0].textures[0];
    const float tw = float(texture->GetImageWidth()), th = float(texture->GetImageHeight());
    // Guards the divisions that turn texel rectangles into 0..1 coordinates below.
    if (tw <= 0.0f || th <= 0.0f)
        return;
    const cVector3 size = record->box.GetSize();
    const float mw = size.x, mh = size.y;

    // Corner positions per part, in the order that takes the part's
    // (left, top), (left, bottom), (right, bottom), (right, top) texels.
    float corners[3][4][2];
    if (mVertical) {
        // Caps are one model height long along -y and the bar is one model width wide. Example
        // with mh 8: length 30 gives g 14, edges at 0, -8, -22, -30 and extent 30; length 10 gives
        // g 0 and extent 16, longer than asked.
        const float t = mw / 2, c = mh, g = std::max(length - 2 * mh, 0.0f);
        const float ys[4] = {0.0f, -c, -c - g, -2 * c - g};
        for (int k = 0; k < 3; ++k) {
            const float a = ys[k], b = ys[k + 1];
            const float q[4][2] = {{-t, a}, {t, a}, {t, b}, {-t, b}};
            std::copy(&q[0][0], &q[0][0] + 8, &corners[k][0][0]);
        }
        mExtent = g + 2 * mh;
    } else {
        // Caps are one model width long along x. Example with mw 8, mh 6, length 30: g 24, edges
        // at 0, 8, 32, 40 and extent 40.
        const float t = mh / 2, c = mw, g = std::max(length - mh, 0.0f);
        const float xs[4] = {0.0f, c, c + g, 2 * c + g};
        for (int k = 0; k < 3; ++k) {
            const float a = xs[k], b = xs[k + 1];
            const float q[4][2] = {{a, -t}, {a, t}, {b, t}, {b, -t}};
            std::copy(&q[0][0], &q[0][0] + 8, &corners[k][0][0]);
        }
        mExtent = g + 2 * mw;
    }
    for (int k = 0; k < 3; ++k) {
        const Part& p = mParts[k];
        const float lu = float(p.left) / tw, ru = float(p.right) / tw;
        // V is flipped from texel rows. Example with a texture 64 tall, top 0 and bottom 16: tv 1,
        // bv 0.75.
        const float tv = 1.0f - float(p.top) / th, bv = 1.0f - float(p.bottom) / th;
        const float uv[4][2] = {{lu, tv}, {lu, bv}, {ru, bv}, {ru, tv}};
        for (int i = 0; i < 4; ++i) {
            // Part k owns vertices 4k..4k+3, five floats each.
            float* v = mVertices + 5 * (4 * k + i);
            v[0] = corners[k][i][0];
            v[1] = corners[k][i][1];
            v[2] = 0.0f;
            v[3] = uv[i][0];
            v[4] = uv[i][1];
        }
    }
    mCount = 12;
    // Without a graphics object only mVertices is filled; Render uploads them later, once the
    // buffer count differs.
    if (GetGraphicsObject()) {
        mBuffer->SetCount(0);
        mBuffer->Write(0, mVertices, mCount);
    }
}

void cScrollButton::Render()
{
    cDirectGraphics* graphics = GetGraphicsObject();
    cModelInstance* model = GetSprite() ? GetSprite()->GetModelInstance() : nullptr;
    if (!graphics || !model || !model->GetModel() || model->GetSubsets().empty() || mCount == 0)
        return;
    // Uploads vertices built before graphics existed, or after the count changed.
    if (mBuffer->GetCount() != mCount)
        mBuffer->Write(0, mVertices, mCount);
    graphics->SetWorldMatrix(GetWorld());
    if (cScreenQuad* quad = graphics->GetScreenQuad())
        quad->SetQuadIndices();
    model->GetSubsets()[0].BindTextures();
    mBuffer->Bind();
    // The third argument, mCount / 2, is 6 for the 12 vertices, two for each of the three quads
    // indexed by the screen quad.
    graphics->DrawIndexedTinted(0, mCount, mCount / 2, GetTransform().GetWorldColor());
}
