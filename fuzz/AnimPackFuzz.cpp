// Arbitrary bytes read as an animation pack: a refused image leaves an
// empty pack, an accepted one holds only what the image carried, and every
// frame decodes inside its image (AddressSanitizer sees any stray write).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cAnimPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    cAnimPack pack;
    if (!pack.Read(data, uint32_t(size))) {
        if (pack.IsValid() || !pack.GetRecords().empty() || !pack.GetEntries().empty())
            std::abort();
        return 0;
    }
    uint64_t bytes = 0;
    for (const cAnimPack::Record& record : pack.GetRecords())
        for (const cAnimPack::Block& block : record.blocks) {
            bytes += 8 + block.data.size();
            for (uint32_t i = 0; i < block.PixelCount(); ++i)
                (void)block.Pixel(i);
        }
    if (bytes > size)
        std::abort();
    // The pack's own size, kept small so that the fuzzer stays fast.
    const uint32_t width = std::min<uint32_t>(pack.GetWidth(), 64);
    const uint32_t height = std::min<uint32_t>(pack.GetHeight(), 64);
    std::vector<uint32_t> image(size_t(width) * height);
    for (uint32_t frame = 0; frame <= pack.GetRecords().size(); ++frame) {
        const auto result = pack.DecodeFrame(frame, image.data(), width, height);
        if ((result == cAnimPack::DecodeResult::kNoFrame) != (frame == pack.GetRecords().size()))
            std::abort();
    }
    return 0;
}
