/*
 * Polls the mouse into button bytes, a double-click byte, and cursor position and movement.
 * Presses of the primary button are counted over summed frame time to find double clicks.
 */
#include "cMouseDevice.h"

#include "PlatInputSource.h"

bool cMouseDevice::Create()
{
    if (!mSource)
        return false;
    // Read once: a left-handed mouse gives its right button the primary key.
    bool swapped = mSource->ButtonsSwapped();
    mPrimaryIndex = swapped ? 1 : 0;
    mSecondaryIndex = swapped ? 0 : 1;
    return true;
}

void cMouseDevice::Poll(float frameTime)
{
    uint8_t buttons[4] = {0, 0, 0, 0};
    // Reads the buttons before swapping the state, so a failed read can copy the previous bytes.
    bool read = mSource && mSource->ReadMouseButtons(buttons);
    mState.Swap();
    uint8_t* cur = mState.current;
    // Without a read, the buttons keep their last values, so no press or release appears.
    if (!read) {
        for (int i = 0; i < 4; ++i)
            cur[i] = mState.previous[i];
    } else {
        // A button counts as down when its high bit 0x80 is set.
        cur[mPrimaryIndex] = (buttons[0] & 0x80) ? 1 : 0;
        cur[mSecondaryIndex] = (buttons[1] & 0x80) ? 1 : 0;
        cur[2] = (buttons[2] & 0x80) ? 1 : 0;
        cur[3] = (buttons[3] & 0x80) ? 1 : 0;
    }
    // The double-click byte is set only for the poll in which it happens.
    cur[kDoubleClick] = 0;

    if (mSource) {
        int32_t x = 0, y = 0;
        mSource->GetCursorPosition(x, y);
        // Movement is previous minus new: a cursor going from x 100 to x 90 gives +10.
        mMovement[0] = mPosition[0] - float(x);
        mMovement[1] = mPosition[1] - float(y);
        mMovement[2] = mPosition[2];
        mPosition[0] = float(x);
        mPosition[1] = float(y);
        mPosition[2] = 0.0f;
        mPointerInWindow = mSource->PointerInWindow();
    }

    mClickTimer += frameTime;
    // With presses at t 0 and t 0.2, the count reaches 2 and gives a double click; a second press
    // at 0.3 finds the count reset, so it becomes 1 again.
    if (mClickTimer > kDoubleClickTime && mClickCount > 0)
        mClickCount = 0;
    if (mState.WasPressed(kPrimary)) {
        ++mClickCount;
        mClickTimer = 0.0f;
    }
    if (mClickCount > 1) {
        cur[kDoubleClick] = 1;
        mClickCount = 0;
    }
}
