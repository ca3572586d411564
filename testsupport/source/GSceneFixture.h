#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Byte-exact writer of binary 3-D scene ("gscene") files, independent of the
// engine's reader. Little-endian throughout; all integers u32 unless stated.
//
// File layout, in order:
//   u32 header word (not interpreted)
//   u32 S, S bytes: string blob, every name zero-terminated
//   u32 N, N x u32: offset of name i in the blob
//   u32 T, T x u32: name index of texture slot i
//   19 x (u32 offset, u32 count): record tables, offsets from the data block
//   3 x (u32 offset, u32 count): vertex-buffer descriptors, index-buffer
//       sizes, declaration elements; offsets from the buffer area (the first
//       byte after the data block)
//   u32 D: data block size
//   u32 reserved word
//   D bytes: data block (the tables written back to back, 0 to 18)
//   buffer area: descriptors (16 bytes: u32 FVF code, u32 first element,
//       u32 end element, u32 vertex count), index-buffer sizes (u32 index
//       count each), declaration elements (8 bytes: u16 stream, u16 offset,
//       u8 type, method, usage, usage index), then each vertex buffer's
//       vertices, then each index buffer's u16 indices.
struct GSceneFixture
{
    // Record sizes of tables 0 to 18.
    static constexpr uint32_t kRecordSize[19] = {96, 64, 56, 2, 4, 16, 8, 12, 16, 20, 16, 8, 24, 8, 12, 28, 56, 76, 8};

    struct Element // one declaration element
    {
        uint16_t stream = 0;
        uint16_t offset = 0;
        uint8_t type = 0; // 1 float2, 2 float3, 4 colour...
        uint8_t method = 0;
        uint8_t usage = 0; // 0 position, 5 texcoord, 10 colour...
        uint8_t usageIndex = 0;
    };
    struct VertexBuffer
    {
        uint32_t fvf = 0;
        std::vector<Element> elements; // empty: described by the FVF code alone
        uint32_t count = 0;            // vertices
        std::string bytes;             // count x stride bytes
    };

    // Where Write put the parts (byte offsets in the file).
    struct Layout
    {
        size_t names = 0;           // the u32 N
        size_t textures = 0;        // the u32 T
        size_t tableDirectory = 0;  // 19 pairs
        size_t bufferDirectory = 0; // 3 pairs
        size_t dataSize = 0;        // the u32 D
        size_t data = 0;            // first byte of the data block
        size_t table[19] = {};      // first record of each table
        size_t area = 0;            // first byte of the buffer area
        size_t vertexData = 0;      // first vertex byte
        size_t indexData = 0;       // first index byte
        size_t end = 0;
    };

    uint32_t header = 0x4E435347;
    uint32_t reserved = 0;
    std::vector<std::string> names;
    std::vector<uint32_t> textures; // name index per texture slot
    std::array<std::string, 19> tables;
    std::vector<VertexBuffer> vertexBuffers;
    std::vector<std::vector<uint16_t>> indexBuffers;

    // Index of the name, added when new.
    uint32_t Name(const std::string& text);
    // Appends a texture slot naming `text`; returns the slot.
    uint32_t Texture(const std::string& text);
    // Appends one record (exactly the table's record size) and returns its index.
    uint32_t Add(uint32_t table, const std::string& record);
    uint32_t Count(uint32_t table) const { return uint32_t(tables[table].size() / kRecordSize[table]); }
    // A vertex buffer of three-float positions (FVF XYZ) or of positions and
    // two-float texture coordinates (FVF XYZ | TEX1) from flat floats.
    uint32_t AddFvfBuffer(uint32_t fvf, const std::vector<float>& values, uint32_t count);
    uint32_t AddDeclBuffer(const std::vector<Element>& elements, const std::vector<float>& values, uint32_t count);
    uint32_t AddIndexBuffer(const std::vector<uint16_t>& indices);

    std::string Write(Layout* layout = nullptr) const;

    // Record encoders. Ranges are (first, end) into the named table.
    struct Range
    {
        uint32_t first = 0, end = 0;
    };
    struct Model
    {
        uint32_t name = 0;
        float box[6] = {0, 0, 0, 1, 1, 1};
        Range subsets;          // table 5
        uint32_t animKind = 0;  // 1 vertex, 2 texture frames, 3 skinned
        uint32_t kindIndex = 0; // table 11, 10 or 12 record
        Range animations;       // table 9
        Range keyTimes;         // table 4
        uint32_t vertexBuffer = 0;
        Range vertices;
        uint32_t indexBuffer = 0;
        Range indices;
    };
    static std::string ModelRecord(const Model& m);
    struct Motion
    {
        uint32_t name = 0;
        Range keyTimes, scaleKeys, rotationKeys, positionKeys, colourKeys, animations;
    };
    static std::string MotionRecord(const Motion& m);
    struct Shape
    {
        uint32_t name = 0;
        uint32_t kind = 0;
        float box[6] = {0, 0, 0, 1, 1, 1};
        Range vertices; // table 7
        Range indices;  // table 3
    };
    static std::string ShapeRecord(const Shape& s);
    static std::string U16Record(uint16_t v);                                      // table 3
    static std::string FloatRecord(const std::vector<float>& values);              // tables 4, 6, 7, 8
    static std::string SubsetRecord(uint32_t startIndex, uint32_t triangles, Range textures);
    static std::string AnimationRecord(uint32_t name, float start, float end, float length, uint32_t flags);
    static std::string FramesRecord(float uStep, float vStep, uint32_t frames, uint32_t columns);
    static std::string RangeRecord(Range r);                                        // tables 11, 13
    static std::string SkinRecord(Range boneOffsets, Range roots, Range channels);
    static std::string VertexChannelRecord(uint8_t kind, uint8_t usage, uint16_t usageIndex, uint32_t firstKey);
    static std::string SkeletalChannelRecord(uint32_t boneKey, Range scale, Range rotation, Range position);
    static std::string BoneRecord(uint32_t boneKey, uint32_t palette, const float scale[3], const float rotation[4],
                                  const float position[3], Range children);
    static std::string BoneOffsetRecord(uint32_t name, const float matrix[16]);
};

// Little-endian helpers the tests use to damage a written file in place.
void PokeU32(std::string& bytes, size_t at, uint32_t value);
uint32_t PeekU32(const std::string& bytes, size_t at);
