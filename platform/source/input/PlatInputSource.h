#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Where the engine's keyboard and mouse devices read from. Everything is
// read on the main thread, once per input poll.
class InputSource
{
public:
    virtual ~InputSource() = default;

    // Called once at the start of every input poll.
    virtual void BeginInputPoll() {}
    // 256 bytes indexed by key code (plat::key), 0x80 = down. False while
    // the window has no focus; the bytes are then left untouched.
    virtual bool ReadKeyboard(uint8_t state[256]) = 0;
    // Four buttons in physical order (left, right, middle, fourth), 0x80 =
    // down. False while the window has no focus.
    virtual bool ReadMouseButtons(uint8_t buttons[4]) = 0;
    // Forgets the button changes made but not read yet (a slow frame holds
    // them back, one read per poll), but for the release of a button read
    // down; the pointer still goes where it went.
    virtual void DropQueuedButtons() {}
    // The cursor in pixels of the picture the window shows, however the
    // window scales it (client pixels before it shows one); may lie outside.
    virtual void GetCursorPosition(int32_t& x, int32_t& y) = 0;
    // False from the moment the pointer leaves the window until it comes
    // back (a drawn cursor would stay behind at the edge).
    virtual bool PointerInWindow() { return true; }
    // The user asked for left-handed buttons.
    virtual bool ButtonsSwapped() = 0;
    // What the held key types at the moment (empty for keys that type
    // nothing, or keys not held).
    virtual std::u16string KeyText(uint8_t key) = 0;
    // What key presses typed since the last call, in the order typed; the
    // system's own key repeat is not in it. Read once per poll, after the
    // keyboard.
    virtual std::u16string TakePressedText() { return {}; }
};

} // namespace plat
