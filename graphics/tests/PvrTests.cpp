/*
 * Tests for PVR texture loading and the PVRTC decoder. The Pvrtc tests build synthetic 8-byte
 * blocks with PvrFixtures and decode them through cPvrReader's static functions, checking colours,
 * interpolation, block order, 2 bpp fill modes and golden images. The PvrTexture tests write
 * legacy files (44- or 52-byte headers) and version-3 files. They load these into cImageTexture
 * from a memory stream and compare device formats, level bytes read by locking each level, mip
 * counts and the log reports made when a file is refused. The refusal cases also run cPvrReader
 * directly, which must leave its level count and format code at 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "GfxTexture.h"
#include "GoldenImage.h"
#include "GraphicsFixtures.h"
#include "PvrFixtures.h"
#include "PvrTexture.h"
#include "TexRig.h"
#include "cPvrReader.h"
#include "cResourceManager.h"

namespace {

using P = PvrFixtures;

// Each int is cast to char, so values 128 to 255 become the matching byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(char(v));
    return out;
}

std::string Repeat(const std::string& unit, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

// RGBA bytes of a decoded PVRTC level.
std::vector<uint8_t> Decode(const std::string& data, uint32_t w, uint32_t h, bool twoBpp)
{
    // Fails the test if a fixture is shorter than the level the decoder will read.
    EXPECT_GE(data.size(), cPvrReader::PvrtcLevelSize(w, h, twoBpp));
    // Four bytes per pixel, in R, G, B, A order and row-major layout.
    std::vector<uint8_t> out(size_t(w) * h * 4);
    cPvrReader::DecompressPvrtc(reinterpret_cast<const uint8_t*>(data.data()), w, h, twoBpp, out.data());
    return out;
}

std::array<int, 4> At(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t x, uint32_t y)
{
    // Row-major index: pixel (x, y) starts at (y x w + x) x 4.
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Bytes of one level as the device holds them, rows of width x bpp.
std::string LevelBytes(cImageTexture& t, uint32_t level, uint32_t width, uint32_t height, uint32_t bpp)
{
    // Copies one row at a time because the locked pitch can exceed width x bpp. The result is
    // empty when there is no texture or the lock fails, so the comparison then fails.
    plat::GfxLockedRect locked{};
    std::string out;
    if (!t.GetTexture() || t.GetTexture()->LockRect(level, &locked, nullptr, 0) != plat::GFX_OK)
        return out;
    for (uint32_t y = 0; y < height; ++y)
        out.append(static_cast<const char*>(locked.bits) + size_t(y) * uint32_t(locked.pitch), size_t(width) * bpp);
    // Every successful lock is paired with an unlock before returning.
    t.GetTexture()->UnlockRect(level);
    return out;
}

std::unique_ptr<cImageTexture> Load(const std::string& file)
{
    cMemoryStream stream(file);
    return std::make_unique<cImageTexture>(stream, 0, plat::GFXPOOL_MANAGED);
}

// Colour A is black and colour B is white (channels 0 and 31), opaque. The Punch variant sets the
// block's mode flag, which the cases call punch-through.
const uint32_t kBlackWhite = P::OpaqueColours(0, 0, 0, 31, 31, 31, false);
const uint32_t kBlackWhitePunch = P::OpaqueColours(0, 0, 0, 31, 31, 31, true);

} // namespace

TEST(Pvrtc, UniformBlocksGiveTheModulatedColour)
{
    struct Case
    {
        const char* what;
        bool twoBpp;
        uint32_t modulation, colours;
        std::array<int, 4> expected;
    } cases[] = {
        {"4 bpp, colour A", false, 0x00000000u, kBlackWhite, {0, 0, 0, 255}},
        {"4 bpp, colour B", false, 0xFFFFFFFFu, kBlackWhite, {255, 255, 255, 255}},
        {"4 bpp, 3/8 of the way", false, 0x55555555u, kBlackWhite, {95, 95, 95, 255}},
        {"4 bpp, 5/8 of the way", false, 0xAAAAAAAAu, kBlackWhite, {159, 159, 159, 255}},
        {"4 bpp punch-through: half way, clear", false, 0xAAAAAAAAu, kBlackWhitePunch, {127, 127, 127, 0}},
        {"4 bpp punch-through mode, value 1 is half way", false, 0x55555555u, kBlackWhitePunch, {127, 127, 127, 255}},
        {"4 bpp opaque colour channels", false, 0, P::OpaqueColours(31, 16, 8, 0, 0, 0, false), {255, 132, 140, 255}},
        {"4 bpp translucent colour A", false, 0, P::TranslucentColours(7, 15, 0, 7, 0, 0, 0, 0, false),
         {255, 0, 255, 238}},
        {"4 bpp translucent colour B", false, 0xFFFFFFFFu, P::TranslucentColours(0, 0, 0, 0, 3, 8, 4, 15, false),
         {140, 66, 255, 102}},
        {"2 bpp direct, colour A", true, 0x00000000u, kBlackWhite, {0, 0, 0, 255}},
        {"2 bpp direct, colour B", true, 0xFFFFFFFFu, kBlackWhite, {255, 255, 255, 255}},
        {"2 bpp filled in, all stored at B", true, 0xFFFFFFFFu, kBlackWhitePunch, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four blocks cover 8x8 at 4 bpp (4x4 blocks) or 16x8 at 2 bpp (8x4 blocks).
        const uint32_t w = c.twoBpp ? 16 : 8, h = 8;
        const std::vector<uint8_t> rgba = Decode(Repeat(P::PvrtcBlock(c.modulation, c.colours), 4), w, h, c.twoBpp);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                ASSERT_EQ(At(rgba, w, x, y), c.expected) << x << "," << y;
    }
}

TEST(Pvrtc, ColoursBlendBetweenBlockCentresAndWrapAroundTheEdges)
{
    // Only block (0, 0) has a red colour A; modulation picks colour A.
    std::string data;
    for (uint32_t i = 0; i < 4; ++i)
        data += P::PvrtcBlock(0, i == P::BlockIndex(2, 2, 0, 0) ? P::OpaqueColours(31, 0, 0, 0, 0, 0, false)
                                                               : kBlackWhite);
    const std::vector<uint8_t> rgba = Decode(data, 8, 8, false);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // Weight of the red block's centre (2, 2) on an 8x8 torus.
            auto near = [](int d) { d = std::abs(d); return 4 - std::min(d, 8 - d); };
            // The product of the two weights is at most 16, so s is the 5-bit red 31 scaled by
            // sixteenths. For example, at (0, 0) both distances are 2, the weights are 2 x 2 = 4
            // and s = 124.
            const int s = 31 * near(int(x) - 2) * near(int(y) - 2);
            // Expands to 8 bits: s = 124 gives 62 + 1 = 63, and s = 496 at the centre gives 248 +
            // 7 = 255.
            EXPECT_EQ(At(rgba, 8, x, y)[0], (s >> 1) + (s >> 6)) << x << "," << y;
            EXPECT_EQ(At(rgba, 8, x, y)[3], 255);
        }
    EXPECT_EQ(At(rgba, 8, 2, 2)[0], 255);
    EXPECT_EQ(At(rgba, 8, 0, 0)[0], 63); // a quarter, from across both edges
    // (6, 6) is 4 from the centre on both axes, giving weight 0 and no red.
    EXPECT_EQ(At(rgba, 8, 6, 6)[0], 0);
}

TEST(Pvrtc, BlocksAreReadInMortonOrderForEveryShape)
{
    // One block in the file is fully modulated to white; modulation is not
    // blended, so exactly its 4x4 pixels turn white.
    struct Case
    {
        uint32_t w, h, fileBlock, bx, by;
    } cases[] = {
        {16, 16, 0, 0, 0}, {16, 16, 1, 0, 1}, {16, 16, 2, 1, 0}, {16, 16, 8, 2, 0}, {16, 16, 6, 1, 2},
        {16, 8, 4, 2, 0},  {16, 8, 5, 2, 1},  {16, 8, 7, 3, 1},  {8, 16, 4, 0, 2},  {8, 16, 7, 1, 3},
        {32, 8, 13, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " block " << c.fileBlock);
        const uint32_t blocks = (c.w / 4) * (c.h / 4);
        std::string data;
        for (uint32_t i = 0; i < blocks; ++i)
            data += P::PvrtcBlock(i == c.fileBlock ? 0xFFFFFFFFu : 0u, kBlackWhite);
        const std::vector<uint8_t> rgba = Decode(data, c.w, c.h, false);
        // Checks that the fixture's index formula agrees with the order the decoder uses.
        EXPECT_EQ(P::BlockIndex(c.w / 4, c.h / 4, c.bx, c.by), c.fileBlock);
        for (uint32_t y = 0; y < c.h; ++y)
            for (uint32_t x = 0; x < c.w; ++x) {
                const bool inside = x / 4 == c.bx && y / 4 == c.by;
                ASSERT_EQ(At(rgba, c.w, x, y)[0], inside ? 255 : 0) << x << "," << y;
            }
    }
}

TEST(Pvrtc, TwoBppFillsInTheUnstoredPixelsByTheBlockMode)
{
    // Stored values are B (8) on even rows and A (0) on odd rows; the low
    // bits of stored values 0 and 10 choose the fill mode.
    struct Case
    {
        const char* what;
        uint32_t modulation;
        int evenRowFill, oddRowFill;
    } cases[] = {
        {"both directions", 0x00FF00FEu, 127, 127},
        {"horizontal", 0x00EF00FFu, 255, 0},
        {"vertical", 0x00FF00FFu, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> rgba = Decode(Repeat(P::PvrtcBlock(c.modulation, kBlackWhitePunch), 4), 16, 8, true);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 16; ++x) {
                // Stored pixels form a checkerboard; the others are filled according to the
                // block's mode.
                const bool stored = ((x ^ y) & 1) == 0;
                // Horizontal fill copies the row neighbours, which match the row (255 on even
                // rows). Vertical fill takes the rows above and below, which have the opposite
                // value, and both-directions fill lands half way at 127.
                const int expected = stored ? (y % 2 == 0 ? 255 : 0) : (y % 2 == 0 ? c.evenRowFill : c.oddRowFill);
                ASSERT_EQ(At(rgba, 16, x, y)[0], expected) << x << "," << y;
                ASSERT_EQ(At(rgba, 16, x, y)[3], 255);
            }
    }
}

TEST(Pvrtc, ImagesBelowTheMinimumAreTheTopLeftOfTheMinimumImage)
{
    std::string data;
    for (uint32_t i = 0; i < 4; ++i)
        data += P::PvrtcBlock(0x1B1B1B1Bu * (i + 1), P::OpaqueColours(3 * i, 31 - i, 7, 20, 5 * i, 9, i == 2));
    // A 4x4 image at 4 bpp and an 8x4 image at 2 bpp still take four blocks, the same bytes as the
    // minimum image.
    ASSERT_EQ(cPvrReader::PvrtcLevelSize(4, 4, false), 32u);
    ASSERT_EQ(cPvrReader::PvrtcLevelSize(8, 4, true), 32u);
    const std::vector<uint8_t> full = Decode(data, 8, 8, false), small = Decode(data, 4, 4, false);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(At(small, 4, x, y), At(full, 8, x, y));
}

TEST(Pvrtc, DecodedPicturesMatchTheirGoldens)
{
    // Blocks from a fixed pseudo-random sequence: every colour kind, both
    // modes and all modulation values appear.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A fixed linear congruential step, so the block contents and the goldens stay in step.
        seed = seed * 1103515245u + 12345u;
        // Swaps the halves so the low bits of the result also vary.
        return (seed >> 16) | (seed << 16);
    };
    for (bool twoBpp : {false, true}) {
        SCOPED_TRACE(twoBpp ? "2 bpp" : "4 bpp");
        const uint32_t w = 32, h = twoBpp ? 16 : 32;
        std::string data;
        // Each block is 8 bytes: a modulation word and a colour word.
        for (uint64_t i = 0; i < cPvrReader::PvrtcLevelSize(w, h, twoBpp) / 8; ++i) {
            const uint32_t modulation = next();
            data += P::PvrtcBlock(modulation, next());
        }
        const std::vector<uint8_t> rgba = Decode(data, w, h, twoBpp);
        std::vector<uint32_t> argb;
        // Packs the decoded R, G, B, A as alpha, red, green, blue to match the golden image
        // format.
        for (size_t i = 0; i < rgba.size(); i += 4)
            argb.push_back(uint32_t(rgba[i + 3]) << 24 | uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 |
                           rgba[i + 2]);
        // The decoder is integer-only: no difference is allowed.
        EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", twoBpp ? "pvrtc_2bpp" : "pvrtc_4bpp", argb.data(),
                                         w, h, 0));
    }
}

TEST(PvrTexture, UncompressedFormatsOfBothHeadersLoadInDeviceChannelOrder)
{
    TexRig rig;
    struct Case
    {
        const char* what;
        std::string file;
        int32_t code;
        uint32_t bpp;
        // code is the expected device format code; bpp is bytes per pixel on the device.
        std::string expected; // 2x1 pixels as the device holds them
    } cases[] = {
        {"legacy RGBA 8888", P::Legacy(44, 2, 1, 0, 18, 32, 0, Bytes({0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4})), 2, 4,
         Bytes({0x33, 0x22, 0x11, 0x44, 3, 2, 1, 4})},
        {"legacy RGBA 4444", P::Legacy(44, 2, 1, 0, 16, 16, 0, Bytes({0x34, 0x12, 0x0F, 0xF0})), 6, 2,
         Bytes({0x23, 0x41, 0x00, 0xFF})},
        {"legacy RGBA 5551", P::Legacy(44, 2, 1, 0, 17, 16, 0, Bytes({0x01, 0xF8, 0x3E, 0x00})), 5, 2,
         Bytes({0x00, 0xFC, 0x1F, 0x00})},
        {"legacy RGB 565", P::Legacy(44, 2, 1, 0, 19, 16, 0, Bytes({0x00, 0xF8, 0x1F, 0x00})), 4, 2,
         Bytes({0x00, 0xF8, 0x1F, 0x00})},
        {"legacy RGB 888", P::Legacy(44, 2, 1, 0, 21, 24, 0, Bytes({0x11, 0x22, 0x33, 4, 5, 6})), 1, 3,
         Bytes({0x33, 0x22, 0x11, 6, 5, 4})},
        {"legacy I 8", P::Legacy(44, 2, 1, 0, 22, 8, 0, Bytes({0x80, 0x10})), 7, 1, Bytes({0x80, 0x10})},
        {"legacy AI 88 widened to 8888", P::Legacy(44, 2, 1, 0, 23, 16, 0, Bytes({0x40, 0x80, 0xFF, 0x00})), 2, 4,
         Bytes({0x40, 0x40, 0x40, 0x80, 0xFF, 0xFF, 0xFF, 0x00})},
        {"52-byte header, surface count 0", P::Legacy(52, 2, 1, 0, 18, 32, 0, Bytes({1, 2, 3, 4, 5, 6, 7, 8})), 2, 4,
         Bytes({3, 2, 1, 4, 7, 6, 5, 8})},
        {"header bit count is not trusted", P::Legacy(44, 2, 1, 0, 18, 8, 0, Bytes({1, 2, 3, 4, 5, 6, 7, 8})), 2, 4,
         Bytes({3, 2, 1, 4, 7, 6, 5, 8})},
        {"v3 8888", P::Version3Raw(8, 8, 8, 8, 2, 1, 1, "", Bytes({0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4})), 2, 4,
         Bytes({0x33, 0x22, 0x11, 0x44, 3, 2, 1, 4})},
        {"v3 888", P::Version3Raw(8, 8, 8, 0, 2, 1, 1, "", Bytes({1, 2, 3, 4, 5, 6})), 1, 3,
         Bytes({3, 2, 1, 6, 5, 4})},
        {"v3 4444", P::Version3Raw(4, 4, 4, 4, 2, 1, 1, "", Bytes({0x34, 0x12, 0x0F, 0xF0})), 6, 2,
         Bytes({0x23, 0x41, 0x00, 0xFF})},
        {"v3 5551", P::Version3Raw(5, 5, 5, 1, 2, 1, 1, "", Bytes({0x01, 0xF8, 0x3E, 0x00})), 5, 2,
         Bytes({0x00, 0xFC, 0x1F, 0x00})},
        {"v3 565", P::Version3Raw(5, 6, 5, 0, 2, 1, 1, "", Bytes({0x00, 0xF8, 0x1F, 0x00})), 4, 2,
         Bytes({0x00, 0xF8, 0x1F, 0x00})},
        {"v3 metadata skipped", P::Version3Raw(8, 8, 8, 8, 2, 1, 1, std::string(16, '\xEE'), Bytes({1, 2, 3, 4, 5, 6, 7, 8})),
         2, 4, Bytes({3, 2, 1, 4, 7, 6, 5, 8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Load(c.file);
        ASSERT_NE(t->GetTexture(), nullptr);
        EXPECT_EQ(t->GetImageWidth(), 2u);
        EXPECT_EQ(t->GetImageHeight(), 1u);
        EXPECT_EQ(t->GetDesc().format, cDirectGraphicsTexture::FormatOfCode(c.code));
        EXPECT_EQ(LevelBytes(*t, 0, 2, 1, c.bpp), c.expected);
    }
    // None of these files may be refused.
    EXPECT_EQ(rig.log.Count("Loading image failed"), 0);
}

TEST(PvrTexture, CompressedFilesOfBothHeadersDecodeToArgb)
{
    TexRig rig;
    const std::string white = P::PvrtcBlock(0xFFFFFFFFu, kBlackWhite);
    const std::string clear = P::PvrtcBlock(0xAAAAAAAAu, kBlackWhitePunch);
    struct Case
    {
        const char* what;
        std::string file;
        uint32_t w, h, expected;
    } cases[] = {
        {"legacy 4 bpp 4x4 in 32 bytes", P::Legacy(44, 4, 4, 0, 25 | 0x200, 4, 0, Repeat(white, 4)), 4, 4,
         0xFFFFFFFFu},
        {"legacy 2 bpp", P::Legacy(52, 16, 8, 0, 24, 2, 1, Repeat(white, 4)), 16, 8, 0xFFFFFFFFu},
        {"legacy bit count 0 still sized by the type", P::Legacy(44, 8, 8, 0, 25, 0, 0, Repeat(clear, 4)), 8, 8,
         0x007F7F7Fu},
        {"v3 4 bpp", P::Version3Compressed(3, 8, 8, 1, "meta", Repeat(clear, 4)), 8, 8, 0x007F7F7Fu},
        {"v3 2 bpp", P::Version3Compressed(1, 16, 8, 1, "", Repeat(white, 4)), 16, 8, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Load(c.file);
        ASSERT_NE(t->GetTexture(), nullptr);
        EXPECT_EQ(t->GetDesc().format, uint32_t(plat::GFXFMT_A8R8G8B8));
        EXPECT_EQ(t->GetImageWidth(), c.w);
        EXPECT_EQ(t->GetImageHeight(), c.h);
        EXPECT_EQ(TexturePixels(*t), std::vector<uint32_t>(size_t(c.w) * c.h, c.expected));
    }
}

TEST(PvrTexture, EveryMipLevelIsFilledFromItsPlaceInTheFile)
{
    TexRig rig;
    // One level with each byte set to `value`, at 4 bytes per pixel.
    auto level = [](uint32_t side, int value) { return std::string(size_t(side) * side * 4, char(value)); };
    struct Case
    {
        const char* what;
        std::string file;
        std::vector<int> levelValues; // one byte value fills each level
    } cases[] = {
        {"legacy chain", P::Legacy(44, 4, 4, 2, 18 | 0x100, 32, 0, level(4, 1) + level(2, 2) + level(1, 3)), {1, 2, 3}},
        {"legacy mip count past the chain", P::Legacy(44, 4, 4, 0xFFFFFFFFu, 18 | 0x100, 32, 0,
                                                      level(4, 1) + level(2, 2) + level(1, 3) + level(1, 9)),
         {1, 2, 3}},
        {"legacy chain cut short keeps whole levels", P::Legacy(44, 4, 4, 2, 18 | 0x100, 32, 0, level(4, 1) + "xx"),
         {1}},
        {"legacy mips ignored without the flag", P::Legacy(44, 4, 4, 2, 18, 32, 0, level(4, 1) + level(2, 2)), {1}},
        {"v3 levels hold every surface", P::Version3Raw(8, 8, 8, 8, 4, 4, 2, "",
                                                        level(4, 1) + level(4, 7) + level(2, 2) + level(2, 8), 2),
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Load(c.file);
        ASSERT_NE(t->GetTexture(), nullptr);
        ASSERT_EQ(t->GetTexture()->GetLevelCount(), c.levelValues.size());
        for (uint32_t i = 0; i < c.levelValues.size(); ++i) {
            // Level i is 4 >> i pixels on a side.
            const uint32_t side = 4 >> i;
            EXPECT_EQ(LevelBytes(*t, i, side, side, 4), level(side, c.levelValues[i])) << "level " << i;
        }
    }
}

TEST(PvrTexture, PvrDataLoadsThroughTheTextureResourceTypes)
{
    TexRig rig;
    const std::string file = P::Legacy(44, 2, 1, 0, 18, 32, 0, Bytes({0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4}));
    // Both resource types load this PVR data.
    for (const char* extension : {"pvr", "png"}) {
        SCOPED_TRACE(extension);
        cResource* r = cResourceManager::Instance()->CreateResource(extension, cName("pvr_image"), new BytesEntry(file));
        ASSERT_NE(r, nullptr);
        std::unique_ptr<cTextureResource> texture(static_cast<cTextureResource*>(r));
        EXPECT_EQ(texture->AddRef(), 1);
        ASSERT_NE(texture->GetTexture()->GetTexture(), nullptr);
        // File bytes 11 22 33 44 read back as alpha 0x44, red 0x11, green 0x22, blue 0x33.
        EXPECT_EQ(TexturePixels(*texture->GetTexture()), (std::vector<uint32_t>{0x44112233u, 0x04010203u}));
    }
}

TEST(PvrTexture, DamagedOrUnsupportedFilesAreRefusedWithAReport)
{
    TexRig rig;
    const std::string pixels(64, '\x10');
    const std::string blocks = Repeat(P::PvrtcBlock(0, kBlackWhite), 4);
    struct Case
    {
        const char* what;
        std::string file;
        // The report is null when the data is not taken as a PVR header, so only the general
        // failure line is checked.
        const char* report; // besides "Loading image failed"; null when not a PVR header
    } cases[] = {
        {"header size 48", P::Legacy(48, 2, 2, 0, 18, 32, 0, pixels), nullptr},
        {"shorter than the legacy header", P::Legacy(44, 2, 2, 0, 18, 32, 0, "").substr(0, 40), nullptr},
        {"unknown pixel type", P::Legacy(44, 2, 2, 0, 20, 16, 0, pixels), "PVR pixel type 20"},
        {"twiddled uncompressed data", P::Legacy(44, 2, 2, 0, 18 | 0x200, 32, 0, pixels), "Twiddled PVR data"},
        {"cube map", P::Legacy(52, 2, 2, 0, 18 | 0x1000, 32, 6, pixels + pixels), "cube maps"},
        {"width 0", P::Legacy(44, 0, 2, 0, 18, 32, 0, pixels), "size refused"},
        {"huge height", P::Legacy(44, 2, 0x40000000u, 0, 18, 32, 0, pixels), "size refused"},
        {"top level cut short", P::Legacy(44, 8, 8, 0, 18, 32, 0, pixels), "ends inside the top level"},
        {"rows whose size overflows 32 bits", P::Legacy(44, 16384, 16384, 0, 18, 32, 0, pixels),
         "ends inside the top level"},
        {"PVRTC sides not powers of two", P::Legacy(44, 12, 8, 0, 25, 4, 0, blocks + blocks), "powers of two"},
        {"PVRTC cut short", P::Legacy(44, 16, 16, 0, 25, 4, 0, blocks), "ends inside the top level"},
        {"v3 header cut short", P::Version3Compressed(3, 8, 8, 1, "", "").substr(0, 30), "cut short"},
        {"v3 unknown compressed format", P::Version3Compressed(7, 8, 8, 1, "", blocks), "pixel format 0x7"},
        {"v3 PVRTC without alpha channel flag", P::Version3Compressed(2, 8, 8, 1, "", blocks), "pixel format 0x2"},
        {"v3 unknown bit counts", P::Version3Raw(16, 16, 16, 16, 2, 2, 1, "", pixels), "pixel format"},
        {"v3 six faces", P::Version3Raw(8, 8, 8, 8, 2, 2, 1, "", pixels, 1, 6), "6 faces"},
        {"v3 volume", P::Version3Raw(8, 8, 8, 8, 2, 2, 1, "", pixels, 1, 1, 2), "depth 2"},
        {"v3 no levels", P::Version3Raw(8, 8, 8, 8, 2, 2, 0, "", pixels), "no levels"},
        {"v3 metadata past the end", P::Version3Raw(8, 8, 8, 8, 2, 2, 1, "", pixels).replace(48, 4, "\xF0\xFF\xFF\xFF"),
         "ends inside the top level"},
        {"v3 surface count past the data", P::Version3Raw(8, 8, 8, 8, 2, 2, 1, "", pixels, 0xFFFFFFFFu),
         "surface count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared per case so each count covers one load.
        rig.log.Clear();
        auto t = Load(c.file);
        EXPECT_EQ(t->GetTexture(), nullptr);
        EXPECT_EQ(rig.log.Count("Loading image failed"), 1);
        if (c.report) {
            EXPECT_EQ(rig.log.Count(c.report), 1) << rig.log.Text();
        }

        cPvrReader reader;
        const auto* data = reinterpret_cast<const uint8_t*>(c.file.data());
        // Neither header parser may accept the file, and a failed parse must leave the reader with
        // no levels and no format.
        EXPECT_FALSE(reader.ReadLegacy(data, uint32_t(c.file.size())) ||
                     reader.ReadVersion3(data, uint32_t(c.file.size())));
        EXPECT_EQ(reader.GetLevelCount(), 0);
        EXPECT_EQ(reader.GetFormatCode(), 0);
    }
}

TEST(PvrTexture, NothingIsReadFromAnEmptyStreamOrIntoAFilledTexture)
{
    TexRig rig;
    cImageTexture empty;
    cMemoryStream nothing;
    // An empty stream is refused and no texture is created.
    EXPECT_FALSE(LoadPvrTexture(empty, nothing));
    EXPECT_EQ(empty.GetTexture(), nullptr);

    const std::string file = P::Legacy(44, 2, 1, 0, 18, 32, 0, std::string(8, '\x01'));
    cMemoryStream stream(file);
    ASSERT_TRUE(LoadPvrTexture(empty, stream));
    plat::GfxTexture* first = empty.GetTexture();
    ASSERT_NE(first, nullptr);
    // A texture that already holds data is not reloaded; the first device texture stays in place.
    EXPECT_FALSE(LoadPvrTexture(empty, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())));
    EXPECT_EQ(empty.GetTexture(), first);
}
