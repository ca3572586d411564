/*
 * Derives Enter, Alt, Ctrl and Shift from the keyboard's current bytes at each poll, so the
 * keyboard must be polled first, as cWin32Input's order ensures.
 */
#include "cModifierKeysDevice.h"

#include "PlatKeyCodes.h"

void cModifierKeysDevice::Poll(float)
{
    mState.Swap();
    if (!mKeyboard)
        return;
    const uint8_t* k = mKeyboard->current;
    auto either = [k](uint8_t a, uint8_t b) { return uint8_t(k[a] || k[b] ? 1 : 0); };
    mState.current[kEnter] = either(plat::key::Return, plat::key::NumpadEnter);
    mState.current[kAlt] = either(plat::key::LMenu, plat::key::RMenu);
    mState.current[kCtrl] = either(plat::key::LControl, plat::key::RControl);
    mState.current[kShift] = either(plat::key::LShift, plat::key::RShift);
}
