#include "CursorFixtures.h"
#include "ByteWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void Chunk(std::string& s, const char* id, const std::string& body)
{
    s.append(id, 4);
    Put32(s, uint32_t(body.size()));
    s += body;
    if (body.size() & 1)
        s += '\0'; // chunks are padded to even sizes
}

} // namespace

std::string MakeCurFile(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                        const std::vector<uint32_t>& pixels, int bits)
{
    // The picture: header, palette, colour rows, mask rows (rows bottom-up).
    std::string dib;
    Put32(dib, 40);              // header size
    Put32(dib, uint32_t(width)); // width
    Put32(dib, uint32_t(height * 2)); // height of colour and mask together
    Put16(dib, 1);               // planes
    Put16(dib, uint32_t(bits));  // bits per pixel
    Put32(dib, 0);               // no compression
    Put32(dib, 0);               // image size (may be 0 uncompressed)
    Put32(dib, 0);               // horizontal resolution
    Put32(dib, 0);               // vertical resolution
    Put32(dib, bits == 1 ? 2 : 0); // palette entries used
    Put32(dib, 0);               // important colours
    if (bits == 1) {
        Put32(dib, 0x00000000); // palette 0: black (B, G, R, reserved)
        Put32(dib, 0x00FFFFFF); // palette 1: white
    }
    const size_t colorStride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row(colorStride, '\0');
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            if (bits == 32) {
                row[size_t(x) * 4 + 0] = char(p & 0xFF);         // blue
                row[size_t(x) * 4 + 1] = char((p >> 8) & 0xFF);  // green
                row[size_t(x) * 4 + 2] = char((p >> 16) & 0xFF); // red
                row[size_t(x) * 4 + 3] = char(p >> 24);          // alpha
            } else if (bits == 24) {
                row[size_t(x) * 3 + 0] = char(p & 0xFF);
                row[size_t(x) * 3 + 1] = char((p >> 8) & 0xFF);
                row[size_t(x) * 3 + 2] = char((p >> 16) & 0xFF);
            } else if (((p >> 8) & 0xFF) > 127) {
                row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8))); // palette index 1
            }
        }
        dib += row;
    }
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        for (int32_t x = 0; x < width; ++x)
            if ((pixels[size_t(y) * size_t(width) + size_t(x)] >> 24) == 0)
                row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8))); // transparent
        dib += row;
    }

    std::string file;
    Put16(file, 0); // reserved
    Put16(file, 2); // type: cursor
    Put16(file, 1); // one picture
    // Directory entry.
    file += char(width >= 256 ? 0 : width);   // width (0 = 256)
    file += char(height >= 256 ? 0 : height); // height
    file += char(0);                          // colour count
    file += char(0);                          // reserved
    Put16(file, uint32_t(hotX));              // hot spot x
    Put16(file, uint32_t(hotY));              // hot spot y
    Put32(file, uint32_t(dib.size()));        // bytes of the picture
    Put32(file, 6 + 16);                      // offset of the picture
    return file + dib;
}

std::string MakeAniFile(const std::vector<std::string>& frames)
{
    std::string anih;
    Put32(anih, 36);                   // header size
    Put32(anih, uint32_t(frames.size())); // frames
    Put32(anih, uint32_t(frames.size())); // steps
    Put32(anih, 0);                    // width (from the frames)
    Put32(anih, 0);                    // height
    Put32(anih, 0);                    // bit count
    Put32(anih, 0);                    // planes
    Put32(anih, 10);                   // display rate in 1/60 s
    Put32(anih, 1);                    // flags: frames are cursor files

    std::string list = "fram";
    for (const std::string& f : frames)
        Chunk(list, "icon", f);

    std::string body = "ACON";
    Chunk(body, "anih", anih);
    Chunk(body, "LIST", list);
    std::string file;
    Chunk(file, "RIFF", body);
    return file;
}

std::string MakePngCurFile(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                           const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> rgba;
    for (uint32_t p : pixels) {
        rgba.push_back(uint8_t(p >> 16));
        rgba.push_back(uint8_t(p >> 8));
        rgba.push_back(uint8_t(p));
        rgba.push_back(uint8_t(p >> 24));
    }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
    std::string picture(reinterpret_cast<char*>(png), size_t(length));
    STBIW_FREE(png);

    std::string file;
    Put16(file, 0);                    // reserved
    Put16(file, 2);                    // type: cursor
    Put16(file, 1);                    // one picture
    file += char(width);               // width
    file += char(height);              // height
    file += char(0);                   // colour count
    file += char(0);                   // reserved
    Put16(file, uint32_t(hotX));       // hot spot x
    Put16(file, uint32_t(hotY));       // hot spot y
    Put32(file, uint32_t(picture.size())); // bytes of the picture
    Put32(file, 6 + 16);               // offset of the picture
    return file + picture;
}
