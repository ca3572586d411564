/*
 * Declares an index buffer: a GfxBuffer that also carries its index format, exposed by Format and
 * reported by GetDesc.
 */
#pragma once
#include "GfxBuffer.h"

namespace plat {

// 16- or 32-bit indices made by GfxDevice::CreateIndexBuffer.
class GfxIndexBuffer : public GfxBuffer
{
public:
    GfxIndexBuffer(std::shared_ptr<GfxResourceTracker> tracker, uint32_t length, uint32_t usage, uint32_t format,
        uint32_t pool)
        : GfxBuffer(std::move(tracker), length, usage, pool), mFormat(format)
    {
    }

    GfxResult GetDesc(GfxBufferDesc* desc) const;
    uint32_t Format() const { return mFormat; }

private:
    // The index format given at construction; nothing here changes it.
    uint32_t mFormat;
};

} // namespace plat
