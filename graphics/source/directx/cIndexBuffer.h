#pragma once
#include <cstdint>

#include "cDeviceResource.h"

namespace plat {
class GfxIndexBuffer;
}

// 16-bit indices in a managed buffer (survives a device reset by itself).
class cIndexBuffer : public cDeviceResource
{
public:
    cIndexBuffer() = default;

    // Makes the buffer hold exactly n indices; contents are not kept.
    void Reserve(uint32_t n);
    void SetCount(uint32_t n);
    // As cVertexBuffer::Lock, with 2-byte elements.
    uint16_t* Lock(uint32_t first, uint32_t n);
    void Unlock();
    void Write(uint32_t first, const uint16_t* data, uint32_t n);

    uint32_t GetCount() const { return mCount; }
    uint32_t GetCapacity() const { return mCapacity; }
    plat::GfxIndexBuffer* GetBuffer() const;

private:
    uint32_t mCount = 0;
    uint32_t mCapacity = 0;
};
