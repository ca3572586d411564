/*
 * Tests the display-mode helpers. FormatBits maps a pixel format to a bit depth and gives 0 for
 * formats it does not count. chooseDisplayMode is driven from a table of mode lists, wanted modes
 * and aspects, and is also run against a factory whose adapter lists modes in several formats.
 * EnumerateModes is checked to return only the modes of the asked format, in listed order.
 */
#include <gtest/gtest.h>

#include "DisplayModes.h"
#include "GfxFactory.h"
#include "GraphicsRig.h"

namespace {

using plat::GfxDisplayMode;

TEST(DisplayModes, FormatBits)
{
    // X1R5G5B5 and L8 expect 0, the same as GFXFMT_UNKNOWN.
    const std::pair<uint32_t, int32_t> cases[] = {
        {plat::GFXFMT_R8G8B8, 24},   {plat::GFXFMT_A8R8G8B8, 32}, {plat::GFXFMT_X8R8G8B8, 32},
        {plat::GFXFMT_V16U16, 32},   {plat::GFXFMT_R5G6B5, 16},   {plat::GFXFMT_A1R5G5B5, 16},
        {plat::GFXFMT_A4R4G4B4, 16}, {plat::GFXFMT_X1R5G5B5, 0},  {plat::GFXFMT_L8, 0},
        {plat::GFXFMT_UNKNOWN, 0},
    };
    for (auto [format, bits] : cases)
        EXPECT_EQ(FormatBits(format), bits) << format;
}

// One row: the adapter modes, the wanted mode, the aspect passed to the chooser, and the expected
// width, height and bits.
struct ChoiceCase
{
    const char* name;
    std::vector<GfxDisplayMode> modes;
    cDisplayMode wanted;
    float aspect;
    int32_t width, height, bits;
};

// Takes a by value and appends b, so the callers' lists stay unchanged and a's modes come first.
std::vector<GfxDisplayMode> Join(std::vector<GfxDisplayMode> a, const std::vector<GfxDisplayMode>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DisplayModes, ChoiceTable)
{
    const float wide = 1920.0f / 1080.0f;
    // For example, "missing size" lists no 1024 x 768, so 1600 x 1200 is expected: it is the
    // largest listed 4:3 mode, since 1280 x 1024 is 5:4 and 1920 x 1080 is 16:9. With an empty
    // list, the wanted mode comes back unchanged.
    const ChoiceCase cases[] = {
        {"refresh rate only orders",
         Join(Modes({{1024, 768}}, plat::GFXFMT_X8R8G8B8, 75), Modes({{1024, 768}}, plat::GFXFMT_X8R8G8B8, 60)),
         {1024, 768, 32, true, false}, 0.0f, 1024, 768, 32},
        {"16 bits wanted, the deeper format wins",
         Join(Modes({{1024, 768}}, plat::GFXFMT_R5G6B5), Modes({{1024, 768}}, plat::GFXFMT_X8R8G8B8)),
         {1024, 768, 16, true, false}, 0.0f, 1024, 768, 32},
        {"missing size: largest of the aspect", Modes({{800, 600}, {1280, 1024}, {1600, 1200}, {1920, 1080}}),
         {1024, 768, 32, true, false}, 0.0f, 1600, 1200, 32},
        {"wide request: 16:9 modes, none 768 high", Modes({{1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}}),
         {1365, 768, 32, true, true}, wide, 1920, 1080, 32},
        {"wide request without exact 16:9 modes", Modes({{1024, 768}, {1360, 768}, {1366, 768}, {1280, 1024}}),
         {1365, 768, 32, true, true}, wide, 1366, 768, 32},
        {"wide request matching a 1365 mode", Modes({{1024, 768}, {1365, 768}, {1366, 768}}),
         {1365, 768, 32, true, true}, 0.0f, 1365, 768, 32},
        {"no deep enough format: depth step skipped", Modes({{1024, 768}, {800, 600}}, plat::GFXFMT_R5G6B5),
         {1024, 768, 32, true, false}, 0.0f, 1024, 768, 16},
        {"X1R5G5B5 counts as 0 bits",
         Join(Modes({{1024, 768}}, plat::GFXFMT_X1R5G5B5), Modes({{800, 600}}, plat::GFXFMT_R5G6B5)),
         {1024, 768, 16, true, false}, 0.0f, 800, 600, 16},
        {"height kept when the width is missing", Modes({{1024, 768}, {1152, 864}, {640, 480}}),
         {1000, 768, 32, true, false}, 4.0f / 3.0f, 1024, 768, 32},
        {"no modes: the wanted mode", {}, {1024, 768, 32, true, false}, 0.0f, 1024, 768, 32},
    };
    // Besides the size and bits, each case expects fullScreen and wide copied from the wanted
    // mode.
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        cDisplayMode got = chooseDisplayMode(c.modes, c.wanted, c.aspect);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        EXPECT_EQ(got.bits, c.bits);
        EXPECT_EQ(got.fullScreen, c.wanted.fullScreen);
        EXPECT_EQ(got.wide, c.wanted.wide);
    }
}

TEST(DisplayModes, ChoiceReadsTheAdapterInFormatOrder)
{
    plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    // The adapter lists 1024 x 768 in A8R8G8B8, 640 x 480 in L8, and 1280 x 1024 and 1024 x 768 in
    // R5G6B5, along with a separate mode argument.
    factory->SetDisplayModes(Join(Join(Modes({{1024, 768}}, plat::GFXFMT_A8R8G8B8), Modes({{640, 480}}, plat::GFXFMT_L8)),
                                  Modes({{1280, 1024}, {1024, 768}}, plat::GFXFMT_R5G6B5)),
                             {1280, 1024, 60, plat::GFXFMT_X8R8G8B8});
    std::vector<GfxDisplayMode> list;
    // Only the two R5G6B5 modes may come back, in listed order, so 1280 comes first.
    EnumerateModes(factory, plat::GFXFMT_R5G6B5, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].width, 1280u);

    // Formats outside the five are never offered.
    cDisplayMode got = chooseDisplayMode(factory, {640, 480, 0, true, false}, 0.0f);
    EXPECT_EQ(got.width, 1024);
    EXPECT_EQ(got.bits, 32);
    // Releases the factory this test created.
    factory->Release();
}

} // namespace
