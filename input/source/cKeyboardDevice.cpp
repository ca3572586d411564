#include "cKeyboardDevice.h"

#include <cstring>

#include "PlatInputSource.h"

void cKeyboardDevice::Poll(float)
{
    mState.Swap();
    // Without the focus the keys read as they were, so no press or release
    // appears from stale bytes.
    if (!mSource || !mSource->ReadKeyboard(mState.current)) {
        std::memcpy(mState.current, mState.previous, 256);
        mPressedText.clear();
        if (mSource)
            mSource->TakePressedText(); // nothing typed without the focus counts later
        return;
    }
    mPressedText = mSource->TakePressedText();
}
