#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cInputDevice.h"
#include "cSingleton.h"

namespace plat {
class InputSource;
}

// The input singleton: its devices, polled once per frame, answer in one
// key-code scheme, code = device index * 256 + key.
class cWin32Input : public tSingleton<cWin32Input>
{
public:
    // Key codes of the modifier device and the mouse.
    static constexpr int32_t kEnter = 0x100;
    static constexpr int32_t kAlt = 0x101;
    static constexpr int32_t kCtrl = 0x102;
    static constexpr int32_t kShift = 0x103;
    static constexpr int32_t kMousePrimary = 0x200;
    static constexpr int32_t kMouseSecondary = 0x201;
    static constexpr int32_t kMouseThird = 0x202;
    static constexpr int32_t kMouseFourth = 0x203;
    static constexpr int32_t kMouseDoubleClick = 0x205;

    cWin32Input();
    ~cWin32Input() override;
    const char* GetClassName() const override { return "cWin32Input"; }

    // Adds the keyboard, the modifier keys and the mouse, reading from the
    // application window. False when there is no input to read; the three
    // devices are listed all the same and stay at rest.
    bool Init();
    bool Init(plat::InputSource* source);
    int32_t AddDevice(cInputDevice* device);
    int32_t CountDevicesOfType(int32_t type) const;
    int32_t DeviceCount() const { return int32_t(mDevices.size()); }

    void Update(float frameTime);
    bool WasPressed(int32_t code) const;
    bool WasReleased(int32_t code) const;
    bool IsDown(int32_t code) const;
    // The key reads as up, neither pressed nor released, from now until it
    // has been up for a whole poll: the press held now, and its release,
    // reach no one.
    void IgnoreUntilReleased(int32_t code);
    // The mouse button changes made but not read yet (a slow frame holds
    // them back, one read per poll) are forgotten: no later poll reads them.
    void DropHeldBackClicks();
    // Appends what the held keys type in this poll; true when text is not
    // empty afterwards.
    bool GetTypedText(std::u16string& text) const;
    // Appends what key presses typed in this poll, in the order typed: a
    // key pressed twice between two polls types twice, a held key's
    // repeat not at all. True when text is not empty afterwards.
    bool GetPressedText(std::u16string& text) const;

    // Whether the pointer was over the window at the last poll (true
    // without a mouse).
    bool IsPointerInWindow() const;

    // The tables: any index gives a record, a device without one (or no
    // device) gives the zero record and the zero vector.
    cInputState* GetStateRecord(int32_t device) const;
    const float* GetPosition(int32_t device) const;
    const float* GetMovement(int32_t device) const;

private:
    bool IsIgnored(int32_t code) const;

    cInputState mZeroState;
    float mZeroVector[3] = {0, 0, 0};
    std::vector<std::unique_ptr<cInputDevice>> mDevices;
    std::vector<cInputState*> mStates;
    std::vector<float*> mMovements;
    std::vector<float*> mPositions;
    plat::InputSource* mSource = nullptr;
    std::vector<int32_t> mIgnored;
};
