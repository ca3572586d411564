/*
 * Tests how a frame of an animation pack is decoded into pixels, and how an animated texture loads
 * its pack. Decode builds a 4 by 3 pack, reads it and decodes one frame into an image first filled
 * with 0xDEAD. Cells that show 0 afterwards were therefore cleared by the decoder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimPackFixtures.h"
#include "LogCapture.h"
#include "TexRig.h"
#include "cAnimPack.h"
#include "cAnimTexture.h"

namespace {

using F = AnimPackFixtures;
using Result = cAnimPack::DecodeResult;
// Two distinct pixel values for the expected images.
constexpr uint32_t X = 0xFF00FF00, Y = 0xFFFF0000;

// Decodes frame 0 of a 4 x 3 pack made of the given blocks into an image
// first filled with 0xDEAD (to show the clear).
std::vector<uint32_t> Decode(const std::vector<F::Block>& blocks, Result& result, uint32_t frame = 0)
{
    const std::string image = F::Pack(4, 3, {}, {{blocks}});
    cAnimPack pack;
    EXPECT_TRUE(pack.Read(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size())));
    std::vector<uint32_t> pixels(12, 0xDEAD);
    result = pack.DecodeFrame(frame, pixels.data(), 4, 3);
    return pixels;
}

TEST(AnimFrameDecode, RunsWriteSkipAndLeavePixels)
{
    struct Case
    {
        const char* what;
        std::vector<F::Block> blocks;
        std::vector<uint32_t> image;
    };
    // Each block starts at its row and column and writes its data as pixels. Per the case names
    // and images, a lone 0 leaves one pixel, while 0, 0, n leaves two and skips n more. So from
    // (0, 0), the data 0, 0, 5, X puts X at index 7.
    const Case cases[] = {
        {"plain pixels from (column 1, row 0)", {{0, 1, {X, Y}}}, {0, X, Y, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0, 0, 5: two left, five skipped", {{0, 0, {0, 0, 5, X}}}, {0, 0, 0, 0, 0, 0, 0, X, 0, 0, 0, 0}},
        {"0, 7: one left, then the pixel 7", {{0, 0, {0, 7}}}, {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0, 0, 0: a skip of nothing", {{1, 0, {0, 0, 0, X}}}, {0, 0, 0, 0, 0, 0, X, 0, 0, 0, 0, 0}},
        {"a run wraps into the next row", {{0, 3, {X, Y}}}, {0, 0, 0, X, Y, 0, 0, 0, 0, 0, 0, 0}},
        {"blocks in order, later wins", {{2, 0, {X, X}}, {2, 1, {Y}}}, {0, 0, 0, 0, 0, 0, 0, 0, X, Y, 0, 0}},
        {"an empty block", {{1, 1, {}}}, std::vector<uint32_t>(12, 0)},
    };
    for (const Case& c : cases) {
        Result result;
        EXPECT_EQ(Decode(c.blocks, result), c.image) << c.what;
        EXPECT_EQ(result, Result::kDecoded) << c.what;
    }
}

TEST(AnimFrameDecode, DamagedRunsAreClippedToTheImage)
{
    struct Case
    {
        const char* what;
        std::vector<F::Block> blocks;
        std::vector<uint32_t> image;
    };
    // Each of these cases is clipped rather than refused: parts outside the 4 by 3 image are
    // dropped, while in-range pixels and later blocks still land. For example, a run from (2, 2)
    // keeps only indexes 10 and 11.
    const Case cases[] = {
        {"row past the image", {{3, 0, {X}}, {0, 0, {Y}}}, {Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"column past the image", {{0, 4, {X}}}, std::vector<uint32_t>(12, 0)},
        {"run longer than the image", {{2, 2, {X, X, X, X}}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X, X}},
        {"skip count past the end", {{0, 0, {0, 0, 0xFFFFFFFF, X, X}}}, std::vector<uint32_t>(12, 0)},
        {"highest row and column", {{0xFFFF, 0xFFFF, {X}}}, std::vector<uint32_t>(12, 0)},
    };
    for (const Case& c : cases) {
        Result result;
        EXPECT_EQ(Decode(c.blocks, result), c.image) << c.what;
        EXPECT_EQ(result, Result::kClipped) << c.what;
    }
    Result result;
    // Asking for a frame the pack lacks reports kNoFrame and leaves every cell at 0xDEAD.
    EXPECT_EQ(Decode({{0, 0, {X}}}, result, 1), std::vector<uint32_t>(12, 0xDEAD));
    EXPECT_EQ(result, Result::kNoFrame);
}

TEST(AnimTexture, LoadsItsPackAndKeepsTheLastGoodOne)
{
    TexRig rig;
    const std::string good = F::Pack(2, 2, {{"wave", true, 0, 1, 1.0f}}, {{{{0, 0, {X}}}}});
    auto* entry = new BytesEntry(good);
    cAnimTexture texture(cName("at_flag"), entry);
    EXPECT_EQ(texture.TypeName(), cName("anim_texture"));
    ASSERT_TRUE(texture.Load());
    ASSERT_NE(texture.GetPack(), nullptr);
    const cAnimPack* loaded = texture.GetPack();
    // A damaged reload fails, keeps the previous pack and logs exactly once.
    entry->mBytes = "ANIM but not a pack";
    EXPECT_FALSE(texture.Load());
    EXPECT_EQ(texture.GetPack(), loaded);
    EXPECT_EQ(rig.log.Count("Animation at_flag is damaged"), 1);
    cResourcePtr<cAnimTexture> handle;
    SetAnimTextureByName(handle, cName("at_flag"));
    EXPECT_EQ(handle.Get(), &texture);
    SetAnimTextureByName(handle, cName("at_absent"));
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(texture.Unload());
    EXPECT_EQ(texture.GetPack(), nullptr);
}

} // namespace
