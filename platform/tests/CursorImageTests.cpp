/*
 * Cursor files built by the fixtures (plain 1, 24 and 32-bit pictures, a PNG picture, and a RIFF
 * animated cursor) are decoded into RGBA pixels with a hot spot, and the results are compared in
 * 0xAARRGGBB form. Decode passes the bytes straight to DecodeCursor along with an optional reason
 * string, and Pixel repacks the decoded bytes so they can be compared with the ARGB fixture
 * values. Good files must keep colour, alpha or mask transparency, and the hot spot. Damaged files
 * must be refused with a reason and no pixels, and any prefix of a good file that is accepted must
 * give a buffer of exactly width * height * 4 bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CursorFixtures.h"
#include "PlatCursorImage.h"

namespace {

// The reason string is optional; only the tests of damaged files ask for it.
bool Decode(const std::string& bytes, plat::CursorImage& out, std::string* why = nullptr)
{
    return plat::DecodeCursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

uint32_t Pixel(const plat::CursorImage& im, int x, int y)
{
    // Pixels are stored row by row, 4 bytes each in R, G, B, A order; index and row length are
    // widened to size_t before multiplying.
    const uint8_t* p = im.rgba.data() + (size_t(y) * size_t(im.width) + size_t(x)) * 4;
    // The RGBA bytes FF FF FF 80, for example, become 0x80FFFFFF.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// 3 x 2: red, green, transparent / blue, half-transparent white, black.
const std::vector<uint32_t> kPixels = {0xFFFF0000, 0xFF00FF00, 0x00000000,
                                       0xFF0000FF, 0x80FFFFFF, 0xFF000000};

TEST(CursorImage, ThirtyTwoBitKeepsAlphaAndHotSpot)
{
    plat::CursorImage im;
    // A 32-bit picture carries its own alpha, so the transparent pixel and the half-transparent
    // white come back unchanged.
    ASSERT_TRUE(Decode(MakeCurFile(3, 2, 1, 1, kPixels), im));
    EXPECT_EQ(im.width, 3);
    EXPECT_EQ(im.height, 2);
    EXPECT_EQ(im.hotX, 1);
    EXPECT_EQ(im.hotY, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(im, i % 3, i / 3), kPixels[size_t(i)]) << i;
}

TEST(CursorImage, MaskGivesTransparencyWithoutAlpha)
{
    struct Case
    {
        int bits;
        std::vector<uint32_t> expected;
    };
    // Without alpha, each pixel's opacity comes from the mask: the 24-bit case keeps the colours
    // but turns the half-transparent white opaque, and the 1-bit case gives only black or white as
    // the fixture's two-colour palette allows, with the transparent pixel still taken from the
    // mask.
    const Case cases[] = {
        {24, {0xFFFF0000, 0xFF00FF00, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000}},
        {1, {0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        plat::CursorImage im;
        ASSERT_TRUE(Decode(MakeCurFile(3, 2, 0, 0, kPixels, c.bits), im));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Pixel(im, i % 3, i / 3), c.expected[size_t(i)]) << i;
    }
    // A 32-bit picture whose alpha is all zero takes the mask too.
    std::vector<uint32_t> flat = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000};
    plat::CursorImage im;
    ASSERT_TRUE(Decode(MakeCurFile(2, 2, 0, 0, flat), im));
    // The colour bits stay in place and only the alpha comes from the mask.
    EXPECT_EQ(Pixel(im, 0, 0), 0x00FF0000u); // every mask bit set: transparent
}

TEST(CursorImage, PngPicture)
{
    plat::CursorImage im;
    ASSERT_TRUE(Decode(MakePngCurFile(3, 2, 2, 1, kPixels), im));
    EXPECT_EQ(im.width, 3);
    EXPECT_EQ(im.hotX, 2);
    EXPECT_EQ(im.hotY, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(im, i % 3, i / 3), kPixels[size_t(i)]) << i;
    std::string damaged = MakePngCurFile(3, 2, 2, 1, kPixels);
    damaged.resize(damaged.size() - 20);
    // 22 is the 6-byte header plus one 16-byte entry, so size - 22 is every byte after the
    // directory; the directory stays consistent while the PNG inside is cut, and here that count
    // fits in the low byte.
    damaged[14] = char(damaged.size() - 22); // the entry's byte count, still inside the file
    damaged[15] = 0;
    EXPECT_FALSE(Decode(damaged, im));
}

TEST(CursorImage, AnimatedCursorGivesItsFirstFrame)
{
    std::string first = MakeCurFile(3, 2, 2, 0, kPixels);
    // The second frame is 1 x 1 with its own colour, so any trace of it would change the width or
    // the pixel.
    std::string second = MakeCurFile(1, 1, 0, 0, {0xFF123456});
    plat::CursorImage im;
    ASSERT_TRUE(Decode(MakeAniFile({first, second}), im));
    EXPECT_EQ(im.width, 3);
    EXPECT_EQ(im.hotX, 2);
    EXPECT_EQ(Pixel(im, 0, 0), 0xFFFF0000u);
}

// Damaged files: each row changes a good file; every one is refused.
TEST(CursorImage, DamagedFilesAreRefused)
{
    const std::string good = MakeCurFile(3, 2, 1, 1, kPixels);
    const std::string good24 = MakeCurFile(3, 2, 1, 1, kPixels, 24);
    // The string is taken by value, so each row pokes its own copy of the good file; values are
    // written little-endian.
    auto poke32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto poke16 = [](std::string s, size_t at, uint16_t v) {
        s[at] = char(v & 0xFF);
        s[at + 1] = char(v >> 8);
        return s;
    };
    // Inside the picture header, width is at +4, height at +8, bits per pixel at +14, compression
    // at +16 and colours used at +32; in the entry, the byte count is at 14 and the offset at 18.
    const size_t dib = 22; // the picture follows the header and one entry
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    // The height counts colour rows and mask rows together (4 for this 3 x 2 picture), so 3 cannot
    // be split and 0xFFFFFFFC is -4; a 1-bit picture allows at most 2 palette colours; the last 8
    // bytes of a 24-bit file are its mask, two rows of 3 bits each padded to 4 bytes.
    const Row rows[] = {
        {"empty", ""},
        {"header only", good.substr(0, 6)},
        {"reserved field set", poke16(good, 0, 1)},
        {"unknown type", poke16(good, 2, 3)},
        {"no pictures", poke16(good, 4, 0)},
        {"picture offset past the end", poke32(good, 18, 100000)},
        {"picture size past the end", poke32(good, 14, 100000)},
        {"picture size zero", poke32(good, 14, 0)},
        {"picture header size too small", poke32(good, dib, 12)},
        {"picture header size past the end", poke32(good, dib, 100000)},
        {"zero width", poke32(good, dib + 4, 0)},
        {"negative width", poke32(good, dib + 4, 0xFFFFFFFF)},
        {"huge width", poke32(good, dib + 4, 70000)},
        {"odd height", poke32(good, dib + 8, 3)},
        {"negative height", poke32(good, dib + 8, 0xFFFFFFFC)},
        {"16 bits per pixel", poke16(good, dib + 14, 16)},
        {"compressed", poke32(good, dib + 16, 1)},
        {"palette larger than the depth allows", poke32(MakeCurFile(3, 2, 0, 0, kPixels, 1), dib + 32, 3)},
        {"colour rows cut short", good.substr(0, dib + 40 + 10)},
        {"24-bit without its mask", good24.substr(0, good24.size() - 8)},
        {"RIFF but not a cursor", std::string("RIFF\x04\0\0\0WAVE", 12)},
        {"animated cursor without frames", MakeAniFile({})},
        {"animated cursor with a damaged frame", MakeAniFile({good.substr(0, 10)})},
        {"animated cursor cut inside its list", MakeAniFile({good}).substr(0, 60)},
    };
    // Every refusal must give a reason and leave no pixels behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::CursorImage im;
        std::string why;
        EXPECT_FALSE(Decode(row.bytes, im, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(im.rgba.empty());
    }
}

TEST(CursorImage, EveryCutOfAGoodFileIsSafe)
{
    // Every strict prefix of a 1-bit file and of an animated file is decoded; a prefix may be
    // accepted or refused, but an accepted one must have a pixel buffer that matches its size.
    for (const std::string& file : {MakeCurFile(3, 2, 1, 1, kPixels, 1), MakeAniFile({MakeCurFile(3, 2, 1, 1, kPixels)})}) {
        for (size_t n = 0; n < file.size(); ++n) {
            plat::CursorImage im;
            if (Decode(file.substr(0, n), im)) {
                EXPECT_EQ(im.rgba.size(), size_t(im.width) * size_t(im.height) * 4) << n;
            }
        }
    }
}

} // namespace
