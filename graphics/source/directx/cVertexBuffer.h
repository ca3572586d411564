#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "GfxTypes.h"
#include "cDeviceResource.h"
#include "cScopedLock.h"

namespace plat {
class GfxVertexBuffer;
class GfxVertexDeclaration;
}

// A vertex buffer with its own vertex format (an FVF code or a vertex
// declaration) that grows on demand. Dynamic buffers live in the default
// pool and are made again after a device reset with the contents-lost flag
// set; the others are managed and survive a reset by themselves.
class cVertexBuffer : public cDeviceResource
{
public:
    enum : uint32_t
    {
        kDynamic = 0x1,
        kContentsLost = 0x8,
    };
    // SetFormat's fvf that selects the declaration elements.
    static constexpr uint32_t kUseDeclaration = 0xFFFFFFFFu;

    cVertexBuffer() = default;
    cVertexBuffer(uint32_t fvf, const plat::GfxVertexElement* elements, uint32_t elementCount);
    ~cVertexBuffer() override;

    // elementCount counts the end marker. Drops the buffer.
    void SetFormat(uint32_t fvf, const plat::GfxVertexElement* elements, uint32_t elementCount);
    // Takes the other's format (sharing its declaration); drops the buffer.
    void CopyFormat(const cVertexBuffer& other);

    // Makes the buffer hold exactly n vertices; contents are not kept.
    void Reserve(uint32_t n);
    // Vertices in use; grows the buffer when needed, never shrinks it.
    void SetCount(uint32_t n);
    // The vertices first .. first + n - 1 clipped to the count (n = 0: up to
    // the count); null without a buffer or when nothing is left.
    void* Lock(uint32_t first, uint32_t n);
    void Unlock();
    // Copies n vertices to first, growing the count (and buffer) as needed.
    void Write(uint32_t first, const void* data, uint32_t n);

    // Stream 0 := this buffer and its format, unless it is bound already.
    void Bind();
    void BindForShader(void* effect) { Bind(); }

    void SetFlags(uint32_t mask, bool on);
    uint32_t GetFlags() const { return mFlags.load(); }

    // Byte offset of an element (usage, usage index) in one vertex.
    uint32_t ElementOffset(uint8_t usage, uint8_t usageIndex) const;

    void OnLost() override;
    void OnReset() override;

    uint32_t GetCount() const { return mCount; }
    uint32_t GetCapacity() const { return mCapacity; }
    uint32_t GetStride() const { return mStride; }
    uint32_t GetFvf() const { return mFvf; }
    plat::GfxVertexDeclaration* GetDeclaration() const { return mDeclaration; }
    plat::GfxVertexBuffer* GetBuffer() const;

    // Size of one declaration element type in bytes.
    static uint32_t DeclTypeSize(uint8_t type);

private:
    cCriticalSection* ResetLock() const;
    void CreateBuffer();
    void DropBuffer();
    void ReleaseDeclaration();

    plat::GfxVertexDeclaration* mDeclaration = nullptr;
    uint32_t mCount = 0;
    uint32_t mCapacity = 0;
    uint32_t mStride = 0;
    uint32_t mFvf = 0;
    // Atomic: a reset on another thread marks the contents lost.
    std::atomic<uint32_t> mFlags{0};
    // The declaration's elements without the end marker.
    std::vector<plat::GfxVertexElement> mElements;
};
