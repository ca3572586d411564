/*
 * Tests the vertex and index buffer wrappers against the platform graphics device. They cover
 * format strides and element offsets, count and capacity growth, locking, bind caching, dynamic
 * buffers and their registry, and recovery after device loss. GraphicsRig brings up a device for
 * most tests; without one, the wrappers create nothing. Capacity grows through SetCount and Write
 * and shrinks only through Reserve. A binding stays cached until the buffer, the frame or the mode
 * changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "GfxIndexBuffer.h"
#include "GfxVertexBuffer.h"
#include "GfxVertexDeclaration.h"
#include "GraphicsRig.h"
#include "cDeviceResourceRegistry.h"
#include "cIndexBuffer.h"
#include "cVertexBuffer.h"

namespace {

using plat::GfxVertexElement;

// Builds a stream 0 element with the given offset, type, usage and usage index, leaving the fourth
// field at 0.
constexpr GfxVertexElement Element(uint16_t offset, uint8_t type, uint8_t usage, uint8_t index = 0)
{
    return {0, offset, type, 0, usage, index};
}

// Position takes 12 bytes, colour 4 and one texture set 8, so the stride is 24.
const GfxVertexElement kPositionColorUv[] = {
    Element(0, plat::GFXDECLTYPE_FLOAT3, plat::GFXDECLUSAGE_POSITION),
    Element(12, plat::GFXDECLTYPE_D3DCOLOR, plat::GFXDECLUSAGE_COLOR),
    Element(16, plat::GFXDECLTYPE_FLOAT2, plat::GFXDECLUSAGE_TEXCOORD),
    plat::GFXDECL_END,
};
// Position then one texture set: stride 12 + 8 = 20.
const GfxVertexElement kPositionUv[] = {
    Element(0, plat::GFXDECLTYPE_FLOAT3, plat::GFXDECLUSAGE_POSITION),
    Element(12, plat::GFXDECLTYPE_FLOAT2, plat::GFXDECLUSAGE_TEXCOORD),
    plat::GFXDECL_END,
};
// A skinned vertex as binary scenes declare it.
const GfxVertexElement kSkinned[] = {
    Element(0, plat::GFXDECLTYPE_FLOAT3, plat::GFXDECLUSAGE_POSITION),
    Element(12, plat::GFXDECLTYPE_FLOAT3, plat::GFXDECLUSAGE_BLENDWEIGHT),
    Element(24, plat::GFXDECLTYPE_UBYTE4, plat::GFXDECLUSAGE_BLENDINDICES),
    Element(28, plat::GFXDECLTYPE_FLOAT3, plat::GFXDECLUSAGE_NORMAL),
    Element(40, plat::GFXDECLTYPE_FLOAT2, plat::GFXDECLUSAGE_TEXCOORD, 0),
    Element(48, plat::GFXDECLTYPE_FLOAT2, plat::GFXDECLUSAGE_TEXCOORD, 1),
    Element(56, plat::GFXDECLTYPE_FLOAT4, plat::GFXDECLUSAGE_COLOR),
    Element(72, plat::GFXDECLTYPE_FLOAT1, plat::GFXDECLUSAGE_PSIZE),
    plat::GFXDECL_END,
};

// The offset ElementOffset is expected to give for one usage and usage index.
struct Usage
{
    uint8_t usage, index;
    uint32_t offset;
};

// One format case: an FVF code, or kUseDeclaration with its elements and count, plus the stride it
// must give and the expected offsets.
struct FormatCase
{
    const char* name;
    uint32_t fvf;
    const GfxVertexElement* elements;
    uint32_t elementCount;
    uint32_t stride;
    std::vector<Usage> offsets;
};

TEST(VertexBuffer, StrideAndElementOffsets)
{
    using namespace plat;
    // FVF strides add up the parts each case names; e.g. 0x212 is 12 position + 12 normal + two
    // 8-byte texture sets = 40. Some listed usages are absent from the format, which pins the
    // offset reported for them. The skinned declaration ends with a 4-byte float at 72, so its
    // stride is 76. A count of 2 on kPositionColorUv gives only the 12-byte position.
    const FormatCase cases[] = {
        {"quads 0x102", 0x102, nullptr, 0, 20,
         {{GFXDECLUSAGE_POSITION, 0, 0}, {GFXDECLUSAGE_TEXCOORD, 0, 12}, {GFXDECLUSAGE_COLOR, 0, 12},
          {GFXDECLUSAGE_NORMAL, 0, 12}, {GFXDECLUSAGE_TEXCOORD, 1, 12}}},
        {"particles 0x142", 0x142, nullptr, 0, 24,
         {{GFXDECLUSAGE_POSITION, 0, 0}, {GFXDECLUSAGE_COLOR, 0, 12}, {GFXDECLUSAGE_TEXCOORD, 0, 16},
          {GFXDECLUSAGE_TEXCOORD, 3, 16}}},
        {"position normal two sets 0x212", 0x212, nullptr, 0, 40,
         {{GFXDECLUSAGE_NORMAL, 0, 12}, {GFXDECLUSAGE_COLOR, 0, 24}, {GFXDECLUSAGE_TEXCOORD, 0, 24},
          {GFXDECLUSAGE_TEXCOORD, 1, 32}, {GFXDECLUSAGE_TEXCOORD, 2, 24}}},
        {"position only", 0x002, nullptr, 0, 12, {{GFXDECLUSAGE_POSITION, 0, 0}, {GFXDECLUSAGE_TEXCOORD, 0, 12}}},
        {"declaration with colour", cVertexBuffer::kUseDeclaration, kPositionColorUv, 4, 24,
         {{GFXDECLUSAGE_POSITION, 0, 0}, {GFXDECLUSAGE_COLOR, 0, 12}, {GFXDECLUSAGE_TEXCOORD, 0, 16},
          {GFXDECLUSAGE_NORMAL, 0, 24}}},
        {"declaration without colour", cVertexBuffer::kUseDeclaration, kPositionUv, 3, 20,
         {{GFXDECLUSAGE_TEXCOORD, 0, 12}, {GFXDECLUSAGE_TEXCOORD, 1, 20}}},
        {"skinned declaration", cVertexBuffer::kUseDeclaration, kSkinned, 9, 76,
         {{GFXDECLUSAGE_BLENDWEIGHT, 0, 12}, {GFXDECLUSAGE_BLENDINDICES, 0, 24}, {GFXDECLUSAGE_NORMAL, 0, 28},
          {GFXDECLUSAGE_TEXCOORD, 1, 48}, {GFXDECLUSAGE_COLOR, 0, 56}, {GFXDECLUSAGE_PSIZE, 0, 72}}},
        // A count that stops early ignores the rest; one past the end
        // marker stops at the marker.
        {"count stops early", cVertexBuffer::kUseDeclaration, kPositionColorUv, 2, 12, {}},
        {"count beyond the marker", cVertexBuffer::kUseDeclaration, kPositionUv, 9, 20, {}},
    };
    GraphicsRig rig;
    // Every case runs first with no device, then with one, because the declaration object exists
    // only once a device does.
    for (bool withDevice : {false, true}) {
        if (withDevice) {
            ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
        }
        for (const FormatCase& c : cases) {
            SCOPED_TRACE(c.name);
            cVertexBuffer vb(c.fvf, c.elements, c.elementCount);
            EXPECT_EQ(vb.GetStride(), c.stride);
            // A declaration-based buffer reports FVF 0.
            EXPECT_EQ(vb.GetFvf(), c.fvf == cVertexBuffer::kUseDeclaration ? 0u : c.fvf);
            EXPECT_EQ(vb.GetDeclaration() != nullptr, withDevice && c.fvf == cVertexBuffer::kUseDeclaration);
            for (const Usage& u : c.offsets)
                EXPECT_EQ(vb.ElementOffset(u.usage, u.index), u.offset) << int(u.usage) << "/" << int(u.index);

            cVertexBuffer copy;
            // CopyFormat gives the copy the very same declaration object, as the pointer check
            // shows.
            copy.CopyFormat(vb);
            EXPECT_EQ(copy.GetStride(), c.stride);
            EXPECT_EQ(copy.GetDeclaration(), vb.GetDeclaration());
        }
    }
}

TEST(VertexBuffer, CountLockAndWrite)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
    cVertexBuffer vb(0x102, nullptr, 0);
    EXPECT_EQ(vb.GetBuffer(), nullptr); // nothing made before the first count

    vb.SetCount(8);
    // SetCount creates the buffer at exactly the count: 8 vertices of 20 bytes make 160 bytes.
    EXPECT_EQ(vb.GetCapacity(), 8u);
    ASSERT_NE(vb.GetBuffer(), nullptr);
    EXPECT_EQ(vb.GetBuffer()->Size(), 8u * 20);

    struct LockCase
    {
        uint32_t first, n;
        bool valid;
        uint32_t offsetBytes;
    };
    // Lock returns the start plus first times stride (3 gives 60, 7 gives 140) and fails when
    // first is at or past the count. 7 with 5 vertices still locks, so an n that runs past the end
    // is not refused.
    const LockCase locks[] = {
        {0, 0, true, 0}, {3, 0, true, 60}, {7, 5, true, 140}, {8, 1, false, 0}, {9, 0, false, 0},
    };
    for (const LockCase& l : locks) {
        uint8_t* p = static_cast<uint8_t*>(vb.Lock(l.first, l.n));
        EXPECT_EQ(p != nullptr, l.valid) << l.first;
        if (p) {
            EXPECT_EQ(p, vb.GetBuffer()->Data() + l.offsetBytes);
            vb.Unlock();
        }
    }

    // Writing past the capacity makes the buffer again at the new size.
    float vertices[4][5];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 5; ++k)
            vertices[i][k] = float(i * 10 + k);
    // Writing 4 vertices at index 8 grows count and capacity to 12: a 240-byte buffer with the new
    // data at byte 160.
    vb.Write(8, vertices, 4);
    EXPECT_EQ(vb.GetCount(), 12u);
    EXPECT_EQ(vb.GetCapacity(), 12u);
    EXPECT_EQ(vb.GetBuffer()->Size(), 12u * 20);
    EXPECT_EQ(std::memcmp(vb.GetBuffer()->Data() + 8 * 20, vertices, sizeof vertices), 0);

    // The count never shrinks the capacity; Reserve does.
    vb.SetCount(2);
    EXPECT_EQ(vb.GetCapacity(), 12u);
    // Reserve sets the capacity and cuts the count down with it. Reserve(0) drops the buffer,
    // after which Lock gives null and a stray Unlock is accepted.
    vb.Reserve(1);
    EXPECT_EQ(vb.GetCount(), 1u);
    vb.Reserve(0);
    EXPECT_EQ(vb.GetBuffer(), nullptr);
    EXPECT_EQ(vb.Lock(0, 0), nullptr);
    vb.Unlock();

    // A format change drops the buffer.
    vb.SetCount(4);
    // Changing the format drops the buffer and sets both count and capacity to zero.
    vb.SetFormat(0x142, nullptr, 0);
    EXPECT_EQ(vb.GetBuffer(), nullptr);
    EXPECT_EQ(vb.GetCapacity(), 0u);
    EXPECT_EQ(vb.GetCount(), 0u);
}

TEST(VertexBuffer, WithoutDeviceOrFormatNothingIsMade)
{
    cVertexBuffer unformatted;
    unformatted.SetCount(10);
    EXPECT_EQ(unformatted.GetBuffer(), nullptr);
    EXPECT_EQ(unformatted.Lock(0, 0), nullptr);
    unformatted.Write(0, "x", 1); // nothing to copy into

    cVertexBuffer noDevice(0x102, nullptr, 0);
    // A format without a device makes nothing either, and Bind leaves the shared bound-buffer
    // record empty.
    noDevice.SetCount(10);
    EXPECT_EQ(noDevice.GetBuffer(), nullptr);
    noDevice.Bind(); // no device: no binding
    EXPECT_EQ(GraphicsState().boundVertexBuffer.load(), nullptr);
}

TEST(VertexBuffer, BindIsCachedUntilTheBufferOrFrameChanges)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
    plat::GfxDevice* device = rig.Device();
    // Reads the device's stream 0 buffer. The reference the getter hands back is released at once,
    // and the pointer is only compared.
    auto stream = [&] {
        plat::GfxVertexBuffer* b = nullptr;
        uint32_t offset = 0, stride = 0;
        device->GetStreamSource(0, &b, &offset, &stride);
        if (b)
            b->Release();
        return b;
    };
    cVertexBuffer a(0x102, nullptr, 0);
    a.SetCount(4);
    cVertexBuffer b(cVertexBuffer::kUseDeclaration, kPositionColorUv, 4);
    b.SetCount(4);

    // For an FVF format, binding sets both the stream and the FVF; b below sets a declaration
    // instead.
    a.Bind();
    EXPECT_EQ(stream(), a.GetBuffer());
    uint32_t fvf = 0;
    device->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x102u);
    // Behind the cache's back: a second Bind makes no call.
    device->SetStreamSource(0, nullptr, 0, 0);
    a.Bind();
    EXPECT_EQ(stream(), nullptr);

    b.Bind();
    EXPECT_EQ(stream(), b.GetBuffer());
    plat::GfxVertexDeclaration* decl = nullptr;
    device->GetVertexDeclaration(&decl);
    EXPECT_EQ(decl, b.GetDeclaration());
    if (decl)
        decl->Release();

    // A new frame forgets the binding.
    a.Bind();
    device->SetStreamSource(0, nullptr, 0, 0);
    rig.graphics->BeginFrame();
    a.Bind();
    EXPECT_EQ(stream(), a.GetBuffer());

    // A buffer made again is bound again (the cached one is gone).
    a.Reserve(16);
    a.Bind();
    EXPECT_EQ(stream(), a.GetBuffer());
    rig.graphics->Present();

    // A mode change resets the device's stream: the next Bind sets it again.
    a.Bind();
    ASSERT_TRUE(rig.graphics->ApplyMode(rig.graphics->GetCurrentMode()));
    a.Bind();
    EXPECT_EQ(stream(), a.GetBuffer());

    // A destroyed buffer is no longer the cached one.
    {
        cVertexBuffer c(0x102, nullptr, 0);
        c.SetCount(4);
        c.Bind();
        // Binding records the wrapper itself in GraphicsState, and destroying the wrapper clears
        // that record.
        EXPECT_EQ(GraphicsState().boundVertexBuffer.load(), &c);
    }
    EXPECT_EQ(GraphicsState().boundVertexBuffer.load(), nullptr);
}

TEST(VertexBuffer, DynamicFlagAndRegistry)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
    cDeviceResourceRegistry& registry = cDeviceResourceRegistry::Get();
    size_t before = registry.Count();
    {
        cVertexBuffer vb(0x142, nullptr, 0);
        vb.SetCount(6);
        // Turning kDynamic on drops the existing buffer; setting it a second time still registers
        // the wrapper only once.
        vb.SetFlags(cVertexBuffer::kDynamic, true);
        EXPECT_EQ(vb.GetBuffer(), nullptr); // dropped: the owner fills it again
        vb.SetFlags(cVertexBuffer::kDynamic, true);
        EXPECT_EQ(registry.Count(), before + 1);
        EXPECT_TRUE(registry.Contains(&vb));
        vb.SetCount(6);
        plat::GfxBufferDesc desc{};
        vb.GetBuffer()->GetDesc(&desc);
        // Dynamic buffers are created with usage 0x208 in the default pool; the plain ones below
        // use 0x8 in the managed pool.
        EXPECT_EQ(desc.usage, 0x208u);
        EXPECT_EQ(desc.pool, uint32_t(plat::GFXPOOL_DEFAULT));

        vb.SetFlags(cVertexBuffer::kDynamic, false);
        EXPECT_FALSE(registry.Contains(&vb));
        vb.SetCount(6);
        vb.GetBuffer()->GetDesc(&desc);
        EXPECT_EQ(desc.usage, 0x8u);
        EXPECT_EQ(desc.pool, uint32_t(plat::GFXPOOL_MANAGED));
        vb.SetFlags(cVertexBuffer::kDynamic, true);
        EXPECT_TRUE(registry.Contains(&vb));
        // Other bits leave the buffer and the registry alone.
        vb.SetCount(6);
        // kContentsLost is a plain flag bit: setting it keeps the buffer, and the flags then read
        // 0x9.
        vb.SetFlags(cVertexBuffer::kContentsLost, true);
        EXPECT_NE(vb.GetBuffer(), nullptr);
        EXPECT_EQ(vb.GetFlags(), 0x9u);
    }
    // Destroying the dynamic buffer removes it from the registry.
    EXPECT_EQ(registry.Count(), before);
}

TEST(VertexBuffer, DynamicBufferSurvivesDeviceLoss)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
    cVertexBuffer dynamic(0x102, nullptr, 0);
    dynamic.SetFlags(cVertexBuffer::kDynamic, true);
    dynamic.Reserve(32);
    dynamic.SetCount(10);
    cVertexBuffer managed(0x102, nullptr, 0);
    float vertex[5] = {1, 2, 3, 4, 5};
    managed.Write(0, vertex, 1);

    // Injecting a loss and reapplying the mode recreates the dynamic buffer at its full capacity
    // of 32 vertices of 20 bytes. It keeps the count of 10 and sets kContentsLost, the flag that
    // cVertexAnimNode::Update checks before writing its vertices again.
    rig.Device()->InjectDeviceLoss(true);
    EXPECT_TRUE(rig.graphics->ApplyMode(rig.graphics->GetCurrentMode()));
    EXPECT_EQ(rig.Device()->TestCooperativeLevel(), plat::GFX_OK);
    EXPECT_EQ(dynamic.GetCount(), 10u);
    EXPECT_EQ(dynamic.GetCapacity(), 32u);
    ASSERT_NE(dynamic.GetBuffer(), nullptr);
    EXPECT_EQ(dynamic.GetBuffer()->Size(), 32u * 20);
    EXPECT_TRUE(dynamic.GetFlags() & cVertexBuffer::kContentsLost);
    // Managed buffers keep their contents and are never marked.
    EXPECT_FALSE(managed.GetFlags() & cVertexBuffer::kContentsLost);
    EXPECT_EQ(std::memcmp(managed.GetBuffer()->Data(), vertex, sizeof vertex), 0);
    // Clearing the flag leaves only kDynamic set.
    dynamic.SetFlags(cVertexBuffer::kContentsLost, false);
    EXPECT_EQ(dynamic.GetFlags(), uint32_t(cVertexBuffer::kDynamic));
}

TEST(IndexBuffer, CountLockAndWrite)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.Init({1024, 768, 32, false, false}));
    cIndexBuffer ib;
    EXPECT_EQ(ib.Lock(0, 0), nullptr);
    ib.SetCount(6);
    ASSERT_NE(ib.GetBuffer(), nullptr);
    // Indexes are 16-bit, so 6 of them take 12 bytes and Lock(4, 0) starts at byte 8; a first
    // index of 6 is past the count and fails.
    EXPECT_EQ(ib.GetBuffer()->Size(), 12u);
    EXPECT_EQ(ib.GetBuffer()->Format(), uint32_t(plat::GFXFMT_INDEX16));
    uint16_t* p = ib.Lock(4, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(p), ib.GetBuffer()->Data() + 8);
    ib.Unlock();
    EXPECT_EQ(ib.Lock(6, 1), nullptr);

    const uint16_t more[3] = {7, 8, 9};
    // Writing 3 indexes at index 5 grows count and capacity to 8, with the data at byte 10. As
    // with vertex buffers, SetCount keeps the capacity, and Reserve(0) drops both the buffer and
    // the count.
    ib.Write(5, more, 3);
    EXPECT_EQ(ib.GetCount(), 8u);
    EXPECT_EQ(ib.GetCapacity(), 8u);
    EXPECT_EQ(std::memcmp(ib.GetBuffer()->Data() + 10, more, sizeof more), 0);
    ib.SetCount(2);
    EXPECT_EQ(ib.GetCapacity(), 8u);
    ib.Reserve(0);
    EXPECT_EQ(ib.GetBuffer(), nullptr);
    EXPECT_EQ(ib.GetCount(), 0u);
}

} // namespace
