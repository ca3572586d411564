/*
 * Shows text through the owner's property table: the constructor registers setters that lay the
 * text out again into the owner's local box. Layout runs when the text, the font or the text key
 * changes. The filter choice is kept in mPointFilter and is OR-ed back into every flag change, so
 * setting the alignment never drops it, and setting the filter never drops the alignment. Draw
 * rebuilds lost vertex contents from the stored text, places the mesh at the box's minimum corner
 * and draws it in the darker of the two colours.
 */
#include "cTextMaterial.h"

#include <algorithm>
#include <cmath>

#include "PropertyKinds.h"
#include "cDirectGraphicsText.h"
#include "cGameObject.h"
#include "cModelInstance.h"
#include "cTextManager.h"

namespace {
// The span is truncated toward zero, so lo -10.5 and hi 20 give 30. A NaN or infinite span, a
// non-positive one, or one too large for int32_t gives 0. Every accepted size is below INT32_MAX,
// so the cast is defined.
int32_t Extent(float lo, float hi)
{
    const float size = hi - lo;
    // An empty box has infinite bounds; nothing else fits an int anyway.
    if (!std::isfinite(size) || size <= 0.0f || size >= 2147483520.0f)
        return 0;
    return int32_t(size);
}
} // namespace

cTextMaterial::cTextMaterial(cGameObject* owner) : mOwner(owner)
{
    // Static, so the names are interned once and shared by every text material.
    static const cName textColor("text_color"), fontId("font_id"), textId("text_id"), text("text"),
        alignment("alignment"), model("model"), filter("filter");
    cPropertyTable& table = owner->GetProperties();
    PropertyKinds::AddColorField(table, textColor, &mColor);
    table.AddInt(fontId, nullptr, [this](const int32_t& id) { SetFont(id); });
    PropertyKinds::AddTextKey(table, textId, [this](const cTextKey& key) { SetTextKey(key); });
    PropertyKinds::AddWideText(table, text, [this](const std::u16string& value) { SetText(value); });
    PropertyKinds::AddText(table, alignment, [this](const std::string& letters) { SetAlignment(letters); });
    PropertyKinds::AddResourceRef(table, model, [this](const cResourceRef& ref) { SetBoxFromModel(ref); });
    // The words "true", "linear" and "anisotropic" clear the point-filter bit. Any other word, the
    // empty one included, sets it.
    PropertyKinds::AddText(table, filter, [this](const std::string& word) {
        mPointFilter = word == "true" || word == "linear" || word == "anisotropic" ? 0u : uint32_t(cTextMesh::kPointFilter);
        // Only the point-filter bit of the mesh flags is replaced; the alignment bits are kept.
        mMesh.SetFlags((mMesh.GetFlags() & ~uint32_t(cTextMesh::kPointFilter)) | mPointFilter);
    });
}

cTextMaterial::~cTextMaterial() = default;

void cTextMaterial::BoxSize(int32_t& width, int32_t& height) const
{
    const cBox& box = mOwner->GetTransform().GetBounds().GetLocalBox();
    width = Extent(box.min.x, box.max.x);
    height = Extent(box.min.y, box.max.y);
}

void cTextMaterial::SetText(const std::u16string& text)
{
    // The text is stored before layout, so a later font change or lost vertex buffer can lay it
    // out again.
    mText = text;
    // Empty text gets an empty rectangle, which leaves no quads, and Draw then returns at once.
    if (text.empty()) {
        mMesh.SetText({}, text);
        return;
    }
    int32_t width = 0, height = 0;
    BoxSize(width, height);
    // For a box from (-50, -10) to (50, 10) the layout rectangle is 0, 0, 100, 20.
    mMesh.SetText({0.0f, 0.0f, float(width), float(height)}, text);
}

void cTextMaterial::SetFont(int32_t id)
{
    SetFontById(mMesh.FontHandle(), id);
    // Glyph sizes change with the font, so the stored text is laid out again.
    SetText(mText);
}

void cTextMaterial::SetTextKey(const cTextKey& key)
{
    // mText becomes the looked-up string, not the key, so later relayouts reuse that string.
    SetText(cTextManager::Instance()->Find(key));
}

void cTextMaterial::SetAlignment(const std::string& letters)
{
    // Only the first two letters count. For example, "ct" gives kCentre | kTop, while "l" or an
    // empty string gives no bit, which means left and bottom.
    uint32_t flags = 0;
    if (!letters.empty()) {
        switch (letters[0]) {
        case 'a': flags = cTextMesh::kJustify; break;
        case 'c': flags = cTextMesh::kCentre; break;
        case 'r': flags = cTextMesh::kRight; break;
        default: break;
        }
    }
    if (letters.size() > 1) {
        if (letters[1] == 't')
            flags |= cTextMesh::kTop;
        else if (letters[1] == 'c')
            flags |= cTextMesh::kMiddle;
    }
    mMesh.SetFlags(flags | mPointFilter);
}

void cTextMaterial::SetBoxFromModel(const cResourceRef& ref)
{
    // The temporary instance only reads the model's box. When the model is not found, the owner's
    // box stays as it was.
    cModelInstance model;
    model.SetModel(ref);
    if (const cGSceneModel* record = model.GetModel())
        mOwner->GetTransform().GetBounds().SetLocalBox(record->box);
}

void cTextMaterial::Draw()
{
    cVertexBuffer& quads = mMesh.GetQuads();
    // No quads means nothing was laid out, for example with empty text.
    if (quads.GetCount() == 0)
        return;
    if (quads.GetFlags() & cVertexBuffer::kContentsLost)
        SetText(mText);
    const cBox& box = mOwner->GetTransform().GetBounds().GetLocalBox();
    cVector3 corner = box.min;
    // The minimum corner of an empty box is not finite (or min.x exceeds max.x), so the text falls
    // back to the local origin.
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z) || box.min.x > box.max.x)
        corner = {0.0f, 0.0f, 0.0f};
    cMatrix4 placement;
    placement.SetTranslation(corner);
    // The corner translation is multiplied on the left of the owner's world matrix.
    const cMatrix4 matrix = placement * cMatrix4(mOwner->GetWorld());
    const cColor& world = mOwner->GetTransform().GetWorldColor();
    // Each channel takes the smaller value. For example, own (1, 0.5, 1, 1) with world (0.8, 0.8,
    // 0.8, 0.5) draws as (0.8, 0.5, 0.8, 0.5).
    const cColor colour{std::min(mColor.r, world.r), std::min(mColor.g, world.g), std::min(mColor.b, world.b),
                        std::min(mColor.a, world.a)};
    int32_t width = 0, height = 0;
    BoxSize(width, height);
    mMesh.ApplyTransform({0.0f, 0.0f, float(width + 4), float(height + 4)}, matrix);
    cDirectGraphicsText::DrawLayout(mMesh, colour);
}
