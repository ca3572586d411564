/*
 * Collects the plain values every device class passes around: result codes, format and pool
 * numbers, usage and lock flags, render, texture stage and sampler state keys, flexible vertex
 * format bits, vertex declaration elements, and structs for matrices, lights, materials,
 * rectangles, descriptions and present parameters. The enums are backed by uint32_t, or uint8_t
 * for declaration fields, so a value can be stored in a raw field and compared directly. The count
 * constants size arrays indexed by the matching state keys.
 */
#pragma once
// Types, codes and numbers of the rendering device. The numeric values are
// those of the Windows graphics interface the engine was designed against,
// so formats, states and result codes pass through unchanged (they appear in
// data files and log texts).
#include <cstdint>

namespace plat {

using GfxResult = int32_t;
using GfxColor = uint32_t; // A8R8G8B8: alpha in the highest byte

// A code with the top bit set becomes a negative GfxResult, which is what GfxFailed tests.
constexpr GfxResult GfxCode(uint32_t v) { return static_cast<GfxResult>(v); }
constexpr GfxResult GFX_OK = 0;
constexpr GfxResult GFXERR_FAIL = GfxCode(0x80004005u);
constexpr GfxResult GFXERR_ABORT = GfxCode(0x80004004u); // image loader: given up, the program is closing
constexpr GfxResult GFXERR_OUTOFMEMORY = GfxCode(0x8007000Eu);
constexpr GfxResult GFXERR_INVALIDCALL = GfxCode(0x8876086Cu);
constexpr GfxResult GFXERR_DEVICELOST = GfxCode(0x88760868u);
constexpr GfxResult GFXERR_DEVICENOTRESET = GfxCode(0x88760869u);
constexpr GfxResult GFXERR_NOTAVAILABLE = GfxCode(0x8876086Au);
constexpr GfxResult GFXERR_OUTOFVIDEOMEMORY = GfxCode(0x8876017Cu);
constexpr GfxResult GFXERR_INVALIDDATA = GfxCode(0x88760B59u); // image loader: undecodable data
// Only negative values fail, so GFX_OK and any positive result count as success.
inline bool GfxFailed(GfxResult r) { return r < 0; }

constexpr uint32_t GFX_SDK_VERSION = 31;
constexpr uint32_t GFX_DEFAULT = 0xFFFFFFFFu;         // loader: size from the image, rounded to powers of two
constexpr uint32_t GFX_DEFAULT_NONPOW2 = 0xFFFFFFFEu; // loader: size from the image
constexpr uint32_t GFX_FROM_FILE = 0xFFFFFFFDu;       // loader: mip levels from the file
constexpr uint32_t GFXFILTER_NONE = 1;                // loader filter

// Packs four characters with the first in the lowest byte. For example, the DXT1 format has 'D' in
// bits 0 to 7 and '1' in bits 24 to 31.
constexpr uint32_t GfxFourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) | (uint32_t(uint8_t(d)) << 24);
}

// The compressed formats are FourCC codes and so lie far above the small numbered formats; code
// that switches on a format must list them explicitly.
enum GfxFormat : uint32_t {
    GFXFMT_UNKNOWN = 0,
    GFXFMT_R8G8B8 = 20,
    GFXFMT_A8R8G8B8 = 21,
    GFXFMT_X8R8G8B8 = 22,
    GFXFMT_R5G6B5 = 23,
    GFXFMT_X1R5G5B5 = 24,
    GFXFMT_A1R5G5B5 = 25,
    GFXFMT_A4R4G4B4 = 26,
    GFXFMT_A8 = 28,
    GFXFMT_A8B8G8R8 = 32,
    GFXFMT_X8B8G8R8 = 33,
    GFXFMT_A16B16G16R16 = 36,
    GFXFMT_L8 = 50,
    GFXFMT_A8L8 = 51,
    GFXFMT_V8U8 = 60,
    GFXFMT_V16U16 = 64,
    GFXFMT_D32 = 71,
    GFXFMT_D24S8 = 75,
    GFXFMT_D24X8 = 77,
    GFXFMT_D16 = 80,
    GFXFMT_L16 = 81,
    GFXFMT_VERTEXDATA = 100,
    GFXFMT_INDEX16 = 101,
    GFXFMT_INDEX32 = 102,
    GFXFMT_DXT1 = GfxFourCC('D', 'X', 'T', '1'),
    GFXFMT_DXT2 = GfxFourCC('D', 'X', 'T', '2'),
    GFXFMT_DXT3 = GfxFourCC('D', 'X', 'T', '3'),
    GFXFMT_DXT4 = GfxFourCC('D', 'X', 'T', '4'),
    GFXFMT_DXT5 = GfxFourCC('D', 'X', 'T', '5'),
};

// GfxTexture hands this value to the resource tracker, so the tracker's counts are kept per pool.
enum GfxPool : uint32_t { GFXPOOL_DEFAULT = 0, GFXPOOL_MANAGED = 1, GFXPOOL_SYSTEMMEM = 2, GFXPOOL_SCRATCH = 3 };

// Usage values are bit flags and may be ORed together.
enum : uint32_t {
    GFXUSAGE_RENDERTARGET = 0x1,
    GFXUSAGE_DEPTHSTENCIL = 0x2,
    GFXUSAGE_WRITEONLY = 0x8,
    GFXUSAGE_SOFTWAREPROCESSING = 0x10,
    GFXUSAGE_DYNAMIC = 0x200,
};

// Lock flags are bits combined into the flags argument of a lock call.
enum : uint32_t {
    GFXLOCK_READONLY = 0x10,
    GFXLOCK_NOSYSLOCK = 0x800,
    GFXLOCK_NOOVERWRITE = 0x1000,
    GFXLOCK_DISCARD = 0x2000,
};

// Clear flags combine, so one clear can cover target, depth and stencil.
enum : uint32_t { GFXCLEAR_TARGET = 1, GFXCLEAR_ZBUFFER = 2, GFXCLEAR_STENCIL = 4 };

// GfxTexture::GetLevelDesc reports GFXRTYPE_SURFACE for a level, and GfxVertexBuffer::GetDesc
// reports GFXRTYPE_VERTEXBUFFER.
enum GfxResourceType : uint32_t {
    GFXRTYPE_SURFACE = 1,
    GFXRTYPE_VOLUME = 2,
    GFXRTYPE_TEXTURE = 3,
    GFXRTYPE_VERTEXBUFFER = 6,
    GFXRTYPE_INDEXBUFFER = 7,
};

enum GfxDeviceType : uint32_t { GFXDEVTYPE_HAL = 1, GFXDEVTYPE_REF = 2, GFXDEVTYPE_SW = 3 };

enum : uint32_t {
    GFXCREATE_MULTITHREADED = 0x4,
    GFXCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    GFXCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
    GFXCREATE_MIXED_VERTEXPROCESSING = 0x80,
};

enum GfxSwapEffect : uint32_t { GFXSWAPEFFECT_DISCARD = 1, GFXSWAPEFFECT_FLIP = 2, GFXSWAPEFFECT_COPY = 3 };
constexpr uint32_t GFXPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t GFXPRESENT_INTERVAL_ONE = 1;
// The immediate interval is the top bit alone, separate from the small counted intervals.
constexpr uint32_t GFXPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum GfxPrimitiveType : uint32_t {
    GFXPT_POINTLIST = 1,
    GFXPT_LINELIST = 2,
    GFXPT_LINESTRIP = 3,
    GFXPT_TRIANGLELIST = 4,
    GFXPT_TRIANGLESTRIP = 5,
    GFXPT_TRIANGLEFAN = 6,
};

// These values serve as indices into per-state tables.
enum GfxRenderState : uint32_t {
    GFXRS_ZENABLE = 7,
    GFXRS_FILLMODE = 8,
    GFXRS_SHADEMODE = 9,
    GFXRS_ZWRITEENABLE = 14,
    GFXRS_ALPHATESTENABLE = 15,
    GFXRS_LASTPIXEL = 16,
    GFXRS_SRCBLEND = 19,
    GFXRS_DESTBLEND = 20,
    GFXRS_CULLMODE = 22,
    GFXRS_ZFUNC = 23,
    GFXRS_ALPHAREF = 24,
    GFXRS_ALPHAFUNC = 25,
    GFXRS_DITHERENABLE = 26,
    GFXRS_ALPHABLENDENABLE = 27,
    GFXRS_FOGENABLE = 28,
    GFXRS_SPECULARENABLE = 29,
    GFXRS_FOGCOLOR = 34,
    GFXRS_STENCILENABLE = 52,
    GFXRS_STENCILFAIL = 53,
    GFXRS_STENCILZFAIL = 54,
    GFXRS_STENCILPASS = 55,
    GFXRS_STENCILFUNC = 56,
    GFXRS_STENCILREF = 57,
    GFXRS_STENCILMASK = 58,
    GFXRS_STENCILWRITEMASK = 59,
    GFXRS_TEXTUREFACTOR = 60,
    GFXRS_WRAP0 = 128,
    GFXRS_CLIPPING = 136,
    GFXRS_LIGHTING = 137,
    GFXRS_AMBIENT = 139,
    GFXRS_FOGVERTEXMODE = 140,
    GFXRS_COLORVERTEX = 141,
    GFXRS_LOCALVIEWER = 142,
    GFXRS_NORMALIZENORMALS = 143,
    GFXRS_DIFFUSEMATERIALSOURCE = 145,
    GFXRS_SPECULARMATERIALSOURCE = 146,
    GFXRS_AMBIENTMATERIALSOURCE = 147,
    GFXRS_EMISSIVEMATERIALSOURCE = 148,
    GFXRS_VERTEXBLEND = 151,
    GFXRS_CLIPPLANEENABLE = 152,
    GFXRS_POINTSIZE = 154,
    GFXRS_MULTISAMPLEANTIALIAS = 161,
    GFXRS_MULTISAMPLEMASK = 162,
    GFXRS_INDEXEDVERTEXBLENDENABLE = 167,
    GFXRS_COLORWRITEENABLE = 168,
    GFXRS_TWEENFACTOR = 170,
    GFXRS_BLENDOP = 171,
    GFXRS_SCISSORTESTENABLE = 174,
    GFXRS_SLOPESCALEDEPTHBIAS = 175,
    GFXRS_BLENDFACTOR = 193,
    GFXRS_SRGBWRITEENABLE = 194,
    GFXRS_DEPTHBIAS = 195,
    GFXRS_SEPARATEALPHABLENDENABLE = 206,
    GFXRS_SRCBLENDALPHA = 207,
    GFXRS_DESTBLENDALPHA = 208,
    GFXRS_BLENDOPALPHA = 209,
};
// One more than the highest state above (209), so an array of this length can be indexed by any
// GfxRenderState.
constexpr uint32_t GFX_RENDERSTATE_COUNT = 210;

enum : uint32_t { GFXZB_FALSE = 0, GFXZB_TRUE = 1, GFXZB_USEW = 2 };
enum : uint32_t { GFXFILL_POINT = 1, GFXFILL_WIREFRAME = 2, GFXFILL_SOLID = 3 };
enum : uint32_t { GFXSHADE_FLAT = 1, GFXSHADE_GOURAUD = 2 };
enum GfxCull : uint32_t { GFXCULL_NONE = 1, GFXCULL_CW = 2, GFXCULL_CCW = 3 };
// The comparison values start at 1, so a zeroed state does not hold a valid function.
enum GfxCmpFunc : uint32_t {
    GFXCMP_NEVER = 1,
    GFXCMP_LESS = 2,
    GFXCMP_EQUAL = 3,
    GFXCMP_LESSEQUAL = 4,
    GFXCMP_GREATER = 5,
    GFXCMP_NOTEQUAL = 6,
    GFXCMP_GREATEREQUAL = 7,
    GFXCMP_ALWAYS = 8,
};
// No members are listed for 12 and 13.
enum GfxBlend : uint32_t {
    GFXBLEND_ZERO = 1,
    GFXBLEND_ONE = 2,
    GFXBLEND_SRCCOLOR = 3,
    GFXBLEND_INVSRCCOLOR = 4,
    GFXBLEND_SRCALPHA = 5,
    GFXBLEND_INVSRCALPHA = 6,
    GFXBLEND_DESTALPHA = 7,
    GFXBLEND_INVDESTALPHA = 8,
    GFXBLEND_DESTCOLOR = 9,
    GFXBLEND_INVDESTCOLOR = 10,
    GFXBLEND_SRCALPHASAT = 11,
    GFXBLEND_BLENDFACTOR = 14,
    GFXBLEND_INVBLENDFACTOR = 15,
};
enum GfxBlendOp : uint32_t {
    GFXBLENDOP_ADD = 1,
    GFXBLENDOP_SUBTRACT = 2,
    GFXBLENDOP_REVSUBTRACT = 3,
    GFXBLENDOP_MIN = 4,
    GFXBLENDOP_MAX = 5,
};
enum GfxStencilOp : uint32_t { GFXSTENCILOP_KEEP = 1 };
enum GfxMaterialSource : uint32_t { GFXMCS_MATERIAL = 0, GFXMCS_COLOR1 = 1, GFXMCS_COLOR2 = 2 };
enum GfxVertexBlendFlags : uint32_t {
    GFXVBF_DISABLE = 0,
    GFXVBF_1WEIGHTS = 1,
    GFXVBF_2WEIGHTS = 2,
    GFXVBF_3WEIGHTS = 3,
    GFXVBF_TWEENING = 255,
    GFXVBF_0WEIGHTS = 256,
};
enum : uint32_t {
    GFXCOLORWRITE_RED = 1,
    GFXCOLORWRITE_GREEN = 2,
    GFXCOLORWRITE_BLUE = 4,
    GFXCOLORWRITE_ALPHA = 8,
};

// These values index per-stage state tables.
enum GfxTextureStageState : uint32_t {
    GFXTSS_COLOROP = 1,
    GFXTSS_COLORARG1 = 2,
    GFXTSS_COLORARG2 = 3,
    GFXTSS_ALPHAOP = 4,
    GFXTSS_ALPHAARG1 = 5,
    GFXTSS_ALPHAARG2 = 6,
    GFXTSS_TEXCOORDINDEX = 11,
    GFXTSS_TEXTURETRANSFORMFLAGS = 24,
    GFXTSS_COLORARG0 = 26,
    GFXTSS_ALPHAARG0 = 27,
    GFXTSS_RESULTARG = 28,
    GFXTSS_CONSTANT = 32,
};
// GFX_TSS_COUNT is one more than GFXTSS_CONSTANT (32), so it covers every key here.
// GFX_STAGE_COUNT stages match the eight texture transforms GFXTS_TEXTURE0 to GFXTS_TEXTURE7.
constexpr uint32_t GFX_TSS_COUNT = 33;
constexpr uint32_t GFX_STAGE_COUNT = 8;

enum GfxTextureOp : uint32_t {
    GFXTOP_DISABLE = 1,
    GFXTOP_SELECTARG1 = 2,
    GFXTOP_SELECTARG2 = 3,
    GFXTOP_MODULATE = 4,
    GFXTOP_MODULATE2X = 5,
    GFXTOP_MODULATE4X = 6,
    GFXTOP_ADD = 7,
    GFXTOP_ADDSIGNED = 8,
    GFXTOP_SUBTRACT = 10,
    GFXTOP_BLENDDIFFUSEALPHA = 12,
    GFXTOP_BLENDTEXTUREALPHA = 13,
    GFXTOP_BLENDFACTORALPHA = 14,
    GFXTOP_BLENDCURRENTALPHA = 16,
};
// The low four bits select the source and the upper bits modify it. For example, GFXTA_TEXTURE |
// GFXTA_COMPLEMENT is 0x12, and masking with GFXTA_SELECTMASK gives back 2.
enum : uint32_t {
    GFXTA_DIFFUSE = 0,
    GFXTA_CURRENT = 1,
    GFXTA_TEXTURE = 2,
    GFXTA_TFACTOR = 3,
    GFXTA_SPECULAR = 4,
    GFXTA_TEMP = 5,
    GFXTA_CONSTANT = 6,
    GFXTA_SELECTMASK = 0xF,
    GFXTA_COMPLEMENT = 0x10,
    GFXTA_ALPHAREPLICATE = 0x20,
};
enum GfxTextureTransformFlags : uint32_t {
    GFXTTFF_DISABLE = 0,
    GFXTTFF_COUNT1 = 1,
    GFXTTFF_COUNT2 = 2,
    GFXTTFF_COUNT3 = 3,
    GFXTTFF_COUNT4 = 4,
    GFXTTFF_PROJECTED = 256,
};

enum GfxSamplerState : uint32_t {
    GFXSAMP_ADDRESSU = 1,
    GFXSAMP_ADDRESSV = 2,
    GFXSAMP_ADDRESSW = 3,
    GFXSAMP_BORDERCOLOR = 4,
    GFXSAMP_MAGFILTER = 5,
    GFXSAMP_MINFILTER = 6,
    GFXSAMP_MIPFILTER = 7,
    GFXSAMP_MIPMAPLODBIAS = 8,
    GFXSAMP_MAXMIPLEVEL = 9,
    GFXSAMP_MAXANISOTROPY = 10,
    GFXSAMP_SRGBTEXTURE = 11,
};
// Larger than every sampler state listed, so a table of this length can be indexed by any of them.
constexpr uint32_t GFX_SAMP_COUNT = 14;
enum GfxTextureAddress : uint32_t {
    GFXTADDRESS_WRAP = 1,
    GFXTADDRESS_MIRROR = 2,
    GFXTADDRESS_CLAMP = 3,
    GFXTADDRESS_BORDER = 4,
    GFXTADDRESS_MIRRORONCE = 5,
};
enum GfxTextureFilter : uint32_t {
    GFXTEXF_NONE = 0,
    GFXTEXF_POINT = 1,
    GFXTEXF_LINEAR = 2,
    GFXTEXF_ANISOTROPIC = 3,
};

// Texture transforms run 16 to 23, one per stage; world matrices begin at 256.
enum GfxTransformState : uint32_t {
    GFXTS_VIEW = 2,
    GFXTS_PROJECTION = 3,
    GFXTS_TEXTURE0 = 16,
    GFXTS_TEXTURE7 = 23,
    GFXTS_WORLD = 256,
};
// World matrix index 0 maps to GFXTS_WORLD (256). With GFX_WORLD_MATRIX_COUNT matrices, the keys
// run from 256 to 511.
constexpr uint32_t GfxWorldMatrix(uint32_t index) { return GFXTS_WORLD + index; }
constexpr uint32_t GFX_WORLD_MATRIX_COUNT = 256;

// Flexible vertex format bits.
enum : uint32_t {
    GFXFVF_RESERVED0 = 0x1,
    // The position field is bits 1 to 3 together with bit 14, which is why GFXFVF_XYZW (0x4002)
    // shares the low bit of GFXFVF_XYZ. These are values of the field, not independent flags.
    GFXFVF_POSITION_MASK = 0x400E,
    GFXFVF_XYZ = 0x2,
    GFXFVF_XYZRHW = 0x4,
    GFXFVF_XYZB1 = 0x6,
    GFXFVF_XYZB2 = 0x8,
    GFXFVF_XYZB3 = 0xA,
    GFXFVF_XYZB4 = 0xC,
    GFXFVF_XYZB5 = 0xE,
    GFXFVF_XYZW = 0x4002,
    GFXFVF_NORMAL = 0x10,
    GFXFVF_PSIZE = 0x20,
    GFXFVF_DIFFUSE = 0x40,
    GFXFVF_SPECULAR = 0x80,
    GFXFVF_TEXCOUNT_MASK = 0xF00,
    // The number of texture sets is read as (fvf & GFXFVF_TEXCOUNT_MASK) >> 8. For example,
    // GFXFVF_TEX2 gives 2.
    GFXFVF_TEXCOUNT_SHIFT = 8,
    GFXFVF_TEX0 = 0x000,
    GFXFVF_TEX1 = 0x100,
    GFXFVF_TEX2 = 0x200,
    GFXFVF_TEX3 = 0x300,
    GFXFVF_TEX4 = 0x400,
    GFXFVF_TEX8 = 0x800,
    GFXFVF_LASTBETA_UBYTE4 = 0x1000,
    GFXFVF_LASTBETA_D3DCOLOR = 0x8000,
};
// Texture coordinate set sizes (two bits per set, from bit 16).
enum : uint32_t { GFXFVF_TEXTUREFORMAT2 = 0, GFXFVF_TEXTUREFORMAT1 = 3, GFXFVF_TEXTUREFORMAT3 = 1, GFXFVF_TEXTUREFORMAT4 = 2 };
// For example, set 1 with GFXFVF_TEXTUREFORMAT3 (1) gives 1 << 18. Because format 2 is the value
// 0, a set whose bits are left clear has two components.
constexpr uint32_t GfxFvfTexCoordSize(uint32_t set, uint32_t format) { return format << (set * 2 + 16); }

// GfxVertexLayout::FromElements relies on FLOAT1 to FLOAT4 being 0 to 3: it takes the component
// count as type + 1.
enum GfxDeclType : uint8_t {
    GFXDECLTYPE_FLOAT1 = 0,
    GFXDECLTYPE_FLOAT2 = 1,
    GFXDECLTYPE_FLOAT3 = 2,
    GFXDECLTYPE_FLOAT4 = 3,
    GFXDECLTYPE_D3DCOLOR = 4,
    GFXDECLTYPE_UBYTE4 = 5,
    GFXDECLTYPE_SHORT2 = 6,
    GFXDECLTYPE_SHORT4 = 7,
    GFXDECLTYPE_UBYTE4N = 8,
    GFXDECLTYPE_UNUSED = 17,
};
enum GfxDeclMethod : uint8_t { GFXDECLMETHOD_DEFAULT = 0 };
enum GfxDeclUsage : uint8_t {
    GFXDECLUSAGE_POSITION = 0,
    GFXDECLUSAGE_BLENDWEIGHT = 1,
    GFXDECLUSAGE_BLENDINDICES = 2,
    GFXDECLUSAGE_NORMAL = 3,
    GFXDECLUSAGE_PSIZE = 4,
    GFXDECLUSAGE_TEXCOORD = 5,
    GFXDECLUSAGE_TANGENT = 6,
    GFXDECLUSAGE_BINORMAL = 7,
    GFXDECLUSAGE_POSITIONT = 9,
    GFXDECLUSAGE_COLOR = 10,
    GFXDECLUSAGE_FOG = 11,
};

// Eight bytes: two 16-bit fields followed by four one-byte fields. GfxVertexLayout::FromElements
// reads only elements with stream 0.
struct GfxVertexElement {
    uint16_t stream;
    uint16_t offset;
    uint8_t type;
    uint8_t method;
    uint8_t usage;
    uint8_t usageIndex;
};
// The element that ends every declaration.
constexpr GfxVertexElement GFXDECL_END = {0xFF, 0, GFXDECLTYPE_UNUSED, 0, 0, 0};

enum GfxLightType : uint32_t { GFXLIGHT_POINT = 1, GFXLIGHT_SPOT = 2, GFXLIGHT_DIRECTIONAL = 3 };

enum GfxImageFileFormat : uint32_t {
    GFXIFF_BMP = 0,
    GFXIFF_JPG = 1,
    GFXIFF_TGA = 2,
    GFXIFF_PNG = 3,
    GFXIFF_DDS = 4,
};

// Rows are the first index.
struct GfxMatrix {
    float m[4][4];
    static GfxMatrix Identity()
    {
        // Value-initialised to all zeros before the diagonal is set.
        GfxMatrix r{};
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
    bool operator==(const GfxMatrix& o) const
    {
        // The comparison is exact element by element, so matrices that differ only by rounding
        // compare unequal, and a NaN element never compares equal.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != o.m[i][j])
                    return false;
        return true;
    }
};

struct GfxColorValue {
    float r, g, b, a;
};
struct GfxVector {
    float x, y, z;
};

struct GfxMaterial {
    GfxColorValue diffuse;
    GfxColorValue ambient;
    GfxColorValue specular;
    GfxColorValue emissive;
    float power;
};

struct GfxLight {
    uint32_t type; // GfxLightType
    GfxColorValue diffuse;
    GfxColorValue specular;
    GfxColorValue ambient;
    GfxVector position;
    GfxVector direction;
    float range;
    float falloff;
    float attenuation0;
    float attenuation1;
    float attenuation2;
    float theta;
    float phi;
};

struct GfxViewport {
    uint32_t x, y, width, height;
    float minZ, maxZ;
};

struct GfxRect {
    int32_t left, top, right, bottom;
};

struct GfxLockedRect {
    int32_t pitch;
    void* bits;
};

// GfxTexture::GetLevelDesc fills this with zero in both multisample fields and the level's own
// width and height.
struct GfxSurfaceDesc {
    uint32_t format;
    uint32_t type;
    uint32_t usage;
    uint32_t pool;
    uint32_t multiSampleType;
    uint32_t multiSampleQuality;
    uint32_t width;
    uint32_t height;
};

// For a vertex buffer, format is GFXFMT_VERTEXDATA and type is GFXRTYPE_VERTEXBUFFER.
struct GfxBufferDesc {
    uint32_t format;
    uint32_t type;
    uint32_t usage;
    uint32_t pool;
    uint32_t size;
    uint32_t fvf; // vertex buffers only
};

struct GfxDisplayMode {
    uint32_t width;
    uint32_t height;
    uint32_t refreshRate;
    uint32_t format;
};

class GfxPresenter;

// A presenter is chosen for a window by CreateWindowPresenter.
struct GfxPresentParameters {
    uint32_t backBufferWidth;
    uint32_t backBufferHeight;
    uint32_t backBufferFormat;
    uint32_t backBufferCount;
    uint32_t multiSampleType;
    uint32_t multiSampleQuality;
    uint32_t swapEffect;
    GfxPresenter* deviceWindow; // where Present shows the frame; may be null (frames are dropped)
    bool windowed;
    bool enableAutoDepthStencil;
    uint32_t autoDepthStencilFormat;
    uint32_t flags;
    uint32_t fullScreenRefreshRate;
    uint32_t presentationInterval;
};

struct GfxCaps {
    uint32_t deviceType;
    uint32_t adapterOrdinal;
    uint32_t textureCaps;
    uint32_t maxTextureWidth;
    uint32_t maxTextureHeight;
    uint32_t maxSimultaneousTextures;
    uint32_t maxTextureBlendStages;
    uint32_t maxActiveLights;
    uint32_t maxVertexBlendMatrices;
    uint32_t maxVertexBlendMatrixIndex;
    uint32_t maxPrimitiveCount;
    uint32_t maxVertexIndex;
    uint32_t vertexShaderVersion;
    uint32_t pixelShaderVersion;
};
// textureCaps bits.
enum : uint32_t { GFXPTEXTURECAPS_POW2 = 0x2, GFXPTEXTURECAPS_NONPOW2CONDITIONAL = 0x100 };

// Describes an image file as read by the image loader.
struct GfxImageInfo {
    uint32_t width;
    uint32_t height;
    uint32_t depth;
    uint32_t mipLevels;
    uint32_t format;
    uint32_t resourceType;
    uint32_t imageFileFormat;
};

} // namespace plat
