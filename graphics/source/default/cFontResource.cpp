/*
 * Loads a bitmap font from its resource entry into a map from UTF-16 code unit to glyph rectangle,
 * then answers glyph lookups and word widths from that map. Load first resets every field, then
 * Parse reads the whole file into a local Data. On success Load moves the glyphs and sizes in,
 * binds the texture by name and derives the cell height. The destructor removes the font from the
 * text renderer's font table whenever that renderer exists.
 */
#include "cFontResource.h"

#include "ErrorReport.h"
#include "GraphicsReportSites.h"
#include "StreamUtils.h"
#include "cDirectGraphicsText.h"
#include "cResourceManager.h"

namespace {

// A record is a 2-byte code unit plus seven 4-byte values, 2 + 28 = 30, so this constant of 26
// does not match the record layout the header comment gives; Parse multiplies it by the glyph
// count to check the count against the remaining bytes.
constexpr uint32_t kGlyphRecordSize = 26;

} // namespace

cFontResource::cFontResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cFontResource::~cFontResource()
{
    // The font table holds plain pointers: never leave it one to a dead font.
    if (cDirectGraphicsText* text = cDirectGraphicsText::Existing())
        text->GetRender().ForgetFont(this);
}

const cName& cFontResource::TypeName() const
{
    static const cName type("font");
    return type;
}

bool cFontResource::Parse(cStream& stream, Data& out, const char** why)
{
    Data data;
    *why = nullptr;
    if (!ReadString(stream, data.textureName)) {
        *why = "texture name runs past the data";
        return false;
    }
    uint32_t count = 0;
    if (!ReadValue(stream, count)) {
        *why = "glyph count missing";
        return false;
    }
    // The product is taken in 64 bits, so even a count of 0xFFFFFFFF cannot wrap around. Parse
    // takes the glyph loop's unchecked reads as covered once this check passes.
    if (uint64_t(count) * kGlyphRecordSize > stream.Remaining()) {
        *why = "glyph count runs past the data";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t unit = 0;
        Glyph g;
        ReadValue(stream, unit);
        ReadValue(stream, g.x0);
        ReadValue(stream, g.y0);
        ReadValue(stream, g.x1);
        ReadValue(stream, g.y1);
        ReadValue(stream, g.xOffset);
        ReadValue(stream, g.advance);
        // When a code unit appears twice, the later record replaces the earlier one.
        data.glyphs[unit] = g;
    }
    if (!ReadValue(stream, data.lineSpacing) || !ReadValue(stream, data.spaceWidth)) {
        *why = "line spacing or space width missing";
        return false;
    }
    out = std::move(data);
    return true;
}

bool cFontResource::Load()
{
    mGlyphs.clear();
    mLineSpacing = 0;
    mSpaceWidth = 0;
    mCellHeight = 0;
    cMemoryStream bytes;
    // With no entry, or an entry that cannot be read, the font stays empty but the load still
    // counts as a success.
    if (!mEntry || !mEntry->ReadAll(bytes))
        return true;
    Data data;
    const char* why = nullptr;
    if (!Parse(bytes, data, &why)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteFontDamaged, "Font %s is damaged (%s): loaded empty\n", mName.c_str(), why);
        return true;
    }
    mGlyphs = std::move(data.glyphs);
    mLineSpacing = data.lineSpacing;
    mSpaceWidth = data.spaceWidth;
    SetTextureByText(mTexture, data.textureName);
    // The smallest code unit's height is every quad's height; no glyph, no height.
    mCellHeight = mGlyphs.empty() ? 0 : mGlyphs.begin()->second.y1 - mGlyphs.begin()->second.y0;
    return true;
}

bool cFontResource::Unload()
{
    mTexture.Reset();
    mGlyphs.clear();
    return true;
}

const cFontResource::Glyph* cFontResource::FindGlyph(uint16_t unit) const
{
    auto it = mGlyphs.find(unit);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

int32_t cFontResource::WordWidth(std::u16string_view word) const
{
    int32_t width = 0;
    // Each code unit is looked up on its own. A space with a glyph in the font counts like any
    // other unit.
    for (char16_t c : word)
        if (const Glyph* g = FindGlyph(uint16_t(c)))
            width += g->Span();
    return width;
}

cResourceRegistry& FontRegistry()
{
    return cFontResource::Registry();
}

void SetFontByName(cResourcePtr<cFontResource>& handle, const cName& name)
{
    handle.Assign(FontRegistry(), name);
}

void RegisterFontResourceType()
{
    cFontResource::OfferType("font");
}
