// Pictures written as BMP files read back through the engine's own reader
// with the same pixels, whatever picture kind they came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxBmpWriter.h"
#include "GfxImageDecoder.h"
#include "ImageFixtures.h"

namespace {

// Each pixel is opaque, so a 24-bit file can hold it exactly, and its low 24 bits come from i *
// 0x3F1D07 masked to 24 bits, so neighbouring pixels differ in every channel: i = 1 gives
// 0xFF3F1D07 and i = 2 gives 0xFF7E3A0E.
std::vector<uint32_t> Pattern(uint32_t width, uint32_t height)
{
    // The width is widened to size_t before the multiply, so the product is computed in size_t.
    std::vector<uint32_t> argb(size_t(width) * height);
    for (uint32_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | (i * 0x3F1D07u & 0xFFFFFFu);
    return argb;
}

// A decode failure is only recorded, not fatal, so the caller still gets a default image to
// compare against.
plat::GfxDecodedImage ReadBack(const std::string& file)
{
    plat::GfxDecodedImage image;
    EXPECT_EQ(plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image),
        plat::GFX_OK);
    return image;
}

// Widths whose rows need 0 to 3 bytes of padding; one row and one column.
TEST(BmpWriter, PixelsReadBackThroughTheEnginesReader)
{
    // Widths 4, 1, 2 and 3 give rows of 12, 3, 6 and 9 bytes, which need 0, 1, 2 and 3 bytes of
    // padding.
    for (const auto& [w, h] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 1}, {1, 7}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::vector<uint32_t> argb = Pattern(w, h);
        std::string file;
        ASSERT_TRUE(plat::GfxBmpWriter::Encode(argb.data(), w, h, file));
        EXPECT_EQ(file.substr(0, 2), "BM");
        // For example, 3 x 2 gives (9 + 3) / 4 * 4 = 12 bytes a row, times 2 rows plus the 54-byte
        // headers, which makes 78.
        EXPECT_EQ(file.size(), 54 + (w * 3 + 3) / 4 * 4 * h) << "24-bit rows padded to 4 bytes";
        const plat::GfxDecodedImage image = ReadBack(file);
        EXPECT_EQ(image.fileFormat, uint32_t(plat::GFXIFF_BMP));
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_EQ(image.argb, argb) << "top row first, colours in place";
    }
    // The output starts non-empty, so the check below shows that a refused encode clears it.
    std::string file = "old";
    const uint32_t pixel = 0xFF102030u;
    EXPECT_FALSE(plat::GfxBmpWriter::Encode(&pixel, 0, 1, file));
    EXPECT_FALSE(plat::GfxBmpWriter::Encode(nullptr, 1, 1, file));
    EXPECT_TRUE(file.empty());
}

// A PNG or JPEG becomes a BMP of its pixels (alpha over black); a BMP stays
// as it was; anything else is refused.
TEST(BmpWriter, PicturesOfAnyKindBecomeBmpFiles)
{
    // Alpha over black scales each channel by alpha: 0x80 white becomes 0x808080, fully
    // transparent white becomes black, and opaque pixels stay as they are.
    const std::vector<uint32_t> argb = {0xFFFF0000u, 0x80FFFFFFu, 0x00FFFFFFu, 0xFF0000FFu};
    const std::vector<uint32_t> overBlack = {0xFFFF0000u, 0xFF808080u, 0xFF000000u, 0xFF0000FFu};
    std::string file;
    const std::string png = ImageFixtures::Png(argb, 2, 2);
    ASSERT_TRUE(plat::GfxBmpWriter::FromPicture(reinterpret_cast<const uint8_t*>(png.data()), png.size(), file));
    EXPECT_EQ(ReadBack(file).fileFormat, uint32_t(plat::GFXIFF_BMP));
    EXPECT_EQ(ReadBack(file).argb, overBlack);

    // JPEG is lossy, so only the format and size of the result are checked.
    const std::vector<uint32_t> grey(16 * 16, 0xFF808080u);
    const std::string jpg = ImageFixtures::Jpg(grey, 16, 16);
    ASSERT_TRUE(plat::GfxBmpWriter::FromPicture(reinterpret_cast<const uint8_t*>(jpg.data()), jpg.size(), file));
    EXPECT_EQ(ReadBack(file).fileFormat, uint32_t(plat::GFXIFF_BMP));
    EXPECT_EQ(ReadBack(file).width, 16u);

    const std::string bmp = ImageFixtures::Bmp(argb, 2, 2, 32, true);
    ASSERT_TRUE(plat::GfxBmpWriter::FromPicture(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size(), file));
    // A BMP input comes back byte for byte, not re-encoded.
    EXPECT_EQ(file, bmp);

    // The three inputs are empty, a BMP signature followed by junk, and a PNG cut in half; each
    // starts with "old" in the output to show that a failure empties it.
    for (const std::string& bad : {std::string(), std::string("BM:not a picture"), png.substr(0, png.size() / 2)}) {
        file = "old";
        EXPECT_FALSE(plat::GfxBmpWriter::FromPicture(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), file));
        EXPECT_TRUE(file.empty());
    }
}

} // namespace
