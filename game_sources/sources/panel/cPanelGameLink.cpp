/*
 * Hands out the one process-wide link, allocated on first use and never freed.
 */
#include "panel/cPanelGameLink.h"

cPanelGameLink& PanelGameLink()
{
    static cPanelGameLink* link = new cPanelGameLink;
    return *link;
}
