#include "windows/WindowTeardown.h"

namespace {
// Main thread only, like every window.
bool gTeardown = false;
} // namespace

bool IsWindowTeardown()
{
    return gTeardown;
}

void SetWindowTeardown(bool on)
{
    gTeardown = on;
}
