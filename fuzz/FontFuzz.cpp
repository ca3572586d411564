// A font file read from arbitrary bytes: a damaged one is refused whole,
// an accepted one holds no more glyph records than the bytes could carry.
#include <cstdint>
#include <cstdlib>

#include "cFontResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream in(data, static_cast<uint32_t>(size));
    cFontResource::Data font;
    const char* why = nullptr;
    if (!cFontResource::Parse(in, font, &why)) {
        if (!why || !font.glyphs.empty())
            std::abort();
        return 0;
    }
    if (font.glyphs.size() * 26 + font.textureName.size() + 16 > size)
        std::abort();
    return 0;
}
