#include "ImageFixtures.h"
#include "ByteWriter.h"
#include "GoldenImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void PutPixel(std::string& s, uint32_t c, int bits)
{
    s += char(c & 255); // blue
    s += char((c >> 8) & 255); // green
    s += char((c >> 16) & 255); // red
    if (bits == 32)
        s += char(c >> 24); // alpha
}

void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

std::string ImageFixtures::Png(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    return GoldenImage::EncodePng(argb.data(), width, height);
}

std::string ImageFixtures::Jpg(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgb;
    for (uint32_t c : argb) {
        rgb.push_back(uint8_t(c >> 16));
        rgb.push_back(uint8_t(c >> 8));
        rgb.push_back(uint8_t(c));
    }
    std::string out;
    stbi_write_jpg_to_func(AppendBytes, &out, int(width), int(height), 3, rgb.data(), 100);
    return out;
}

std::string ImageFixtures::Bmp(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, int bits, bool topDown)
{
    uint32_t rowBytes = (width * uint32_t(bits / 8) + 3) & ~3u;
    std::string s;
    s += "BM"; // file header
    Put32(s, 54 + rowBytes * height); // file size
    Put32(s, 0); // reserved
    Put32(s, 54); // offset of the pixels
    Put32(s, 40); // info header size
    Put32(s, width);
    Put32(s, topDown ? uint32_t(-int32_t(height)) : height); // negative height: top row first
    Put16(s, 1); // planes
    Put16(s, uint32_t(bits));
    Put32(s, 0); // no compression
    Put32(s, rowBytes * height);
    Put32(s, 2835); // 72 dpi
    Put32(s, 2835);
    Put32(s, 0); // palette size
    Put32(s, 0);
    for (uint32_t r = 0; r < height; ++r) {
        uint32_t y = topDown ? r : height - 1 - r;
        size_t start = s.size();
        for (uint32_t x = 0; x < width; ++x)
            PutPixel(s, argb[y * width + x], bits);
        while (s.size() - start < rowBytes)
            s += '\0';
    }
    return s;
}

std::string ImageFixtures::Tga(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, int bits,
    bool bottomUp, bool rle)
{
    std::string s;
    s += '\0'; // no image id
    s += '\0'; // no colour map
    s += char(rle ? 10 : 2); // true colour, raw or run-length encoded
    s.append(5, '\0'); // colour map: first entry, length, entry bits (none)
    Put16(s, 0); // origin x
    Put16(s, 0); // origin y
    Put16(s, width);
    Put16(s, height);
    s += char(bits);
    s += char((bits == 32 ? 8 : 0) | (bottomUp ? 0 : 0x20)); // alpha bits; 0x20: top row first
    for (uint32_t r = 0; r < height; ++r) {
        uint32_t y = bottomUp ? height - 1 - r : r;
        const uint32_t* row = &argb[y * width];
        if (!rle) {
            for (uint32_t x = 0; x < width; ++x)
                PutPixel(s, row[x], bits);
            continue;
        }
        // Runs of equal pixels as run packets, everything else as raw packets.
        uint32_t x = 0;
        while (x < width) {
            uint32_t run = 1;
            while (x + run < width && run < 128 && row[x + run] == row[x])
                ++run;
            if (run > 1) {
                s += char(0x80 | (run - 1));
                PutPixel(s, row[x], bits);
                x += run;
            } else {
                uint32_t raw = 1;
                while (x + raw < width && raw < 128 && (x + raw + 1 >= width || row[x + raw] != row[x + raw + 1]))
                    ++raw;
                s += char(raw - 1);
                for (uint32_t i = 0; i < raw; ++i)
                    PutPixel(s, row[x + i], bits);
                x += raw;
            }
        }
    }
    return s;
}

std::string ImageFixtures::Dds(uint32_t width, uint32_t height, uint32_t fourCC, uint32_t rgbBits, uint32_t rMask,
    uint32_t gMask, uint32_t bMask, uint32_t aMask, const std::string& data)
{
    std::string s = "DDS ";
    Put32(s, 124); // header size
    Put32(s, 0x1 | 0x2 | 0x4 | 0x1000); // caps, height, width, pixel format present
    Put32(s, height);
    Put32(s, width);
    Put32(s, 0); // pitch or linear size (not read)
    Put32(s, 0); // depth
    Put32(s, 1); // mip levels
    s.append(44, '\0'); // reserved
    Put32(s, 32); // pixel format size
    uint32_t flags = fourCC ? 0x4 : 0x40; // four-character code, or RGB
    if (aMask)
        flags |= 0x1; // alpha present
    Put32(s, flags);
    Put32(s, fourCC);
    Put32(s, rgbBits);
    Put32(s, rMask);
    Put32(s, gMask);
    Put32(s, bMask);
    Put32(s, aMask);
    Put32(s, 0x1000); // caps: texture
    Put32(s, 0); // caps2: no cube map, no volume
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0); // reserved
    return s + data;
}
