/*
 * A text button whose colour and font are picked by state from two four-slot tables (normal, over,
 * pushed, disabled), with each slot exposed as its own property.
 */
#include "cButtonText.h"

#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cTextMaterial.h"

cButtonText::cButtonText(const cName& name, cGameObject* parent)
    : cButtonBase(name, parent), mText(new cTextMaterial(this))
{
    SetDrawable(mText);
    // Components are given in 0-255 and scaled to 0-1.
    mColors[0] = cColor{255 / 255.0f, 253 / 255.0f, 215 / 255.0f, 255 / 255.0f};
    mColors[1] = cColor{197 / 255.0f, 5 / 255.0f, 9 / 255.0f, 167 / 255.0f};
    mColors[2] = cColor{255 / 255.0f, 255 / 255.0f, 3 / 255.0f, 167 / 255.0f};
    mColors[3] = cColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 255 / 255.0f};

    cPropertyTable& table = GetProperties();
    static const char* const kFonts[4] = {"normal_font", "selected_font", "pushed_font", "disabled_font"};
    static const char* const kColors[4] = {"normal_c", "selected_c", "pushed_c", "disabled_c"};
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures its own slot's address, so the four properties share code but not
        // storage.
        int32_t* font = &mFonts[i];
        table.AddInt(cName(kFonts[i]), [font](int32_t& v) { v = *font; }, [font](const int32_t& v) { *font = v; });
    }
    for (int i = 0; i < 4; ++i)
        PropertyKinds::AddColorField(table, cName(kColors[i]), &mColors[i]);
}

const cName& cButtonText::TypeName() const
{
    return TypeNameButtonText();
}

void cButtonText::SetFontIfAny(int32_t font)
{
    if (font >= 0)
        mText->SetFont(font);
}

void cButtonText::OnStateChanged()
{
    int index = 0;
    if (mState == kStateOver)
        index = 1;
    else if (mState == kStatePushed)
        index = 2;
    else if (mState == kStateDisabled)
        index = 3;
    SetColor(mColors[index]);
    // An unset font falls back to the normal one: fonts {3, -1, -1, -1} give 3 when pushed; if the
    // normal font is unset too, SetFontIfAny keeps the current font.
    SetFontIfAny(mFonts[index] >= 0 ? mFonts[index] : mFonts[0]);
}

cGameObject* cButtonText::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButtonText(name, parent);
}
