/*
 * Wraps one device vertex buffer plus its format, whose FVF code or declaration fixes the stride.
 * Reserve, SetCount and Write size the buffer in whole vertices and recreate it whenever the
 * capacity changes. Bind points stream 0 at it and caches that binding in the shared graphics
 * state. Dynamic buffers join the device-resource registry, so a reset drops and recreates them
 * under the registry lock and marks their contents lost.
 */
#include "cVertexBuffer.h"

#include <algorithm>
#include <cstring>

#include "GfxDevice.h"
#include "GfxVertexBuffer.h"
#include "GfxVertexDeclaration.h"
#include "GfxX.h"
#include "GraphicsState.h"
#include "cDeviceResourceRegistry.h"

namespace {

// Buffers above this many bytes are refused by the device anyway.
constexpr uint64_t kMaxBufferBytes = 1u << 28;

} // namespace

cVertexBuffer::cVertexBuffer(uint32_t fvf, const plat::GfxVertexElement* elements, uint32_t elementCount)
{
    SetFormat(fvf, elements, elementCount);
}

cVertexBuffer::~cVertexBuffer()
{
    {
        // Out of the registry before anything is torn down: a reset on
        // another thread must not reach a half-destroyed buffer.
        cScopedLock lock(ResetLock());
        if (mFlags & kDynamic)
            LeaveDeviceRegistry();
        DropBuffer();
    }
    ReleaseDeclaration();
}

cCriticalSection* cVertexBuffer::ResetLock() const
{
    // Dynamic buffers are released and made again by a device reset, which
    // holds the registry's lock meanwhile.
    return (mFlags & kDynamic) ? &cDeviceResourceRegistry::Get().Lock() : nullptr;
}

plat::GfxVertexBuffer* cVertexBuffer::GetBuffer() const
{
    return static_cast<plat::GfxVertexBuffer*>(mResource);
}

uint32_t cVertexBuffer::DeclTypeSize(uint8_t type)
{
    switch (type) {
    case plat::GFXDECLTYPE_FLOAT1: return 4;
    case plat::GFXDECLTYPE_FLOAT2: return 8;
    case plat::GFXDECLTYPE_FLOAT3: return 12;
    case plat::GFXDECLTYPE_FLOAT4: return 16;
    case plat::GFXDECLTYPE_D3DCOLOR: return 4;
    case plat::GFXDECLTYPE_UBYTE4: return 4;
    default: return plat::GfxVertexDeclaration::TypeSize(type);
    }
}

void cVertexBuffer::ReleaseDeclaration()
{
    if (mDeclaration) {
        mDeclaration->Release();
        mDeclaration = nullptr;
    }
}

void cVertexBuffer::SetFormat(uint32_t fvf, const plat::GfxVertexElement* elements, uint32_t elementCount)
{
    ReleaseDeclaration();
    mElements.clear();
    if (fvf == kUseDeclaration) {
        mFvf = 0;
        mStride = 0;
        // The count includes the end marker; an early marker ends the list
        // and a missing one is supplied, so the device never reads past it.
        for (uint32_t i = 0; elements && i + 1 < elementCount; ++i) {
            if (elements[i].stream == plat::GFXDECL_END.stream)
                break;
            mElements.push_back(elements[i]);
            // For example, elements {POSITION FLOAT3, TEXCOORD FLOAT2, END} with elementCount 3
            // keep two elements, with a stride of 12 + 8 = 20.
            mStride += DeclTypeSize(elements[i].type);
        }
        std::vector<plat::GfxVertexElement> list = mElements;
        list.push_back(plat::GFXDECL_END);
        // Without a device no declaration is made, and Bind then falls back to SetFVF with mFvf 0.
        if (plat::GfxDevice* device = GetGraphicsDevice())
            device->CreateVertexDeclaration(list.data(), &mDeclaration);
    } else {
        mStride = plat::GfxX::GetFVFVertexSize(fvf);
        mFvf = fvf;
    }
    // Drops any existing buffer because its stride may no longer match; the next SetCount or Write
    // rebuilds it.
    Reserve(0);
}

void cVertexBuffer::CopyFormat(const cVertexBuffer& other)
{
    if (&other == this)
        return;
    ReleaseDeclaration();
    mFvf = other.mFvf;
    // The declaration is shared, so AddRef keeps its count equal to the number of buffers that
    // will Release it.
    mDeclaration = other.mDeclaration;
    if (mDeclaration)
        mDeclaration->AddRef();
    mElements = other.mElements;
    mStride = other.mStride;
    Reserve(0);
}

void cVertexBuffer::DropBuffer()
{
    // A buffer that goes away is no longer what stream 0 shows.
    cVertexBuffer* self = this;
    // Clears the cached binding only if it still names this buffer, so another buffer's binding is
    // left alone.
    GraphicsState().boundVertexBuffer.compare_exchange_strong(self, nullptr);
    ReleaseResource();
}

void cVertexBuffer::CreateBuffer()
{
    plat::GfxDevice* device = GetGraphicsDevice();
    // Computed in 64 bits, so 200,000,000 vertices of 32 bytes hit the size limit instead of
    // wrapping in 32 bits.
    uint64_t bytes = uint64_t(mCapacity) * mStride;
    if (!device || bytes == 0 || bytes > kMaxBufferBytes)
        return;
    bool dynamic = (mFlags & kDynamic) != 0;
    uint32_t usage = dynamic ? (plat::GFXUSAGE_DYNAMIC | plat::GFXUSAGE_WRITEONLY) : plat::GFXUSAGE_WRITEONLY;
    uint32_t pool = dynamic ? plat::GFXPOOL_DEFAULT : plat::GFXPOOL_MANAGED;
    plat::GfxVertexBuffer* buffer = nullptr;
    // A failed creation leaves no resource, so Lock returns null and Write does nothing until the
    // next resize or reset.
    if (device->CreateVertexBuffer(uint32_t(bytes), usage, mFvf, pool, &buffer) == plat::GFX_OK)
        mResource = buffer;
}

void cVertexBuffer::Reserve(uint32_t n)
{
    cScopedLock lock(ResetLock());
    // The same capacity keeps the buffer and its contents. Any change recreates it empty and clips
    // the count; for example, shrinking from 100 to 40 leaves a count of at most 40.
    if (n == mCapacity)
        return;
    mCapacity = n;
    DropBuffer();
    mCount = std::min(mCount, n);
    if (n > 0)
        CreateBuffer();
}

void cVertexBuffer::SetCount(uint32_t n)
{
    cScopedLock lock(ResetLock());
    if (n == mCount)
        return;
    // Each growth recreates the buffer, so vertices written before it are not kept.
    if (n > mCapacity)
        Reserve(n);
    mCount = n;
}

void* cVertexBuffer::Lock(uint32_t first, uint32_t n)
{
    plat::GfxVertexBuffer* buffer = GetBuffer();
    if (!buffer || first >= mCount)
        return nullptr;
    // For example, with count 10, first 7 and n 5, this locks vertices 7 to 9, starting at byte 7
    // × stride.
    if (n == 0 || n > mCount - first)
        n = mCount - first;
    if (n == 0)
        return nullptr;
    void* data = nullptr;
    if (buffer->Lock(first * mStride, n * mStride, &data, 0) != plat::GFX_OK)
        return nullptr;
    return data;
}

void cVertexBuffer::Unlock()
{
    if (plat::GfxVertexBuffer* buffer = GetBuffer())
        buffer->Unlock();
}

void cVertexBuffer::Write(uint32_t first, const void* data, uint32_t n)
{
    if (n == 0 || uint64_t(first) + n > UINT32_MAX)
        return;
    cScopedLock lock(ResetLock());
    if (first + n > mCount)
        SetCount(first + n);
    void* target = Lock(first, n);
    if (!target)
        return;
    if (data)
        std::memcpy(target, data, size_t(n) * mStride);
    Unlock();
}

void cVertexBuffer::Bind()
{
    cGraphicsState& state = GraphicsState();
    // Skipping relies on DropBuffer clearing the cache whenever the bound buffer is released.
    if (state.boundVertexBuffer.load() == this)
        return;
    plat::GfxDevice* device = state.device.load();
    if (!device)
        return;
    state.boundVertexBuffer = this;
    device->SetStreamSource(0, GetBuffer(), 0, mStride);
    if (mDeclaration)
        device->SetVertexDeclaration(mDeclaration);
    else
        device->SetFVF(mFvf);
}

void cVertexBuffer::SetFlags(uint32_t mask, bool on)
{
    cScopedLock lock(cDeviceResourceRegistry::Get().Lock());
    uint32_t old = on ? mFlags.fetch_or(mask) : mFlags.fetch_and(~mask);
    // Only a change of the dynamic bit moves the buffer in or out of the registry; other bits are
    // just stored.
    if (((old ^ mFlags.load()) & kDynamic) == 0)
        return;
    if (mFlags & kDynamic)
        JoinDeviceRegistry();
    else
        LeaveDeviceRegistry();
    // Dynamic and static buffers use different pools, so the old buffer is dropped and the next
    // resize creates one in the right pool.
    Reserve(0);
}

uint32_t cVertexBuffer::ElementOffset(uint8_t usage, uint8_t usageIndex) const
{
    // FVF offsets follow the fixed order of position, normal, colour, then 8-byte texture pairs.
    // For example, XYZ | DIFFUSE | TEX1 puts colour at 12 and texture 0 at 16.
    if (mFvf != 0) {
        uint32_t offset = 0;
        if (mFvf & plat::GFXFVF_XYZ)
            offset += 12;
        uint32_t normal = offset;
        if (mFvf & plat::GFXFVF_NORMAL)
            offset += 12;
        uint32_t color = offset;
        if (mFvf & plat::GFXFVF_DIFFUSE)
            offset += 4;
        uint32_t texCount = (mFvf & plat::GFXFVF_TEXCOUNT_MASK) >> plat::GFXFVF_TEXCOUNT_SHIFT;
        if (usage == plat::GFXDECLUSAGE_POSITION && usageIndex == 0)
            return 0;
        if (usage == plat::GFXDECLUSAGE_NORMAL && usageIndex == 0)
            return normal;
        if (usage == plat::GFXDECLUSAGE_COLOR && usageIndex == 0)
            return color;
        if (usageIndex < texCount)
            return offset + 8u * usageIndex;
        return offset;
    }
    uint32_t offset = 0;
    for (const plat::GfxVertexElement& e : mElements) {
        if (e.usage == usage && e.usageIndex == usageIndex)
            return offset;
        offset += DeclTypeSize(e.type);
    }
    // An element that is not in the declaration yields the stride.
    return offset;
}

void cVertexBuffer::OnLost()
{
    // Capacity and count are kept, so OnReset can recreate the buffer at the same size.
    DropBuffer();
}

void cVertexBuffer::OnReset()
{
    DropBuffer();
    if (mCapacity > 0)
        CreateBuffer();
    // Tells the owner the new buffer must be filled again; the flag stays set until cleared
    // through SetFlags.
    mFlags.fetch_or(kContentsLost);
}
