/*
 * Owns the input devices and polls each of them once per frame. It keeps a pointer per device to
 * that device's state, position and movement, so that key queries need only a code: bits 8 to 11
 * give the device index and bits 0 to 7 the key. An out-of-range index reads a state or vector of
 * zeros. Init lists the keyboard, modifier keys and mouse in that order, once. Codes in the ignore
 * list read as up until their key is seen released.
 */
#include "cWin32Input.h"

#include <algorithm>

#include "InputReportSites.h"
#include "PlatInputSource.h"
#include "cKeyboardDevice.h"
#include "cModifierKeysDevice.h"
#include "cMouseDevice.h"
#include "cWin32Data.h"
#include "ErrorReport.h"

cWin32Input::cWin32Input()
{
    mDevices.reserve(10);
}

cWin32Input::~cWin32Input() = default;

bool cWin32Input::Init()
{
    cWin32Data* app = cWin32Data::Existing();
    plat::Window* window = app ? app->GetWindow() : nullptr;
    // A window is used as the source only once it is created; otherwise the devices are listed
    // with no source and stay at rest.
    return Init(window && window->IsCreated() ? window : nullptr);
}

bool cWin32Input::Init(plat::InputSource* source)
{
    // A repeated Init adds nothing and only reports whether the first call had a source.
    if (!mDevices.empty())
        return mSource != nullptr;
    mSource = source;
    if (!source)
        ENGINE_REPORT(REPORT_LOCATED, kSiteNoInput, "No input: keyboard and mouse stay at rest");
    // Listed whatever happens: consumers read devices 0, 1 and 2 unchecked.
    AddDevice(new cKeyboardDevice(source));
    // Index 0 is the keyboard just added, so the modifier device reads the keyboard's key bytes.
    AddDevice(new cModifierKeysDevice(GetStateRecord(0)));
    AddDevice(new cMouseDevice(source));
    return source != nullptr;
}

int32_t cWin32Input::AddDevice(cInputDevice* device)
{
    if (!device)
        return -1;
    // With the default maximum of 1, a second keyboard gives 1 < 1 + 1, so it is deleted and -1 is
    // returned.
    if (device->MaxInstances() < CountDevicesOfType(device->DeviceType()) + 1) {
        delete device;
        return -1;
    }
    device->Create(); // a device that cannot open stays listed, at rest
    mDevices.emplace_back(device);
    // Zero placeholders are pushed first and then overwritten by devices that supply their own; a
    // device that does not override a getter keeps the zero vector.
    mStates.push_back(&mZeroState);
    mPositions.push_back(mZeroVector);
    mMovements.push_back(mZeroVector);
    device->GetStateRecord(&mStates.back());
    device->GetPositionVector(&mPositions.back());
    device->GetMovementVector(&mMovements.back());
    return int32_t(mDevices.size()) - 1;
}

int32_t cWin32Input::CountDevicesOfType(int32_t type) const
{
    int32_t n = 0;
    for (const auto& d : mDevices)
        n += d->DeviceType() == type ? 1 : 0;
    return n;
}

void cWin32Input::Update(float frameTime)
{
    if (mSource)
        mSource->BeginInputPoll();
    for (auto& d : mDevices)
        d->Poll(frameTime);
    // A key up at the poll before this one has had its release swallowed.
    std::erase_if(mIgnored, [this](int32_t code) {
        // A code stays ignored while its key's previous byte is non-zero. For code 0x0205, that is
        // device 2, key 5.
        return !GetStateRecord((code >> 8) & 15)->previous[code & 0xFF];
    });
}

void cWin32Input::IgnoreUntilReleased(int32_t code)
{
    if (!IsIgnored(code))
        mIgnored.push_back(code);
}

void cWin32Input::DropHeldBackClicks()
{
    if (mSource)
        mSource->DropQueuedButtons();
}

bool cWin32Input::IsIgnored(int32_t code) const
{
    return std::find(mIgnored.begin(), mIgnored.end(), code) != mIgnored.end();
}

cInputState* cWin32Input::GetStateRecord(int32_t device) const
{
    // An out-of-range device reads the shared zero state; the const_cast lets this const method
    // return it.
    if (device < 0 || size_t(device) >= mStates.size())
        return const_cast<cInputState*>(&mZeroState);
    return mStates[size_t(device)];
}

const float* cWin32Input::GetPosition(int32_t device) const
{
    if (device < 0 || size_t(device) >= mPositions.size())
        return mZeroVector;
    return mPositions[size_t(device)];
}

const float* cWin32Input::GetMovement(int32_t device) const
{
    if (device < 0 || size_t(device) >= mMovements.size())
        return mZeroVector;
    return mMovements[size_t(device)];
}

bool cWin32Input::WasPressed(int32_t code) const
{
    if (IsIgnored(code))
        return false;
    return GetStateRecord((code >> 8) & 15)->WasPressed(uint8_t(code & 0xFF));
}

bool cWin32Input::WasReleased(int32_t code) const
{
    if (IsIgnored(code))
        return false;
    return GetStateRecord((code >> 8) & 15)->WasReleased(uint8_t(code & 0xFF));
}

bool cWin32Input::IsDown(int32_t code) const
{
    if (IsIgnored(code))
        return false;
    return GetStateRecord((code >> 8) & 15)->IsDown(uint8_t(code & 0xFF));
}

bool cWin32Input::GetTypedText(std::u16string& text) const
{
    if (mSource) {
        // In key-code order, not in the order the keys went down.
        const cInputState* keyboard = GetStateRecord(0);
        // Adds the text of each key down now, scanning from key 0 up to 255.
        for (int k = 0; k < 256; ++k)
            if (keyboard->current[k])
                text += mSource->KeyText(uint8_t(k));
    }
    return !text.empty();
}

bool cWin32Input::IsPointerInWindow() const
{
    // The first mouse device listed answers; with no mouse, the pointer counts as in the window.
    for (const auto& device : mDevices)
        if (const auto* mouse = dynamic_cast<const cMouseDevice*>(device.get()))
            return mouse->IsPointerInWindow();
    return true;
}

bool cWin32Input::GetPressedText(std::u16string& text) const
{
    // Only the first device is asked, and only when it is a keyboard device.
    if (!mDevices.empty())
        if (const auto* keyboard = dynamic_cast<const cKeyboardDevice*>(mDevices.front().get()))
            text += keyboard->PressedText();
    return !text.empty();
}
