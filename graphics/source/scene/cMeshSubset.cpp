/*
 * Binds a mesh subset's textures to device stages and unbinds them afterward. Each texture's
 * matrix is shifted by the subset's UV offset. Both binding entry points share one helper, which
 * gives the matrix to the shader when one is passed and to the device's texture transform when a
 * device exists.
 */
#include "cMeshSubset.h"

#include "GfxDevice.h"
#include "GraphicsState.h"
#include "cDirectGraphicsShader.h"
#include "cDirectGraphicsTexture.h"

namespace {

// Texture stages of the device.
constexpr uint32_t kStages = 8;

cMatrix4 OffsetMatrix(const cDirectGraphicsTexture& texture, float u, float v)
{
    // The offset is in units of the texture's own scale: m[0][0] = 2 with u = 0.25 gives a
    // translation of 0.5.
    cMatrix4 m = texture.GetMatrix();
    // Two-coordinate texture transforms take their translation from row 2.
    m.m[2][0] = u * m.m[0][0];
    m.m[2][1] = v * m.m[1][1];
    return m;
}

void Bind(const cMeshSubset& s, cDirectGraphicsShader* shader)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    // At most kStages stages are bound, so textures past the eighth are ignored. A null entry
    // leaves its stage untouched.
    for (uint32_t i = 0; i < s.textures.size() && i < kStages; ++i) {
        const cDirectGraphicsTexture* texture = s.textures[i];
        if (!texture)
            continue;
        const cMatrix4 m = OffsetMatrix(*texture, s.uOffset, s.vOffset);
        if (shader)
            shader->SetTextureMatrix(i, m);
        if (device) {
            // The engine matrix is copied element by element into the platform's own matrix type.
            plat::GfxMatrix dm;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    dm.m[r][c] = m.m[r][c];
            device->SetTransform(plat::GFXTS_TEXTURE0 + i, &dm);
            device->SetTexture(i, texture->GetTexture());
        }
    }
}

} // namespace

void cMeshSubset::BindTextures() const
{
    Bind(*this, nullptr);
}

void cMeshSubset::BindTexturesWithShader(cDirectGraphicsShader* shader) const
{
    Bind(*this, shader);
}

void cMeshSubset::UnbindTextures() const
{
    for (uint32_t i = 0; i < textures.size() && i < kStages; ++i)
        cDirectGraphicsTexture::UnbindStage(i);
}
