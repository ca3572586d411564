#pragma once
#include "cClipRect.h"
#include "cVector3.h"

// "scroller": a clip rect whose children are dragged by the mouse once a
// held button has moved more than 10 units; they are kept covering the
// window horizontally and inside it vertically.
class cScroller : public cClipRect
{
public:
    using cClipRect::cClipRect;

    const cName& TypeName() const override;
    bool HandleInput() override;
    void MoveChildren(float dx, float dy);

    bool IsDragging() const { return mDragging; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cVector3 mLastPoint{0.0f, 0.0f, 0.0f};
    bool mDragging = false;
};
