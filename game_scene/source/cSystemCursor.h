#pragma once
#include "PlatWindow.h"

class cStream;

// One cursor of the application window, made from the bytes of a cursor
// file (.cur or .ani); the window forgets it when the last handle goes.
class cSystemCursor
{
public:
    explicit cSystemCursor(plat::CursorHandle handle) : mHandle(handle) {}
    ~cSystemCursor();
    cSystemCursor(const cSystemCursor&) = delete;
    cSystemCursor& operator=(const cSystemCursor&) = delete;

    // Null when the window cannot make a cursor of the bytes.
    static cSystemCursor* FromStream(cStream& bytes);

    // Makes it the window's current cursor.
    void Apply();
    plat::CursorHandle GetHandle() const { return mHandle; }

private:
    plat::CursorHandle mHandle;
};
