// texgen: paints a picture from a short text of drawing commands into a PNG.
//   texgen <picture.txt> <out.png>
// Commands, one a line, drawn in order ("#" starts a comment):
//   size W H
//   gradient TOP BOTTOM              vertical blend over the whole picture
//   rect X Y W H COLOUR
//   circle CX CY R COLOUR            filled, edge softened over one pixel
//   ring CX CY R THICKNESS COLOUR
// Colours are RRGGBB or RRGGBBAA; later commands blend over earlier ones.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ToolImage.h"

namespace {

void Blend(uint8_t* px, const uint8_t c[4], float coverage)
{
    float a = float(c[3]) / 255.0f * coverage;
    for (int i = 0; i < 3; ++i)
        px[i] = uint8_t(std::lround(float(px[i]) * (1.0f - a) + float(c[i]) * a));
    px[3] = uint8_t(std::lround(float(px[3]) * (1.0f - a) + 255.0f * a));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: texgen <picture.txt> <out.png>\n");
        return 2;
    }
    std::string text;
    if (!ReadBytes(argv[1], text))
        return 1;
    std::istringstream lines(text);
    std::string line;
    ToolImage image(1, 1);
    bool sized = false;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#')
            continue;
        auto fail = [&] {
            std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", argv[1], number, line.c_str());
            return 1;
        };
        uint8_t a[4], b[4];
        std::string ca, cb;
        if (command == "size") {
            int w = 0, h = 0;
            if (!(words >> w >> h) || w <= 0 || h <= 0 || w > 4096 || h > 4096)
                return fail();
            image = ToolImage(w, h);
            sized = true;
            continue;
        }
        if (!sized)
            return fail();
        if (command == "gradient") {
            if (!(words >> ca >> cb) || !ParseColour(ca, a) || !ParseColour(cb, b))
                return fail();
            for (int y = 0; y < image.height; ++y) {
                float t = image.height > 1 ? float(y) / float(image.height - 1) : 0.0f;
                uint8_t c[4];
                for (int i = 0; i < 4; ++i)
                    c[i] = uint8_t(std::lround(float(a[i]) * (1.0f - t) + float(b[i]) * t));
                for (int x = 0; x < image.width; ++x)
                    std::copy(c, c + 4, image.At(x, y));
            }
        } else if (command == "rect") {
            int x0, y0, w, h;
            if (!(words >> x0 >> y0 >> w >> h >> ca) || !ParseColour(ca, a))
                return fail();
            for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
                for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x)
                    Blend(image.At(x, y), a, 1.0f);
        } else if (command == "circle" || command == "ring") {
            float cx, cy, r, thickness = 0;
            if (!(words >> cx >> cy >> r))
                return fail();
            if (command == "ring" && !(words >> thickness))
                return fail();
            if (!(words >> ca) || !ParseColour(ca, a))
                return fail();
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                    float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                    if (command == "ring")
                        coverage = std::min(coverage, std::clamp(d - (r - thickness) + 0.5f, 0.0f, 1.0f));
                    if (coverage > 0.0f)
                        Blend(image.At(x, y), a, coverage);
                }
        } else {
            return fail();
        }
    }
    return WritePng(argv[2], image) ? 0 : 1;
}
