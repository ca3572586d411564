/*
 * ProcessVertex reads position, normal and colour at the byte offsets in GfxVertexLayout, where a
 * negative offset means the element is absent. It then either passes a pretransformed position
 * through or blends it into world space with BlendToWorld and multiplies by viewProjection. Colour
 * comes from LightVertex when lighting applies, and from the vertex diffuse otherwise.
 * TextureCoordinates then writes two coordinates per stage. These functions read the per-draw
 * fields of State (viewProjection, activeLights, lit and stageCount), which must already be filled
 * for the current draw, and none of them takes mLock.
 */
#include "GfxDeviceState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The vertex pipeline of the fixed-function device, step by step: position
// through the blended world matrices and the view-projection, colour through
// the lights, texture coordinates through the texture matrices.
namespace plat {

using gfxdevice::ReadFloat;
using gfxdevice::ReadU32;

namespace {

using Mat = GfxMatrix;

// The row vector is multiplied by the matrix, so row 3 acts as a translation when w is 1 and is
// ignored when w is 0. For example, (1,2,3,1) times an identity whose row 3 is (10,0,0,1) gives
// (11,2,3,1).
void Transform4(const float in[4], const Mat& m, float out[4])
{
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}

// Unpacks a 0xAARRGGBB value into 0..1 floats. For example, 0x80FF0000 gives r = 1, g = 0, b = 0
// and a = 128/255.
GfxColorValue ToColorValue(uint32_t c)
{
    return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, (c >> 24) / 255.0f};
}

} // namespace

bool GfxDevice::ProcessVertex(const uint8_t* data, const GfxVertexLayout& layout, Vertex& out)
{
    const uint32_t* rs = mState->rs;
    // Position components that are not read default to 0, except w, which defaults to 1. More than
    // 4 components are capped at 4.
    float pos[4] = {0, 0, 0, 1};
    if (layout.position >= 0)
        for (int i = 0; i < layout.positionComponents && i < 4; ++i)
            pos[i] = ReadFloat(data + layout.position + 4 * i);
    // A vertex without a normal gets a zero normal, so lighting adds no diffuse term, only ambient
    // and emissive.
    float normal[3] = {0, 0, 0};
    if (layout.normal >= 0)
        for (int i = 0; i < 3; ++i)
            normal[i] = ReadFloat(data + layout.normal + 4 * i);

    float worldPos[3] = {0, 0, 0}, worldNormal[3] = {0, 0, 0};
    // Pretransformed vertices leave worldPos at zero and skip lighting below.
    if (layout.pretransformed) {
        out.x = pos[0];
        out.y = pos[1];
        out.z = pos[2];
        out.w = pos[3]; // 1/w, kept as it is
    } else {
        BlendToWorld(data, layout, pos, normal, worldPos, worldNormal);
        // w is forced to 1 for the view-projection, whatever w the vertex supplied.
        float w4[4] = {worldPos[0], worldPos[1], worldPos[2], 1.0f};
        float clip[4];
        Transform4(w4, mState->viewProjection, clip);
        out.x = clip[0];
        out.y = clip[1];
        out.z = clip[2];
        out.w = clip[3];
    }

    // A vertex without a diffuse colour is opaque white.
    uint32_t diffuse = layout.diffuse >= 0 ? ReadU32(data + layout.diffuse) : 0xFFFFFFFFu;
    if (layout.diffuse >= 0 && layout.diffuseIsFloat) {
        uint32_t c[4];
        // A float RGBA colour is clamped, scaled and rounded to bytes, so 0.5 becomes 128. It is
        // then packed as ARGB, with c[3] as alpha.
        for (int i = 0; i < 4; ++i)
            c[i] = uint32_t(std::clamp(ReadFloat(data + layout.diffuse + 4 * i), 0.0f, 1.0f) * 255.0f + 0.5f);
        diffuse = (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
    }
    float* a = out.attr;
    if (rs[GFXRS_LIGHTING] && !layout.pretransformed) {
        LightVertex(data, layout, diffuse, worldPos, worldNormal, a);
    } else {
        // The attribute order is alpha, red, green, blue, each in 0..255, the same order
        // LightVertex writes.
        a[GfxRasterizer::kDiffuse] = float(diffuse >> 24);
        a[GfxRasterizer::kDiffuse + 1] = float((diffuse >> 16) & 255);
        a[GfxRasterizer::kDiffuse + 2] = float((diffuse >> 8) & 255);
        a[GfxRasterizer::kDiffuse + 3] = float(diffuse & 255);
    }
    TextureCoordinates(data, layout, a);
    return true;
}

void GfxDevice::BlendToWorld(const uint8_t* data, const GfxVertexLayout& layout, const float pos[4],
    const float normal[3], float worldPos[3], float worldNormal[3]) const
{
    const State& s = *mState;
    const uint32_t* rs = s.rs;
    // Vertex blending: n + 1 matrices, the last weight completes the sum to 1.
    uint32_t blend = rs[GFXRS_VERTEXBLEND];
    bool indexed = rs[GFXRS_INDEXEDVERTEXBLENDENABLE] != 0;
    // Any blend mode outside the weighted range uses the first matrix alone, with weight 1.
    int matrices = 1;
    if (blend >= GFXVBF_1WEIGHTS && blend <= GFXVBF_3WEIGHTS)
        matrices = int(blend) + 1;
    float weights[4] = {1, 0, 0, 0};
    if (matrices > 1) {
        float sum = 0;
        for (int i = 0; i < matrices - 1; ++i) {
            // Weights beyond those the layout supplies read as 0. With three matrices and weights
            // 0.25 and 0.5, the last weight becomes 0.25.
            weights[i] = (layout.weights >= 0 && i < layout.weightCount) ? ReadFloat(data + layout.weights + 4 * i) : 0.0f;
            sum += weights[i];
        }
        weights[matrices - 1] = 1.0f - sum;
    }
    // Without indexed blending, matrix i is world[i].
    uint32_t index[4] = {0, 1, 2, 3};
    if (indexed) {
        uint8_t b[4] = {0, 0, 0, 0};
        if (layout.indices >= 0)
            std::memcpy(b, data + layout.indices, 4);
        // Indices packed as a colour are taken from bytes 2, 1, 0, 3 in that order.
        if (layout.indicesAreColor) {
            index[0] = b[2];
            index[1] = b[1];
            index[2] = b[0];
            index[3] = b[3];
        } else {
            for (int i = 0; i < 4; ++i)
                index[i] = b[i];
        }
    }
    float p4[4] = {pos[0], pos[1], pos[2], 1.0f};
    // The normal has w = 0, so the matrix's translation never moves it.
    float n4[4] = {normal[0], normal[1], normal[2], 0.0f};
    const bool lit = rs[GFXRS_LIGHTING] != 0; // only lighting reads the normal
    for (int i = 0; i < matrices; ++i) {
        // A zero weight would add nothing, so its matrix is skipped.
        if (weights[i] == 0.0f)
            continue;
        // The modulo keeps any index byte inside the world array.
        const Mat& m = s.world[index[i] % GFX_WORLD_MATRIX_COUNT];
        float tp[4];
        Transform4(p4, m, tp);
        for (int k = 0; k < 3; ++k)
            worldPos[k] += weights[i] * tp[k];
        if (lit) {
            float tn[4];
            Transform4(n4, m, tn);
            for (int k = 0; k < 3; ++k)
                worldNormal[k] += weights[i] * tn[k];
        }
    }
}

void GfxDevice::LightVertex(const uint8_t* data, const GfxVertexLayout& layout, uint32_t diffuse,
    const float worldPos[3], const float worldNormal[3], float* a) const
{
    const State& s = *mState;
    const uint32_t* rs = s.rs;
    uint32_t specular = layout.specular >= 0 ? ReadU32(data + layout.specular) : 0;
    // A vertex colour replaces the material value only when COLORVERTEX is on, the state names
    // that colour, and the vertex carries it. Otherwise the material value is used.
    auto source = [&](uint32_t state, const GfxColorValue& materialValue) -> GfxColorValue {
        uint32_t src = rs[state];
        if (rs[GFXRS_COLORVERTEX]) {
            if (src == GFXMCS_COLOR1 && layout.diffuse >= 0)
                return ToColorValue(diffuse);
            if (src == GFXMCS_COLOR2 && layout.specular >= 0)
                return ToColorValue(specular);
        }
        return materialValue;
    };
    GfxColorValue md = source(GFXRS_DIFFUSEMATERIALSOURCE, s.material.diffuse);
    GfxColorValue ma = source(GFXRS_AMBIENTMATERIALSOURCE, s.material.ambient);
    GfxColorValue me = source(GFXRS_EMISSIVEMATERIALSOURCE, s.material.emissive);
    GfxColorValue ga = ToColorValue(rs[GFXRS_AMBIENT]);
    float n[3] = {worldNormal[0], worldNormal[1], worldNormal[2]};
    // Normalising is optional, and a zero-length normal is left as it is.
    if (rs[GFXRS_NORMALIZENORMALS]) {
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len > 0)
            for (float& c : n)
                c /= len;
    }
    // Ambient starts at the global ambient. Each light adds its own ambient, scaled by attenuation
    // and spot, whichever way the surface faces.
    float amb[3] = {ga.r, ga.g, ga.b}, dif[3] = {0, 0, 0};
    for (int i = 0; i < s.activeLights; ++i) {
        const GfxLight& l = s.lit[i];
        float L[3];
        float atten = 1.0f, spot = 1.0f;
        if (l.type == GFXLIGHT_DIRECTIONAL) {
            float len = std::sqrt(l.direction.x * l.direction.x + l.direction.y * l.direction.y +
                l.direction.z * l.direction.z);
            // A directional light with no direction contributes nothing.
            if (len <= 0)
                continue;
            // L points from the vertex toward the light, the opposite of the light's direction.
            L[0] = -l.direction.x / len;
            L[1] = -l.direction.y / len;
            L[2] = -l.direction.z / len;
        } else {
            float d[3] = {l.position.x - worldPos[0], l.position.y - worldPos[1], l.position.z - worldPos[2]};
            float dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            // A point or spot light beyond its range contributes nothing.
            if (dist > l.range)
                continue;
            for (int k = 0; k < 3; ++k)
                L[k] = dist > 0 ? d[k] / dist : 0.0f;
            // With attenuation0 = 1, attenuation1 = 0.5 and dist = 2, denom is 2 and atten is 0.5.
            // A denominator of zero or less leaves atten at 1.
            float denom = l.attenuation0 + l.attenuation1 * dist + l.attenuation2 * dist * dist;
            atten = denom > 0 ? 1.0f / denom : 1.0f;
            if (l.type == GFXLIGHT_SPOT) {
                float len = std::sqrt(l.direction.x * l.direction.x + l.direction.y * l.direction.y +
                    l.direction.z * l.direction.z);
                // rho is the cosine between the spot's axis and the ray from the light to the
                // vertex.
                float rho = len > 0 ? -(L[0] * l.direction.x + L[1] * l.direction.y + L[2] * l.direction.z) / len : 0.0f;
                // theta and phi are full cone angles, halved here. With cosTheta 0.9, cosPhi 0.7,
                // rho 0.8 and falloff 1, spot is 0.5.
                float cosTheta = std::cos(l.theta * 0.5f), cosPhi = std::cos(l.phi * 0.5f);
                if (rho > cosTheta)
                    spot = 1.0f;
                else if (rho <= cosPhi)
                    spot = 0.0f;
                else
                    spot = std::pow((rho - cosPhi) / (cosTheta - cosPhi), l.falloff);
            }
        }
        float k = atten * spot;
        // Surfaces facing away from the light get no diffuse from it.
        float ndotl = std::max(0.0f, n[0] * L[0] + n[1] * L[1] + n[2] * L[2]);
        amb[0] += k * l.ambient.r;
        amb[1] += k * l.ambient.g;
        amb[2] += k * l.ambient.b;
        dif[0] += k * ndotl * l.diffuse.r;
        dif[1] += k * ndotl * l.diffuse.g;
        dif[2] += k * ndotl * l.diffuse.b;
    }
    // Emissive plus ambient material times the ambient sum plus diffuse material times the diffuse
    // sum. Each result is clamped only when written.
    float rgb[3] = {me.r + ma.r * amb[0] + md.r * dif[0], me.g + ma.g * amb[1] + md.g * dif[1],
        me.b + ma.b * amb[2] + md.b * dif[2]};
    // Alpha comes only from the diffuse source's alpha.
    a[GfxRasterizer::kDiffuse] = std::clamp(md.a, 0.0f, 1.0f) * 255.0f;
    for (int k = 0; k < 3; ++k)
        a[GfxRasterizer::kDiffuse + 1 + k] = std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f;
}

void GfxDevice::TextureCoordinates(const uint8_t* data, const GfxVertexLayout& layout, float* a) const
{
    const State& s = *mState;
    for (int st = 0; st < s.stageCount; ++st) {
        float* uv = a + GfxRasterizer::kStageUV + 2 * st;
        // The low 16 bits pick the coordinate set. A set beyond texCount has 0 components and
        // reads as zeros.
        uint32_t set = s.tss[st][GFXTSS_TEXCOORDINDEX] & 0xFFFF;
        int comps = 0;
        if (set < uint32_t(layout.texCount))
            comps = std::clamp(layout.texComponents[set], 0, 4);
        // Without components, t points at the vertex start but is never read.
        const uint8_t* t = data + (comps > 0 ? layout.tex[set] : 0);
        uint32_t flags = s.tss[st][GFXTSS_TEXTURETRANSFORMFLAGS];
        // The low byte of the flags is the count. A count outside 1..4 means no transform, and u
        // and v are copied as read.
        uint32_t count = flags & 0xFF;
        // Components one by one into registers: a small array on the stack
        // read back whole stalls every vertex.
        const float u = comps > 0 ? ReadFloat(t) : 0.0f;
        const float v = comps > 1 ? ReadFloat(t + 4) : 0.0f;
        if (count < 1 || count > 4) {
            uv[0] = u;
            uv[1] = v;
            continue;
        }
        // Missing components: the first becomes 1, the rest 0.
        auto component = [&](int i, float read) { return comps > i ? read : (comps == i && i > 0 ? 1.0f : 0.0f); };
        // With two components read, in becomes (u, v, 1, 0). With none read, it is all zeros.
        const float in[4] = {u, component(1, v), component(2, comps > 2 ? ReadFloat(t + 8) : 0.0f),
            component(3, comps > 3 ? ReadFloat(t + 12) : 0.0f)};
        float o[4];
        Transform4(in, s.texture[st], o);
        // Projected coordinates are divided by the last counted component. With count 3 and o =
        // (2,4,2), the result is (1,2). A zero divisor skips the division.
        if ((flags & GFXTTFF_PROJECTED) && count >= 2 && o[count - 1] != 0.0f) {
            o[0] /= o[count - 1];
            o[1] /= o[count - 1];
        }
        // Only the first two outputs reach the rasterizer.
        uv[0] = o[0];
        uv[1] = o[1];
    }
}

} // namespace plat
