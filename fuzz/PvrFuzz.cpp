// Arbitrary bytes offered to both PVR header readers; whatever they accept
// must be complete levels of the sizes they claim.
#include <cstdint>
#include <cstdlib>

#include "cPvrReader.h"

namespace {

uint32_t BytesPerPixel(int32_t code)
{
    switch (code) {
    case 2: return 4;
    case 1: return 3;
    case 7: return 1;
    default: return 2;
    }
}

void Check(const cPvrReader& reader)
{
    for (int32_t i = 0; i < reader.GetLevelCount(); ++i) {
        const cPvrReader::Level& level = reader.GetLevel(i);
        if (level.data.size() < uint64_t(level.width) * level.height * BytesPerPixel(reader.GetFormatCode()))
            std::abort();
    }
    if (reader.GetLevelCount() > cPvrReader::kMaxLevels)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    cPvrReader legacy;
    legacy.ReadLegacy(data, uint32_t(size));
    Check(legacy);
    cPvrReader version3;
    version3.ReadVersion3(data, uint32_t(size));
    Check(version3);
    return 0;
}
