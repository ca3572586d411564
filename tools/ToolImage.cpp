/*
 * Helpers the content tools share. They encode a ToolImage as PNG in memory through
 * stb_image_write's callback, read and write whole files with a message on failure, append
 * little-endian integers and parse hex colours.
 */
#include "ToolImage.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {
// Stb calls this with each piece of encoded output, and context is the std::string being filled.
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}
} // namespace

bool WritePng(const std::string& path, const ToolImage& image)
{
    std::string bytes;
    if (!stbi_write_png_to_func(&Append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return false;
    return WriteBytes(path, bytes);
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing first lets a failure to flush the last bytes show in the stream state checked next.
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream s;
    s << file.rdbuf();
    bytes = s.str();
    return true;
}

void PutU16(std::string& out, uint32_t value)
{
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t value)
{
    // The low half goes first, so 0x11223344 appends 44 33 22 11.
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

bool ParseColour(const std::string& text, uint8_t rgba[4])
{
    if (text.size() != 6 && text.size() != 8)
        return false;
    // Six digits leave alpha at 255, while eight overwrite it with the last pair, so "ff000080"
    // gives alpha 128.
    rgba[3] = 255;
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned value = 0;
        if (std::sscanf(text.substr(i * 2, 2).c_str(), "%2x", &value) != 1)
            return false;
        rgba[i] = uint8_t(value);
    }
    return true;
}
