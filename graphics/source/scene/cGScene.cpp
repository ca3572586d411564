/*
 * Reads a binary 3-D scene file into a cGScene in two stages. The nested Parser walks the header
 * (name blob, names, texture slots), the table and buffer directories, the data block and the
 * buffer area. It copies the data block into the scene's own stream, decodes all nineteen record
 * tables into typed vectors, then cross-checks ranges and indices between them; any failure sets
 * `why` and the caller clears the scene. Parse stops there, while Load goes on to fill texture
 * slots, create vertex and index buffers from spans the parser left pointing into the input file,
 * and build the name maps. FindElement answers vertex-layout questions for both the checker and
 * users.
 */
#include "cGScene.h"

#include <bit>
#include <cstring>

#include "ErrorReport.h"
#include "GfxX.h"
#include "GraphicsReportSites.h"
#include "cByteReader.h"
#include "cIndexBuffer.h"
#include "cTextureResource.h"
#include "cVertexBuffer.h"

// Records are read straight from the byte block, and two-byte fields are copied with memcpy into
// native uint16_t values, so a big-endian build is refused rather than reading every field
// byte-swapped.
static_assert(std::endian::native == std::endian::little, "scene records are decoded in place");

namespace {

// Records are taken whole and their fields read in place.
using Bytes = cByteReader;

// A range is two consecutive u32 fields, first then end, eight bytes in all; no order or bound is
// checked here.
sGRange RangeAt(const uint8_t* p)
{
    return {Bytes::U32At(p), Bytes::U32At(p + 4)};
}

// Six consecutive floats, 24 bytes: the first three become the box's first vector argument and the
// last three its second.
cBox BoxAt(const uint8_t* p)
{
    return cBox({Bytes::F32At(p), Bytes::F32At(p + 4), Bytes::F32At(p + 8)},
        {Bytes::F32At(p + 12), Bytes::F32At(p + 16), Bytes::F32At(p + 20)});
}

} // namespace

// Decodes and checks the whole file into a scene's tables; builds no
// device objects.
class cGScene::Parser
{
public:
    // Holds references only; after Run the vertex and index spans still point into the file's
    // bytes, so the file must stay alive until Load has copied them.
    Parser(cGScene& scene, const cMemoryStream& file) : mScene(scene), mFile(file) {}

    bool Run(std::string& why);

    // Where the buffer area's vertex and index data lie, for the loader.
    struct VertexSpan
    {
        uint32_t count;
        uint32_t stride;
        const uint8_t* data;
    };
    // One span per vertex-buffer descriptor, in the same order as the scene's mFormats, so Load
    // pairs vertexSpans[i] with mFormats[i].
    std::vector<VertexSpan> vertexSpans;
    // Per index buffer: the count of 16-bit indices and where they begin in the file.
    std::vector<std::pair<uint32_t, const uint8_t*>> indexSpans;
    // Per texture slot, the index of its name in the scene's name list; each was checked to be
    // below the name count.
    std::vector<uint32_t> textureNames;

private:
    bool Fail(std::string& why, const char* text)
    {
        why = text;
        return false;
    }
    // A range passes when it is not reversed and ends at or before the table's record count, so an
    // empty range at the very end is allowed: with 5 records, {5, 5} passes and {3, 6} fails.
    bool InTable(sGRange r, uint32_t table) const { return r.first <= r.end && r.end <= mCounts[table]; }
    bool Header(cByteReader& in, std::string& why);
    bool Buffers(cByteReader& area, std::string& why);
    bool Decode(std::string& why);
    bool ReadDeclaration(const uint8_t* elements, uint32_t first, uint32_t end, BufferFormat& format,
        uint32_t& stride, std::string& why);
    void DecodeModels();
    void DecodeKeys();
    void DecodeSkins();
    // Calls `decode` on every record of a table.
    template <class F>
    void Records(uint32_t table, F&& decode)
    {
        // The record address is computed in 64 bits; Run has already checked that count times
        // record size fits inside the data block, so every address lies within it.
        for (uint32_t i = 0; i < mCounts[table]; ++i)
            decode(mRecords[table] + uint64_t(i) * kRecordSize[table]);
    }
    // The name of an index; a bad index gives the invalid name and fails
    // the decoding once all tables are read.
    cName NameAt(uint32_t index)
    {
        // Decoding keeps going after a bad index so every table still fills to its count; Decode
        // turns the cleared flag into one failure at the end.
        if (index >= mScene.mNames.size()) {
            mNamesOk = false;
            return cName::FromId(-1);
        }
        return mScene.mNames[index];
    }
    bool CrossCheck(std::string& why);

    cGScene& mScene;
    const cMemoryStream& mFile;
    uint32_t mCounts[kGTableCount] = {};
    const uint8_t* mRecords[kGTableCount] = {};
    bool mNamesOk = true;
};

// Header layout: a u32 header word, u32 blob size, the blob, u32 name count, that many u32 blob
// offsets, u32 texture count, that many u32 name indices.
bool cGScene::Parser::Header(cByteReader& in, std::string& why)
{
    uint32_t header = 0, blobSize = 0, nameCount = 0;
    if (!in.U32(header) || !in.U32(blobSize))
        return Fail(why, "header cut short");
    const char* blob = reinterpret_cast<const char*>(in.Here());
    if (!in.Skip(blobSize))
        return Fail(why, "string blob runs past the file");
    // The count is checked against the bytes left before the loop, in 64 bits so a huge count
    // cannot wrap, which is why the reads inside the loop need no check of their own.
    if (!in.U32(nameCount) || uint64_t(nameCount) * 4 > in.Remaining())
        return Fail(why, "name count runs past the file");
    mScene.mNames.reserve(nameCount);
    for (uint32_t i = 0; i < nameCount; ++i) {
        uint32_t offset = 0;
        in.U32(offset);
        // An offset equal to the blob size would start past the last byte, so it fails as well.
        if (offset >= blobSize)
            return Fail(why, "name offset beyond the string blob");
        // The terminator is searched for only up to the blob's end, so a name can never run into
        // the bytes after the blob.
        const void* zero = std::memchr(blob + offset, 0, blobSize - offset);
        if (!zero)
            return Fail(why, "name text has no terminator in the string blob");
        // The stored text stops just before the zero byte.
        mScene.mNames.emplace_back(std::string(blob + offset, static_cast<const char*>(zero)));
    }
    uint32_t textureCount = 0;
    // Same pre-check as the name count, four bytes per slot.
    if (!in.U32(textureCount) || uint64_t(textureCount) * 4 > in.Remaining())
        return Fail(why, "texture count runs past the file");
    for (uint32_t i = 0; i < textureCount; ++i) {
        uint32_t index = 0;
        in.U32(index);
        // Each slot must name an entry of the list just read; the same name may fill several
        // slots.
        if (index >= nameCount)
            return Fail(why, "texture name index beyond the names");
        textureNames.push_back(index);
    }
    return true;
}

// Elements [first, end) of the declaration table (8 bytes each: u16
// stream, u16 offset, type, method, usage, usage index) up to the end
// marker; `stride` is the vertex size they make.
bool cGScene::Parser::ReadDeclaration(const uint8_t* elements, uint32_t first, uint32_t end, BufferFormat& format,
    uint32_t& stride, std::string& why)
{
    // Marking the format as declaration-based tells Load and FindElement to use the element list
    // instead of FVF bits.
    format.fvf = cVertexBuffer::kUseDeclaration;
    for (uint32_t e = first; e < end; ++e) {
        plat::GfxVertexElement element;
        // Run has checked that every element below the largest descriptor end lies in the file, so
        // no bound check is needed here.
        const uint8_t* p = elements + 8 * uint64_t(e);
        element.stream = Bytes::U16At(p);
        element.offset = Bytes::U16At(p + 2);
        element.type = p[4];
        element.method = p[5];
        element.usage = p[6];
        element.usageIndex = p[7];
        // Elements after the end marker inside [first, end) are ignored.
        if (element.stream == plat::GFXDECL_END.stream)
            break;
        const uint32_t size = cVertexBuffer::DeclTypeSize(element.type);
        // Only stream 0 is accepted, and a type with no known size would leave the stride wrong,
        // so both fail.
        if (element.stream != 0 || size == 0)
            return Fail(why, "declaration element of an unknown type or stream");
        // The stride adds onto the caller's value, which Run passes as 0; two elements of sizes 12
        // and 8 give a stride of 20.
        stride += size;
        format.elements.push_back(element);
    }
    return true;
}

bool cGScene::Parser::Run(std::string& why)
{
    cByteReader in(mFile.GetData(), mFile.View().size());
    if (!Header(in, why))
        return false;

    // After the header come 19 (offset, count) pairs for the record tables, six buffer words, the
    // data block size, one more word, the data block, then the buffer area up to the file's end.
    uint32_t directory[2 * kGTableCount];
    // Words 0 to 4 are descriptor offset and count, index-size offset and count, and the
    // declaration offset, all relative to the buffer area.
    uint32_t buffers[6];
    uint32_t dataSize = 0, reserved = 0;
    for (uint32_t& v : directory)
        if (!in.U32(v))
            return Fail(why, "table directory cut short");
    for (uint32_t& v : buffers)
        if (!in.U32(v))
            return Fail(why, "buffer directory cut short");
    if (!in.U32(dataSize) || !in.U32(reserved))
        return Fail(why, "data block size cut short");
    const uint8_t* data = in.Here();
    if (!in.Skip(dataSize))
        return Fail(why, "data block runs past the file");

    // Copy the data block into the scene's own stream; the records are
    // decoded from there.
    mScene.SetSize(0);
    // A short write means the stream could not hold the block; an empty block writes nothing, and
    // a null block pointer leaves the table pointers null below.
    if (dataSize > 0 && mScene.Write(data, dataSize) != dataSize)
        return Fail(why, "data block too large");
    const uint8_t* block = mScene.GetData();
    for (uint32_t k = 0; k < kGTableCount; ++k) {
        // Offset and count are widened to 64 bits so count times record size cannot wrap, and the
        // offset is tested first so dataSize - offset cannot underflow. With dataSize 100, offset
        // 96 and an 8-byte record, a count of 1 needs 8 bytes where 4 remain, and fails.
        const uint64_t offset = directory[2 * k], count = directory[2 * k + 1];
        if (offset > dataSize || count * kRecordSize[k] > dataSize - offset)
            return Fail(why, "record table runs past the data block");
        mCounts[k] = uint32_t(count);
        mRecords[k] = block ? block + offset : nullptr;
        // The scene's raw table pointers expose the same records, taken from the scene's copy of
        // the block rather than from the file.
        mScene.mTables[k].begin = mRecords[k];
        mScene.mTables[k].end = mRecords[k] ? mRecords[k] + count * kRecordSize[k] : nullptr;
    }

    // The buffer area is everything after the data block; all buffer offsets are relative to its
    // start.
    cByteReader area(in.Here(), in.Remaining());
    const uint64_t areaSize = area.Remaining();
    const uint64_t descOffset = buffers[0], descCount = buffers[1];
    const uint64_t sizeOffset = buffers[2], sizeCount = buffers[3];
    const uint64_t declOffset = buffers[4];
    // Descriptors are 16 bytes (u32 FVF, first and end declaration element, vertex count); index
    // sizes are one u32 each. Each bound is tested offset-first, as for the tables.
    if (descOffset > areaSize || descCount * 16 > areaSize - descOffset)
        return Fail(why, "vertex-buffer descriptors run past the file");
    if (sizeOffset > areaSize || sizeCount * 4 > areaSize - sizeOffset)
        return Fail(why, "index-buffer sizes run past the file");
    if (declOffset > areaSize)
        return Fail(why, "declaration offset beyond the file");

    // Declaration elements and vertex data both begin at the declaration
    // offset: the data follows the last element any descriptor names.
    const uint8_t* base = area.Here();
    // Only the largest end matters: every element any descriptor reads lies below it, so one bound
    // check covers all of ReadDeclaration's reads. With descriptors [0, 3) and [3, 7) the vertex
    // data begins 7 × 8 = 56 bytes past the declaration offset.
    uint32_t elementsUsed = 0;
    for (uint64_t i = 0; i < descCount; ++i) {
        const uint8_t* d = base + descOffset + 16 * i;
        const uint32_t first = Bytes::U32At(d + 4), end = Bytes::U32At(d + 8);
        if (first > end)
            return Fail(why, "declaration element range reversed");
        elementsUsed = std::max(elementsUsed, end);
    }
    if (uint64_t(elementsUsed) * 8 > areaSize - declOffset)
        return Fail(why, "declaration elements run past the file");
    cByteReader payload(base + declOffset, areaSize - declOffset);
    // This skip cannot fail after the check above.
    payload.Skip(uint64_t(elementsUsed) * 8);

    for (uint64_t i = 0; i < descCount; ++i) {
        const uint8_t* d = base + descOffset + 16 * i;
        BufferFormat format;
        format.fvf = Bytes::U32At(d);
        const uint32_t first = Bytes::U32At(d + 4), end = Bytes::U32At(d + 8), count = Bytes::U32At(d + 12);
        uint32_t stride = 0;
        // An empty element range means an FVF format whose vertex size comes from its bits.
        if (first == end)
            stride = plat::GfxX::GetFVFVertexSize(format.fvf);
        else if (!ReadDeclaration(base + declOffset, first, end, format, stride, why))
            return false;
        // A buffer with no vertices may have a sizeless format; one with vertices may not, or its
        // data would take no bytes.
        if (count > 0 && stride == 0)
            return Fail(why, "vertex format without a size");
        // Vertex data of all buffers lies back to back in descriptor order, followed by each index
        // buffer's 16-bit indices in size-table order.
        const uint8_t* vertices = payload.Here();
        if (!payload.Skip(uint64_t(count) * stride))
            return Fail(why, "vertex data runs past the file");
        vertexSpans.push_back({count, stride, vertices});
        mScene.mFormats.push_back(std::move(format));
    }
    for (uint64_t i = 0; i < sizeCount; ++i) {
        const uint32_t count = Bytes::U32At(base + sizeOffset + 4 * i);
        const uint8_t* indices = payload.Here();
        if (!payload.Skip(uint64_t(count) * 2))
            return Fail(why, "index data runs past the file");
        indexSpans.emplace_back(count, indices);
    }
    // Cross-checking needs every table decoded first; the && skips it when decoding fails.
    return Decode(why) && CrossCheck(why);
}

// Model, motion and shape records.
void cGScene::Parser::DecodeModels()
{
    cGScene& s = mScene;
    // Byte offsets below are positions within one 96-byte model record; ranges are stored as read
    // and checked only in CrossCheck.
    Records(kGTableModels, [&](const uint8_t* p) {
        cGSceneModel m;
        // Each decoded record keeps a pointer back to its scene.
        m.scene = &s;
        m.name = NameAt(Bytes::U32At(p + 8));
        m.box = BoxAt(p + 12);
        m.subsets = RangeAt(p + 36);
        m.animKind = Bytes::U32At(p + 44);
        m.kindIndex = Bytes::U32At(p + 48);
        m.animations = RangeAt(p + 52);
        m.keyTimes = RangeAt(p + 60);
        m.vertexBuffer = Bytes::U32At(p + 68);
        m.vertices = RangeAt(p + 72);
        m.indexBuffer = Bytes::U32At(p + 80);
        m.indices = RangeAt(p + 84);
        s.mModels.push_back(m);
    });
    // Motion records are 64 bytes, each range a (first, end) pair.
    Records(kGTableMotions, [&](const uint8_t* p) {
        cGSceneMotion m;
        m.scene = &s;
        m.name = NameAt(Bytes::U32At(p + 8));
        m.keyTimes = RangeAt(p + 12);
        m.scaleKeys = RangeAt(p + 20);
        m.rotationKeys = RangeAt(p + 28);
        m.positionKeys = RangeAt(p + 36);
        m.colourKeys = RangeAt(p + 44);
        m.animations = RangeAt(p + 52);
        s.mMotions.push_back(m);
    });
    // Shape records are 56 bytes, the box starting at byte 16 and the two ranges after it.
    Records(kGTableShapes, [&](const uint8_t* p) {
        cGSceneShape c;
        c.scene = &s;
        c.name = NameAt(Bytes::U32At(p + 8));
        c.kind = Bytes::U32At(p + 12);
        c.box = BoxAt(p + 16);
        c.vertices = RangeAt(p + 40);
        c.indices = RangeAt(p + 48);
        s.mShapes.push_back(c);
    });
}

// Key times, subsets, key values, animations, frames and channel ranges.
void cGScene::Parser::DecodeKeys()
{
    cGScene& s = mScene;
    // Two-byte index records are copied out whole, which also sidesteps the alignment of the
    // record address.
    Records(kGTableShapeIndices, [&](const uint8_t* p) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        s.mShapeIndices.push_back(v);
    });
    Records(kGTableKeyTimes, [&](const uint8_t* p) { s.mKeyTimes.push_back(Bytes::F32At(p)); });
    Records(kGTableSubsets, [&](const uint8_t* p) {
        s.mSubsets.push_back({Bytes::U32At(p), Bytes::U32At(p + 4), RangeAt(p + 8)});
    });
    Records(kGTableKeys2, [&](const uint8_t* p) { s.mKeys2.push_back({Bytes::F32At(p), Bytes::F32At(p + 4)}); });
    Records(kGTableKeys3, [&](const uint8_t* p) {
        s.mKeys3.push_back({Bytes::F32At(p), Bytes::F32At(p + 4), Bytes::F32At(p + 8)});
    });
    Records(kGTableKeys4, [&](const uint8_t* p) {
        s.mKeys4.push_back({Bytes::F32At(p), Bytes::F32At(p + 4), Bytes::F32At(p + 8), Bytes::F32At(p + 12)});
    });
    // Animation records are 20 bytes; the name index is kept alongside the resolved name.
    Records(kGTableAnimations, [&](const uint8_t* p) {
        cGSceneAnimation a;
        a.nameIndex = Bytes::U32At(p);
        a.name = NameAt(a.nameIndex);
        a.startTime = Bytes::F32At(p + 4);
        a.endTime = Bytes::F32At(p + 8);
        a.length = Bytes::F32At(p + 12);
        a.flags = Bytes::U32At(p + 16);
        s.mAnimations.push_back(a);
    });
    // Frame records hold u step, v step, frame count and columns; a zero column count is rejected
    // later for any model that uses that record.
    Records(kGTableFrames, [&](const uint8_t* p) {
        s.mFrames.push_back({Bytes::F32At(p), Bytes::F32At(p + 4), Bytes::U32At(p + 8), Bytes::U32At(p + 12)});
    });
    Records(kGTableChannelRanges, [&](const uint8_t* p) { s.mChannelRanges.push_back(RangeAt(p)); });
}

// Skins, vertex keys and channels, skeletal channels, bones and offsets.
void cGScene::Parser::DecodeSkins()
{
    cGScene& s = mScene;
    // A skin is three consecutive ranges: bone offsets, root bones and skeletal channels.
    Records(kGTableSkins, [&](const uint8_t* p) { s.mSkins.push_back({RangeAt(p), RangeAt(p + 8), RangeAt(p + 16)}); });
    Records(kGTableVertexKeys, [&](const uint8_t* p) { s.mVertexKeys.push_back(RangeAt(p)); });
    Records(kGTableVertexChannels, [&](const uint8_t* p) {
        cGSceneVertexChannel c;
        c.kind = p[0];
        c.usage = p[1];
        std::memcpy(&c.usageIndex, p + 2, 2);
        c.firstKey = Bytes::U32At(p + 4);
        s.mVertexChannels.push_back(c);
    });
    Records(kGTableSkeletalChannels, [&](const uint8_t* p) {
        s.mSkeletalChannels.push_back({Bytes::U32At(p), RangeAt(p + 4), RangeAt(p + 12), RangeAt(p + 20)});
    });
    // Bone records are 56 bytes: key, palette index, three scale floats, four rotation floats,
    // three position floats and the child range.
    Records(kGTableBones, [&](const uint8_t* p) {
        cGSceneBone b;
        b.boneKey = Bytes::U32At(p);
        b.paletteIndex = Bytes::U32At(p + 4);
        b.scale = {Bytes::F32At(p + 8), Bytes::F32At(p + 12), Bytes::F32At(p + 16)};
        b.rotation = {Bytes::F32At(p + 20), Bytes::F32At(p + 24), Bytes::F32At(p + 28), Bytes::F32At(p + 32)};
        b.position = {Bytes::F32At(p + 36), Bytes::F32At(p + 40), Bytes::F32At(p + 44)};
        b.children = RangeAt(p + 48);
        s.mBones.push_back(b);
    });
    Records(kGTableBoneOffsets, [&](const uint8_t* p) {
        cGSceneBoneOffset o;
        o.nameIndex = Bytes::U32At(p);
        o.name = NameAt(o.nameIndex);
        // The offset matrix starts at byte 12 and is read row by row, 16 bytes per row, so its 64
        // bytes end exactly at the 76-byte record size.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                o.offset.m[r][c] = Bytes::F32At(p + 12 + 16 * r + 4 * c);
        s.mBoneOffsets.push_back(o);
    });
}

bool cGScene::Parser::Decode(std::string& why)
{
    mNamesOk = true;
    DecodeModels();
    DecodeKeys();
    DecodeSkins();
    // Any out-of-range name index in any table fails here, after all three decoders have filled
    // their vectors.
    if (!mNamesOk)
        return Fail(why, "record name index beyond the names");
    return true;
}

bool cGScene::Parser::CrossCheck(std::string& why)
{
    cGScene& s = mScene;
    const uint32_t textureCount = uint32_t(textureNames.size());
    // Subset texture ranges are checked against the texture slot count rather than a record table.
    for (const cGSceneSubset& subset : s.mSubsets)
        if (subset.textures.first > subset.textures.end || subset.textures.end > textureCount)
            return Fail(why, "subset texture range beyond the texture slots");
    for (const cGSceneModel& m : s.mModels) {
        if (!InTable(m.subsets, kGTableSubsets) || !InTable(m.animations, kGTableAnimations) ||
            !InTable(m.keyTimes, kGTableKeyTimes))
            return Fail(why, "model range beyond its table");
        // A model's vertex range is checked against the vertex count of its own buffer, and its
        // index range against its own index buffer's count.
        if (m.vertexBuffer >= vertexSpans.size() || m.vertices.first > m.vertices.end ||
            m.vertices.end > vertexSpans[m.vertexBuffer].count)
            return Fail(why, "model vertex range beyond its vertex buffer");
        if (m.indexBuffer >= indexSpans.size() || m.indices.first > m.indices.end ||
            m.indices.end > indexSpans[m.indexBuffer].first)
            return Fail(why, "model index range beyond its index buffer");
        // Every index a subset draws must stay inside the model's vertices.
        const auto& [indexCount, indexData] = indexSpans[m.indexBuffer];
        // Each subset draws 3 indices per triangle from startIndex: startIndex 6 with 2 triangles
        // reads indices 6 to 11, so its end of 12 must not exceed the buffer's index count. Each
        // index read must be below the model's vertex count, counted from the start of its vertex
        // range.
        for (uint32_t i = m.subsets.first; i < m.subsets.end; ++i) {
            const cGSceneSubset& subset = s.mSubsets[i];
            // Widened to 64 bits so a large triangle count cannot wrap past the check.
            const uint64_t end = uint64_t(subset.startIndex) + 3 * uint64_t(subset.triangles);
            if (end > indexCount)
                return Fail(why, "subset runs past its index buffer");
            for (uint64_t k = subset.startIndex; k < end; ++k) {
                uint16_t v;
                // Indices are copied out two bytes at a time, since the data may sit at any
                // address.
                std::memcpy(&v, indexData + 2 * k, 2);
                if (v >= m.vertices.Count())
                    return Fail(why, "subset index beyond the model's vertices");
            }
        }
        // Vertex animation stores one key record per key time of the model.
        const uint32_t keyCount = m.keyTimes.Count();
        if (m.animKind == kGAnimVertex) {
            // For vertex animation, kindIndex selects a channel range (table 11) that must lie
            // within the vertex channels table.
            if (m.kindIndex >= mCounts[kGTableChannelRanges] ||
                !InTable(s.mChannelRanges[m.kindIndex], kGTableVertexChannels))
                return Fail(why, "vertex-animation channels beyond their table");
            const sGRange channels = s.mChannelRanges[m.kindIndex];
            for (uint32_t c = channels.first; c < channels.end; ++c) {
                const cGSceneVertexChannel& ch = s.mVertexChannels[c];
                if (ch.kind != 1 && ch.kind != 2)
                    return Fail(why, "vertex-animation channel of an unknown kind");
                uint32_t offset = 0, size = 0;
                // The channel must name an element of the model's vertex format that is large
                // enough for its value, two floats (8 bytes) for kind 1 and three (12) for kind 2,
                // and ends within the vertex stride; usage indices above 255 fail.
                if (!s.FindElement(m.vertexBuffer, ch.usage, uint8_t(ch.usageIndex), offset, size) ||
                    ch.usageIndex > 0xFF || size < (ch.kind == 1 ? 8u : 12u) ||
                    offset + uint64_t(size) > vertexSpans[m.vertexBuffer].stride)
                    return Fail(why, "vertex-animation channel names no element of the vertex format");
                // Each channel needs keyCount consecutive vertex-key records starting at firstKey,
                // summed in 64 bits.
                if (uint64_t(ch.firstKey) + keyCount > mCounts[kGTableVertexKeys])
                    return Fail(why, "vertex-animation keys beyond their table");
                const uint32_t values = ch.kind == 1 ? kGTableKeys2 : kGTableKeys3;
                for (uint32_t k = 0; k < keyCount; ++k) {
                    const sGRange r = s.mVertexKeys[ch.firstKey + k];
                    // Each key's values come from the two- or three-float key table chosen by
                    // channel kind, at most one value per model vertex.
                    if (!InTable(r, values) || r.Count() > m.vertices.Count())
                        return Fail(why, "vertex-animation key values beyond their table");
                }
            }
        } else if (m.animKind == kGAnimFrames) {
            // A frames model needs its frame record and a nonzero column count.
            if (m.kindIndex >= mCounts[kGTableFrames] || s.mFrames[m.kindIndex].columns == 0)
                return Fail(why, "texture frames missing or without columns");
        } else if (m.animKind == kGAnimSkinned) {
            // A skinned model needs its skin record; other animKind values get no further check.
            if (m.kindIndex >= mCounts[kGTableSkins])
                return Fail(why, "skin beyond its table");
        }
    }
    // Motion scale and position keys live in the three-float table, rotation and colour keys in
    // the four-float table.
    for (const cGSceneMotion& m : s.mMotions)
        if (!InTable(m.keyTimes, kGTableKeyTimes) || !InTable(m.scaleKeys, kGTableKeys3) ||
            !InTable(m.rotationKeys, kGTableKeys4) || !InTable(m.positionKeys, kGTableKeys3) ||
            !InTable(m.colourKeys, kGTableKeys4) || !InTable(m.animations, kGTableAnimations))
            return Fail(why, "motion range beyond its table");
    for (const cGSceneShape& c : s.mShapes) {
        if (!InTable(c.vertices, kGTableKeys3) || !InTable(c.indices, kGTableShapeIndices))
            return Fail(why, "collision shape range beyond its table");
        // Shape indices are relative to the shape's own vertex range.
        for (uint32_t i = c.indices.first; i < c.indices.end; ++i)
            if (s.mShapeIndices[i] >= c.vertices.Count())
                return Fail(why, "collision index beyond the shape's vertices");
    }
    // Skin, skeletal-channel and bone ranges are checked only for fitting inside their tables.
    for (const cGSceneSkin& skin : s.mSkins)
        if (!InTable(skin.boneOffsets, kGTableBoneOffsets) || !InTable(skin.roots, kGTableBones) ||
            !InTable(skin.channels, kGTableSkeletalChannels))
            return Fail(why, "skin range beyond its table");
    for (const cGSceneSkeletalChannel& c : s.mSkeletalChannels)
        if (!InTable(c.scaleKeys, kGTableKeys3) || !InTable(c.rotationKeys, kGTableKeys4) ||
            !InTable(c.positionKeys, kGTableKeys3))
            return Fail(why, "skeletal channel range beyond its table");
    for (const cGSceneBone& b : s.mBones)
        if (!InTable(b.children, kGTableBones))
            return Fail(why, "bone children beyond their table");
    return true;
}

cGScene::cGScene() = default;

cGScene::~cGScene()
{
    Clear();
}

// Empties every table, buffer, map and slot and shrinks the stream to zero, leaving IsEmpty true;
// Parse and Load call it on entry and again on failure.
void cGScene::Clear()
{
    mVertexBuffers.clear();
    mIndexBuffers.clear();
    mTextures.clear();
    mModelMap.clear();
    mMotionMap.clear();
    mShapeMap.clear();
    // The raw table pointers are nulled too, since they point into the stream that is cleared
    // below.
    for (Table& t : mTables)
        t = Table{};
    mNames.clear();
    mFormats.clear();
    mModels.clear();
    mMotions.clear();
    mShapes.clear();
    mShapeIndices.clear();
    mKeyTimes.clear();
    mSubsets.clear();
    mKeys2.clear();
    mKeys3.clear();
    mKeys4.clear();
    mAnimations.clear();
    mFrames.clear();
    mChannelRanges.clear();
    mSkins.clear();
    mVertexKeys.clear();
    mVertexChannels.clear();
    mSkeletalChannels.clear();
    mBones.clear();
    mBoneOffsets.clear();
    SetSize(0);
}

// After success the texture slots exist but stay empty, and no buffers or name maps are built, so
// FindModel and the other lookups return null.
bool cGScene::Parse(const cMemoryStream& file, std::string& why)
{
    Clear();
    Parser parser(*this, file);
    if (parser.Run(why)) {
        // Sizing the slots keeps GetTextureCount equal to the file's slot count.
        mTextures.resize(parser.textureNames.size());
        return true;
    }
    Clear();
    return false;
}

// Runs the same parse as Parse, then builds device objects from it; everything built here indexes
// tables that CrossCheck has already verified.
bool cGScene::Load(const cMemoryStream& file, std::string& why)
{
    Clear();
    Parser parser(*this, file);
    if (!parser.Run(why)) {
        Clear();
        return false;
    }
    // A slot whose name has no registered texture stays empty, and FindTexture reports the name.
    for (uint32_t index : parser.textureNames) {
        mTextures.emplace_back();
        if (FindTexture(mNames[index]))
            SetTextureByName(mTextures.back(), mNames[index]);
    }
    for (size_t i = 0; i < parser.vertexSpans.size(); ++i) {
        const Parser::VertexSpan& span = parser.vertexSpans[i];
        const BufferFormat& format = mFormats[i];
        // The stored element list has no end marker, so the copy gets one appended before it is
        // handed to the buffer.
        std::vector<plat::GfxVertexElement> list = format.elements;
        list.push_back(plat::GFXDECL_END);
        auto vb = std::make_unique<cVertexBuffer>();
        if (format.fvf == cVertexBuffer::kUseDeclaration)
            vb->SetFormat(format.fvf, list.data(), uint32_t(list.size()));
        else
            vb->SetFormat(format.fvf, nullptr, 0);
        vb->SetCount(span.count);
        // Data is written as span.count vertices of the format's stride; an empty buffer gets a
        // zero count and no write.
        if (span.count > 0)
            vb->Write(0, span.data, span.count);
        mVertexBuffers.push_back(std::move(vb));
    }
    for (const auto& [count, data] : parser.indexSpans) {
        auto ib = std::make_unique<cIndexBuffer>();
        ib->SetCount(count);
        if (count > 0) {
            // Indices are copied into a uint16_t vector first, since the file bytes may sit at any
            // address.
            std::vector<uint16_t> indices(count);
            std::memcpy(indices.data(), data, size_t(count) * 2);
            ib->Write(0, indices.data(), count);
        }
        mIndexBuffers.push_back(std::move(ib));
    }
    // The name maps hold pointers into the model, motion and shape vectors, which nothing grows
    // after this point; with duplicate names the last record wins.
    for (const cGSceneModel& m : mModels)
        mModelMap[m.name] = &m;
    for (const cGSceneMotion& m : mMotions)
        mMotionMap[m.name] = &m;
    for (const cGSceneShape& c : mShapes)
        mShapeMap[c.name] = &c;
    return true;
}

// Looks the name up in the texture registry; a miss is reported with the name and returns null.
cTextureResource* cGScene::FindTexture(const cName& name)
{
    auto* found = static_cast<cTextureResource*>(FindRegisteredResource(TextureRegistry(), name));
    if (!found) {
        ENGINE_REPORT(REPORT_LOCATED, kSiteGSceneNoTexture, "Texture '%s' not found\n", name.c_str());
    }
    return found;
}

const cGSceneModel* cGScene::FindModel(const cName& name) const
{
    auto it = mModelMap.find(name);
    return it == mModelMap.end() ? nullptr : it->second;
}

const cGSceneMotion* cGScene::FindMotion(const cName& name) const
{
    auto it = mMotionMap.find(name);
    return it == mMotionMap.end() ? nullptr : it->second;
}

const cGSceneShape* cGScene::FindShape(const cName& name) const
{
    auto it = mShapeMap.find(name);
    return it == mShapeMap.end() ? nullptr : it->second;
}

cName cGScene::GetName(uint32_t index) const
{
    // An index out of range yields the same invalid name that NameAt gives during decoding.
    return index < mNames.size() ? mNames[index] : cName::FromId(-1);
}

cTextureResource* cGScene::GetTexture(uint32_t slot) const
{
    return slot < mTextures.size() ? mTextures[slot].Get() : nullptr;
}

cVertexBuffer* cGScene::GetVertexBuffer(uint32_t i) const
{
    return i < mVertexBuffers.size() ? mVertexBuffers[i].get() : nullptr;
}

cIndexBuffer* cGScene::GetIndexBuffer(uint32_t i) const
{
    return i < mIndexBuffers.size() ? mIndexBuffers[i].get() : nullptr;
}

// For an FVF format, walks the fixed layout in order: position 12 bytes (only the XYZ layout is
// handled), normal 12, diffuse colour 4, specular 4, then two-float texture sets. For a
// declaration format, the offsets are running sums of element sizes, not each element's own offset
// field. For example, XYZ | NORMAL | DIFFUSE with two texture sets puts set 1 at 12 + 12 + 4 + 8 =
// 36, size 8.
bool cGScene::FindElement(uint32_t buffer, uint8_t usage, uint8_t usageIndex, uint32_t& offset,
                          uint32_t& size) const
{
    if (buffer >= mFormats.size())
        return false;
    const BufferFormat& format = mFormats[buffer];
    if (format.fvf != cVertexBuffer::kUseDeclaration) {
        const uint32_t fvf = format.fvf;
        // The number of texture sets, taken from the count bits.
        const uint32_t texCount = (fvf & plat::GFXFVF_TEXCOUNT_MASK) >> plat::GFXFVF_TEXCOUNT_SHIFT;
        uint32_t at = 0;
        if ((fvf & plat::GFXFVF_POSITION_MASK) == plat::GFXFVF_XYZ) {
            if (usage == plat::GFXDECLUSAGE_POSITION && usageIndex == 0)
                return offset = 0, size = 12, true;
            at = 12;
        } else {
            return false; // other position layouts carry no animated element here
        }
        if (fvf & plat::GFXFVF_NORMAL) {
            if (usage == plat::GFXDECLUSAGE_NORMAL && usageIndex == 0)
                return offset = at, size = 12, true;
            at += 12;
        }
        if (fvf & plat::GFXFVF_DIFFUSE) {
            if (usage == plat::GFXDECLUSAGE_COLOR && usageIndex == 0)
                return offset = at, size = 4, true;
            at += 4;
        }
        // Specular is stepped over but never returned as an element.
        if (fvf & plat::GFXFVF_SPECULAR)
            at += 4;
        // Texture coordinates: two floats each (the default size).
        if (usage == plat::GFXDECLUSAGE_TEXCOORD && usageIndex < texCount &&
            (fvf & 0xFFFF0000u) == 0)
            return offset = at + 8u * usageIndex, size = 8, true;
        return false;
    }
    // These running sums match the stride that ReadDeclaration built from the same element sizes.
    uint32_t at = 0;
    for (const plat::GfxVertexElement& e : format.elements) {
        const uint32_t s = cVertexBuffer::DeclTypeSize(e.type);
        if (e.usage == usage && e.usageIndex == usageIndex)
            return offset = at, size = s, true;
        at += s;
    }
    return false;
}
