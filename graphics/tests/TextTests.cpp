/*
 * Tests text layout, drawing, font loading and the font id table on a TexRig device. FontRig
 * creates a texture resource and a font resource from bytes in memory through the resource
 * manager. A cTextMesh then binds the font by name, lays text out into glyph quads, and is placed
 * and drawn. The layout checks compare each quad's top-left corner and the mesh extents. The
 * drawing check reads presented pixels. The font checks cover parse failures, reference counts,
 * and id lookup with its fallback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GoldenImage.h"
#include "GraphicsFixtures.h"
#include "ImageFixtures.h"
#include "PackFixture.h"
#include "TexRig.h"
#include "cDirectGraphicsText.h"
#include "cResourceManager.h"
#include "cTextMesh.h"

namespace {

// Glyphs a..j: 4 pixels wide, rows 0..8 (cell height 8), no offset,
// advance 1: each takes 5 pixels of pen. Line spacing 10, space width 3.
std::vector<FontFixtureGlyph> LetterGlyphs()
{
    std::vector<FontFixtureGlyph> glyphs;
    // The record fields are code unit, x0, y0, x1, y1, offset, advance. Glyph i covers texture x
    // 4i to 4i + 4, so j (i = 9) starts at 36.
    for (int i = 0; i < 10; ++i)
        glyphs.push_back({uint16_t(u'a' + i), 4 * i, 0, 4 * i + 4, 8, 0, 1});
    return glyphs;
}

template <class T>
std::unique_ptr<T> Make(const std::string& extension, const std::string& name, const std::string& bytes)
{
    // The unique_ptr makes the test's scope destroy the resource. The cast relies on the extension
    // choosing type T.
    cResource* r = cResourceManager::Instance()->CreateResource(extension, cName(name), new BytesEntry(bytes));
    EXPECT_NE(r, nullptr);
    return std::unique_ptr<T>(static_cast<T*>(r));
}

// A font resource over its texture, both alive for the test.
struct FontRig : TexRig
{
    std::unique_ptr<cTextureResource> texture;
    std::unique_ptr<cFontResource> font;

    FontRig(const std::string& textureBytes, const std::string& fontBytes, int32_t w = 64, int32_t h = 48)
        : TexRig(w, h)
    {
        // The texture is made before the font, whose bytes name letters_tex as its texture.
        texture = Make<cTextureResource>("png", "letters_tex", textureBytes);
        font = Make<cFontResource>("font", "letters", fontBytes);
    }
    // Default rig: a 64 x 16 all-white PNG, and the ten letter glyphs with line spacing 10 and
    // space width 3.
    FontRig() : FontRig(ImageFixtures::Png(std::vector<uint32_t>(64 * 16, 0xFFFFFFFFu), 64, 16),
                        WriteFontFixture("letters_tex", LetterGlyphs(), 10, 3))
    {
    }
};

struct Quad
{
    float x, y;
    friend bool operator==(const Quad&, const Quad&) = default;
};
std::ostream& operator<<(std::ostream& os, const Quad& q)
{
    return os << "(" << q.x << "," << q.y << ")";
}

std::vector<Quad> Corners(cTextMesh& mesh)
{
    std::vector<Quad> out;
    auto* v = static_cast<const cTextMesh::Vertex*>(mesh.GetQuads().Lock(0, 0));
    // Each glyph is four vertices, and the first of each four is the quad's top-left corner.
    for (uint32_t i = 0; v && i < mesh.GetQuads().GetCount(); i += 4)
        out.push_back({v[i].x, v[i].y});
    // Unlocks only when the lock gave data.
    if (v)
        mesh.GetQuads().Unlock();
    return out;
}

TEST(TextLayout, LinesWordsAlignmentAndJustification)
{
    FontRig rig;
    // minX, finalPenY and maxX are compared with the mesh extents. maxX includes the last glyph's
    // advance: "ab" ends at 4 + 1 + 4 + 1 = 10, and "ab cd" at 10 + 3 + 10 = 23 with space width
    // 3. A missing glyph takes the space width, so in "a?b" the b starts at 5 + 3 = 8.
    struct Case
    {
        const char* name;
        std::u16string text;
        float width;
        uint32_t flags;
        std::vector<Quad> quads; // top-left corner of each glyph quad
        float minX, finalPenY, maxX;
    } cases[] = {
        {"glyph, two breaks, glyph", u"a\n\nb", 100, 0, {{0, 0}, {0, -18}}, 0, -28, 5},
        {"word wider than the line is cut", u"aaaaa", 12, 0,
         {{0, 0}, {5, 0}, {0, -10}, {5, -10}, {0, -20}}, 0, -30, 10},
        {"trailing spaces add an empty line", u"ab  ", 100, 0, {{0, 0}, {5, 0}}, 0, -20, 10},
        {"no trailing space", u"ab", 100, 0, {{0, 0}, {5, 0}}, 0, -10, 10},
        {"gap between words", u"ab cd", 100, 0, {{0, 0}, {5, 0}, {13, 0}, {18, 0}}, 0, -10, 23},
        {"missing glyph is a space", u"a?b", 100, 0, {{0, 0}, {8, 0}}, 0, -10, 13},
        {"wrap before the third word", u"ab cd ef", 25, 0,
         {{0, 0}, {5, 0}, {13, 0}, {18, 0}, {0, -10}, {5, -10}}, 0, -20, 23},
        {"second word that overflows wraps", u"ab cd", 20, 0,
         {{0, 0}, {5, 0}, {0, -10}, {5, -10}}, 0, -20, 10},
        {"right: ends one gap beyond the width", u"ab cd", 30, cTextMesh::kRight,
         {{10, 0}, {15, 0}, {23, 0}, {28, 0}}, 10, -10, 33},
        {"centre", u"ab", 30, cTextMesh::kCentre, {{10, 0}, {15, 0}}, 10, -10, 20},
        // A word alone on its line that is exactly as wide as the line (a
        // long word cut to the width always is) fits: centred at 0, never
        // pushed half a line to the right.
        {"centre: a word as wide as the line", u"ab", 10, cTextMesh::kCentre, {{0, 0}, {5, 0}}, 0, -10, 10},
        {"centre: a long word cut to the width", u"aaaaa", 10, cTextMesh::kCentre,
         {{0, 0}, {5, 0}, {0, -10}, {5, -10}, {2.5f, -20}}, 0, -30, 10},
        {"right: a word as wide as the line", u"ab", 10, cTextMesh::kRight, {{0, 0}, {5, 0}}, 0, -10, 10},
        {"justified: first line stretched, line after a break not", u"ab cd ef\ngh ij", 40, cTextMesh::kJustify,
         {{0, 0}, {5, 0}, {15, 0}, {20, 0}, {30, 0}, {35, 0}, {0, -10}, {5, -10}, {13, -10}, {18, -10}}, 0, -20,
         40},
        {"justified: the last line is stretched after a wrap", u"ab cd ef gh", 26, cTextMesh::kJustify,
         {{0, 0}, {5, 0}, {16, 0}, {21, 0}, {0, -10}, {5, -10}, {16, -10}, {21, -10}}, 0, -20, 26},
        {"space before a break starts the next paragraph lower", u"a \nb", 100, 0, {{0, 0}, {0, -18}}, 0, -28, 5},
    };
    // Width 12 fits two 5-pixel glyphs, so "aaaaa" is cut into lines of 2, 2 and 1 glyphs.
    // Centring "ab" (10 wide) in 30 shifts it by 10. The last glyph of a cut word, 5 wide in 10,
    // shifts by 2.5. Justifying "ab cd ef" to 40 spreads 10 spare pixels over two gaps of 5, so
    // the words start at 0, 15 and 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTextMesh mesh;
        SetFontByName(mesh.FontHandle(), cName("letters"));
        ASSERT_NE(mesh.GetFont(), nullptr);
        mesh.SetFlags(c.flags);
        mesh.SetText({0, 0, c.width, 50}, c.text);
        EXPECT_EQ(Corners(mesh), c.quads);
        // Two triangles per glyph quad.
        EXPECT_EQ(mesh.GetTriangleCount(), int32_t(2 * c.quads.size()));
        EXPECT_EQ(mesh.GetExtents().min.x, c.minX);
        EXPECT_EQ(mesh.GetExtents().min.y, c.finalPenY);
        EXPECT_EQ(mesh.GetExtents().max.x, c.maxX);
        // The top of the extents stays at the first line's pen height of 0.
        EXPECT_EQ(mesh.GetExtents().max.y, 0.0f);
    }
}

TEST(TextLayout, QuadCornersAndTextureCoordinates)
{
    FontRig rig;
    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("letters"));
    mesh.SetText({0, 0, 100, 50}, u"b");
    ASSERT_EQ(mesh.GetQuads().GetCount(), 4u);
    EXPECT_EQ(mesh.GetQuads().GetFvf(), 0x102u);
    auto* v = static_cast<const cTextMesh::Vertex*>(mesh.GetQuads().Lock(0, 0));
    ASSERT_NE(v, nullptr);
    // Glyph b: x 4..8, y 0..8 of a 64 x 16 texture; the bottom takes y1 + 1.
    const cTextMesh::Vertex expected[4] = {{0, 0, 0, 4 / 64.f, 0},
                                           {4, 0, 0, 8 / 64.f, 0},
                                           {4, -8, 0, 8 / 64.f, 9 / 16.f},
                                           {0, -8, 0, 4 / 64.f, 9 / 16.f}};
    // Vertices run top-left, top-right, bottom-right, bottom-left, with y going negative below the
    // pen.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i].v) << i;
    }
    mesh.GetQuads().Unlock();
}

TEST(TextLayout, NothingToLayOut)
{
    FontRig rig;
    cTextMesh noFont;
    // With no font bound, SetText builds no triangles and leaves the vertex buffer empty.
    noFont.SetText({0, 0, 100, 50}, u"abc");
    EXPECT_EQ(noFont.GetTriangleCount(), 0);
    EXPECT_EQ(noFont.GetQuads().GetCount(), 0u);

    cTextMesh empty;
    SetFontByName(empty.FontHandle(), cName("letters"));
    empty.SetText({0, 0, 100, 50}, u"");
    EXPECT_EQ(empty.GetTriangleCount(), 0);

    // A font whose texture did not load lays out nothing.
    auto blind = Make<cFontResource>("font", "blind", WriteFontFixture("no_such_texture", LetterGlyphs(), 10, 3));
    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("blind"));
    ASSERT_NE(mesh.GetFont(), nullptr);
    mesh.SetText({0, 0, 100, 50}, u"abc");
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
    mesh.FontHandle().Reset();
}

TEST(TextLayout, PlacementInTheRectangle)
{
    FontRig rig;
    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("letters"));
    // Two lines "ab" / "cd": extents x 0..10, y -20..0.
    mesh.SetText({0, 0, 100, 50}, u"ab\ncd");
    const cTextMesh::Rect rect{0, 0, 100, 50};
    cMatrix4 m;
    m.SetTranslation(cVector3(7, 11, 0));
    // The extents are x 0 to 10 and y -20 to 0, in a 100 x 50 rectangle, on top of m's translation
    // (7, 11). Right alignment adds 100 - 10 = 90 and centring adds 45. kTop puts the first line
    // at 50, kMiddle at 20 + (50 - 20) / 2 = 35, and with no vertical flag the text is lifted by
    // its depth of 20.
    struct Case
    {
        const char* name;
        uint32_t flags;
        float tx, ty; // translation of the world matrix
    } cases[] = {
        {"no placement flags: rests on y 0", 0, 7, 31},
        {"right", cTextMesh::kRight, 7 + 90, 11 + 20},
        {"left mirrored is right", cTextMesh::kMirror | cTextMesh::kTop, 7 + 90, 11 + 50},
        {"mirror alone is no placement flag", cTextMesh::kMirror, 7, 31},
        {"right mirrored is left", cTextMesh::kRight | cTextMesh::kMirror, 7, 11 + 20},
        {"centre", cTextMesh::kCentre, 7 + 45, 11 + 20},
        {"centre mirrored stays centred", cTextMesh::kCentre | cTextMesh::kMirror, 7 + 45, 11 + 20},
        {"top: first line at the rectangle's bottom value", cTextMesh::kTop, 7, 11 + 50},
        {"middle", cTextMesh::kMiddle, 7, 11 + 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh.SetFlags(c.flags);
        cMatrix4 world = mesh.PlacementMatrix(rect, m);
        EXPECT_FLOAT_EQ(world.m[3][0], c.tx);
        EXPECT_FLOAT_EQ(world.m[3][1], c.ty);
        // ApplyTransform must leave the same placement as the world matrix in GraphicsState.
        mesh.ApplyTransform(rect, m);
        EXPECT_FLOAT_EQ(GraphicsState().world.m[3][1], c.ty);
    }
}

TEST(TextDraw, GlyphPixelsLandWhereLaidOut)
{
    // Texture 16 x 8: glyph a red (x 0..3), glyph b green (x 4..7), rest blue.
    std::vector<uint32_t> pixels(16 * 8, 0xFF0000FFu);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[y * 16 + x] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    // Glyph a has offset 0 and advance 1, and b has offset 1, so b's quad starts at 4 + 1 + 1 = 6.
    // y1 of 7 makes each quad 7 rows tall.
    const std::vector<FontFixtureGlyph> glyphs = {{u'a', 0, 0, 4, 7, 0, 1}, {u'b', 4, 0, 8, 7, 1, 0}};
    FontRig rig(ImageFixtures::Png(pixels, 16, 8), WriteFontFixture("letters_tex", glyphs, 10, 3), 32, 16);
    rig.SetPixelCamera(32, 16);

    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("letters"));
    mesh.SetFlags(cTextMesh::kTop | cTextMesh::kPointFilter);
    const cTextMesh::Rect rect{0, 0, 32, 16};
    mesh.SetText(rect, u"ab");
    ASSERT_EQ(mesh.GetTriangleCount(), 4);
    rig.graphics->BeginFrame();
    rig.graphics->SetDepthTest(false);
    mesh.ApplyTransform(rect, cMatrix4());
    cDirectGraphicsText::DrawLayout(mesh, {1, 1, 1, 1});
    // kPointFilter must switch stage 0's magnification filter to point sampling.
    EXPECT_EQ(rig.Sampler(0, plat::GFXSAMP_MAGFILTER), uint32_t(plat::GFXTEXF_POINT));
    ASSERT_EQ(rig.graphics->Present(), plat::GFX_OK);
    const std::vector<uint32_t> frame = rig.Presenter()->LastFrame();
    ASSERT_EQ(frame.size(), 32u * 16u);
    // a: screen x 0..3, rows 0..6; b after a's advance 1 and its offset 1: x 6..9.
    EXPECT_EQ(frame[0 * 32 + 0], 0xFFFF0000u);
    EXPECT_EQ(frame[6 * 32 + 3], 0xFFFF0000u);
    EXPECT_EQ(frame[3 * 32 + 6], 0xFF00FF00u);
    EXPECT_EQ(frame[3 * 32 + 9], 0xFF00FF00u);
    // Columns 4 and 5 lie between a's quad and b's quad.
    EXPECT_EQ(frame[3 * 32 + 4] & 0xFFFFFFu, 0u); // the pen gap stays clear
    EXPECT_EQ(frame[7 * 32 + 0] & 0xFFFFFFu, 0u); // below the cell
    EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", "text_two_glyphs", frame.data(), 32, 16, 0));
}

TEST(FontResource, ReadsTheFileAndTheCellHeightOfTheSmallestUnit)
{
    FontRig rig;
    // The first AddRef must load the glyphs and take one reference on the texture. Releasing that
    // reference empties the glyph table and returns the texture reference.
    rig.font->AddRef();
    EXPECT_EQ(rig.font->GetGlyphCount(), 10u);
    EXPECT_EQ(rig.font->GetLineSpacing(), 10u);
    EXPECT_EQ(rig.font->GetSpaceWidth(), 3u);
    // All ten glyphs span rows 0 to 8, so the cell height is 8.
    EXPECT_EQ(rig.font->GetCellHeight(), 8);
    EXPECT_EQ(rig.font->GetTextureResource(), rig.texture.get());
    EXPECT_EQ(rig.texture->GetRefCount(), 1);
    const cFontResource::Glyph* j = rig.font->FindGlyph(u'j');
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->x0, 36);
    rig.font->Release();
    EXPECT_EQ(rig.font->GetGlyphCount(), 0u);
    EXPECT_EQ(rig.texture->GetRefCount(), 0);

    auto bare = Make<cFontResource>("font", "bare", WriteFontFixture("letters_tex", {}, 12, 4));
    bare->AddRef();
    // With no glyphs the cell height is 0, but the line spacing is still read.
    EXPECT_EQ(bare->GetCellHeight(), 0);
    EXPECT_EQ(bare->GetLineSpacing(), 12u);
    bare->Release();
}

TEST(FontResource, DamagedFilesLoadEmptyWithAReport)
{
    FontRig rig;
    const std::string good = WriteFontFixture("letters_tex", LetterGlyphs(), 10, 3);
    // The cut-record case keeps a 4-byte length, the 11-byte name letters_tex, a 4-byte count,
    // nine 26-byte records and 10 bytes of the tenth. The no-space-width case drops the last 2
    // bytes.
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"name length past the end", PackU32(1000) + "abc", "texture name runs past the data"},
        {"no glyph count", PackText("t"), "glyph count missing"},
        {"glyph count past the end", PackText("t") + PackU32(0x40000000u) + std::string(26, '\0'),
         "glyph count runs past the data"},
        {"last record cut", good.substr(0, 4 + 11 + 4 + 26 * 9 + 10), "glyph count runs past the data"},
        {"no space width", good.substr(0, good.size() - 2), "line spacing or space width missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream stream(c.bytes);
        cFontResource::Data data;
        // A failed Parse must leave this preset lineSpacing of 77 as it was.
        data.lineSpacing = 77;
        const char* why = nullptr;
        EXPECT_FALSE(cFontResource::Parse(stream, data, &why));
        EXPECT_STREQ(why, c.why);
        EXPECT_EQ(data.lineSpacing, 77u);

        rig.log.Clear();
        auto font = Make<cFontResource>("font", "damaged", c.bytes);
        // Damaged bytes still give a resource that can be referenced, but it holds no glyphs and
        // no texture, and one damage report is logged.
        EXPECT_EQ(font->AddRef(), 1);
        EXPECT_EQ(font->GetGlyphCount(), 0u);
        EXPECT_EQ(font->GetTextureResource(), nullptr);
        EXPECT_EQ(rig.log.Count("Font damaged is damaged"), 1) << rig.log.Text();
        font->Release();
    }
}

TEST(FontTable, IdsBindToFontsByName)
{
    FontRig rig;
    cDefaultTextRender& table = cDirectGraphicsText::Instance()->GetRender();
    cResourcePtr<cFontResource> handle;
    // Empty table: a report and no font.
    EXPECT_EQ(table.GetFont(3), nullptr);
    EXPECT_EQ(rig.log.Count("Font (3) wasn't found"), 1);
    // Binding an id to an unknown name adds nothing to the table.
    table.SetFont(5, cName("no_such_font"));
    EXPECT_EQ(table.GetFontCount(), 0u);

    auto other = Make<cFontResource>("font", "other", WriteFontFixture("letters_tex", LetterGlyphs(), 10, 3));
    table.SetFont(5, cName("letters"));
    table.SetFont(2, cName("other"));
    EXPECT_EQ(table.GetFont(5), rig.font.get());
    SetFontById(handle, 5);
    EXPECT_EQ(handle.Get(), rig.font.get());
    // The handle holds the only reference to letters.
    EXPECT_EQ(rig.font->GetRefCount(), 1);
    // Unknown id: the font of the smallest id.
    SetFontById(handle, 9);
    EXPECT_EQ(handle.Get(), other.get());
    EXPECT_EQ(rig.font->GetRefCount(), 0);
    EXPECT_EQ(rig.log.Count("Font (9) wasn't found"), 1);
    handle.Reset();

    // A font destroyed while bound leaves the table.
    other.reset();
    EXPECT_EQ(table.GetFontCount(), 1u);
    EXPECT_EQ(table.GetFont(2), rig.font.get());
    rig.font.reset();
    EXPECT_EQ(table.GetFontCount(), 0u);
}

} // namespace
