#pragma once
#include "cGeometry.h"

class cScrollButton;

// "scroll_bar": a track (its sprite) with a "scroll_button" child as the
// thumb, sized from the page over the range and shortened near the ends.
class cScrollBar : public cGeometry
{
public:
    cScrollBar(const cName& name, cGameObject* parent);

    void OnLoaded() override;
    const cName& TypeName() const override;

    void SetValue(float value);
    void SetMinimum(float v);
    void SetMaximum(float v);
    void SetPage(float v);
    void SetVertical(bool vertical);
    float GetValue() const { return mValue; }
    cScrollButton* GetButton() const { return mButton; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cScrollButton* mButton = nullptr;
    bool mVertical = false;
    float mMinimum = 0.0f;
    float mMaximum = 100.0f;
    float mPage = 1.0f;
    float mValue = 0.0f;
};
