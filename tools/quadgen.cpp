// quadgen: writes a 3-D scene ("gscene") of flat textured quads, one model
// per line of a readable source:
//   # comment
//   <model> <texture> <x0> <y0> <x1> <y1> [<u1> <v1>]
//   shape <name> <x0> <y0> <x1> <y1>
// Each quad lies at z 0 with texture coordinates (0, v1) at (x0, y0) and
// (u1, 0) at (x1, y1) (u1 and v1 are 1 unless given: a smaller pair shows
// one cell of a sheet), two triangles wound clockwise as the screen camera
// sees them (the device culls the others). A shape is a box-only collision
// shape at z 0: an object's "collision" ("<scene>.<shape>") makes it the
// area that answers the mouse, in place of its picture's.
//   quadgen <source.txt> <out.gscene>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Put16(std::string& s, uint16_t v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutF32(std::string& s, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(s, v);
}

struct Quad
{
    std::string model, texture;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u1 = 1, v1 = 1;
};

struct Shape
{
    std::string name;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

constexpr uint32_t kTables = 19;
constexpr uint32_t kModelTable = 0, kShapeTable = 2, kSubsetTable = 5;
constexpr uint32_t kFvfXyzTex1 = 0x2 | 0x100;

// File layout: header word, string blob, name offsets, texture slots, 19
// table (offset, count) pairs, 3 buffer-area pairs, data size, reserved,
// data block (models, shapes, then subsets), buffer area (vertex-buffer
// descriptors, index counts, vertices, u16 indices).
std::string Write(const std::vector<Quad>& quads, const std::vector<Shape>& shapes)
{
    std::vector<std::string> names;
    auto name = [&](const std::string& text) {
        auto it = std::find(names.begin(), names.end(), text);
        if (it != names.end())
            return uint32_t(it - names.begin());
        names.push_back(text);
        return uint32_t(names.size() - 1);
    };
    std::vector<uint32_t> slots;
    std::string models, subsets, descriptors, sizes, vertices, indices;
    for (uint32_t q = 0; q < quads.size(); ++q) {
        const Quad& d = quads[q];
        const uint32_t slot = uint32_t(slots.size());
        slots.push_back(name(d.texture));
        const uint32_t modelName = name(d.model);
        const float v[20] = {d.x0, d.y0, 0, 0,    d.v1, d.x0, d.y1, 0, 0,    0,
                             d.x1, d.y1, 0, d.u1, 0,    d.x1, d.y0, 0, d.u1, d.v1};
        for (float f : v)
            PutF32(vertices, f);
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            Put16(indices, i);
        Put32(descriptors, kFvfXyzTex1);
        Put32(descriptors, 0); // declaration elements: none
        Put32(descriptors, 0);
        Put32(descriptors, 4); // vertices
        Put32(sizes, 6);       // indices
        // Subset: first index, triangles, texture slots (first, end).
        Put32(subsets, 0);
        Put32(subsets, 2);
        Put32(subsets, slot);
        Put32(subsets, slot + 1);
        // Model record (96 bytes).
        Put32(models, 0); // scene slot
        Put32(models, 0); // reserved
        Put32(models, modelName);
        for (float f : {std::min(d.x0, d.x1), std::min(d.y0, d.y1), 0.0f, std::max(d.x0, d.x1),
                        std::max(d.y0, d.y1), 0.0f})
            PutF32(models, f);
        Put32(models, q); // subsets (first, end)
        Put32(models, q + 1);
        Put32(models, 0); // animation kind: none
        Put32(models, 0);
        Put32(models, 0); // animations
        Put32(models, 0);
        Put32(models, 0); // key times
        Put32(models, 0);
        Put32(models, q); // vertex buffer, vertices (first, end)
        Put32(models, 0);
        Put32(models, 4);
        Put32(models, q); // index buffer, indices (first, end)
        Put32(models, 0);
        Put32(models, 6);
        Put32(models, 0); // reserved
    }
    std::string shapeRecords;
    for (const Shape& d : shapes) {
        // Shape record (56 bytes): kind 0, a box and no vertices or indices.
        Put32(shapeRecords, 0);
        Put32(shapeRecords, 0);
        Put32(shapeRecords, name(d.name));
        Put32(shapeRecords, 0);
        for (float f : {std::min(d.x0, d.x1), std::min(d.y0, d.y1), 0.0f, std::max(d.x0, d.x1),
                        std::max(d.y0, d.y1), 0.0f})
            PutF32(shapeRecords, f);
        for (int i = 0; i < 4; ++i)
            Put32(shapeRecords, 0);
    }

    std::string out;
    Put32(out, 0x4E435347);
    std::string blob;
    std::vector<uint32_t> offsets;
    for (const std::string& n : names) {
        offsets.push_back(uint32_t(blob.size()));
        blob += n;
        blob.push_back('\0');
    }
    Put32(out, uint32_t(blob.size()));
    out += blob;
    Put32(out, uint32_t(names.size()));
    for (uint32_t o : offsets)
        Put32(out, o);
    Put32(out, uint32_t(slots.size()));
    for (uint32_t s : slots)
        Put32(out, s);
    const uint32_t count = uint32_t(quads.size());
    uint32_t at = 0; // tables back to back: only models, shapes and subsets hold records
    for (uint32_t k = 0; k < kTables; ++k) {
        Put32(out, at);
        Put32(out, k == kModelTable || k == kSubsetTable ? count : k == kShapeTable ? uint32_t(shapes.size()) : 0);
        if (k == kModelTable)
            at += uint32_t(models.size());
        else if (k == kShapeTable)
            at += uint32_t(shapeRecords.size());
        else if (k == kSubsetTable)
            at += uint32_t(subsets.size());
    }
    Put32(out, 0); // descriptors
    Put32(out, count);
    Put32(out, uint32_t(descriptors.size())); // index counts
    Put32(out, count);
    Put32(out, uint32_t(descriptors.size() + sizes.size())); // elements
    Put32(out, 0);
    Put32(out, at);
    Put32(out, 0); // reserved
    return out + models + shapeRecords + subsets + descriptors + sizes + vertices + indices;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quadgen <source.txt> <out.gscene>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "quadgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Quad> quads;
    std::vector<Shape> shapes;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        if (line.compare(0, 6, "shape ") == 0) {
            Shape shape;
            std::string word, rest;
            if (!(fields >> word >> shape.name >> shape.x0 >> shape.y0 >> shape.x1 >> shape.y1) || (fields >> rest)) {
                std::fprintf(stderr, "quadgen: %s:%d: expected shape <name> <x0> <y0> <x1> <y1>\n", argv[1], number);
                return 1;
            }
            shapes.push_back(shape);
            continue;
        }
        Quad q;
        std::string rest;
        bool good = bool(fields >> q.model >> q.texture >> q.x0 >> q.y0 >> q.x1 >> q.y1);
        if (good && !(fields >> std::ws).eof())
            good = (fields >> q.u1 >> q.v1) && !(fields >> rest);
        if (!good) {
            std::fprintf(stderr, "quadgen: %s:%d: expected <model> <texture> <x0> <y0> <x1> <y1> [<u1> <v1>]\n",
                         argv[1], number);
            return 1;
        }
        quads.push_back(q);
    }
    if (quads.empty() || quads.size() > 0xFFFF) {
        std::fprintf(stderr, "quadgen: %s: no quads\n", argv[1]);
        return 1;
    }
    const std::string bytes = Write(quads, shapes);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "quadgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
