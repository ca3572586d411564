#pragma once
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

private:
    plat::InputSource* mSource;
    cInputState mState;
};
