#pragma once
#include <cstdint>
#include <string>

#include "cColor.h"
#include "cDrawable.h"
#include "cResourceRef.h"
#include "cTextKey.h"
#include "cTextMesh.h"

class cGameObject;

// Shows one block of localised or literal text in its owner's local box:
// laid out when the text or the font changes (wrapping in the box's width),
// drawn every frame from the box's minimum corner with the smaller of its
// own colour and the owner's world colour. Properties on the owner:
// "text_color", "font_id", "text_id", "text", "alignment", "model", "filter".
class cTextMaterial : public cDrawable
{
public:
    explicit cTextMaterial(cGameObject* owner);
    ~cTextMaterial() override;

    void Draw() override;

    void SetText(const std::u16string& text);
    const std::u16string& GetText() const { return mText; }
    void SetFont(int32_t id);
    void SetTextKey(const cTextKey& key);
    // Letters: horizontal a (justified), c, r, else left; vertical t, c,
    // else bottom.
    void SetAlignment(const std::string& letters);
    // The owner's local box from a model's box.
    void SetBoxFromModel(const cResourceRef& ref);
    void SetColor(const cColor& color) { mColor = color; }
    const cColor& GetColor() const { return mColor; }
    cTextMesh& GetMesh() { return mMesh; }

private:
    // Width and height of the owner's box, truncated; 0 for an empty box.
    void BoxSize(int32_t& width, int32_t& height) const;

    cGameObject* mOwner;
    cTextMesh mMesh;
    cColor mColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::u16string mText;
    uint32_t mPointFilter = 0;
};
