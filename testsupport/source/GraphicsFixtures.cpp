/*
 * Builds byte-exact font, composite texture and effect files in memory, writing numbers through
 * PackU32 and strings through PackText. The name-based WriteEffectFixture deduplicates names and
 * then hands indices to the index-based overload.
 */
#include "GraphicsFixtures.h"

#include <map>

#include "PackFixture.h"

namespace {

std::string U16(uint16_t v)
{
    // Low byte first: 0x1234 gives bytes 34 12.
    return std::string{char(v & 0xFF), char(v >> 8)};
}

} // namespace

std::string WriteFontFixture(const std::string& textureName, const std::vector<FontFixtureGlyph>& glyphs,
                             uint32_t lineSpacing, uint32_t spaceWidth)
{
    std::string out = PackText(textureName);
    out += PackU32(uint32_t(glyphs.size()));
    for (const FontFixtureGlyph& g : glyphs) {
        out += U16(g.unit);
        for (int32_t v : {g.x0, g.y0, g.x1, g.y1, g.xOffset, g.advance})
            out += PackU32(uint32_t(v));
    }
    out += PackU32(lineSpacing);
    out += PackU32(spaceWidth);
    return out;
}

std::string WriteCompositeTextureFixture(const std::string& colour, const std::string& alpha, int64_t alphaSizeField)
{
    std::string out = PackU32(uint32_t(colour.size())) + colour;
    // With no alpha and no size override, the file ends after the colour image, with no size field
    // at all.
    if (alpha.empty() && alphaSizeField < 0)
        return out;
    // A non-negative override replaces the real size, e.g. 99 written before 10 actual alpha
    // bytes.
    out += PackU32(alphaSizeField < 0 ? uint32_t(alpha.size()) : uint32_t(alphaSizeField));
    return out + alpha;
}

std::string WriteEffectFixture(const std::vector<std::string>& names,
                               const std::vector<std::pair<uint32_t, uint32_t>>& entries)
{
    std::string out = PackU32(uint32_t(names.size()));
    for (const std::string& n : names)
        out += PackText(n);
    out += PackU32(uint32_t(entries.size()));
    for (auto [tech, shader] : entries)
        out += PackU32(tech) + PackU32(shader);
    return out;
}

std::string WriteEffectFixture(const std::vector<std::pair<std::string, std::string>>& techniques)
{
    std::vector<std::string> names;
    std::map<std::string, uint32_t> index;
    auto add = [&](const std::string& n) {
        // emplace keeps the first index of a repeated name: pairs (T, S) and (T2, S) give names T,
        // S, T2 and entries (0, 1), (2, 1).
        auto [it, fresh] = index.emplace(n, uint32_t(names.size()));
        if (fresh)
            names.push_back(n);
        return it->second;
    };
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    for (const auto& [tech, shader] : techniques) {
        uint32_t t = add(tech);
        uint32_t s = add(shader);
        entries.emplace_back(t, s);
    }
    return WriteEffectFixture(names, entries);
}
