#pragma once
#include "cButtonBase.h"
#include "cColor.h"

class cTextMaterial;

// "button_text": a text whose colour and font follow the state.
class cButtonText : public cButtonBase
{
public:
    cButtonText(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnStateChanged() override;
    cTextMaterial* GetText() const { return mText; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

protected:
    void SetFontIfAny(int32_t font);

    int32_t mFonts[4] = {-1, -1, -1, -1}; // normal, selected, pushed, disabled
    cColor mColors[4];

private:
    cTextMaterial* mText;
};
