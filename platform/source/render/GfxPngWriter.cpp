/*
 * Converts A8R8G8B8 pixels to R, G, B, A bytes and writes them as a four-channel PNG with
 * stb_image_write, rows packed at width * 4 bytes.
 */
#include "GfxPngWriter.h"

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace plat {

bool GfxPngWriter::Write(const std::string& nativePath, const uint32_t* argb, uint32_t width, uint32_t height)
{
    // Null pixels or an empty size write nothing.
    if (!argb || width == 0 || height == 0)
        return false;
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        uint32_t c = argb[i];
        rgba[i * 4] = uint8_t(c >> 16);
        rgba[i * 4 + 1] = uint8_t(c >> 8);
        rgba[i * 4 + 2] = uint8_t(c);
        rgba[i * 4 + 3] = uint8_t(c >> 24);
    }
    // stbi_write_png returns 0 on failure.
    return stbi_write_png(nativePath.c_str(), int(width), int(height), 4, rgba.data(), int(width * 4)) != 0;
}

} // namespace plat
