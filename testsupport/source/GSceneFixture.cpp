/*
 * Builds scene files in memory: callers fill the name list, texture slots, the 19 record tables
 * and the vertex and index buffers, then Write lays them out in file order. Name and Texture
 * return indices for records to refer to, and Add returns the index a record gets in its table.
 * The static encoders produce records whose byte sizes match kRecordSize, which Add relies on
 * because Count divides a table's bytes by that size. Write can fill a Layout with offsets, which
 * tests pair with PokeU32 and PeekU32 to alter single fields afterwards.
 */
#include "GSceneFixture.h"
#include "ByteWriter.h"

#include <cstring>

namespace {

// Eight bytes, first then end.
void PutRange(std::string& s, GSceneFixture::Range r)
{
    Put32(s, r.first);
    Put32(s, r.end);
}

} // namespace

// Overwrites four existing bytes little-endian; it never appends, so at + 4 must not exceed
// bytes.size().
void PokeU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Reads back what Put32 wrote: bytes 01 02 00 00 give 0x201.
uint32_t PeekU32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

// Linear search returning the first match, so Name("a"), Name("b"), Name("a") give 0, 1, 0; Write
// turns these indices into blob offsets.
uint32_t GSceneFixture::Name(const std::string& text)
{
    for (uint32_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return i;
    names.push_back(text);
    return uint32_t(names.size() - 1);
}

// Not deduplicated: two calls with one text make two slots sharing one name index.
uint32_t GSceneFixture::Texture(const std::string& text)
{
    textures.push_back(Name(text));
    return uint32_t(textures.size() - 1);
}

// The index is the record count before appending; after three 2-byte records in table 3, Count is
// 3 and the next Add returns 3.
uint32_t GSceneFixture::Add(uint32_t table, const std::string& record)
{
    const uint32_t index = Count(table);
    tables[table] += record;
    return index;
}

// The count is stored as given and not checked against values.size().
uint32_t GSceneFixture::AddFvfBuffer(uint32_t fvf, const std::vector<float>& values, uint32_t count)
{
    VertexBuffer vb;
    vb.fvf = fvf;
    vb.count = count;
    for (float f : values)
        PutF32(vb.bytes, f);
    vertexBuffers.push_back(std::move(vb));
    return uint32_t(vertexBuffers.size() - 1);
}

// fvf stays 0; the elements alone describe the vertex layout.
uint32_t GSceneFixture::AddDeclBuffer(const std::vector<Element>& elements, const std::vector<float>& values,
                                      uint32_t count)
{
    VertexBuffer vb;
    vb.elements = elements;
    vb.count = count;
    for (float f : values)
        PutF32(vb.bytes, f);
    vertexBuffers.push_back(std::move(vb));
    return uint32_t(vertexBuffers.size() - 1);
}

uint32_t GSceneFixture::AddIndexBuffer(const std::vector<uint16_t>& indices)
{
    indexBuffers.push_back(indices);
    return uint32_t(indexBuffers.size() - 1);
}

// Sections go out in the order the header comment gives, and each Layout field is taken just
// before its section is written.
std::string GSceneFixture::Write(Layout* layout) const
{
    Layout l;
    std::string out;
    Put32(out, header);
    std::string blob;
    std::vector<uint32_t> offsets;
    // Each offset is where the name starts in the blob: names "ab" and "c" give the blob
    // "ab\0c\0", offsets 0 and 3, and S = 5.
    for (const std::string& n : names) {
        offsets.push_back(uint32_t(blob.size()));
        blob += n;
        blob.push_back('\0');
    }
    Put32(out, uint32_t(blob.size()));
    out += blob;
    l.names = out.size();
    Put32(out, uint32_t(names.size()));
    for (uint32_t o : offsets)
        Put32(out, o);
    l.textures = out.size();
    Put32(out, uint32_t(textures.size()));
    for (uint32_t t : textures)
        Put32(out, t);

    // Data block: the tables back to back.
    std::string data;
    l.tableDirectory = out.size();
    // Offsets count from the start of the data block: two 96-byte records in table 0 put table 1
    // at 192.
    for (uint32_t k = 0; k < 19; ++k) {
        Put32(out, uint32_t(data.size()));
        Put32(out, Count(k));
        data += tables[k];
    }

    // Buffer area: descriptors, index sizes, elements, vertices, indices.
    std::string area;
    std::vector<Element> elements;
    std::string descriptors;
    // All buffers' elements are joined in one list, and each descriptor stores its own [first,
    // end) slice of it; buffers with 2 and 3 elements get (0, 2) and (2, 5), and an FVF buffer
    // adds none, so its first equals its end.
    for (const VertexBuffer& vb : vertexBuffers) {
        Put32(descriptors, vb.fvf);
        Put32(descriptors, uint32_t(elements.size()));
        elements.insert(elements.end(), vb.elements.begin(), vb.elements.end());
        Put32(descriptors, uint32_t(elements.size()));
        Put32(descriptors, vb.count);
    }
    std::string sizes;
    for (const auto& ib : indexBuffers)
        Put32(sizes, uint32_t(ib.size()));
    l.bufferDirectory = out.size();
    // The three pairs: descriptors at 0, index sizes right after the descriptors, elements after
    // both, with counts of buffers, index buffers and elements.
    Put32(out, 0);
    Put32(out, uint32_t(vertexBuffers.size()));
    Put32(out, uint32_t(descriptors.size()));
    Put32(out, uint32_t(indexBuffers.size()));
    Put32(out, uint32_t(descriptors.size() + sizes.size()));
    Put32(out, uint32_t(elements.size()));
    l.dataSize = out.size();
    Put32(out, uint32_t(data.size()));
    Put32(out, reserved);
    l.data = out.size();
    uint32_t at = 0;
    // File offsets of each table, computed like the directory offsets but from l.data.
    for (uint32_t k = 0; k < 19; ++k) {
        l.table[k] = l.data + at;
        at += uint32_t(tables[k].size());
    }
    out += data;
    l.area = out.size();
    area += descriptors;
    area += sizes;
    for (const Element& e : elements) {
        Put16(area, e.stream);
        Put16(area, e.offset);
        area.push_back(char(e.type));
        area.push_back(char(e.method));
        area.push_back(char(e.usage));
        area.push_back(char(e.usageIndex));
    }
    // Vertex bytes follow the descriptors, sizes and 8-byte elements.
    l.vertexData = l.area + area.size();
    for (const VertexBuffer& vb : vertexBuffers)
        area += vb.bytes;
    l.indexData = l.area + area.size();
    // Index buffers back to back, each index as u16.
    for (const auto& ib : indexBuffers)
        for (uint16_t i : ib)
            Put16(area, i);
    out += area;
    l.end = out.size();
    if (layout)
        *layout = l;
    return out;
}

std::string GSceneFixture::ModelRecord(const Model& m)
{
    std::string s;
    // The fields add up to 96 bytes, table 0's record size.
    Put32(s, 0); // scene slot
    Put32(s, 0); // reserved
    Put32(s, m.name);
    for (float f : m.box)
        PutF32(s, f);
    PutRange(s, m.subsets);
    Put32(s, m.animKind);
    Put32(s, m.kindIndex);
    PutRange(s, m.animations);
    PutRange(s, m.keyTimes);
    Put32(s, m.vertexBuffer);
    PutRange(s, m.vertices);
    Put32(s, m.indexBuffer);
    PutRange(s, m.indices);
    Put32(s, 0); // reserved
    return s;
}

std::string GSceneFixture::MotionRecord(const Motion& m)
{
    std::string s;
    // Three words plus six ranges make 64 bytes, table 1's record size.
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, m.name);
    for (Range r : {m.keyTimes, m.scaleKeys, m.rotationKeys, m.positionKeys, m.colourKeys, m.animations})
        PutRange(s, r);
    Put32(s, 0);
    return s;
}

std::string GSceneFixture::ShapeRecord(const Shape& c)
{
    std::string s;
    // The fields add up to 56 bytes, table 2's record size.
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, c.name);
    Put32(s, c.kind);
    for (float f : c.box)
        PutF32(s, f);
    PutRange(s, c.vertices);
    PutRange(s, c.indices);
    return s;
}

// Two bytes, table 3's record size.
std::string GSceneFixture::U16Record(uint16_t v)
{
    std::string s;
    Put16(s, v);
    return s;
}

// Four bytes per float, so the number of values must match the chosen table's record size, e.g.
// three for table 7's 12 bytes.
std::string GSceneFixture::FloatRecord(const std::vector<float>& values)
{
    std::string s;
    for (float f : values)
        PutF32(s, f);
    return s;
}

// Sixteen bytes, table 5's record size.
std::string GSceneFixture::SubsetRecord(uint32_t startIndex, uint32_t triangles, Range textures)
{
    std::string s;
    Put32(s, startIndex);
    Put32(s, triangles);
    PutRange(s, textures);
    return s;
}

// Twenty bytes, table 9's record size.
std::string GSceneFixture::AnimationRecord(uint32_t name, float start, float end, float length, uint32_t flags)
{
    std::string s;
    Put32(s, name);
    PutF32(s, start);
    PutF32(s, end);
    PutF32(s, length);
    Put32(s, flags);
    return s;
}

// Sixteen bytes, table 10's record size.
std::string GSceneFixture::FramesRecord(float uStep, float vStep, uint32_t frames, uint32_t columns)
{
    std::string s;
    PutF32(s, uStep);
    PutF32(s, vStep);
    Put32(s, frames);
    Put32(s, columns);
    return s;
}

// Eight bytes, the record size of tables 11 and 13.
std::string GSceneFixture::RangeRecord(Range r)
{
    std::string s;
    PutRange(s, r);
    return s;
}

// Twenty-four bytes, table 12's record size.
std::string GSceneFixture::SkinRecord(Range boneOffsets, Range roots, Range channels)
{
    std::string s;
    PutRange(s, boneOffsets);
    PutRange(s, roots);
    PutRange(s, channels);
    return s;
}

// Twelve bytes, table 14's record size.
std::string GSceneFixture::VertexChannelRecord(uint8_t kind, uint8_t usage, uint16_t usageIndex, uint32_t firstKey)
{
    std::string s;
    s.push_back(char(kind));
    s.push_back(char(usage));
    Put16(s, usageIndex);
    Put32(s, firstKey);
    Put32(s, 0); // reserved
    return s;
}

// Twenty-eight bytes, table 15's record size.
std::string GSceneFixture::SkeletalChannelRecord(uint32_t boneKey, Range scale, Range rotation, Range position)
{
    std::string s;
    Put32(s, boneKey);
    PutRange(s, scale);
    PutRange(s, rotation);
    PutRange(s, position);
    return s;
}

// Fifty-six bytes, table 16's record size.
std::string GSceneFixture::BoneRecord(uint32_t boneKey, uint32_t palette, const float scale[3],
                                      const float rotation[4], const float position[3], Range children)
{
    std::string s;
    Put32(s, boneKey);
    Put32(s, palette);
    for (int i = 0; i < 3; ++i)
        PutF32(s, scale[i]);
    for (int i = 0; i < 4; ++i)
        PutF32(s, rotation[i]);
    for (int i = 0; i < 3; ++i)
        PutF32(s, position[i]);
    PutRange(s, children);
    return s;
}

// Seventy-six bytes, table 17's record size.
std::string GSceneFixture::BoneOffsetRecord(uint32_t name, const float matrix[16])
{
    std::string s;
    Put32(s, name);
    Put32(s, 0);
    Put32(s, 0);
    for (int i = 0; i < 16; ++i)
        PutF32(s, matrix[i]);
    return s;
}
