#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Byte-exact writers of the graphics file formats, independent of the
// engine's readers and writers so each can check the other.

struct FontFixtureGlyph
{
    uint16_t unit;          // UTF-16 code unit
    int32_t x0, y0, x1, y1; // rectangle in the texture, pixels
    int32_t xOffset;        // pen advance before the glyph
    int32_t advance;        // pen advance after it, beyond x1 - x0
};

// A "font" file:
//   u32 N, N bytes: texture resource name (no terminator)
//   u32 G, G records of 26 bytes: u16 code unit, i32 x0, y0, x1, y1,
//       x offset, advance
//   u32 line spacing (pixels from one line's top to the next)
//   u32 space width (pixels of one gap between words)
std::string WriteFontFixture(const std::string& textureName, const std::vector<FontFixtureGlyph>& glyphs,
    uint32_t lineSpacing, uint32_t spaceWidth);

// A "ctex" file:
//   u32 C: byte size of the colour image
//   C bytes: the colour image (any image file)
//   u32: byte size of the alpha image (alphaSizeField, default its real size)
//   the alpha image, to the end of the file (omitted when empty)
std::string WriteCompositeTextureFixture(const std::string& colour, const std::string& alpha,
    int64_t alphaSizeField = -1);

// A "geffect" data file:
//   u32 name count N, N length-prefixed names (u32 byte count, bytes)
//   u32 entry count M, M entries of 2 x u32: technique name index, shader
//       resource name index (into the names)
std::string WriteEffectFixture(const std::vector<std::string>& names,
    const std::vector<std::pair<uint32_t, uint32_t>>& entries);
// The same from (technique, shader) pairs: names in order of first
// appearance, technique before shader, entry by entry.
std::string WriteEffectFixture(const std::vector<std::pair<std::string, std::string>>& techniques);
