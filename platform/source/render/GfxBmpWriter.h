#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// BMP files for the desktop, which takes them where it may not take other
// kinds: 24-bit, uncompressed, rows bottom-up padded to 4 bytes. Alpha is
// blended over black.
class GfxBmpWriter
{
public:
    // A8R8G8B8 pixels (rows of width) as a whole BMP file in `out`.
    static bool Encode(const uint32_t* argb, uint32_t width, uint32_t height, std::string& out);
    // Any picture GfxImageDecoder reads, as a BMP file; a BMP stays byte for
    // byte as it is. False, with `out` empty, when the data is no picture.
    static bool FromPicture(const uint8_t* data, size_t size, std::string& out);
};

} // namespace plat
