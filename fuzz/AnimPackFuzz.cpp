// Arbitrary bytes read as an animation pack: a refused image leaves an
// empty pack, an accepted one holds only what the image carried.
#include <cstdint>
#include <cstdlib>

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
    return 0;
}
