/*
 * Holds an optional process-wide device object pointer, which is consulted before the singleton.
 */
#include "GraphicsLink.h"

#include <atomic>

#include "cDirectGraphics.h"

namespace {

std::atomic<cDirectGraphics*>& Linked()
{
    static std::atomic<cDirectGraphics*> linked{nullptr};
    return linked;
}

} // namespace

cDirectGraphics* GetGraphicsObject()
{
    // Null means nothing was linked, and the lookup falls back to the singleton.
    if (cDirectGraphics* g = Linked().load())
        return g;
    return cDirectGraphics::Existing();
}

void SetGraphicsObject(cDirectGraphics* graphics)
{
    Linked().store(graphics);
}
