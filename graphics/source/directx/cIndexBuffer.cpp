/*
 * Keeps a count and a capacity of 16-bit indices over a device index buffer held in mResource.
 * Reserve sizes the buffer and SetCount grows it when needed. Write raises the count to cover its
 * range, then locks that range, copies into it and unlocks.
 */
#include "cIndexBuffer.h"

#include <cstring>

#include "GfxDevice.h"
#include "GfxIndexBuffer.h"
#include "GraphicsState.h"

plat::GfxIndexBuffer* cIndexBuffer::GetBuffer() const
{
    return static_cast<plat::GfxIndexBuffer*>(mResource);
}

void cIndexBuffer::Reserve(uint32_t n)
{
    // Any change of capacity, up or down, releases the buffer with its contents, and the count is
    // clipped to the new capacity.
    if (n == mCapacity)
        return;
    mCapacity = n;
    ReleaseResource();
    if (mCount > n)
        mCount = n;
    plat::GfxDevice* device = GetGraphicsDevice();
    // Zero, no device, or more than 2^27 indices leaves no buffer while the capacity is still
    // recorded. The limit keeps n * 2 bytes within 32 bits.
    if (n == 0 || !device || n > (1u << 27))
        return;
    plat::GfxIndexBuffer* buffer = nullptr;
    if (device->CreateIndexBuffer(n * 2, plat::GFXUSAGE_WRITEONLY, plat::GFXFMT_INDEX16, plat::GFXPOOL_MANAGED,
                                  &buffer) == plat::GFX_OK)
        mResource = buffer;
}

void cIndexBuffer::SetCount(uint32_t n)
{
    if (n == mCount)
        return;
    if (n > mCapacity)
        Reserve(n);
    mCount = n;
}

uint16_t* cIndexBuffer::Lock(uint32_t first, uint32_t n)
{
    plat::GfxIndexBuffer* buffer = GetBuffer();
    if (!buffer || first >= mCount)
        return nullptr;
    // An n of 0 or an n that is too large locks through the last counted index. For example, count
    // 10, first 4 and n 0 locks 6 indices from byte 8.
    if (n == 0 || n > mCount - first)
        n = mCount - first;
    void* data = nullptr;
    if (buffer->Lock(first * 2, n * 2, &data, 0) != plat::GFX_OK)
        return nullptr;
    return static_cast<uint16_t*>(data);
}

void cIndexBuffer::Unlock()
{
    if (plat::GfxIndexBuffer* buffer = GetBuffer())
        buffer->Unlock();
}

void cIndexBuffer::Write(uint32_t first, const uint16_t* data, uint32_t n)
{
    // Rejects ranges whose end would pass the 32-bit range, before first + n is computed.
    if (n == 0 || uint64_t(first) + n > UINT32_MAX)
        return;
    if (first + n > mCount)
        SetCount(first + n);
    uint16_t* target = Lock(first, n);
    if (!target)
        return;
    // Null data only grows the count, locking and unlocking without copying.
    if (data)
        std::memcpy(target, data, size_t(n) * 2);
    Unlock();
}
