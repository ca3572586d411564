// PNG files reach libpng through the image loader and the cursor reader:
// every colour type comes out as the same A8R8G8B8 pixels, and damaged files
// are refused on both paths.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "GfxImageDecoder.h"
#include "GfxPngReader.h"
#include "ImageFixtures.h"
#include "PlatCursorImage.h"

namespace {

// Writes the value big-endian, as PNG stores chunk lengths and header fields.
std::string BE32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Computes a bitwise CRC-32 over the bytes, the same check that PNG keeps at the end of each
// chunk.
uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uint8_t(c);
        // In the next line, 0u - (crc & 1) is all ones when the low bit is set and zero otherwise,
        // so the polynomial is XORed in only for set bits, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A chunk with its CRC.
std::string Chunk(const char* type, const std::string& body)
{
    // The CRC covers the type and body but not the length, so these chunks pass a reader that
    // checks CRCs.
    return BE32(uint32_t(body.size())) + type + body + BE32(Crc(type + body));
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

// 2x2 opaque pixels.
const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
std::string ValidPng()
{
    return ImageFixtures::Png(kPixels, 2, 2);
}

// Offset of the first chunk of that type.
size_t FindChunk(const std::string& png, const char* type)
{
    // The search starts past the 8-byte signature. Each chunk takes 12 bytes (length, type, CRC)
    // plus its body, and npos means the type never appeared before the data ran out.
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

// A cursor file (one entry) whose picture is the given bytes.
std::string CursorOf(const std::string& picture)
{
    // A 6-byte header plus one 16-byte entry puts the picture at offset 22. The size and offset
    // fields below are written low byte first.
    std::string file("\0\0\2\0\1\0", 6);       // reserved, type cursor, one picture
    file += std::string("\x10\x10\0\0", 4);    // width, height, colours, reserved
    file += std::string("\0\0\0\0", 4);        // hot spot
    uint32_t bytes = uint32_t(picture.size()), offset = 22;
    for (uint32_t v : {bytes, offset})
        for (int i = 0; i < 4; ++i)
            file += char(v >> (8 * i));
    return file + picture;
}

// Only GFX_OK counts as success; any other code is a failure.
bool DecodeImage(const std::string& bytes, plat::GfxDecodedImage& image)
{
    return plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image) ==
           plat::GFX_OK;
}

bool DecodeCursorOf(const std::string& png, plat::CursorImage& picture, std::string* why = nullptr)
{
    std::string cursor = CursorOf(png);
    return plat::DecodeCursor(reinterpret_cast<const uint8_t*>(cursor.data()), cursor.size(), picture, why);
}

// PNG files of the kinds the fixture writer does not make, written by libpng.
struct PngSpec
{
    uint32_t width, height;
    int bitDepth, colourType;
    // Every row must be the same size, because WritePng divides rows.size() by height.
    std::string rows; // packed rows, as the file stores them before filtering
    std::vector<png_color> palette;
    std::string transparency; // tRNS body: palette alphas, or a 16-bit grey or RGB key
    bool interlaced = false;
};

// This is the libpng write callback. The io pointer is the std::string passed to png_set_write_fn,
// and each block is appended to it.
void AppendPng(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// An in-memory string has nothing to flush.
void FlushPng(png_structp) {}

std::string WritePng(const PngSpec& spec)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back here. The fixture then comes back empty and the test
    // is marked as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "fixture not written";
        return {};
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
        spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.transparency.empty()) {
        const auto* t = reinterpret_cast<const uint8_t*>(spec.transparency.data());
        png_color_16 key{};
        // The key's first two bytes fill both gray and red. Green and blue come only from a 6-byte
        // RGB key.
        key.gray = key.red = png_uint_16((t[0] << 8) | t[1]);
        if (spec.transparency.size() == 6) {
            key.green = png_uint_16((t[2] << 8) | t[3]);
            key.blue = png_uint_16((t[4] << 8) | t[5]);
        }
        // Palette files take the bytes as per-entry alphas, while other colour types take the
        // colour key.
        if (spec.colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, t, int(spec.transparency.size()), nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const size_t rowBytes = spec.rows.size() / spec.height;
    std::vector<png_bytep> rows(spec.height);
    for (uint32_t y = 0; y < spec.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(const_cast<char*>(spec.rows.data())) + y * rowBytes;
    // png_write_image does the filtering itself and, for interlaced specs, writes the Adam7
    // passes.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngReader, EveryColourTypeComesOutAsArgbOnBothPaths)
{
    // The 1-bit byte 0x80 holds pixel 1 then pixel 0, white then black. The grey key 0x0080 makes
    // only the 0x80 pixel transparent. 16-bit RGB 1234 ABCD FF00 keeps 12 AB FF. The 4-bit byte
    // 0x10 is read high nibble first, giving entry 1 (blue) then entry 0 (red). Palette alpha 0x80
    // covers entry 0 only, so entry 1 stays opaque.
    struct Case
    {
        const char* name;
        PngSpec spec;
        std::vector<uint32_t> expected;
        // The file's format can differ from the ARGB output: a keyed grey file still reports L8,
        // while a palette with tRNS reports A8R8G8B8.
        uint32_t format; // the file's own, as the loader reports it
    } cases[] = {
        {"grey of 1 bit", {2, 1, 1, PNG_COLOR_TYPE_GRAY, std::string("\x80", 1), {}, {}},
            {0xFFFFFFFFu, 0xFF000000u}, plat::GFXFMT_L8},
        {"grey of 8 bits with a transparent level", {2, 1, 8, PNG_COLOR_TYPE_GRAY, "\x40\x80", {}, std::string("\0\x80", 2)},
            {0xFF404040u, 0x00808080u}, plat::GFXFMT_L8},
        {"grey and alpha", {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, "\x30\x90", {}, {}}, {0x90303030u}, plat::GFXFMT_A8L8},
        // 16-bit channels keep their high byte.
        {"rgb of 16 bits", {1, 1, 16, PNG_COLOR_TYPE_RGB, "\x12\x34\xAB\xCD\xFF\x00", {}, {}}, {0xFF12ABFFu},
            plat::GFXFMT_R8G8B8},
        {"palette of 4 bits", {2, 1, 4, PNG_COLOR_TYPE_PALETTE, "\x10", {{255, 0, 0}, {0, 0, 255}}, {}},
            {0xFF0000FFu, 0xFFFF0000u}, plat::GFXFMT_R8G8B8},
        {"palette with alpha for its first entry", {2, 1, 8, PNG_COLOR_TYPE_PALETTE, std::string("\0\x01", 2),
             {{255, 0, 0}, {0, 0, 255}}, "\x80"},
            {0x80FF0000u, 0xFF0000FFu}, plat::GFXFMT_A8R8G8B8},
        {"rgba interlaced", {3, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA,
             std::string("\x01\x02\x03\x04\x11\x12\x13\x14\x21\x22\x23\x24"
                         "\x31\x32\x33\x34\x41\x42\x43\x44\x51\x52\x53\x54"
                         "\x61\x62\x63\x64\x71\x72\x73\x74\x81\x82\x83\x84"),
             {}, {}, true},
            {0x04010203u, 0x14111213u, 0x24212223u, 0x34313233u, 0x44414243u, 0x54515253u, 0x64616263u,
                0x74717273u, 0x84818283u},
            plat::GFXFMT_A8R8G8B8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = WritePng(c.spec);
        plat::GfxDecodedImage image;
        ASSERT_TRUE(DecodeImage(png, image));
        EXPECT_EQ(image.fileFormat, uint32_t(plat::GFXIFF_PNG));
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, c.spec.width);
        EXPECT_EQ(image.argb, c.expected);

        plat::CursorImage picture;
        ASSERT_TRUE(DecodeCursorOf(png, picture));
        ASSERT_EQ(picture.rgba.size(), c.expected.size() * 4);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const uint32_t argb = c.expected[i];
            // Reorders ARGB into the cursor's R, G, B, A bytes, so 0x80FF0000 becomes FF 00 00 80.
            const uint8_t rgba[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
            EXPECT_EQ(std::memcmp(&picture.rgba[i * 4], rgba, 4), 0) << i;
        }
    }
}

struct BadPng
{
    const char* name;
    std::string bytes;
};

std::vector<BadPng> BadPngs()
{
    std::string valid = ValidPng();
    // This is the 8-byte signature plus the 25-byte header chunk: 12 bytes of framing and a
    // 13-byte body.
    std::string ihdr = valid.substr(8, 25);
    std::string flipped = valid;
    // +8 skips the IDAT length and type, so +9 is the second body byte.
    flipped[FindChunk(valid, "IDAT") + 9] ^= 0x01; // a compressed byte; the chunk's CRC no longer matches
    // A file is refused when a length reaches 2^31 or runs past the end, the header body is not 13
    // bytes, the end chunk is missing or cut short, every data chunk is empty, or a CRC fails.
    std::vector<BadPng> cases = {
        {"signature only", kSignature},
        {"chunk length past the file", kSignature + BE32(0x7FFFFFF0u) + "IHDR" + std::string(17, '\0')},
        {"chunk length of 2^31 or more", kSignature + BE32(0x80000000u) + "IHDR" + std::string(17, '\0')},
        {"no header chunk first", kSignature + Chunk("IDAT", "x") + Chunk("IEND", "")},
        {"header chunk of 12 bytes", kSignature + Chunk("IHDR", std::string(12, '\0')) + Chunk("IEND", "")},
        {"no end chunk", valid.substr(0, FindChunk(valid, "IEND"))},
        {"end chunk cut short", valid.substr(0, valid.size() - 2)},
        {"only empty data chunks", kSignature + ihdr + Chunk("IDAT", "") + Chunk("IEND", "")},
        {"a data byte changed under its CRC", flipped},
    };
    return cases;
}

TEST(PngReader, DamagedFilesAreRefusedOnBothPaths)
{
    for (const BadPng& c : BadPngs()) {
        SCOPED_TRACE(c.name);
        plat::GfxDecodedImage image;
        // The image loader and the cursor reader must both refuse each file, and the cursor reader
        // must also give a reason.
        EXPECT_FALSE(DecodeImage(c.bytes, image));
        plat::CursorImage picture;
        std::string why;
        EXPECT_FALSE(DecodeCursorOf(c.bytes, picture, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(PngReader, HugeChunkInASmallCursorIsRefusedWithoutAllocating)
{
    // 76 bytes: a header chunk, then a data chunk that claims 2 GiB.
    std::string ihdr = BE32(16) + BE32(16) + std::string("\x08\x06\0\0\0", 5);
    // 22 bytes of cursor header, 8 of signature, 25 of header chunk, 8 of length and type, and 13
    // body bytes make 76. The claimed length is under 2^31 yet far past the end of the file.
    std::string picture = kSignature + Chunk("IHDR", ihdr) + BE32(0x7FFFFFF0u) + "IDAT" + std::string(13, '\x78');
    std::string file = CursorOf(picture);
    ASSERT_EQ(file.size(), 76u);
    plat::CursorImage image;
    std::string why;
    EXPECT_FALSE(plat::DecodeCursor(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image, &why));
    // The cursor path must report this case with this exact message.
    EXPECT_EQ(why, "PNG picture cut short");
}

TEST(PngReader, EmptyDataChunksAreReadOnBothPaths)
{
    std::string png = ValidPng();
    // A zero-length IDAT goes before the first real one. FindChunk runs again for the second
    // insert because the first insert shifted every later offset.
    png.insert(FindChunk(png, "IDAT"), Chunk("IDAT", ""));
    png.insert(FindChunk(png, "IEND"), Chunk("IDAT", "")); // another between data and end

    plat::GfxDecodedImage image;
    ASSERT_TRUE(DecodeImage(png, image));
    // Empty data chunks carry no bytes, so both paths must give the same pixels as the unaltered
    // file.
    EXPECT_EQ(image.argb, kPixels);

    plat::CursorImage picture;
    ASSERT_TRUE(DecodeCursorOf(png, picture));
    ASSERT_EQ(picture.width, 2);
    // The first pixel of kPixels is opaque red, so its R byte is 0xFF and its G byte is 0.
    EXPECT_EQ(picture.rgba[0], 0xFF); // red
    EXPECT_EQ(picture.rgba[1], 0x00);
}

} // namespace
