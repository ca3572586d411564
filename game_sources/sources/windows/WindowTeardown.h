#pragma once

// Set while the game tears its windows down at exit (the game's shutdown,
// its destructor, a holder deleting its window). Window destructors that
// would continue the game (a difficulty choice, a return to the menu) run
// that continuation only on a normal close, never while this is set.
bool IsWindowTeardown();
void SetWindowTeardown(bool on);

class cWindowTeardownScope
{
public:
    cWindowTeardownScope() : mWas(IsWindowTeardown()) { SetWindowTeardown(true); }
    ~cWindowTeardownScope() { SetWindowTeardown(mWas); }
    cWindowTeardownScope(const cWindowTeardownScope&) = delete;
    cWindowTeardownScope& operator=(const cWindowTeardownScope&) = delete;

private:
    bool mWas;
};
