/*
 * Times PVRTC decompression of one mip level filled with pseudo-random block bytes into RGBA, and
 * the parsing of a synthetic animation pack built in memory. The inputs are made once per
 * benchmark, before timing starts.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "cAnimPack.h"
#include "cPvrReader.h"

namespace {

std::vector<uint8_t> RandomBlocks(uint64_t bytes)
{
    std::vector<uint8_t> data(bytes);
    uint32_t seed = 7;
    for (uint8_t& b : data) {
        // A fixed-seed linear congruential step, so every run decodes the same bytes; each byte is
        // taken from bits 16 to 23 of the state.
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return data;
}

// One level of side x side pixels; the argument pair is side and 2 bpp.
void BM_PvrtcDecompress(benchmark::State& state)
{
    const uint32_t side = uint32_t(state.range(0));
    const bool twoBpp = state.range(1) != 0;
    // The buffer is sized by the reader's own level size, so it matches the format for the chosen
    // side and bits per pixel.
    const std::vector<uint8_t> data = RandomBlocks(cPvrReader::PvrtcLevelSize(side, side, twoBpp));
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    for (auto _ : state) {
        cPvrReader::DecompressPvrtc(data.data(), side, side, twoBpp, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_PvrtcDecompress)->Args({256, 0})->Args({1024, 0})->Args({1024, 1})->Unit(benchmark::kMillisecond);

// A pack of 60 frames of 256x256 pixels, one run per row.
void BM_AnimPackRead(benchmark::State& state)
{
    std::string image = "ANIM";
    // Writes 16 bits little-endian, low byte first.
    auto put16 = [&image](uint32_t v) {
        image.push_back(char(v));
        image.push_back(char(v >> 8));
    };
    // The header comes to 18 bytes, 4 of tag and 14 of fields, the same as its first field; 60 is
    // the frame count the loop below writes.
    put16(18), put16(0), image.push_back(0), image.push_back(0), put16(256), put16(256), put16(0), put16(60);
    for (int frame = 0; frame < 60; ++frame) {
        put16(0x4B50), put16(0), put16(0), put16(256);
        for (int row = 0; row < 256; ++row) {
            // Each row is an 8-byte header and 1024 bytes, 256 pixels of 4 bytes; with an 8-byte
            // frame header the pack totals 18 + 60 * 264200 = 15852018 bytes.
            put16(0x4E4C), put16(uint32_t(row)), put16(0), put16(1024);
            image.append(1024, char(row));
        }
    }
    for (auto _ : state) {
        // A fresh pack each iteration, so nothing read before carries over.
        cAnimPack pack;
        benchmark::DoNotOptimize(pack.Read(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_AnimPackRead)->Unit(benchmark::kMillisecond);

} // namespace
