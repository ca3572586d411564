#pragma once
#include <cstdint>

#include "cInputState.h"

namespace plat {
class InputSource;
}

// One input device of the input singleton, polled once per frame.
class cInputDevice
{
public:
    enum Type
    {
        kKeyboard = 0,
        kModifierKeys = 1,
        kMouse = 2,
    };

    // Opens the device; false rejects it (it stays listed and at rest).
    virtual bool Create() = 0;
    virtual int32_t DeviceType() const = 0;
    virtual int32_t MaxInstances() const { return 1; }
    virtual bool IsMultiClick() const { return false; }
    virtual ~cInputDevice() = default;
    virtual void Poll(float frameTime) = 0;
    virtual void GetStateRecord(cInputState** record) = 0;
    virtual void GetPositionVector(float** position) {}
    virtual void Reserved() {}
    virtual void GetMovementVector(float** movement) {}
};
