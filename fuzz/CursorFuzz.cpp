/*
 * Decodes arbitrary bytes as a cursor, trapping when an accepted image's RGBA size disagrees with
 * its dimensions.
 */
#include <cstddef>
#include <cstdint>

#include "PlatCursorImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::CursorImage image;
    if (plat::DecodeCursor(data, size, image) &&
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        __builtin_trap();
    return 0;
}
