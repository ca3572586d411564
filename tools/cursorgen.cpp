// cursorgen: turns a cursor drawn in text into a .cur file (one 32-bit
// picture with its mask) and, when asked, the same picture as a PNG (the
// software cursor's texture).
//   cursorgen <cursor.txt> <out.cur> [out.png]
// The text: a line "hotspot X Y", lines "colour C RRGGBB[AA]" naming the
// colour of character C, then the rows of the picture; "." is transparent.
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ToolImage.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: cursorgen <cursor.txt> <out.cur> [out.png]\n");
        return 2;
    }
    std::string text;
    if (!ReadBytes(argv[1], text))
        return 1;
    std::istringstream lines(text);
    std::string line;
    int hotX = 0, hotY = 0;
    std::map<char, std::vector<uint8_t>> colours;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "hotspot") {
            words >> hotX >> hotY;
        } else if (word == "colour") {
            std::string key, value;
            words >> key >> value;
            std::vector<uint8_t> rgba(4);
            if (key.size() != 1 || !ParseColour(value, rgba.data())) {
                std::fprintf(stderr, "bad colour line: %s\n", line.c_str());
                return 1;
            }
            colours[key[0]] = rgba;
        } else if (!line.empty() && line[0] != '#') {
            rows.push_back(line);
        }
    }
    int height = int(rows.size());
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, int(row.size()));
    if (width == 0 || width > 256 || height > 256) {
        std::fprintf(stderr, "a cursor is 1 to 256 pixels wide and high\n");
        return 1;
    }

    ToolImage picture(width, height);
    // Pixels bottom-up BGRA, then the AND mask (1 = transparent), rows
    // padded to 32 bits.
    std::string pixels, mask;
    int maskStride = ((width + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::string maskRow(size_t(maskStride), '\0');
        for (int x = 0; x < width; ++x) {
            char c = x < int(rows[size_t(y)].size()) ? rows[size_t(y)][size_t(x)] : '.';
            auto it = colours.find(c);
            uint8_t rgba[4] = {0, 0, 0, 0};
            if (it != colours.end())
                std::copy(it->second.begin(), it->second.end(), rgba);
            std::copy(rgba, rgba + 4, picture.At(x, y));
            pixels += char(rgba[2]);
            pixels += char(rgba[1]);
            pixels += char(rgba[0]);
            pixels += char(rgba[3]);
            if (rgba[3] == 0)
                maskRow[size_t(x / 8)] = char(maskRow[size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        mask += maskRow;
    }
    std::string image;
    PutU32(image, 40);
    PutU32(image, uint32_t(width));
    PutU32(image, uint32_t(height * 2));
    PutU16(image, 1);
    PutU16(image, 32);
    PutU32(image, 0);
    PutU32(image, uint32_t(pixels.size() + mask.size()));
    for (int i = 0; i < 4; ++i)
        PutU32(image, 0);
    image += pixels;
    image += mask;

    std::string out;
    PutU16(out, 0);
    PutU16(out, 2); // cursor
    PutU16(out, 1);
    out += char(width == 256 ? 0 : width);
    out += char(height == 256 ? 0 : height);
    out += char(0);
    out += char(0);
    PutU16(out, uint32_t(hotX));
    PutU16(out, uint32_t(hotY));
    PutU32(out, uint32_t(image.size()));
    PutU32(out, 6 + 16);
    out += image;
    if (!WriteBytes(argv[2], out))
        return 1;
    return argc == 4 && !WritePng(argv[3], picture) ? 1 : 0;
}
