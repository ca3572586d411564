#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tRegisteredResource.h"
#include "cTextureResource.h"

// A bitmap font ("font"): a texture resource name and, per UTF-16 code
// unit, a rectangle in that texture with the pen advances around it.
//
// File (little-endian): u32 N, N bytes texture name; u32 G, G records of
// 26 bytes (u16 code unit, i32 x0, y0, x1, y1, x offset, advance); u32 line
// spacing; u32 space width.
class cFontResource : public tRegisteredResource<cFontResource>
{
public:
    struct Glyph
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int32_t xOffset = 0; // pen advance before the glyph
        int32_t advance = 0; // pen advance after it, beyond its width
        // What it takes of a line, as the text layout measures it.
        int32_t Span() const { return (x1 - x0) + xOffset + advance; }
    };
    struct Data
    {
        std::string textureName;
        std::map<uint16_t, Glyph> glyphs;
        uint32_t lineSpacing = 0;
        uint32_t spaceWidth = 0;
    };

    cFontResource(const cName& name, cResourceEntry* entry);
    ~cFontResource() override;

    // True in every case; a damaged file leaves the font empty, reported.
    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    // All or nothing: false with `why` set when a count or size runs past
    // the data (out is then untouched).
    static bool Parse(cStream& stream, Data& out, const char** why);

    const Glyph* FindGlyph(uint16_t unit) const;
    // The width of a word (code units the font lacks take nothing) as the
    // text layout measures it.
    int32_t WordWidth(std::u16string_view word) const;
    cTextureResource* GetTextureResource() const { return mTexture.Get(); }
    uint32_t GetLineSpacing() const { return mLineSpacing; }
    int32_t GetCellHeight() const { return mCellHeight; }
    uint32_t GetSpaceWidth() const { return mSpaceWidth; }
    size_t GetGlyphCount() const { return mGlyphs.size(); }

private:
    cResourcePtr<cTextureResource> mTexture;
    std::map<uint16_t, Glyph> mGlyphs;
    uint32_t mLineSpacing = 0;
    int32_t mCellHeight = 0;
    uint32_t mSpaceWidth = 0;
};

cResourceRegistry& FontRegistry();
void SetFontByName(cResourcePtr<cFontResource>& handle, const cName& name);
// Creator and extension of "font"; called once by the device constructor.
void RegisterFontResourceType();
