#pragma once
#include <cstdint>

#include "cGameObject.h"
#include "cVector3.h"

class cSpriteMaterial;

// "slider": an integer between "min" and "max" shown by its child whose
// "object" property is "button" moving along the child "track" (or its own
// box) and by the progress of the animation "roll". Dragging holds the
// modal stack so only the slider gets input until the button is let go.
class cSlider : public cGameObject
{
public:
    cSlider(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnLoaded() override;
    bool HandleInput() override;

    void SetValue(int32_t value);
    int32_t GetValue() const { return mCurrent; }
    void SetMin(int32_t value);
    void SetMax(int32_t value);
    bool IsDragging() const { return mDragging; }
    cGameObject* GetButton() const { return mButton; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    // (current - min) / (max - min); 0 for an empty range.
    float Fraction() const;

    cSpriteMaterial* mSprite;
    cGameObject* mButton = nullptr;
    bool mVertical = false;
    bool mDragging = false;
    cVector3 mTravelStart{0, 0, 0};
    cVector3 mTravelExtent{0, 0, 0};
    cVector3 mLastOffset{0, 0, 0};
    int32_t mMin = 0;
    int32_t mMax = 100;
    int32_t mCurrent = 0;
};
