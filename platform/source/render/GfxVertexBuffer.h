/*
 * Declares a vertex buffer: a GfxBuffer that also remembers its FVF code.
 */
#pragma once
#include "GfxBuffer.h"

namespace plat {

// Vertex memory made by GfxDevice::CreateVertexBuffer.
class GfxVertexBuffer : public GfxBuffer
{
public:
    GfxVertexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t fvf,
        uint32_t pool)
        : GfxBuffer(std::move(tracker), length, usage, pool), mFvf(fvf)
    {
    }

    GfxResult GetDesc(GfxBufferDesc* desc) const;

private:
    // Kept only to be reported by GetDesc.
    uint32_t mFvf;
};

} // namespace plat
