#pragma once
#include "cInputDevice.h"

// The system mouse: buttons (key 0 primary, 1 secondary, 2 third, 3 fourth,
// 5 double click of the primary button), the cursor in client pixels and
// its movement since the last poll (previous minus new).
class cMouseDevice : public cInputDevice
{
public:
    enum Key
    {
        kPrimary = 0,
        kSecondary = 1,
        kThird = 2,
        kFourth = 3,
        kDoubleClick = 5,
    };
    // Frame time summed since the first press within which a second press
    // is a double click.
    static constexpr float kDoubleClickTime = 0.25f;

    explicit cMouseDevice(plat::InputSource* source) : mSource(source) {}

    bool Create() override;
    int32_t DeviceType() const override { return kMouse; }
    bool IsMultiClick() const override { return mClickCount > 1; }
    void Poll(float frameTime) override;
    void GetStateRecord(cInputState** record) override { *record = &mState; }
    void GetPositionVector(float** position) override { *position = mPosition; }
    void GetMovementVector(float** movement) override { *movement = mMovement; }
    // As the last poll read it; true without a source.
    bool IsPointerInWindow() const { return mPointerInWindow; }

private:
    plat::InputSource* mSource;
    cInputState mState;
    float mPosition[3] = {0, 0, 0};
    float mMovement[3] = {0, 0, 0};
    float mClickTimer = 0.0f;
    int32_t mClickCount = 0;
    bool mPointerInWindow = true;
    int32_t mPrimaryIndex = 0;
    int32_t mSecondaryIndex = 1;
};
