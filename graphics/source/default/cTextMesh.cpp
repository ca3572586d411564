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

int32_t GlyphSpan(const cFontResource::Glyph& g)
{
    return (g.x1 - g.x0) + g.xOffset + g.advance;
}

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
        const int32_t c = word.width + GlyphSpan(*entries[pos].glyph);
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
    uint32_t written = 0;
    const uint32_t capacity = out ? uint32_t(4 * text.size()) : 0;

    bool previousEndedInBreakOrCut = false;
    size_t pos = 0;
    while (pos < entries.size()) {
        // Leading breaks drop the pen; spaces are skipped.
        while (pos < entries.size() && entries[pos].kind != Kind::Glyph) {
            if (entries[pos].kind == Kind::Break)
                penY -= B;
            ++pos;
        }
        const size_t lineStart = pos;
        size_t lineEnd = pos;
        int32_t S = 0, k = 0;
        bool endedInBreakOrCut = false;
        while (pos < entries.size()) {
            const Word word = MeasureWord(entries, pos, W);
            if (!word.found)
                break; // only spaces up to a break or the end: the line ends here
            const bool fits = float(spaceWidth * k + word.width + S) < W;
            if (!fits && k >= 1)
                break; // wraps before the word
            pos = word.end;
            lineEnd = pos;
            if (fits) {
                S += word.width;
                ++k;
            } else {
                ++k; // alone on its line although it overflows
            }
            if (word.cut) {
                endedInBreakOrCut = true;
                break;
            }
            if (pos < entries.size() && entries[pos].kind == Kind::Break) {
                ++pos;
                endedInBreakOrCut = true;
                break;
            }
            if (!fits)
                break;
        }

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

        float penX = X;
        bool afterGlyph = false, inGap = false;
        for (size_t i = lineStart; i < lineEnd; ++i) {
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
            const float left = float(g.x0) / tw, right = float(g.x1) / tw;
            const float top = float(g.y0) / th, bottom = float(g.y1 + 1) / th;
            if (written + 4 <= capacity) {
                out[written++] = {penX, penY, 0, left, top};
                out[written++] = {penX + w, penY, 0, right, top};
                out[written++] = {penX + w, penY - B, 0, right, bottom};
                out[written++] = {penX, penY - B, 0, left, bottom};
            }
            penX += w + float(g.advance);
        }
        maxX = std::max(maxX, penX);
        penY -= L;
        previousEndedInBreakOrCut = endedInBreakOrCut;
    }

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
