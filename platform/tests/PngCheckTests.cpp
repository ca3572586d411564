// PNG files that reach the picture decoder through the image loader and the
// cursor reader: both pass the same chunk check first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CursorFixtures.h"
#include "GfxImageDecoder.h"
#include "ImageFixtures.h"
#include "PlatCursorImage.h"
#include "PlatPngCheck.h"

namespace {

std::string BE32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A chunk with a CRC of zeros (the decoder does not check it).
std::string Chunk(const char* type, const std::string& body)
{
    return BE32(uint32_t(body.size())) + type + body + BE32(0);
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

// 2x2 opaque pixels, then the file cut into signature, chunks.
const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
std::string ValidPng()
{
    return ImageFixtures::Png(kPixels, 2, 2);
}

// Offset of the first chunk of that type.
size_t FindChunk(const std::string& png, const char* type)
{
    size_t pos = 8;
    while (pos + 8 <= png.size()) {
        uint32_t length = (uint32_t(uint8_t(png[pos])) << 24) | (uint32_t(uint8_t(png[pos + 1])) << 16) |
                          (uint32_t(uint8_t(png[pos + 2])) << 8) | uint8_t(png[pos + 3]);
        if (png.compare(pos + 4, 4, type) == 0)
            return pos;
        pos += 12 + length;
    }
    return std::string::npos;
}

std::string WithEmptyIdatFirst()
{
    std::string png = ValidPng();
    png.insert(FindChunk(png, "IDAT"), Chunk("IDAT", ""));
    return png;
}

// A cursor file (one entry) whose picture is the given bytes.
std::string CursorOf(const std::string& picture)
{
    std::string file("\0\0\2\0\1\0", 6);       // reserved, type cursor, one picture
    file += std::string("\x10\x10\0\0", 4);    // width, height, colours, reserved
    file += std::string("\0\0\0\0", 4);        // hot spot
    uint32_t bytes = uint32_t(picture.size()), offset = 22;
    for (uint32_t v : {bytes, offset})
        for (int i = 0; i < 4; ++i)
            file += char(v >> (8 * i));
    return file + picture;
}

// 76 bytes: a header chunk, then a data chunk that claims 2 GiB.
std::string HugeChunkCursor()
{
    std::string ihdr = BE32(16) + BE32(16) + std::string("\x08\x06\0\0\0", 5);
    std::string picture = kSignature + Chunk("IHDR", ihdr) + BE32(0x7FFFFFF0u) + "IDAT" + std::string(13, '\x78');
    std::string file = CursorOf(picture);
    EXPECT_EQ(file.size(), 76u);
    return file;
}

struct BadPng
{
    const char* name;
    std::string bytes;
};

std::vector<BadPng> BadPngs()
{
    std::string valid = ValidPng();
    std::string ihdr = valid.substr(8, 25);
    std::vector<BadPng> cases = {
        {"signature only", kSignature},
        {"chunk length past the file", kSignature + BE32(0x7FFFFFF0u) + "IHDR" + std::string(17, '\0')},
        {"chunk length of 2^31 or more", kSignature + BE32(0x80000000u) + "IHDR" + std::string(17, '\0')},
        {"no header chunk first", kSignature + Chunk("IDAT", "x") + Chunk("IEND", "")},
        {"header chunk of 12 bytes", kSignature + Chunk("IHDR", std::string(12, '\0')) + Chunk("IEND", "")},
        {"no end chunk", valid.substr(0, FindChunk(valid, "IEND"))},
        {"end chunk cut short", valid.substr(0, valid.size() - 2)},
        {"only empty data chunks", kSignature + ihdr + Chunk("IDAT", "") + Chunk("IEND", "")},
    };
    return cases;
}

TEST(PngCheck, DamagedFilesAreRefusedOnBothPaths)
{
    for (const BadPng& c : BadPngs()) {
        SCOPED_TRACE(c.name);
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        plat::GfxDecodedImage image;
        EXPECT_NE(plat::GfxImageDecoder::Decode(data, c.bytes.size(), image), plat::GFX_OK);
        std::string cursor = CursorOf(c.bytes);
        plat::CursorImage picture;
        std::string why;
        EXPECT_FALSE(plat::DecodeCursor(reinterpret_cast<const uint8_t*>(cursor.data()), cursor.size(), picture, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(PngCheck, HugeChunkInASmallCursorIsRefusedWithoutAllocating)
{
    std::string file = HugeChunkCursor();
    plat::CursorImage picture;
    std::string why;
    EXPECT_FALSE(plat::DecodeCursor(reinterpret_cast<const uint8_t*>(file.data()), file.size(), picture, &why));
    EXPECT_EQ(why, "PNG chunk longer than the file");
}

TEST(PngCheck, EmptyDataChunksAreSkippedOnBothPaths)
{
    std::string png = WithEmptyIdatFirst();
    // Another empty one between data and end.
    png.insert(FindChunk(png, "IEND"), Chunk("IDAT", ""));
    const auto* data = reinterpret_cast<const uint8_t*>(png.data());

    std::vector<uint8_t> scratch;
    const uint8_t* checked = data;
    size_t size = png.size();
    ASSERT_TRUE(plat::CheckPngChunks(checked, size, scratch));
    EXPECT_EQ(size, png.size() - 24); // two 12-byte chunks dropped
    EXPECT_EQ(checked, scratch.data());
    std::string valid = ValidPng();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(checked), size), valid);

    plat::GfxDecodedImage image;
    ASSERT_EQ(plat::GfxImageDecoder::Decode(data, png.size(), image), plat::GFX_OK);
    EXPECT_EQ(image.argb, kPixels);

    std::string cursor = CursorOf(png);
    plat::CursorImage picture;
    ASSERT_TRUE(plat::DecodeCursor(reinterpret_cast<const uint8_t*>(cursor.data()), cursor.size(), picture));
    ASSERT_EQ(picture.width, 2);
    EXPECT_EQ(picture.rgba[0], 0xFF); // red
    EXPECT_EQ(picture.rgba[1], 0x00);

    // A file without empty chunks is used in place.
    checked = reinterpret_cast<const uint8_t*>(valid.data());
    size = valid.size();
    ASSERT_TRUE(plat::CheckPngChunks(checked, size, scratch));
    EXPECT_EQ(checked, reinterpret_cast<const uint8_t*>(valid.data()));
}

} // namespace
