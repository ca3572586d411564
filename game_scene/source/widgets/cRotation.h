#pragma once
#include "cGameObject.h"
#include "cSndResource.h"
#include "cVector3.h"

class cSpriteMaterial;

// "rotation": a dial turned by dragging around it. It does not turn itself:
// the drag sets the progress of its motion's "rotate" animation, 0-360
// degrees over the animation's length. In ring mode the drag turns from
// where it was grabbed; otherwise the pointer's direction from the pivot,
// measured from the direction of the box centre, is the angle. One dial is
// dragged at a time; the nearer one takes a press over.
class cRotation : public cGameObject
{
public:
    cRotation(const cName& name, cGameObject* parent);
    ~cRotation() override;
    const cName& TypeName() const override;
    void OnLoaded() override;
    bool HandleInput() override;

    float GetAngle() const { return mAngle; }
    // The dial being dragged, null when none.
    static cRotation* GetActive() { return ActiveSlot(); }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    static cRotation*& ActiveSlot();
    void Drag(const cVector3& pointer);

    cSpriteMaterial* mSprite;
    cVector3 mPressPoint{0, 0, 0};
    cVector3 mReference{0, 0, 0};
    float mAngle = 0.0f;
    bool mRing = false;
    cSndResourcePtr mReleaseSound;
};
