/*
 * Keeps one process-wide minigame host pointer: null until SetMinigameHost stores one, and it can
 * be replaced later.
 */
#include "minigames/cMinigameHost.h"

namespace {
cMinigameHost*& HostSlot()
{
    static cMinigameHost* host = nullptr;
    return host;
}
} // namespace

void SetMinigameHost(cMinigameHost* host)
{
    HostSlot() = host;
}

cMinigameHost* MinigameHost()
{
    return HostSlot();
}
