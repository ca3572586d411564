#include "search/iSearchGame.h"

// Never destroyed: windows torn down at exit still ask.
cPortSlot<iSearchGame>& SearchGameSlot()
{
    static auto* slot = new cPortSlot<iSearchGame>(*new cNoGameSearch);
    return *slot;
}
