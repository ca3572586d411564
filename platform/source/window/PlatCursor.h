#pragma once
#include "PlatCursorImage.h"

namespace plat {

// What a window's cursor handle points at.
struct Cursor
{
    CursorImage image;
    void* native = nullptr; // the SDL cursor, none for headless
    bool system = false;    // the system arrow
};

} // namespace plat
