/*
 * Translates between SDL scancodes and the engine's key codes through one list of pairs. From
 * scancode to key it uses a lookup table built from the list on first use; from key to scancode it
 * scans the list in order. Keys absent from the list map to 0 in both directions.
 */
#include "PlatKeyCodes.h"

#include <SDL_scancode.h>

#include <array>

namespace plat {

namespace {

// One pairing of an SDL scancode with the engine key code it stands for.
struct KeyPair
{
    SDL_Scancode scancode;
    uint8_t key;
};

// The digits 1 to 9 and F1 to F9 are written as numbers that follow key::D1 and key::F1, as the
// key header lays out. Two scancodes, BACKSLASH and NONUSHASH, share key::Backslash; BACKSLASH
// comes first, so it is the one SdlScancodeFromKey returns. The order of entries matters only for
// such shared keys.
constexpr KeyPair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, key::Escape},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, key::D0},
    {SDL_SCANCODE_MINUS, key::Minus}, {SDL_SCANCODE_EQUALS, key::Equals},
    {SDL_SCANCODE_BACKSPACE, key::Back}, {SDL_SCANCODE_TAB, key::Tab},
    {SDL_SCANCODE_Q, key::Q}, {SDL_SCANCODE_W, key::W}, {SDL_SCANCODE_E, key::E}, {SDL_SCANCODE_R, key::R},
    {SDL_SCANCODE_T, key::T}, {SDL_SCANCODE_Y, key::Y}, {SDL_SCANCODE_U, key::U}, {SDL_SCANCODE_I, key::I},
    {SDL_SCANCODE_O, key::O}, {SDL_SCANCODE_P, key::P},
    {SDL_SCANCODE_LEFTBRACKET, key::LBracket}, {SDL_SCANCODE_RIGHTBRACKET, key::RBracket},
    {SDL_SCANCODE_RETURN, key::Return}, {SDL_SCANCODE_LCTRL, key::LControl},
    {SDL_SCANCODE_A, key::A}, {SDL_SCANCODE_S, key::S}, {SDL_SCANCODE_D, key::D}, {SDL_SCANCODE_F, key::F},
    {SDL_SCANCODE_G, key::G}, {SDL_SCANCODE_H, key::H}, {SDL_SCANCODE_J, key::J}, {SDL_SCANCODE_K, key::K},
    {SDL_SCANCODE_L, key::L},
    {SDL_SCANCODE_SEMICOLON, key::Semicolon}, {SDL_SCANCODE_APOSTROPHE, key::Apostrophe},
    {SDL_SCANCODE_GRAVE, key::Grave}, {SDL_SCANCODE_LSHIFT, key::LShift},
    {SDL_SCANCODE_BACKSLASH, key::Backslash}, {SDL_SCANCODE_NONUSHASH, key::Backslash},
    {SDL_SCANCODE_Z, key::Z}, {SDL_SCANCODE_X, key::X}, {SDL_SCANCODE_C, key::C}, {SDL_SCANCODE_V, key::V},
    {SDL_SCANCODE_B, key::B}, {SDL_SCANCODE_N, key::N}, {SDL_SCANCODE_M, key::M},
    {SDL_SCANCODE_COMMA, key::Comma}, {SDL_SCANCODE_PERIOD, key::Period}, {SDL_SCANCODE_SLASH, key::Slash},
    {SDL_SCANCODE_RSHIFT, key::RShift}, {SDL_SCANCODE_KP_MULTIPLY, key::Multiply},
    {SDL_SCANCODE_LALT, key::LMenu}, {SDL_SCANCODE_SPACE, key::Space}, {SDL_SCANCODE_CAPSLOCK, key::Capital},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, key::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::NumLock}, {SDL_SCANCODE_SCROLLLOCK, key::Scroll},
    {SDL_SCANCODE_KP_7, key::Numpad7}, {SDL_SCANCODE_KP_8, key::Numpad8}, {SDL_SCANCODE_KP_9, key::Numpad9},
    {SDL_SCANCODE_KP_MINUS, key::Subtract},
    {SDL_SCANCODE_KP_4, key::Numpad4}, {SDL_SCANCODE_KP_5, key::Numpad5}, {SDL_SCANCODE_KP_6, key::Numpad6},
    {SDL_SCANCODE_KP_PLUS, key::Add},
    {SDL_SCANCODE_KP_1, key::Numpad1}, {SDL_SCANCODE_KP_2, key::Numpad2}, {SDL_SCANCODE_KP_3, key::Numpad3},
    {SDL_SCANCODE_KP_0, key::Numpad0}, {SDL_SCANCODE_KP_PERIOD, key::Decimal},
    {SDL_SCANCODE_NONUSBACKSLASH, key::Oem102},
    {SDL_SCANCODE_F11, key::F11}, {SDL_SCANCODE_F12, key::F12},
    {SDL_SCANCODE_F13, key::F13}, {SDL_SCANCODE_F14, key::F14}, {SDL_SCANCODE_F15, key::F15},
    {SDL_SCANCODE_KP_EQUALS, key::NumpadEquals}, {SDL_SCANCODE_KP_ENTER, key::NumpadEnter},
    {SDL_SCANCODE_RCTRL, key::RControl}, {SDL_SCANCODE_KP_DIVIDE, key::Divide},
    {SDL_SCANCODE_PRINTSCREEN, key::SysRq}, {SDL_SCANCODE_RALT, key::RMenu}, {SDL_SCANCODE_PAUSE, key::Pause},
    {SDL_SCANCODE_HOME, key::Home}, {SDL_SCANCODE_UP, key::Up}, {SDL_SCANCODE_PAGEUP, key::Prior},
    {SDL_SCANCODE_LEFT, key::Left}, {SDL_SCANCODE_RIGHT, key::Right}, {SDL_SCANCODE_END, key::End},
    {SDL_SCANCODE_DOWN, key::Down}, {SDL_SCANCODE_PAGEDOWN, key::Next}, {SDL_SCANCODE_INSERT, key::Insert},
    {SDL_SCANCODE_DELETE, key::Delete},
    {SDL_SCANCODE_LGUI, key::LWin}, {SDL_SCANCODE_RGUI, key::RWin}, {SDL_SCANCODE_APPLICATION, key::Apps},
};

const std::array<uint8_t, SDL_NUM_SCANCODES>& Table()
{
    // Built once, on the first call, as a function-local static, whose first initialisation C++
    // makes thread-safe. Every scancode not in kPairs stays 0, and a scancode listed twice would
    // keep the last key given for it.
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = [] {
        std::array<uint8_t, SDL_NUM_SCANCODES> t{};
        for (const KeyPair& p : kPairs)
            t[p.scancode] = p.key;
        return t;
    }();
    return table;
}

} // namespace

uint8_t KeyFromSdlScancode(int scancode)
{
    // Checked before indexing, because the table has exactly SDL_NUM_SCANCODES entries; any value
    // outside that range gives 0, the same as an unmapped key.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return Table()[size_t(scancode)];
}

int SdlScancodeFromKey(uint8_t key)
{
    // A linear scan in which the first match wins. Key 0 is refused outright, so it always gives
    // 0, the "none" answer.
    for (const KeyPair& p : kPairs)
        if (p.key == key && key != 0)
            return p.scancode;
    return 0;
}

} // namespace plat
