// Pictures whose reading costs far more than their bytes: a progressive
// JPEG of the largest size whose scans are nothing but end-of-band runs
// (each still a pass over every block), and a PNG of compressed text chunks
// that would inflate to megabytes each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <zlib.h>

#include "ByteWriter.h"
#include "GfxImageDecoder.h"

namespace {

// Entropy-coded bits, a zero byte stuffed after every 0xFF.
struct BitWriter
{
    std::string out;
    uint32_t bits = 0;
    int count = 0;

    void Put(uint32_t value, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1);
            if (++count == 8)
                Flush();
        }
    }
    void Flush()
    {
        out += char(bits);
        if (bits == 0xFF)
            out += '\0';
        bits = 0;
        count = 0;
    }
    std::string Finish()
    {
        while (count != 0)
            Put(1, 1);
        return out;
    }
};

// A 16384 x 4096 grey progressive picture: its DC (every block 0), then
// `scans` - 1 scans of one coefficient each (coefficient after coefficient,
// first bit 1, then bit 0), every one a run of end-of-band codes over all
// blocks.
std::string EmptyScansJpg(int scans)
{
    constexpr uint32_t kBlocks = 2048 * 512;
    std::string j = ByteString({0xFF, 0xD8}) + JpegSegment(0xDB, ByteString({0x00}) + std::string(64, '\x01'))
        + JpegSegment(0xC2, ByteString({8, 0x10, 0x00, 0x40, 0x00, 1, 1, 0x11, 0}))
        // DC: "0" is no difference. AC: "0" is a run of 2^14 + 14 bits of
        // blocks, "10" a run of 2^5 + 5 bits.
        + JpegSegment(0xC4, ByteString({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, //
                            0x10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x50}));
    BitWriter dc;
    for (uint32_t b = 0; b < kBlocks; ++b)
        dc.Put(0, 1);
    j += JpegSegment(0xDA, ByteString({1, 1, 0x00, 0, 0, 0x00})) + dc.Finish();
    for (int n = 1; n < scans; ++n) {
        BitWriter ac;
        uint32_t left = kBlocks;
        for (; left >= 32767; left -= 32767)
            ac.Put(0, 1), ac.Put(0x3FFF, 14);
        ac.Put(2, 2), ac.Put(left - 32, 5);
        const int k = (n + 1) / 2;
        j += JpegSegment(0xDA, ByteString({1, 1, 0x00, k, k, n % 2 ? 0x01 : 0x10})) + ac.Finish();
    }
    return j + ByteString({0xFF, 0xD9});
}

std::string Chunk(const char* type, const std::string& data)
{
    auto be32 = [](uint32_t v) { return ByteString({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}); };
    std::string typed = std::string(type, 4) + data;
    return be32(uint32_t(data.size())) + typed
        + be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
        uLong(data.size()), 9);
    out.resize(size);
    return out;
}

// One grey pixel after 100 compressed text chunks of 7.9 MB each (under
// libpng's own limit for one chunk): about 770 KB.
std::string TextChunksPng()
{
    const std::string text = Deflate(std::string(7'900'000, '\0'));
    std::string png = "\x89PNG\r\n\x1a\n";
    png += Chunk("IHDR", ByteString({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0}));
    for (int i = 0; i < 100; ++i)
        png += Chunk("zTXt", "note" + std::to_string(i) + std::string(2, '\0') + text);
    png += Chunk("IDAT", Deflate(std::string("\x00\x80", 2)));
    return png + Chunk("IEND", "");
}

void Decode(benchmark::State& state, const std::string& file, plat::GfxResult expected)
{
    for (auto _ : state) {
        plat::GfxDecodedImage image;
        if (plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image) !=
            expected) {
            state.SkipWithError("unexpected result");
            return;
        }
    }
    state.counters["file_bytes"] = double(file.size());
}

// The most scans read (the picture is taken), and one more (refused on its
// markers, before libjpeg reads a scan).
void BM_JpegEmptyScans(benchmark::State& state)
{
    const int scans = int(state.range(0));
    Decode(state, EmptyScansJpg(scans), scans <= 100 ? plat::GFX_OK : plat::GFXERR_INVALIDDATA);
}
BENCHMARK(BM_JpegEmptyScans)->Arg(100)->Arg(101)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PngCompressedTextChunks(benchmark::State& state)
{
    Decode(state, TextChunksPng(), plat::GFX_OK);
}
BENCHMARK(BM_PngCompressedTextChunks)->Unit(benchmark::kMillisecond);

} // namespace
