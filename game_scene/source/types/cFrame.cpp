/*
 * Builds a nine-patch frame as a flat list of textured quads placed around a text child. OnLoaded
 * finds the "text" child, then SetSize rebuilds the vertices from the model's first texture and
 * the border widths and re-aligns the text. SetText measures the localised string and calls
 * SetSize again when the measured size differs, so the size follows the text. Render uploads the
 * vertices lazily and draws them tinted by the world color. Border and pattern writes take effect
 * only at the next rebuild.
 */
#include "cFrame.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "GraphicsLink.h"
#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "StringUtils.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cMeshSubset.h"
#include "cModelDrawable.h"
#include "cScreenQuad.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "cTextMesh.h"
#include "cTextObject.h"
#include "cVertexBuffer.h"
#include "tTextFormAccessor.h"

namespace {

struct cSize2
{
    float x = 0.0f, y = 0.0f;
};
// Text form of "size" is width then height; a missing number stays 0, so "120" gives 120 x 0.
struct cSizeTextForm
{
    static std::string ToText(const cSize2& s)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "%f %f", double(s.x), double(s.y));
        return text;
    }
    static cSize2 FromText(const std::string& text)
    {
        cSize2 s;
        std::sscanf(text.c_str(), "%f %f", &s.x, &s.y);
        return s;
    }
    static cSize2 None() { return {}; }
};

// More quads than this come only from tiles a texel or two wide; such a
// frame is stretched instead.
constexpr int64_t kMaxPatternQuads = 16384;

cDirectGraphicsTexture* FirstTexture(const cModelDrawable& model)
{
    if (!model.GetModel() || model.GetSubsets().empty() || model.GetSubsets()[0].textures.empty())
        return nullptr;
    return model.GetSubsets()[0].textures[0];
}

void ScreenRect(float& left, float& top, float& right, float& bottom)
{
    left = 0.0f, top = 0.0f, right = 1024.0f, bottom = 768.0f;
    cDirectGraphics* graphics = GetGraphicsObject();
    if (graphics && graphics->GetScreenQuad()) {
        const auto& r = graphics->GetScreenQuad()->GetScreenRect();
        left = float(r.left), top = float(r.top), right = float(r.right), bottom = float(r.bottom);
    }
}

// Tiles needed for `length`: whole ones, plus one for a visible remainder.
int64_t Tiles(float length, float tile)
{
    // For length 100 and tile 30, q is 3.33, whole is 3 and the remainder 0.33 adds one, giving 4
    // tiles; length 90 gives exactly 3, and a remainder under 0.0001 counts as none.
    const double q = double(length) / double(tile);
    const double whole = std::trunc(q);
    return int64_t(whole) + (std::fabs(q - whole) >= 0.0001 ? 1 : 0);
}

} // namespace

cFrame::cFrame(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mModel(std::make_unique<cModelDrawable>()), mBuffer(std::make_unique<cVertexBuffer>())
{
    mBuffer->SetFormat(plat::GFXFVF_XYZ | plat::GFXFVF_TEX1, nullptr, 0);
    float left, top, right, bottom;
    ScreenRect(left, top, right, bottom);
    mMaxSize = int32_t(right - left);
    SetFlags(kAlwaysRender, true);

    cPropertyTable& table = GetProperties();
    auto intField = [&table](const char* key, int32_t* field) {
        table.AddInt(cName(key), [field](int32_t& v) { v = *field; }, [field](const int32_t& v) { *field = v; });
    };
    intField("left", &mLeft);
    intField("right", &mRight);
    intField("top", &mTop);
    intField("bottom", &mBottom);
    PropertyKinds::AddBoolField(table, cName("pattern"), &mPattern);
    table.Add(cName("size"), cPropertyTable::Handle(new tTextFormAccessor<cSize2, cSizeTextForm>(
                                 nullptr, [this](const cSize2& s) { SetSize(s.x, s.y); })));
    PropertyKinds::AddText(table, cName("alignment"), [this](const std::string& a) { SetAlignment(a); });
    PropertyKinds::AddText(table, cName("text"), [this](const std::string& key) { SetText(key); });
    PropertyKinds::AddResourceRef(table, cName("model"), [this](const cResourceRef& ref) { SetModel(ref); });
    intField("max_size", &mMaxSize);
}

cFrame::~cFrame() = default;

const cName& cFrame::TypeName() const
{
    return TypeNameFrame();
}

cGameObject* cFrame::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cFrame(name, parent);
}

void cFrame::SetModel(const cResourceRef& ref)
{
    mModel->SetModel(ref);
}

void cFrame::OnLoaded()
{
    // Only a child named "text" that is a text object is used; otherwise SetText returns at once
    // and SetAlignment moves no text.
    cGameObject* child = FindChildByName("text");
    mText = child && child->TypeName() == TypeNameText() ? static_cast<cTextObject*>(child) : nullptr;
    // Zeroing the stored size defeats SetSize's unchanged check, so the 100 x 100 call below
    // rebuilds even if the size already was 100 x 100.
    mSize[0] = mSize[1] = 0.0f;
    mTextOffset = {0.0f, 0.0f, 0.0f};
    SetSize(100.0f, 100.0f);
    SetText("l01_mes_09_1");
}

void cFrame::SetSize(float w, float h)
{
    // The comparison is against the stored, rounded size: after SetSize(99, 50) stores 100 x 50, a
    // repeat of SetSize(99, 50) rebuilds again, while SetSize(100, 50) returns here.
    if (w == mSize[0] && h == mSize[1])
        return;
    // Rounds to an even integer with halves going up: 99 becomes 100, 100 stays 100, 101 becomes
    // 102 and 100.4 becomes 100.
    mSize[0] = float(2 * (int32_t(w + 1.0f) / 2));
    mSize[1] = float(2 * (int32_t(h + 1.0f) / 2));
    // Rebuild gets the unrounded width and height, so the geometry can differ from the stored size
    // by up to one unit.
    Rebuild(w, h);
    SetAlignment(mAlignment);
}

void cFrame::Rebuild(float w, float h)
{
    mVertices.clear();
    mFrameBox.Clear();
    const cDirectGraphicsTexture* texture = FirstTexture(*mModel);
    if (!texture)
        return; // a frame without a picture draws nothing
    const float tw = float(texture->GetImageWidth()), th = float(texture->GetImageHeight());
    if (tw <= 0.0f || th <= 0.0f)
        return;
    const float l = float(mLeft), r = float(mRight), t = float(mTop), b = float(mBottom);
    struct Texels
    {
        float u0, v0, u1, v1;
    };
    // Texel rectangles of the nine parts. Corners are the size of their borders; edges and the
    // middle start one texel past each border and end one before the opposite one. With a 64-wide
    // texture and left and right borders of 10, the u ranges are 0-10, 11-53 and 54-64.
    const Texels topLeft{0, 0, l, t}, top{l + 1, 0, tw - r - 1, t}, topRight{tw - r, 0, tw, t};
    const Texels left{0, t + 1, l, th - b - 1}, middle{l + 1, t + 1, tw - r - 1, th - b - 1},
        right{tw - r, t + 1, tw, th - b - 1};
    const Texels bottomLeft{0, th - b, l, th}, bottom{l + 1, th - b, tw - r - 1, th}, bottomRight{tw - r, th - b, tw, th};

    auto quad = [&](float xa, float ya, float xb, float yb, const Texels& q) {
        const float lu = q.u0 / tw, ru = q.u1 / tw, tv = q.v0 / th, bv = q.v1 / th;
        // At ya the corner takes the part's bottom texel row (v1), so a larger y shows higher
        // texel rows.
        const float v[4][5] = {{xa, ya, 0, lu, bv}, {xa, yb, 0, lu, tv}, {xb, yb, 0, ru, tv}, {xb, ya, 0, ru, bv}};
        mVertices.insert(mVertices.end(), &v[0][0], &v[0][0] + 20);
    };

    // The tile size is the texture minus both borders and the two seam texels: 64 wide with
    // borders of 10 and 10 gives tiles 42 wide.
    const float tileW = tw - l - r - 2.0f, tileH = th - t - b - 2.0f;
    int64_t across = 0, down = 0;
    // Pattern mode needs positive tile sizes. If they are not positive, or if the tile grid plus
    // its border row and column needs more than kMaxPatternQuads quads, the frame is stretched
    // instead.
    bool pattern = mPattern && tileW > 0.0f && tileH > 0.0f;
    if (pattern) {
        across = std::max<int64_t>(Tiles(w, tileW), 0);
        down = std::max<int64_t>(Tiles(h, tileH), 0);
        pattern = (down + 2) * (across + 2) <= kMaxPatternQuads;
    }
    float X, Y;
    if (!pattern) {
        quad(-l, 0, 0, b, bottomLeft);
        quad(0, 0, w, b, bottom);
        quad(w, 0, w + r, b, bottomRight);
        quad(-l, b, 0, b + h, left);
        quad(0, b, w, b + h, middle);
        quad(w, b, w + r, b + h, right);
        quad(-l, b + h, 0, b + h + t, topLeft);
        quad(0, b + h, w, b + h + t, top);
        quad(w, b + h, w + r, b + h + t, topRight);
        X = w + r;
        Y = b + h + b;
    } else {
        mVertices.reserve(size_t((down + 2) * (across + 2) * 20));
        // Each row is a left border quad, then `across` tiles, then a right border quad, laid from
        // x = 0. So w 100 with 42-wide tiles gets 3 tiles, and the middle spans 126, not 100.
        auto row = [&](float y0, float y1, const Texels& first, const Texels& tile, const Texels& last) {
            quad(0, y0, l, y1, first);
            float x = l;
            for (int64_t i = 0; i < across; ++i, x += tileW)
                quad(x, y0, x + tileW, y1, tile);
            quad(x, y0, x + r, y1, last);
        };
        row(0, b, bottomLeft, bottom, bottomRight);
        float y = b;
        for (int64_t j = 0; j < down; ++j, y += tileH)
            row(y, y + tileH, left, middle, right);
        row(y, y + t, topLeft, top, topRight);
        X = l + float(across) * tileW + r;
        Y = y + b;
    }
    for (size_t i = 0; i < mVertices.size(); i += 5) {
        mVertices[i] -= X / 2;
        mVertices[i + 1] -= Y / 2;
    }
    mFrameBox = cBox({-X / 2, -Y / 2, 0.0f}, {X / 2, Y / 2, 0.0f});
    // Without a graphics object only the CPU copy is built; Render writes it once the buffer's
    // count differs from the vertex count.
    if (GetGraphicsObject()) {
        mBuffer->SetCount(0);
        mBuffer->Write(0, mVertices.data(), uint32_t(mVertices.size() / 5));
    }
}

void cFrame::SetAlignment(const std::string& alignment)
{
    mAlignment = alignment;
    // Alignment is a horizontal letter then a vertical one, with missing letters meaning left and
    // top: "r" is right-top and "" is left-top. Any other letter leaves that offset at 0, as does
    // an empty frame box.
    const char horizontal = alignment.empty() ? 'l' : alignment[0];
    const char vertical = alignment.size() < 2 ? 't' : alignment[1];
    mTextOffset = {0.0f, 0.0f, 0.0f};
    const float halfX = -(float(mLeft) + mSize[0]) / 2, halfY = (float(mTop) + mSize[1]) / 2;
    const bool box = !mFrameBox.IsEmpty();
    if (horizontal == 'l' && box)
        mTextOffset.x = -mFrameBox.min.x;
    else if (horizontal == 'r' && box)
        mTextOffset.x = -mFrameBox.max.x;
    if (vertical == 'b' && box)
        mTextOffset.y = mFrameBox.max.y;
    else if (vertical == 't' && box)
        mTextOffset.y = mFrameBox.min.y;
    if (mText) {
        cMatrix4 m;
        m.SetTranslation({mTextOffset.x + halfX, halfY + mTextOffset.y, mTextOffset.z - 1.0f});
        mText->SetLocal(m);
    }
}

void cFrame::SetText(const std::string& key)
{
    if (!mText || !mText->GetMaterial())
        return;
    const cTextManager* texts = cTextManager::Existing();
    static const std::u16string none;
    const std::u16string& text = texts ? texts->FindByPath(key) : none;
    cTextMesh& mesh = mText->GetMaterial()->GetMesh();
    const uint32_t flags = mesh.GetFlags();
    mesh.SetFlags(4);
    float left, top, right, bottom;
    ScreenRect(left, top, right, bottom);
    mesh.SetText({left, top, float(mMaxSize), bottom}, text);
    cBox box = mesh.GetExtents();
    mesh.SetFlags(flags);
    // An empty text, such as one with no text manager, measures as a point at the origin; the
    // 30-unit widening below then gives a size of 30 x 0.
    if (box.IsEmpty())
        box.SetPoint({0.0f, 0.0f, 0.0f});
    box.Merge(cVector3{box.max.x + 30.0f, box.max.y, box.max.z});
    mText->GetTransform().GetBounds().SetLocalBox(box);
    SetPropertyString(mText->GetProperties().Get(cName("text")), Utf16ToUtf8(text));
    const cVector3 size = box.GetSize();
    // Resizes only when the measured box differs from the stored size. Because SetSize rounds, a
    // measured width of 99 is stored as 100 and still differs on the next call.
    if (size.x != mSize[0] || size.y != mSize[1])
        SetSize(size.x, size.y);
}

void cFrame::Render()
{
    cDirectGraphics* graphics = GetGraphicsObject();
    cDirectGraphicsTexture* texture = FirstTexture(*mModel);
    const uint32_t count = uint32_t(mVertices.size() / 5);
    if (!graphics || !texture || count == 0)
        return;
    if (mBuffer->GetCount() != count)
        mBuffer->Write(0, mVertices.data(), count);
    graphics->SetWorldMatrix(GetWorld());
    graphics->SetTextureFilter(2);
    mBuffer->Bind();
    texture->Bind(0);
    if (cScreenQuad* quad = graphics->GetScreenQuad())
        quad->SetQuadIndices();
    // Two triangles for every four vertices: 9 quads give 36 vertices and 18 triangles.
    graphics->DrawIndexedTinted(0, count, count / 2, GetTransform().GetWorldColor());
}
