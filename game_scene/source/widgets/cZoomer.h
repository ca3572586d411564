#pragma once
#include "cGameObject.h"
#include "cVector3.h"

class cZoomGate;

// "zoomer": shows a 1024 x 768 picture in a 480 x 320 view, whole (zoomed
// out) or at full size (zoomed in) and panned by dragging. Zooming in
// centres a point; a double click toggles. A completion callback fires once
// when the animation it started ends.
class cZoomer : public cGameObject
{
public:
    static constexpr float kViewWidth = 480.0f;
    static constexpr float kViewHeight = 320.0f;
    static constexpr float kOutScaleX = 0.46875f;
    static constexpr float kOutScaleY = 0.41666666f;
    static constexpr float kZoomTime = 0.25f;
    static constexpr float kPanTime = 0.125f;

    cZoomer(const cName& name, cGameObject* parent);
    ~cZoomer() override;
    const cName& TypeName() const override;
    bool HandleInput() override;
    void Update(float dt) override;

    // True when nothing was started (the callback is then not kept and will
    // not fire), false when an animation started.
    bool ZoomIn(const cVector3& worldPoint, HandlerPtr callback);
    // True while an animation runs; false otherwise, whether or not one was
    // started (the callback is kept only when one was).
    bool ZoomOut(HandlerPtr callback);

    void SetGate(cZoomGate* gate) { mGate = gate; }
    bool IsOut() const { return mOut; }
    bool IsBusy() const { return mBusy; }
    const cVector3& GetScale() const { return mScale; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void Start(bool out, float duration, const cVector3& target, HandlerPtr callback);
    cVector3 CurrentTranslation() const;
    void WriteLocal(float x, float y);
    bool IsOnView(const cVector3& point) const;

    HandlerPtr mCallback;
    cVector3 mScale{kOutScaleX, kOutScaleY, 1.0f};
    cVector3 mTarget{0, 0, 0};
    cZoomGate* mGate = nullptr;
    cVector3 mDragPoint{0, 0, 0};
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    float mSpeed = 0.0f;
    bool mOut = true;
    bool mBusy = true;
};
