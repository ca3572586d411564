#pragma once
#include "cInputDevice.h"

// Enter, Alt, Ctrl and Shift (keys 0..3), each down when either of its two
// keyboard keys is down.
class cModifierKeysDevice : public cInputDevice
{
public:
    enum Key
    {
        kEnter = 0,
        kAlt = 1,
        kCtrl = 2,
        kShift = 3,
    };

    explicit cModifierKeysDevice(cInputState* keyboard) : mKeyboard(keyboard) {}

    bool Create() override { return mKeyboard != nullptr; }
    int32_t DeviceType() const override { return kModifierKeys; }
    void Poll(float frameTime) override;
    void GetStateRecord(cInputState** record) override { *record = &mState; }

private:
    cInputState mState;
    cInputState* mKeyboard;
};
