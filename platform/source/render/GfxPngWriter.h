#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Writes A8R8G8B8 pixels (rows of width) as an RGBA PNG file.
class GfxPngWriter
{
public:
    static bool Write(const std::string& nativePath, const uint32_t* argb, uint32_t width, uint32_t height);
};

} // namespace plat
