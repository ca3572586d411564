#include "state/iGamePlay.h"

// Never destroyed: windows torn down at exit still ask.
iGamePlay& NoGamePlay()
{
    static cNoGamePlay* none = new cNoGamePlay;
    return *none;
}

cPortSlot<iGamePlay>& GamePlaySlot()
{
    static auto* slot = new cPortSlot<iGamePlay>(NoGamePlay());
    return *slot;
}
