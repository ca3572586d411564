#pragma once
#include <cstdint>
#include <string>

#include "cGameObject.h"

class cTextMaterial;

// "editbox": one line of typed text with a blinking caret. Every edit box
// that gets the input pass takes the same keystrokes (there is no focus).
// "text" is the text as UTF-8 and fires "on_change" when written; "data" is
// the same text as wide text and does not. Each key press types its
// character and each Backspace press deletes one; a held key types again
// every kRepeatDelay, a held Backspace deletes again every kBackspaceDelay.
class cEditBox : public cGameObject
{
public:
    static constexpr float kRepeatDelay = 0.25f;
    static constexpr float kBackspaceDelay = 0.2f;
    static constexpr float kBlinkPeriod = 0.5f;

    cEditBox(const cName& name, cGameObject* parent);
    ~cEditBox() override;
    const cName& TypeName() const override;
    bool HandleInput() override;
    void Update(float dt) override;
    void Render() override;

    const std::u16string& GetText() const { return mText; }
    void SetTextUtf8(const std::string& text);
    void SetData(const std::u16string& text);
    bool IsCaretShown() const { return mCaretShown; }
    cTextMaterial* GetMaterial() const { return mMaterial; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    // True when the text changed.
    bool TakeBackspace(bool pressed);
    bool TakeTypedText();
    bool TakePressedText(const std::u16string& pressed);
    bool TakePlatformText();
    void RemoveGlyphless(std::u16string& text) const;
    void ShowText();

    cTextMaterial* mMaterial;
    std::u16string mText;
    char16_t mCaret = u'_';
    bool mNumeric = false;
    bool mCaps = false;
    int32_t mMaxLength = 20;
    float mBlinkTimer = 0.0f;
    float mRepeatTimer = 0.0f;
    bool mCaretShown = false;
    bool mBackspaceLatched = false;
    std::u16string mLastTyped;
};
