#include "panel/iPanelGame.h"

// Never destroyed: windows torn down at exit still ask.
cPortSlot<iPanelGame>& PanelGameSlot()
{
    static auto* slot = new cPortSlot<iPanelGame>(*new cNoGamePanel);
    return *slot;
}
