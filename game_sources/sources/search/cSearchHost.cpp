/*
 * Holds the single host pointer that SetSearchHost stores and GetSearchHost returns.
 */
#include "search/cSearchHost.h"

namespace {
cSearchHost*& HostSlot()
{
    static cSearchHost* host = nullptr;
    return host;
}
} // namespace

void SetSearchHost(cSearchHost* host)
{
    HostSlot() = host;
}

cSearchHost* GetSearchHost()
{
    return HostSlot();
}
