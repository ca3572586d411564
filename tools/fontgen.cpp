// fontgen: rasterises the characters of a text file from a TrueType font
// into a glyph page (PNG, white with coverage as alpha) and a "font" file.
//   fontgen <font.ttf> <pixel height> <characters.txt> <page name> <out.font> <out.png>
// Every glyph gets a cell of the font's full line height, the glyph drawn on
// the common baseline, so text lines up however tall its letters are.
// A glyph is drawn from its rectangle and the row below it (the format's
// bottom edge is y1 + 1), and a scaled, linearly filtered draw reads one
// texel further: each cell keeps a clear column to its right and two clear
// rows below it, so no neighbour's ink reaches a drawn glyph.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ToolImage.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {

std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        uint8_t c = uint8_t(text[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            cp = (cp << 6) | (uint8_t(text[i]) & 0x3F);
        if (cp >= 0x20 && cp < 0x10000)
            out.push_back(cp);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: fontgen <font.ttf> <pixel height> <characters.txt> <page name> <out.font> <out.png>\n");
        return 2;
    }
    std::string ttf, chars;
    if (!ReadBytes(argv[1], ttf) || !ReadBytes(argv[3], chars))
        return 1;
    float pixels = float(std::atof(argv[2]));
    stbtt_fontinfo font;
    const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
    if (pixels <= 0 || !stbtt_InitFont(&font, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        std::fprintf(stderr, "not a usable font or size\n");
        return 1;
    }
    float scale = stbtt_ScaleForPixelHeight(&font, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    int baseline = int(std::ceil(float(ascent) * scale));
    int cell = baseline + int(std::ceil(float(-descent) * scale));

    std::vector<uint32_t> codes;
    for (uint32_t cp : DecodeUtf8(chars))
        if (cp != ' ' && std::find(codes.begin(), codes.end(), cp) == codes.end())
            codes.push_back(cp);

    struct Placed { uint32_t code; int x, y, w, xOffset, advance; int x0, y0; };
    const int pageWidth = 512;
    std::vector<Placed> placed;
    int penX = 1, penY = 1;
    for (uint32_t cp : codes) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&font, int(cp), &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&font, int(cp), scale, scale, &x0, &y0, &x1, &y1);
        int w = std::max(1, x1 - x0);
        if (penX + w + 1 > pageWidth) {
            penX = 1;
            penY += cell + 2;
        }
        int advancePx = int(std::lround(float(advance) * scale));
        placed.push_back({cp, penX, penY, w, x0, advancePx - x0 - w, x0, y0});
        penX += w + 1;
    }
    int pageHeight = 1;
    while (pageHeight < penY + cell + 2)
        pageHeight *= 2;

    ToolImage page(pageWidth, pageHeight);
    for (const Placed& p : placed) {
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&font, scale, scale, int(p.code), &w, &h, &xo, &yo);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w && x < p.w; ++x) {
                int ty = p.y + baseline + yo + y;
                if (ty < p.y || ty >= p.y + cell)
                    continue;
                uint8_t* px = page.At(p.x + x, ty);
                px[0] = px[1] = px[2] = 255;
                px[3] = bitmap[y * w + x];
            }
        stbtt_FreeBitmap(bitmap, nullptr);
    }

    int spaceAdvance = 0, spaceBearing = 0;
    stbtt_GetCodepointHMetrics(&font, ' ', &spaceAdvance, &spaceBearing);
    std::string out;
    std::string pageName = argv[4];
    PutU32(out, uint32_t(pageName.size()));
    out += pageName;
    PutU32(out, uint32_t(placed.size()));
    for (const Placed& p : placed) {
        PutU16(out, p.code);
        PutU32(out, uint32_t(p.x));
        PutU32(out, uint32_t(p.y));
        PutU32(out, uint32_t(p.x + p.w));
        PutU32(out, uint32_t(p.y + cell));
        PutU32(out, uint32_t(p.xOffset));
        PutU32(out, uint32_t(p.advance));
    }
    PutU32(out, uint32_t(cell + int(std::lround(float(gap) * scale))));
    PutU32(out, uint32_t(std::lround(float(spaceAdvance) * scale)));
    return WriteBytes(argv[5], out) && WritePng(argv[6], page) ? 0 : 1;
}
