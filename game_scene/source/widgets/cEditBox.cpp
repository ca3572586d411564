/*
 * A one-line text field fed on each input pass from one of three sources, in this order: the
 * platform's text input when there is one, else the Backspace key, else the pressed and typed text
 * of cWin32Input. Update only counts the repeat and blink timers down; HandleInput rearms them
 * once they go negative, toggles the caret and redraws. New text is held to mMaxLength - 1
 * characters (for a positive limit) and filtered against the font's glyphs, and any change fires
 * "on_change".
 */
#include "cEditBox.h"

#include <new>

#include "ObjectTypeNames.h"
#include "PlatKeyCodes.h"
#include "PropertyKinds.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "cWin32Input.h"
#include "win32.h"

namespace {
const cName& OnChangeName()
{
    static const cName name("on_change");
    return name;
}

// The C locale's single-byte rules: only a-z and A-Z change.
char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}
char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

void RemoveNewlines(std::u16string& text)
{
    std::erase(text, u'\n');
}
} // namespace

cEditBox::cEditBox(const cName& name, cGameObject* parent) : cGameObject(name, parent), mMaterial(new cTextMaterial(this))
{
    EventSlot(OnChangeName());
    SetDrawable(mMaterial);

    cPropertyTable& table = GetProperties();
    PropertyKinds::AddBoolField(table, cName("numeric"), &mNumeric);
    PropertyKinds::AddBoolField(table, cName("caps"), &mCaps);
    table.AddInt(
        cName("max_length"), [this](int32_t& v) { v = mMaxLength; }, [this](const int32_t& v) { mMaxLength = v; });
    PropertyKinds::AddText(
        table, cName("text"), [this](const std::string& v) { SetTextUtf8(v); },
        [this](std::string& v) { v = Utf16ToUtf8(mText); });
    PropertyKinds::AddWideText(
        table, cName("data"), [this](const std::u16string& v) { SetData(v); },
        [this](std::u16string& v) { v = mText; });
    // Only the first character is kept as the caret; an empty string gives u'\0'.
    PropertyKinds::AddWideText(table, cName("cursor"),
                               [this](const std::u16string& v) { mCaret = v.empty() ? u'\0' : v[0]; });
}

cEditBox::~cEditBox() = default;

const cName& cEditBox::TypeName() const
{
    return TypeNameEditBox();
}

void cEditBox::SetTextUtf8(const std::string& text)
{
    mText = Utf8ToWide(text);
    mMaterial->SetText(mText);
    FireEvent(OnChangeName());
}

void cEditBox::SetData(const std::u16string& text)
{
    mText = text;
    mMaterial->SetText(mText);
    ShowVirtualKeyboard(mText);
}

void cEditBox::Update(float dt)
{
    cGameObject::Update(dt);
    mRepeatTimer -= dt;
    mBlinkTimer -= dt;
}

void cEditBox::RemoveGlyphless(std::u16string& text) const
{
    const cFontResource* font = mMaterial->GetMesh().GetFont();
    if (!font)
        return;
    std::erase_if(text, [font](char16_t c) { return c != u' ' && !font->FindGlyph(c); });
}

bool cEditBox::TakeBackspace(bool pressed)
{
    // Every press deletes, quick ones in a row included; only a held
    // Backspace's repeat waits for the delay.
    if (!pressed && mBackspaceLatched && mRepeatTimer >= 0.0f)
        return false;
    mRepeatTimer = kBackspaceDelay;
    if (!mText.empty())
        mText.pop_back();
    mBackspaceLatched = true;
    return true;
}

bool cEditBox::TakePressedText(const std::u16string& pressed)
{
    // Every press types, the same letter twice in a row included; only a
    // held key's repeat is paced (below).
    bool taken = false;
    for (char16_t c : pressed) {
        if (c == u'\n')
            continue;
        // Stops one short of the limit: with mMaxLength 20 the text grows to 19 characters, and a
        // limit of 0 or less takes nothing.
        if (int64_t(mText.size()) + 1 >= int64_t(mMaxLength))
            break;
        mText += mCaps ? Upper(c) : c;
        // Stored lower-cased, because TakeTypedText compares its first typed character
        // lower-cased.
        mLastTyped.assign(1, Lower(c));
        taken = true;
    }
    if (!taken)
        return false;
    mRepeatTimer = kRepeatDelay;
    // The whole text is filtered, so a glyphless key still rearms the timer and reports a change.
    RemoveGlyphless(mText);
    return true;
}

bool cEditBox::TakeTypedText()
{
    const cWin32Input* input = cWin32Input::Existing();
    if (!input)
        return false;
    std::u16string pressed;
    // A fresh press wins; typed text is only looked at when nothing was pressed this poll.
    if (input->GetPressedText(pressed))
        return TakePressedText(pressed);
    // Held keys: a character again only once the repeat delay has run out.
    std::u16string typed;
    if (!input->GetTypedText(typed))
        return false;
    RemoveNewlines(typed);
    // Only line breaks: nothing to add.
    if (typed.empty())
        return false;
    const char16_t previous = mLastTyped.empty() ? u'\0' : mLastTyped[0];
    const char16_t next = typed.empty() ? u'\0' : Lower(typed[0]);
    // A held key's text matches mLastTyped until HandleInput clears it when the repeat timer runs
    // out, so holding 'a' types again every kRepeatDelay.
    if (previous == next)
        return false;
    // Both keys of one poll count toward the limit, though only one is taken.
    if (int64_t(mText.size() + typed.size()) >= int64_t(mMaxLength))
        return false;
    mRepeatTimer = kRepeatDelay;
    mText += mCaps ? Upper(typed[0]) : typed[0];
    RemoveGlyphless(mText);
    mLastTyped.assign(1, next);
    return true;
}

bool cEditBox::TakePlatformText()
{
    const cWin32Input* input = cWin32Input::Existing();
    if (input && input->WasPressed(cWin32Input::kMousePrimary) && HitTestBox() && HasVirtualKeyboard())
        ShowVirtualKeyboard(mText);
    std::u16string copy = mText;
    // The platform edits a copy, which is then cleaned of line breaks, filtered to characters the
    // font has glyphs for and trimmed.
    UpdateVirtualKeyboard(copy);
    RemoveNewlines(copy);
    std::u16string filtered;
    if (const cFontResource* font = mMaterial->GetMesh().GetFont())
        for (char16_t c : copy)
            if (font->FindGlyph(c))
                filtered += c;
    // A positive limit keeps mMaxLength - 1 characters, 19 for 20; zero or less sets no limit
    // here.
    if (mMaxLength > 0 && int64_t(filtered.size()) >= int64_t(mMaxLength))
        filtered.resize(size_t(mMaxLength - 1));
    // Whenever cleaning changed anything the keyboard is given the cleaned text, so both hold the
    // same string.
    if (filtered != copy)
        ShowVirtualKeyboard(filtered);
    if (filtered == mText)
        return false;
    mText = filtered;
    return true;
}

void cEditBox::ShowText()
{
    if (mCaretShown)
        mMaterial->SetText(mText + mCaret);
    else
        mMaterial->SetText(mText);
}

bool cEditBox::HandleInput()
{
    if (mRepeatTimer < 0.0f) {
        mRepeatTimer = kRepeatDelay;
        // Clearing the latch is what lets a held Backspace repeat: the timer has just been rearmed
        // here, so it is never negative when TakeBackspace runs, and the latch alone holds the key
        // back.
        mBackspaceLatched = false;
        // Clearing this lets a held key type again (see TakeTypedText).
        mLastTyped.clear();
    }
    bool refresh = false;
    if (mBlinkTimer < 0.0f) {
        mBlinkTimer = kBlinkPeriod;
        mCaretShown = !mCaretShown;
        // A blink redraws even when the text did not change.
        refresh = true;
    }

    bool changed = false;
    const cWin32Input* input = cWin32Input::Existing();
    if (HasPlatformTextInput())
        changed = TakePlatformText();
    else if (input && (input->IsDown(plat::key::Back) || input->WasPressed(plat::key::Back)))
        changed = TakeBackspace(input->WasPressed(plat::key::Back));
    else
        changed = TakeTypedText();

    if (changed || refresh)
        ShowText();
    if (changed)
        FireEvent(OnChangeName());
    return false;
}

void cEditBox::Render()
{
    cTextMesh& mesh = mMaterial->GetMesh();
    const cFontResource* font = mesh.GetFont();
    if (!font)
        return;
    // Without a caret glyph there is no room to reserve.
    const cFontResource::Glyph* glyph = font->FindGlyph(mCaret);
    if (!glyph) {
        cGameObject::Render();
        return;
    }
    if (mCaretShown) {
        cGameObject::Render();
        return;
    }
    // The caret's room is kept while it is hidden, so aligned text stays put.
    const float advance = float(glyph->x1 - glyph->x0 + glyph->xOffset + glyph->advance);
    // Widened only for this render and narrowed again after it.
    mesh.GetExtents().max.x += advance;
    cGameObject::Render();
    mesh.GetExtents().max.x -= advance;
}

cGameObject* cEditBox::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cEditBox(name, parent);
}
