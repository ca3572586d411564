#pragma once
#include <cstdint>

namespace plat {

// Keyboard key codes of the engine's key-state tables: the platform's
// numeric key code values (set 1 scan codes, extended keys with bit 7).
namespace key {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t D1 = 0x02; // 1..9 follow, then 0 at 0x0B
constexpr uint8_t D0 = 0x0B;
constexpr uint8_t Minus = 0x0C;
constexpr uint8_t Equals = 0x0D;
constexpr uint8_t Back = 0x0E;
constexpr uint8_t Tab = 0x0F;
constexpr uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
                  P = 0x19;
constexpr uint8_t LBracket = 0x1A, RBracket = 0x1B;
constexpr uint8_t Return = 0x1C;
constexpr uint8_t LControl = 0x1D;
constexpr uint8_t A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26;
constexpr uint8_t Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29;
constexpr uint8_t LShift = 0x2A;
constexpr uint8_t Backslash = 0x2B;
constexpr uint8_t Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
constexpr uint8_t Comma = 0x33, Period = 0x34, Slash = 0x35;
constexpr uint8_t RShift = 0x36;
constexpr uint8_t Multiply = 0x37;
constexpr uint8_t LMenu = 0x38;
constexpr uint8_t Space = 0x39;
constexpr uint8_t Capital = 0x3A;
constexpr uint8_t F1 = 0x3B; // F1..F10 are 0x3B..0x44
constexpr uint8_t F10 = 0x44;
constexpr uint8_t NumLock = 0x45, Scroll = 0x46;
constexpr uint8_t Numpad7 = 0x47, Numpad8 = 0x48, Numpad9 = 0x49, Subtract = 0x4A;
constexpr uint8_t Numpad4 = 0x4B, Numpad5 = 0x4C, Numpad6 = 0x4D, Add = 0x4E;
constexpr uint8_t Numpad1 = 0x4F, Numpad2 = 0x50, Numpad3 = 0x51, Numpad0 = 0x52, Decimal = 0x53;
constexpr uint8_t Oem102 = 0x56;
constexpr uint8_t F11 = 0x57, F12 = 0x58;
constexpr uint8_t F13 = 0x64, F14 = 0x65, F15 = 0x66;
constexpr uint8_t NumpadEquals = 0x8D;
constexpr uint8_t NumpadEnter = 0x9C;
constexpr uint8_t RControl = 0x9D;
constexpr uint8_t Divide = 0xB5;
constexpr uint8_t SysRq = 0xB7;
constexpr uint8_t RMenu = 0xB8;
constexpr uint8_t Pause = 0xC5;
constexpr uint8_t Home = 0xC7, Up = 0xC8, Prior = 0xC9, Left = 0xCB, Right = 0xCD, End = 0xCF, Down = 0xD0,
                  Next = 0xD1, Insert = 0xD2, Delete = 0xD3;
constexpr uint8_t LWin = 0xDB, RWin = 0xDC, Apps = 0xDD;
} // namespace key

// The engine key code of an SDL scancode; 0 for keys it has none for.
uint8_t KeyFromSdlScancode(int scancode);
// The first SDL scancode that maps to the key code; 0 when none does.
int SdlScancodeFromKey(uint8_t key);

} // namespace plat
