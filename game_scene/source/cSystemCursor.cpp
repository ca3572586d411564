/*
 * FromStream has the window load a cursor from bytes; Apply makes it current; the destructor frees
 * it only while the window still exists.
 */
#include "cSystemCursor.h"

#include "cWin32Data.h"

cSystemCursor::~cSystemCursor()
{
    if (cWin32Data* window = cWin32Data::Existing())
        window->DestroyCursor(mHandle);
}

cSystemCursor* cSystemCursor::FromStream(cStream& bytes)
{
    plat::CursorHandle handle = cWin32Data::Instance()->LoadCursorFromMemory(bytes);
    return handle ? new cSystemCursor(handle) : nullptr;
}

void cSystemCursor::Apply()
{
    cWin32Data::Instance()->SetCurrentCursor(mHandle);
}
