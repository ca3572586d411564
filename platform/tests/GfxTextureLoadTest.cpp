// Texture loading from memory: decoders, formats, sizes and damaged input.
#include "ByteWriter.h"
#include "GfxImageDecoder.h"
#include "GfxTestRig.h"
#include "GfxX.h"
#include "ImageFixtures.h"
#include "PlatCloseRequest.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

using namespace gfxtest;

namespace {

// Runs the body in a child process whose address space may grow by `extra`
// bytes at most; its exit status, or -1 when it did not exit (an allocation
// beyond the bound ends it).
int InChildWithin(size_t extra, const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        unsigned long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1)
            ::_exit(2);
        std::fclose(statm);
        rlimit bound{};
        ::getrlimit(RLIMIT_AS, &bound);
        bound.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + extra;
        const rlimit noCore{0, 0};
        if (::setrlimit(RLIMIT_AS, &bound) != 0 || ::setrlimit(RLIMIT_CORE, &noCore) != 0)
            ::_exit(2);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint32_t> Sample6()
{
    // 3 x 2, distinct colours and alphas.
    return {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0xFF123456u, 0x00FFFFFFu, 0xC0808080u};
}

std::vector<uint32_t> Opaque(std::vector<uint32_t> p)
{
    for (uint32_t& c : p)
        c |= 0xFF000000u;
    return p;
}

struct Loaded {
    GfxResult result = GFX_OK;
    GfxImageInfo info{};
    GfxSurfaceDesc desc{};
    std::vector<uint32_t> pixels; // what the rasteriser samples
    GfxTexture* texture = nullptr;
};

Loaded Load(Rig& rig, const std::string& bytes, uint32_t format = GFXFMT_UNKNOWN, uint32_t size = GFX_DEFAULT_NONPOW2)
{
    Loaded l;
    l.result = GfxX::CreateTextureFromFileInMemoryEx(rig.device, bytes.data(), uint32_t(bytes.size()), size, size, 1, 0,
        format, GFXPOOL_MANAGED, GFXFILTER_NONE, GFXFILTER_NONE, 0, &l.info, nullptr, &l.texture);
    if (l.texture) {
        l.texture->GetLevelDesc(0, &l.desc);
        GfxImage* img = l.texture->Level(0);
        const uint32_t* p = img->Argb();
        l.pixels.assign(p, p + size_t(img->Width()) * img->Height());
        l.texture->Release();
        l.texture = nullptr;
    }
    return l;
}

// An 8 x 8 grey picture whose one block is cut by the end marker: its DC
// code takes 16 bits and its difference 15, leaving one bit; the marker
// follows, and the AC table's code "00" (a 7-bit value) would be read from
// the 9 bits of zeros past it.
std::string JpgScanEndingInsideABlock()
{
    return ByteString({0xFF, 0xD8}) // start
        + JpegSegment(0xDB, ByteString({0x00}) + std::string(64, '\x01')) // quantisation table 0: all ones
        + JpegSegment(0xC0, ByteString({8, 0, 8, 0, 8, 1, 1, 0x11, 0})) // 8 x 8, one component, tables 0
        + JpegSegment(0xC4, ByteString({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x00, 0x0F})) // DC: "0", then
                                                                   // a 16-bit code for a 15-bit difference
        + JpegSegment(0xC4, ByteString({0x10, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0x00})) // AC: "00" for a
                                                                   // 7-bit value, "01" ends the block
        + JpegSegment(0xDA, ByteString({1, 1, 0x00, 0, 63, 0})) // scan of the component, spectrum 0-63
        + ByteString({0x80, 0x00, 0x00, 0x00}) // DC code, difference, one bit
        + ByteString({0xFF, 0xD9}); // end
}

} // namespace

TEST(GfxTextureLoad, EveryFileKindDecodesToItsPixels)
{
    Rig rig;
    std::vector<uint32_t> p = Sample6();
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> expected;
        uint32_t fileFormat, sourceFormat, textureFormat;
    } cases[] = {
        {"png", ImageFixtures::Png(p, 3, 2), p, GFXIFF_PNG, GFXFMT_A8R8G8B8, GFXFMT_A8R8G8B8},
        {"bmp 24 bottom-up", ImageFixtures::Bmp(p, 3, 2, 24, false), Opaque(p), GFXIFF_BMP, GFXFMT_R8G8B8, GFXFMT_X8R8G8B8},
        {"bmp 24 top-down", ImageFixtures::Bmp(p, 3, 2, 24, true), Opaque(p), GFXIFF_BMP, GFXFMT_R8G8B8, GFXFMT_X8R8G8B8},
        {"tga 32 raw bottom-up", ImageFixtures::Tga(p, 3, 2, 32, true, false), p, GFXIFF_TGA, GFXFMT_A8R8G8B8, GFXFMT_A8R8G8B8},
        {"tga 32 rle top-down", ImageFixtures::Tga(p, 3, 2, 32, false, true), p, GFXIFF_TGA, GFXFMT_A8R8G8B8, GFXFMT_A8R8G8B8},
        {"tga 24 rle bottom-up", ImageFixtures::Tga({0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFFA0B0C0u, 0xFF000000u, 0xFF000000u}, 3, 2, 24, true, true),
            {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFFA0B0C0u, 0xFF000000u, 0xFF000000u}, GFXIFF_TGA, GFXFMT_R8G8B8, GFXFMT_X8R8G8B8},
        {"dds a8r8g8b8", ImageFixtures::Dds(3, 2, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u,
             std::string(reinterpret_cast<const char*>(p.data()), p.size() * 4)), p, GFXIFF_DDS, GFXFMT_A8R8G8B8, GFXFMT_A8R8G8B8},
        {"dds x8r8g8b8", ImageFixtures::Dds(3, 2, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0,
             std::string(reinterpret_cast<const char*>(p.data()), p.size() * 4)), Opaque(p), GFXIFF_DDS, GFXFMT_X8R8G8B8, GFXFMT_X8R8G8B8},
        {"dds r5g6b5", ImageFixtures::Dds(2, 1, 0, 16, 0xF800, 0x7E0, 0x1F, 0, ByteString({0x00, 0xF8, 0xE0, 0x07})),
            {0xFFFF0000u, 0xFF00FF00u}, GFXIFF_DDS, GFXFMT_R5G6B5, GFXFMT_R5G6B5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = Load(rig, c.bytes);
        ASSERT_EQ(GFX_OK, l.result);
        EXPECT_EQ(c.fileFormat, l.info.imageFileFormat);
        EXPECT_EQ(c.sourceFormat, l.info.format);
        EXPECT_EQ(c.textureFormat, l.desc.format);
        EXPECT_EQ(c.expected.size(), size_t(l.info.width) * l.info.height);
        EXPECT_EQ(c.expected, l.pixels);
    }
}

TEST(GfxTextureLoad, JpegDecodesWithinItsLoss)
{
    Rig rig;
    std::vector<uint32_t> p(64, 0xFF336699u);
    Loaded l = Load(rig, ImageFixtures::Jpg(p, 8, 8));
    ASSERT_EQ(GFX_OK, l.result);
    EXPECT_EQ(uint32_t(GFXIFF_JPG), l.info.imageFileFormat);
    EXPECT_EQ(uint32_t(GFXFMT_X8R8G8B8), l.desc.format);
    for (uint32_t c : l.pixels)
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int((c >> s) & 255), int((0x336699u >> s) & 255), 3);
}

TEST(GfxTextureLoad, DxtBlocksDecodeAtCreationAndKeepTheirFormat)
{
    Rig rig;
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
    struct Case {
        const char* name;
        uint32_t fourCC;
        std::string block;
        std::vector<uint32_t> firstRow; // the other rows take palette entry 0
        uint32_t rest;
    } cases[] = {
        // c0 red > c1 blue: four colours, thirds between them.
        {"dxt1 four colours", GFXFMT_DXT1, ByteString({0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0}),
            {red, blue, 0xFFAA0055u, 0xFF5500AAu}, red},
        // c0 blue <= c1 red: three colours and transparent black.
        {"dxt1 three colours", GFXFMT_DXT1, ByteString({0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0}),
            {blue, red, 0xFF7F007Fu, 0x00000000u}, blue},
        // Explicit 4-bit alpha: 0, 15, then 8 (136).
        {"dxt3", GFXFMT_DXT3, ByteString({0xF0, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}),
            {0x00FFFFFFu, white, 0x88FFFFFFu, 0x88FFFFFFu}, 0x88FFFFFFu},
        // Interpolated alpha 255..0 in sevenths: indices 0, 1, 2, 7.
        {"dxt5", GFXFMT_DXT5, ByteString({0xFF, 0x00, 0x88, 0x0E, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}),
            {white, 0x00FFFFFFu, 0xDAFFFFFFu, 0x24FFFFFFu}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = Load(rig, ImageFixtures::Dds(4, 4, c.fourCC, 0, 0, 0, 0, 0, c.block));
        ASSERT_EQ(GFX_OK, l.result);
        EXPECT_EQ(c.fourCC, l.info.format);
        EXPECT_EQ(c.fourCC, l.desc.format);
        ASSERT_EQ(16u, l.pixels.size());
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(c.firstRow[x], l.pixels[x]) << x;
        for (int i = 4; i < 16; ++i)
            EXPECT_EQ(c.rest, l.pixels[i]) << i;
    }
}

TEST(GfxTextureLoad, PowerOfTwoDeviceRoundsTheTextureUpAndKeepsTheImageSize)
{
    std::vector<uint32_t> p(300 * 200, 0xFF204060u);
    std::string png = ImageFixtures::Png(p, 300, 200);
    for (bool pow2 : {true, false}) {
        Rig rig;
        rig.factory->SetTexturePow2Only(pow2);
        rig.device->Release();
        GfxPresentParameters pp = rig.params;
        ASSERT_EQ(GFX_OK, rig.factory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, GFXCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                              &rig.device));
        Loaded l = Load(rig, png);
        ASSERT_EQ(GFX_OK, l.result);
        EXPECT_EQ(300u, l.info.width);
        EXPECT_EQ(200u, l.info.height);
        EXPECT_EQ(pow2 ? 512u : 300u, l.desc.width);
        EXPECT_EQ(pow2 ? 256u : 200u, l.desc.height);
        if (pow2) {
            EXPECT_EQ(0xFF204060u, l.pixels[199 * 512 + 299]);
            EXPECT_EQ(0u, l.pixels[199 * 512 + 300]); // outside the image: transparent black
            EXPECT_EQ(0u, l.pixels[200 * 512]);
        }
    }
}

TEST(GfxTextureLoad, RequestedFormatsConvertAndColourKeyClears)
{
    Rig rig;
    std::vector<uint32_t> p = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu};
    std::string png = ImageFixtures::Png(p, 2, 2);
    Loaded l = Load(rig, png, GFXFMT_R5G6B5);
    ASSERT_EQ(GFX_OK, l.result);
    EXPECT_EQ(uint32_t(GFXFMT_R5G6B5), l.desc.format);
    EXPECT_EQ(p, l.pixels); // pure channels survive 5-6-5
    l = Load(rig, png, GFXFMT_A4R4G4B4);
    EXPECT_EQ(p, l.pixels);

    GfxTexture* t = nullptr;
    ASSERT_EQ(GFX_OK, GfxX::CreateTextureFromFileInMemoryEx(rig.device, png.data(), uint32_t(png.size()),
                          GFX_DEFAULT_NONPOW2, GFX_DEFAULT_NONPOW2, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED,
                          GFXFILTER_NONE, GFXFILTER_NONE, 0xFFFF00FFu, nullptr, nullptr, &t));
    EXPECT_EQ(0u, t->Level(0)->Argb()[3]);
    EXPECT_EQ(0xFF0000FFu, t->Level(0)->Argb()[2]);
    t->Release();
}

TEST(GfxTextureLoad, DamagedImagesAreRefusedWithTheLoaderCode)
{
    Rig rig;
    std::vector<uint32_t> p(16 * 16, 0xFF804020u);
    std::string png = ImageFixtures::Png(p, 16, 16);
    std::string bmp = ImageFixtures::Bmp(p, 16, 16, 24, false);
    std::string dxt1 = ImageFixtures::Dds(16, 16, GFXFMT_DXT1, 0, 0, 0, 0, 0, std::string(128, '\0'));
    std::string hugePng = png;
    hugePng[16] = 0x7F; // width 2^30 and more in the header
    std::string bigPng = png; // 16000 x 16000 claimed by a file of a few hundred bytes
    bigPng[18] = 0x3E;
    bigPng[19] = char(0x80);
    bigPng[22] = 0x3E;
    bigPng[23] = char(0x80);
    std::string hugeBmp = bmp;
    hugeBmp[20] = 0x10; // width over a million
    std::string cube = dxt1;
    cube[112] = 0x00;
    cube[113] = 0x02; // cube map
    std::string zeroWide = dxt1;
    zeroWide[16] = zeroWide[17] = 0;
    std::string badFourCC = ImageFixtures::Dds(4, 4, GfxFourCC('A', 'B', 'C', 'D'), 0, 0, 0, 0, 0, std::string(16, '\0'));
    std::string badMasks = ImageFixtures::Dds(2, 2, 0, 32, 0xF0F0F0, 0x0F0F0F, 0, 0, std::string(16, '\0'));
    std::string badHeaderSize = dxt1;
    badHeaderSize[4] = 100;
    std::string tgaHuge = ImageFixtures::Tga(p, 16, 16, 24, false, false);
    tgaHuge[12] = tgaHuge[13] = char(0xFF);
    tgaHuge[14] = tgaHuge[15] = char(0xFF);
    std::string jpgManyCodes = ImageFixtures::Jpg(p, 16, 16);
    size_t dht = jpgManyCodes.find("\xFF\xC4");
    ASSERT_NE(std::string::npos, dht);
    jpgManyCodes[dht + 5 + 14] = char(0xFF); // code counts of one table now add up to more than 256
    jpgManyCodes[dht + 5 + 15] = char(0xFF);
    std::string fillThenJpegStart = std::string(21, char(0xFF)) + "\xD8" + std::string(40, char(0xFF));
    // The writer defines DC and AC tables 0 and 1 and quantisation tables 0
    // and 1; its scan gives each of its three components a byte of DC table
    // (high half) and AC table (low half).
    auto jpgScanTables = [&](uint8_t tables) {
        std::string j = ImageFixtures::Jpg(p, 16, 16);
        size_t sos = j.find("\xFF\xDA");
        EXPECT_EQ(j[sos + 4], 3); // components in the scan
        j[sos + 10] = char(tables); // the third component's tables
        return j;
    };
    std::string jpgUnsetQuant = ImageFixtures::Jpg(p, 16, 16);
    size_t sof = jpgUnsetQuant.find("\xFF\xC0");
    ASSERT_NE(std::string::npos, sof);
    jpgUnsetQuant[sof + 18] = 2; // the third component's quantisation table
    std::string jpgTablesAfterScan = ImageFixtures::Jpg(p, 16, 16);
    size_t dhtAt = jpgTablesAfterScan.find("\xFF\xC4");
    size_t dhtLength = (size_t(uint8_t(jpgTablesAfterScan[dhtAt + 2])) << 8) | uint8_t(jpgTablesAfterScan[dhtAt + 3]);
    std::string tables = jpgTablesAfterScan.substr(dhtAt, 2 + dhtLength);
    jpgTablesAfterScan.erase(dhtAt, tables.size());
    jpgTablesAfterScan.insert(jpgTablesAfterScan.size() - 2, tables); // just before the end marker
    struct Case {
        const char* name;
        std::string bytes;
        GfxResult expected;
    } cases[] = {
        {"jpg scan ending inside a block", JpgScanEndingInsideABlock(), GFXERR_INVALIDDATA},
        {"jpg Huffman table of more than 256 codes", jpgManyCodes, GFXERR_INVALIDDATA},
        {"fill bytes then a jpeg start in a file of another kind", fillThenJpegStart, GFXERR_INVALIDDATA},
        {"jpg scan using an AC table never defined", jpgScanTables(0x12), GFXERR_INVALIDDATA},
        {"jpg scan using a DC table never defined", jpgScanTables(0x31), GFXERR_INVALIDDATA},
        {"jpg scan naming a table beyond the four", jpgScanTables(0x1F), GFXERR_INVALIDDATA},
        {"jpg component using a quantisation table never defined", jpgUnsetQuant, GFXERR_INVALIDDATA},
        // A scan without tables is read with the standard ones (motion-JPEG
        // frames leave them out), which are the writer's: not damaged.
        {"jpg Huffman tables only after the scan", jpgTablesAfterScan, GFX_OK},
        // Every scan is a pass over the whole picture, however few bytes it
        // takes: thousands of them cost minutes.
        {"jpg of as many scans as allowed", ProgressiveJpegOfScans(100), GFX_OK},
        {"jpg of more scans than allowed", ProgressiveJpegOfScans(101), GFXERR_INVALIDDATA},
        {"empty", "", GFXERR_INVALIDCALL},
        {"text", "this is not an image at all", GFXERR_INVALIDDATA},
        {"png signature only", png.substr(0, 8), GFXERR_INVALIDDATA},
        {"png cut in the header", png.substr(0, 20), GFXERR_INVALIDDATA},
        {"png cut in the pixels", png.substr(0, png.size() / 2), GFXERR_INVALIDDATA},
        {"png of an absurd width", hugePng, GFXERR_INVALIDDATA},
        {"png claiming far more pixels than it holds", bigPng, GFXERR_INVALIDDATA},
        {"png chunk longer than the file", ByteString({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R', 0, 0, 0, 2,
             0, 0, 0, 2, 8, 6, 0, 0, 0, 0x72, 0xB6, 0x0D, 0x24, 0x28, 0, 0, 0x17, 'I', 'D', 'A', 'T', 0x78, 0xFF, 0x71, 0x80,
             0, 0, 0xFF, 0x42, 0x60, 0x82}),
            GFXERR_INVALIDDATA},
        {"bmp header only", bmp.substr(0, 54), GFXERR_INVALIDDATA},
        {"bmp cut short", bmp.substr(0, 30), GFXERR_INVALIDDATA},
        {"bmp of an absurd width", hugeBmp, GFXERR_INVALIDDATA},
        {"tga of 65535 x 65535", tgaHuge, GFXERR_INVALIDDATA},
        {"tga cut short", ImageFixtures::Tga(p, 16, 16, 32, true, false).substr(0, 300), GFXERR_INVALIDDATA},
        {"jpg cut short", ImageFixtures::Jpg(p, 16, 16).substr(0, 200), GFXERR_INVALIDDATA},
        {"dds magic only", std::string("DDS "), GFXERR_INVALIDDATA},
        {"dds cut in the header", dxt1.substr(0, 100), GFXERR_INVALIDDATA},
        {"dds blocks missing", dxt1.substr(0, 128 + 64), GFXERR_INVALIDDATA},
        {"dds wrong header size", badHeaderSize, GFXERR_INVALIDDATA},
        {"dds cube map", cube, GFXERR_INVALIDDATA},
        {"dds zero width", zeroWide, GFXERR_INVALIDDATA},
        {"dds unknown code", badFourCC, GFXERR_INVALIDDATA},
        {"dds unknown masks", badMasks, GFXERR_INVALIDDATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxTexture* t = reinterpret_cast<GfxTexture*>(uintptr_t(1));
        GfxResult r = GfxX::CreateTextureFromFileInMemoryEx(rig.device, c.bytes.data(), uint32_t(c.bytes.size()),
            GFX_DEFAULT_NONPOW2, GFX_DEFAULT_NONPOW2, 1, 0, GFXFMT_UNKNOWN, GFXPOOL_MANAGED, GFXFILTER_NONE,
            GFXFILTER_NONE, 0, nullptr, nullptr, &t);
        EXPECT_EQ(c.expected, r);
        if (r == GFX_OK)
            t->Release();
        else
            EXPECT_EQ(nullptr, t);
    }
}

// A file of 180 KB may declare the largest picture; with one scan over the
// limit it is refused on its markers, before libjpeg's coefficient buffers
// or the 256 MB of pixels are made: 64 MB more address space than the test
// has would not hold them.
TEST(GfxTextureLoad, AJpegOverTheScanLimitIsRefusedBeforeItsBuffersAreMade)
{
    constexpr size_t kRoom = size_t(64) << 20;
    ASSERT_EQ(0, InChildWithin(kRoom, [] {
        void* p = ::mmap(nullptr, kRoom * 4, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? 0 : 1;
    })) << "the bound holds no allocation of the picture's size back";
    std::string jpg = ProgressiveJpegOfScans(101, 16384, 4096);
    for (int i = 0; i < 3; ++i)
        jpg.insert(2, JpegSegment(0xFE, std::string(60000, 'x'))); // comments
    EXPECT_EQ(0, InChildWithin(kRoom, [&] {
        GfxDecodedImage image;
        GfxRefusal refusal;
        const GfxResult r =
            GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(jpg.data()), jpg.size(), image, &refusal);
        return r == GFXERR_INVALIDDATA && refusal.why == "a progressive JPEG of 101 scans, over the limit of 100" ? 0
                                                                                                               : 1;
    }));
}

// A request to close, or the wait for the workers after it, ends a decode
// (a long one would hold the close back) with its own code: the file is not
// known to be damaged. The size alone is still read, and once the close is
// over pictures decode again.
TEST(GfxTextureLoad, DecodingGivesUpWhileTheProgramCloses)
{
    std::vector<uint32_t> p(16 * 16, 0xFF804020u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"png", ImageFixtures::Png(p, 16, 16)},
        {"jpg", ImageFixtures::Jpg(p, 16, 16)},
        {"progressive jpg", ProgressiveJpegOfScans(10)},
        {"bmp", ImageFixtures::Bmp(p, 16, 16, 24, false)},
        {"dds", ImageFixtures::Dds(16, 16, GFXFMT_DXT1, 0, 0, 0, 0, 0, std::string(128, '\0'))},
    };
    auto decode = [](const std::string& bytes) {
        GfxDecodedImage image;
        GfxRefusal refusal;
        const GfxResult r =
            GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &refusal);
        EXPECT_EQ(r == GFXERR_ABORT, refusal.givenUp) << refusal.why;
        return r;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RequestClose();
        EXPECT_EQ(GFXERR_ABORT, decode(c.bytes));
        GfxDecodedImage header;
        EXPECT_EQ(GFX_OK, GfxImageDecoder::Inspect(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(),
                              header));
        EXPECT_TRUE(plat::TakeCloseRequest());
        EXPECT_EQ(GFX_OK, decode(c.bytes));
        plat::BeginClosing();
        EXPECT_EQ(GFXERR_ABORT, decode(c.bytes));
        plat::EndClosing();
        EXPECT_EQ(GFX_OK, decode(c.bytes));
    }
}

TEST(GfxTextureLoad, FvfSizesAndEffectsRefused)
{
    struct Case {
        uint32_t fvf, size;
    } cases[] = {
        {GFXFVF_XYZ | GFXFVF_TEX1, 20},
        {GFXFVF_XYZ | GFXFVF_DIFFUSE | GFXFVF_TEX1, 24},
        {GFXFVF_XYZRHW | GFXFVF_DIFFUSE, 20},
        {GFXFVF_XYZB4 | GFXFVF_LASTBETA_UBYTE4 | GFXFVF_NORMAL | GFXFVF_TEX1, 48},
        {GFXFVF_XYZ | GFXFVF_NORMAL | GFXFVF_DIFFUSE | GFXFVF_SPECULAR | GFXFVF_TEX2, 48},
        {GFXFVF_XYZ | GFXFVF_TEX1 | GfxFvfTexCoordSize(0, GFXFVF_TEXTUREFORMAT3), 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, GfxX::GetFVFVertexSize(c.fvf)) << std::hex << c.fvf;
    Rig rig;
    std::string errors;
    EXPECT_EQ(GFXERR_NOTAVAILABLE, GfxX::CreateEffect(rig.device, "technique t {}", 14, &errors));
    EXPECT_FALSE(errors.empty());
}
