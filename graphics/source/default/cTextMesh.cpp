#include "cTextMesh.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "GraphicsLink.h"
#include "cDirectGraphics.h"

namespace {

enum class Kind : uint8_t
{
    Empty,
    Break,
    Glyph
};

struct Entry
{
    Kind kind = Kind::Empty;
    const cFontResource::Glyph* glyph = nullptr;
};

struct Word
{
    size_t end = 0;
    int32_t width = 0;
    bool cut = false;
    bool found = false; // a glyph was met
};

// Skips empty entries, then takes glyphs up to the next empty entry, break
// or the end; a glyph that would carry a non-empty word past w cuts it there.
Word MeasureWord(const std::vector<Entry>& entries, size_t pos, float w)
{
    Word word;
    while (pos < entries.size() && entries[pos].kind == Kind::Empty)
        ++pos;
    while (pos < entries.size() && entries[pos].kind == Kind::Glyph) {
        const int32_t c = word.width + entries[pos].glyph->Span();
        if (float(c) > w && word.width > 0) {
            word.cut = true;
            break;
        }
        word.width = c;
        word.found = true;
        ++pos;
    }
    word.end = pos;
    return word;
}

// The words of one line: entries [start, end), the width of the words
// alone, how many, and whether a break or a cut word ended it.
struct Line
{
    size_t start = 0;
    size_t end = 0;
    int32_t wordsWidth = 0;
    int32_t words = 0;
    bool endedInBreakOrCut = false;
};

// Takes the next line's words from `pos` (left after them) for a box of
// the given width; a word wider than the box stands alone on its line.
Line FitLine(const std::vector<Entry>& entries, size_t& pos, float width, int32_t spaceWidth)
{
    Line line;
    line.start = line.end = pos;
    while (pos < entries.size()) {
        const Word word = MeasureWord(entries, pos, width);
        if (!word.found)
            break; // only spaces up to a break or the end: the line ends here
        // A word alone on its line fits when it is no wider than the line:
        // one cut to the width is exactly that wide, and counted as an
        // overflow it would be aligned as if it had no width.
        const float needed = float(spaceWidth * line.words + word.width + line.wordsWidth);
        const bool fits = line.words == 0 ? needed <= width : needed < width;
        if (!fits && line.words >= 1)
            break; // wraps before the word
        pos = word.end;
        line.end = pos;
        if (fits)
            line.wordsWidth += word.width;
        ++line.words; // a word that does not fit stands alone although it overflows
        if (word.cut) {
            line.endedInBreakOrCut = true;
            break;
        }
        if (pos < entries.size() && entries[pos].kind == Kind::Break) {
            ++pos;
            line.endedInBreakOrCut = true;
            break;
        }
        if (!fits)
            break;
    }
    return line;
}

// Where glyph quads go, with the texture size and the cell height.
struct QuadSink
{
    cTextMesh::Vertex* out;
    uint32_t capacity;
    uint32_t written;
    float textureWidth;
    float textureHeight;
    float cellHeight;
};

// Writes the quads of a line's glyphs from `penX` on the row at `penY`,
// one `gap` between words; returns the pen's end.
float EmitLine(const std::vector<Entry>& entries, const Line& line, float penX, float penY, int32_t gap, QuadSink& sink)
{
    bool afterGlyph = false, inGap = false;
    for (size_t i = line.start; i < line.end; ++i) {
        const Entry& e = entries[i];
        if (e.kind != Kind::Glyph) {
            if (afterGlyph && !inGap)
                penX += float(gap);
            inGap = true;
            continue;
        }
        inGap = false;
        afterGlyph = true;
        const cFontResource::Glyph& g = *e.glyph;
        penX += float(g.xOffset);
        const float w = float(g.x1 - g.x0);
        const float left = float(g.x0) / sink.textureWidth, right = float(g.x1) / sink.textureWidth;
        const float top = float(g.y0) / sink.textureHeight, bottom = float(g.y1 + 1) / sink.textureHeight;
        const float B = sink.cellHeight;
        if (sink.written + 4 <= sink.capacity) {
            sink.out[sink.written++] = {penX, penY, 0, left, top};
            sink.out[sink.written++] = {penX + w, penY, 0, right, top};
            sink.out[sink.written++] = {penX + w, penY - B, 0, right, bottom};
            sink.out[sink.written++] = {penX, penY - B, 0, left, bottom};
        }
        penX += w + float(g.advance);
    }
    return penX;
}

} // namespace

cTextMesh::cTextMesh() : mQuads(0x102, nullptr, 0)
{
    mExtents = cBox(cVector3(0, 0, 0), cVector3(0, 0, 0));
}

void cTextMesh::SetText(const Rect& rect, const std::u16string& text)
{
    const float W = rect.right - rect.left;
    mTriangleCount = 0;
    float minX = FLT_MAX, maxX = 0.0f, penY = 0.0f;
    cFontResource* font = mFont.Get();
    cTextureResource* textureResource = font ? font->GetTextureResource() : nullptr;
    cImageTexture* texture = textureResource ? textureResource->GetTexture() : nullptr;

    if (!font || !texture || !texture->GetTexture() || text.empty()) {
        mQuads.SetCount(0);
        mExtents = cBox(cVector3(0, penY, 0), cVector3(maxX, 0, 0));
        mQuads.SetFlags(cVertexBuffer::kContentsLost, false);
        return;
    }

    std::vector<Entry> entries(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            entries[i].kind = Kind::Break;
        else if (const cFontResource::Glyph* g = font->FindGlyph(uint16_t(text[i])))
            entries[i] = {Kind::Glyph, g};
    }

    const float tw = float(std::max(1u, texture->GetImageWidth()));
    const float th = float(std::max(1u, texture->GetImageHeight()));
    const float L = float(font->GetLineSpacing());
    const float B = float(font->GetCellHeight());
    const int32_t spaceWidth = int32_t(font->GetSpaceWidth());

    mQuads.SetCount(uint32_t(4 * text.size()));
    auto* out = static_cast<Vertex*>(mQuads.Lock(0, 0));
    QuadSink sink{out, out ? uint32_t(4 * text.size()) : 0, 0, tw, th, B};

    bool previousEndedInBreakOrCut = false;
    size_t pos = 0;
    while (pos < entries.size()) {
        // Leading breaks drop the pen; spaces are skipped.
        while (pos < entries.size() && entries[pos].kind != Kind::Glyph) {
            if (entries[pos].kind == Kind::Break)
                penY -= B;
            ++pos;
        }
        const Line line = FitLine(entries, pos, W, spaceWidth);
        const int32_t S = line.wordsWidth, k = line.words;

        float X = 0.0f;
        int32_t gap = spaceWidth;
        if (mFlags & kJustify) {
            if (k > 1 && !previousEndedInBreakOrCut)
                gap = int32_t(W - float(S)) / (k - 1);
        } else if ((mFlags & 3) == kRight) {
            X = W - float(S);
        } else if ((mFlags & 3) == kCentre) {
            X = (W - float(S)) * 0.5f;
        }
        minX = std::min(minX, X);

        maxX = std::max(maxX, EmitLine(entries, line, X, penY, gap, sink));
        penY -= L;
        previousEndedInBreakOrCut = line.endedInBreakOrCut;
    }
    const uint32_t written = sink.written;

    if (out)
        mQuads.Unlock();
    mQuads.SetCount(written);
    mTriangleCount = int32_t(written / 2);
    if (minX == FLT_MAX)
        minX = 0.0f;
    mExtents = cBox(cVector3(minX, penY, 0), cVector3(maxX, 0, 0));
    mQuads.SetFlags(cVertexBuffer::kContentsLost, false);
}

cMatrix4 cTextMesh::PlacementMatrix(const Rect& rect, const cMatrix4& matrix) const
{
    const float blockWidth = mExtents.max.x - mExtents.min.x;
    const float blockHeight = mExtents.max.y - mExtents.min.y;
    if ((mFlags & 0xF) == 0) {
        cMatrix4 world = matrix;
        world.m[3][1] += blockHeight;
        return world;
    }
    float tx = 0.0f, ty = 0.0f;
    const uint32_t h = mFlags & 3;
    const bool mirror = (mFlags & kMirror) != 0;
    if (h == kCentre)
        tx = ((rect.right - rect.left) - blockWidth) * 0.5f - mExtents.min.x;
    else if ((h == kRight && !mirror) || (h != kRight && mirror))
        tx = rect.right - mExtents.max.x;
    const uint32_t v = mFlags & 0xC;
    if (v == kTop)
        ty = rect.bottom;
    else if (v == kMiddle)
        ty = ((rect.bottom - rect.top) + blockHeight) * 0.5f;
    else
        ty = blockHeight;
    cMatrix4 translation;
    translation.SetTranslation(cVector3(tx, ty, 0));
    return translation * matrix;
}

void cTextMesh::ApplyTransform(const Rect& rect, const cMatrix4& matrix) const
{
    if (cDirectGraphics* graphics = GetGraphicsObject())
        graphics->SetWorldMatrix(PlacementMatrix(rect, matrix));
}
