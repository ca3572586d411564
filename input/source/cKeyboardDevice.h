#pragma once
#include <string>

#include "cInputDevice.h"

// The system keyboard: 256 key bytes indexed by key code (plat::key).
class cKeyboardDevice : public cInputDevice
{
public:
    explicit cKeyboardDevice(plat::InputSource* source) : mSource(source) {}

    bool Create() override { return mSource != nullptr; }
    int32_t DeviceType() const override { return kKeyboard; }
    void Poll(float frameTime) override;
    void GetStateRecord(cInputState** record) override { *record = &mState; }

    const cInputState& State() const { return mState; }
    // What key presses typed in this poll, in order (held keys' repeat not
    // included).
    const std::u16string& PressedText() const { return mPressedText; }

private:
    plat::InputSource* mSource;
    cInputState mState;
    std::u16string mPressedText;
};
