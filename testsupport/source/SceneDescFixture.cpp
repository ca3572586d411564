/*
 * Collects the pieces of a scene-test resource folder and writes them out on request. Textures,
 * fonts, particle effects and animation packs are stored as File entries with their bytes already
 * encoded. 3-D scenes are GSceneFixture objects that the static helpers fill by adding records to
 * numbered tables and linking them through (first, end) index ranges taken from the table counts.
 * The object tree is a SceneFixtureNode hierarchy under root. WriteFolder turns that tree into XML
 * through the recursive WriteElement, while WritePack packs the same resources with the tree
 * serialised by WriteSceneFixture.
 */
#include "SceneDescFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GoldenImage.h"
#include "PackFixture.h"

namespace {

// Joins n floats with single spaces using %g, which keeps at most six significant digits, so {1,
// 0.5, 0.25} becomes "1 0.5 0.25".
std::string Floats(const float* v, size_t n)
{
    std::string out;
    char text[48];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(text, sizeof(text), "%s%g", i ? " " : "", double(v[i]));
        out += text;
    }
    return out;
}

// Attribute values are written inside double quotes, so these four characters are replaced by
// entities and every other byte is copied unchanged.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes a node and its subtree, indented two spaces per depth level. Each attribute is written
// only when it differs from the default a reader would assume: an identity matrix, white colour,
// an empty marker, or the visible (1) and enabled (4) flag bits set.
void WriteElement(const SceneFixtureNode& node, int depth, std::string& out)
{
    const std::string indent(size_t(depth) * 2, ' ');
    out += indent + "<" + node.type;
    if (!node.name.empty())
        out += " name=\"" + Escape(node.name) + "\"";
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The 4 x 4 matrix is stored row by row with the translation in elements 12..14. The attribute
    // keeps the first three numbers of each row, so i = 4 reads element 5, and i = 9..11 read the
    // translation set by Place.
    if (!std::equal(node.local, node.local + 16, identity)) {
        float twelve[12];
        for (int i = 0; i < 12; ++i)
            twelve[i] = node.local[(i / 3) * 4 + i % 3];
        out += " local=\"" + Floats(twelve, 12) + "\"";
    }
    if (node.colour[0] != 1 || node.colour[1] != 1 || node.colour[2] != 1 || node.colour[3] != 1)
        out += " color=\"" + Floats(node.colour, 4) + "\"";
    if (!node.marker.empty())
        out += " marker=\"" + Escape(node.marker) + "\"";
    if (!(node.flags & 1))
        out += " visible=\"false\"";
    if (!(node.flags & 4))
        out += " enabled=\"false\"";
    // A resource reference is written as "resource.item", for example model="sprites.bg".
    for (const auto& [property, ref] : node.resources)
        out += " " + property + "=\"" + Escape(ref.first + "." + ref.second) + "\"";
    for (const auto& [property, text] : node.texts)
        out += " " + property + "=\"" + Escape(text) + "\"";
    // A node with no children and no animation entries closes itself. Otherwise speeds come first,
    // then loops, then child elements.
    if (node.children.empty() && node.speeds.empty() && node.loops.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const auto& [name, seconds] : node.speeds)
        out += indent + "  <animation name=\"" + Escape(name) + "\" speed=\"" + Floats(&seconds, 1) + "\"/>\n";
    for (const auto& [name, loop] : node.loops)
        out += indent + "  <animation name=\"" + Escape(name) + "\" loop=\"" + (loop ? "true" : "false") + "\"/>\n";
    for (const SceneFixtureNode& child : node.children)
        WriteElement(child, depth + 1, out);
    out += indent + "</" + node.type + ">\n";
}

// Adds one float record per full group of `width` values to `table` and returns the range they
// occupy. Leftover values that do not fill a group are dropped. An empty vector yields an empty
// range at the current count. For example, six values of width 3 added to a table of 5 records
// give {5, 7}.
GSceneFixture::Range Append(GSceneFixture& f, uint32_t table, const std::vector<float>& values, size_t width)
{
    GSceneFixture::Range r{f.Count(table), f.Count(table)};
    for (size_t i = 0; i + width <= values.size(); i += width)
        r.end = f.Add(table, GSceneFixture::FloatRecord(std::vector<float>(values.begin() + long(i),
                                                                             values.begin() + long(i + width)))) +
                1;
    return r;
}

} // namespace

void SceneDescFixture::AddTexture(const std::string& name, uint32_t width, uint32_t height,
                                  const std::vector<uint32_t>& argb)
{
    files.push_back({name, "png", "texture", GoldenImage::EncodePng(argb.data(), width, height)});
}

void SceneDescFixture::AddSolidTexture(const std::string& name, uint32_t argb, uint32_t size)
{
    AddTexture(name, size, size, std::vector<uint32_t>(size_t(size) * size, argb));
}

// Finds a scene by linear search and creates it on first use. emplace_back may reallocate the
// vector, so a reference returned earlier can become invalid once a new name is added.
GSceneFixture& SceneDescFixture::GScene(const std::string& name)
{
    for (auto& [n, scene] : gscenes)
        if (n == name)
            return scene;
    gscenes.emplace_back(name, GSceneFixture());
    return gscenes.back().second;
}

void SceneDescFixture::AddBlockFont(const std::string& name, uint32_t cell)
{
    // One row of cells, each glyph's square followed by a transparent column.
    const uint32_t first = 0x21, last = 0x7E, count = last - first + 1;
    // 94 glyph cells, each cell + 1 pixels wide. With cell 4 the texture is 470 x 4 pixels.
    const uint32_t width = count * (cell + 1), height = cell;
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    std::vector<FontFixtureGlyph> glyphs;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t x0 = int32_t(i * (cell + 1));
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < cell; ++x)
                pixels[size_t(y) * width + uint32_t(x0) + x] = 0xFFFFFFFF;
        // The glyph rectangle covers only the white square, from x0 to x0 + cell, so the
        // transparent column after it is not part of the glyph.
        glyphs.push_back({uint16_t(first + i), x0, 0, x0 + int32_t(cell), int32_t(cell), 0, 1});
    }
    AddTexture(name + "_glyphs", width, height, pixels);
    // The font refers to its texture by resource name, so the "_glyphs" texture has to exist under
    // that exact name.
    files.push_back({name, "font", "font", WriteFontFixture(name + "_glyphs", glyphs, 2 * cell, cell)});
}

void SceneDescFixture::AddParticles(const std::string& name, const std::vector<ParticleFixtureEffect>& effects)
{
    files.push_back({name, "particles", "particles", WriteParticlesFixture(effects)});
}

void SceneDescFixture::AddAnimPack(const std::string& name, const std::string& bytes)
{
    files.push_back({name, "anim", "anim_texture", bytes});
}

uint32_t SceneDescFixture::AddQuadModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1,
                                        float y1, const std::string& texture)
{
    const uint32_t slot = f.Texture(texture);
    // Five floats per vertex: x, y, z, then u and v. The vertex order (x0,y0), (x0,y1), (x1,y1),
    // (x1,y0) together with indices 0 1 2 and 0 2 3 gives the two triangles their winding.
    const uint32_t vb = f.AddFvfBuffer(0x2 | 0x100,
                                       {x0, y0, 0, 0, 1, x0, y1, 0, 0, 0, x1, y1, 0, 1, 0, x1, y0, 0, 1, 1}, 4);
    const uint32_t ib = f.AddIndexBuffer({0, 1, 2, 0, 2, 3});
    // The subset's texture range is the single slot that f.Texture returned for `texture`.
    const uint32_t subset = f.Add(5, GSceneFixture::SubsetRecord(0, 2, {slot, slot + 1}));
    GSceneFixture::Model m;
    m.name = f.Name(model);
    // The box is taken with min and max, so it is still valid when x0 > x1 or y0 > y1.
    const float box[6] = {std::min(x0, x1), std::min(y0, y1), 0, std::max(x0, x1), std::max(y0, y1), 0};
    std::copy(box, box + 6, m.box);
    m.subsets = {subset, subset + 1};
    m.vertexBuffer = vb;
    m.vertices = {0, 4};
    m.indexBuffer = ib;
    m.indices = {0, 6};
    return f.Add(0, GSceneFixture::ModelRecord(m));
}

uint32_t SceneDescFixture::AddLitQuadModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1,
                                           float y1, const std::string& texture)
{
    const uint32_t index = AddQuadModel(f, model, x0, y0, x1, y1, texture);
    // Replace the model's vertex buffer (the last one added) by one with normals.
    GSceneFixture::VertexBuffer& vb = f.vertexBuffers.back();
    // Eight floats per vertex: position, the normal (0, 0, -1), then u and v. That is 32 floats,
    // or 128 bytes.
    const float values[] = {x0, y0, 0, 0, 0, -1, 0, 1, x0, y1, 0, 0, 0, -1, 0, 0,
                            x1, y1, 0, 0, 0, -1, 1, 0, x1, y0, 0, 0, 0, -1, 1, 1};
    vb.fvf = 0x2 | 0x10 | 0x100;
    vb.bytes.assign(reinterpret_cast<const char*>(values), sizeof(values));
    return index;
}

uint32_t SceneDescFixture::AddFramesModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1,
                                          float y1, const std::string& texture, const std::string& clip,
                                          uint32_t frames, uint32_t columns, float uStep, float vStep, float length)
{
    const uint32_t index = AddQuadModel(f, model, x0, y0, x1, y1, texture);
    // Rewrite the record just added with the animation fields.
    const uint32_t size = GSceneFixture::kRecordSize[0];
    // Works on a copy of the model record's fixed-size bytes. The records added next go to tables
    // 10 and 9, so the copied slice in table 0 does not shift.
    std::string record = f.tables[0].substr(size_t(index) * size, size);
    // The frames record and the animation record are added after the model, so the model refers to
    // them by indices that are larger than its own.
    const uint32_t grid = f.Add(10, GSceneFixture::FramesRecord(uStep, vStep, frames, columns));
    const uint32_t anim = f.Add(9, GSceneFixture::AnimationRecord(f.Name(clip), 0, float(frames), length, 0));
    PokeU32(record, 44, 2);        // animation kind: texture frames
    PokeU32(record, 48, grid);     // its frames record
    PokeU32(record, 52, anim);     // animations (first, end)
    PokeU32(record, 56, anim + 1);
    // Writes the patched bytes back into the same slot, so the model index returned earlier still
    // points to this record.
    f.tables[0].replace(size_t(index) * size, size, record);
    return index;
}

uint32_t SceneDescFixture::AddTriangleShape(GSceneFixture& f, const std::string& shape, const std::vector<float>& xyz)
{
    GSceneFixture::Shape s;
    s.name = f.Name(shape);
    s.kind = 1;
    // The box starts inverted so that the first vertex sets both corners. For example, {0,0,0,
    // 4,2,0, 1,5,0} gives {0,0,0, 4,5,0}. An empty list leaves the box inverted.
    float box[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i + 3 <= xyz.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], xyz[i + size_t(k)]);
            box[3 + k] = std::max(box[3 + k], xyz[i + size_t(k)]);
        }
    std::copy(box, box + 6, s.box);
    // Vertices become 3-float records in table 7, and the shape keeps only their range.
    const GSceneFixture::Range v = Append(f, 7, xyz, 3);
    s.vertices = v;
    return f.Add(2, GSceneFixture::ShapeRecord(s));
}

uint32_t SceneDescFixture::AddMotion(GSceneFixture& f, const std::string& motion, const std::vector<float>& keyTimes,
                                     const std::vector<float>& scales, const std::vector<float>& rotations,
                                     const std::vector<float>& positions, const std::vector<float>& colours,
                                     const std::vector<Clip>& clips)
{
    GSceneFixture::Motion m;
    m.name = f.Name(motion);
    // Scales and positions share table 7, and rotations and colours share table 8. Because each
    // track is appended in turn, their ranges never overlap. An empty track gets an empty range.
    m.keyTimes = Append(f, 4, keyTimes, 1);
    m.scaleKeys = Append(f, 7, scales, 3);
    m.rotationKeys = Append(f, 8, rotations, 4);
    m.positionKeys = Append(f, 7, positions, 3);
    m.colourKeys = Append(f, 8, colours, 4);
    // The clip range starts at the current count, so it is a valid empty range when there are no
    // clips.
    m.animations = {f.Count(9), f.Count(9)};
    for (const Clip& c : clips)
        m.animations.end = f.Add(9, GSceneFixture::AnimationRecord(f.Name(c.name), c.start, c.end, c.length, 0)) + 1;
    return f.Add(1, GSceneFixture::MotionRecord(m));
}

SceneFixtureNode& SceneDescFixture::Object(SceneFixtureNode& parent, const std::string& type, const std::string& name)
{
    SceneFixtureNode& node = parent.children.emplace_back();
    node.type = type;
    node.name = name;
    return node;
}

void SceneDescFixture::Set(SceneFixtureNode& node, const std::string& property, const std::string& resource,
                           const std::string& item)
{
    node.resources.push_back({property, {resource, item}});
}

void SceneDescFixture::Set(SceneFixtureNode& node, const std::string& property, const std::string& text)
{
    node.texts.push_back({property, text});
}

// Sets only the translation row of the matrix. Rotation and scale are left as they are.
void SceneDescFixture::Place(SceneFixtureNode& node, float x, float y, float z)
{
    node.local[12] = x;
    node.local[13] = y;
    node.local[14] = z;
}

void SceneDescFixture::Tint(SceneFixtureNode& node, float r, float g, float b, float a)
{
    node.colour[0] = r;
    node.colour[1] = g;
    node.colour[2] = b;
    node.colour[3] = a;
}

// Only the root's children are written, at depth 2 inside <resource>. Any attributes set on root
// itself do not appear in the XML, although the packed form does store root as record 0.
std::string SceneDescFixture::DescriptionXml() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scenes>\n  <resource name=\"" + Escape(sceneName) +
                      "\" type=\"resource_scene\">\n";
    for (const SceneFixtureNode& child : root.children)
        WriteElement(child, 2, out);
    return out + "  </resource>\n</scenes>\n";
}

void SceneDescFixture::WriteFolder(const std::string& folder) const
{
    // Creates any missing parent folders. Files that already exist are overwritten because each
    // ofstream truncates.
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& file, const std::string& bytes) {
        std::ofstream(folder + "/" + file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    };
    // Loose files use their extension, while WritePack uses the pack type name instead.
    for (const File& f : files)
        write(f.name + "." + f.extension, f.bytes);
    // Scenes are serialised here, so changes made to a GSceneFixture up to this call are included.
    for (const auto& [name, scene] : gscenes)
        write(name + ".gscene", scene.Write());
    write(sceneName + ".resource", DescriptionXml());
}

std::string SceneDescFixture::WritePack() const
{
    std::vector<PackFixtureEntry> entries;
    for (const File& f : files)
        entries.push_back({f.name, f.type, f.bytes});
    for (const auto& [name, scene] : gscenes)
        entries.push_back({name, "gscene", scene.Write()});
    // The pack stores the tree in packed form, not as XML, so the folder and the pack describe the
    // same objects in two different encodings.
    entries.push_back({sceneName, "resource_scene", WriteSceneFixture(root)});
    return WritePackFixture(entries);
}

SceneDescFixture SceneDescFixture::Location()
{
    SceneDescFixture f;
    f.sceneName = "location";
    // Background: a 256 x 192 quad of a 4 x 4 checker of two blues.
    std::vector<uint32_t> checker(16);
    // Colour parity of row plus column. For example, i = 0 gives 0xFF304080, i = 1 and i = 4 give
    // 0xFF203060, and i = 5 gives 0xFF304080.
    for (uint32_t i = 0; i < 16; ++i)
        checker[i] = ((i / 4 + i % 4) & 1) ? 0xFF203060 : 0xFF304080;
    f.AddTexture("bg_tex", 4, 4, checker);
    f.AddSolidTexture("white", 0xFFFFFFFF);
    // A sprite texture: opaque left half, half-transparent right half.
    f.AddTexture("sprite_tex", 2, 1, {0xFFFFFFFF, 0x80FFFFFF});
    GSceneFixture& g = f.GScene("sprites");
    AddQuadModel(g, "bg", 0, 0, 256, 192, "bg_tex");
    AddQuadModel(g, "square", 0, 0, 32, 32, "sprite_tex");
    // "panel" is the only lit model. It is drawn by the object "lit" under the light manager.
    AddLitQuadModel(g, "panel", 0, 0, 48, 24, "white");
    AddQuadModel(g, "flag_quad", 0, 0, 32, 32, "white");
    AddQuadModel(g, "label_box", 0, 0, 96, 16, "white");
    // Cell 4, so the label's glyphs are 4-pixel squares. The space in "HI THERE" is below 0x21 and
    // has no glyph.
    f.AddBlockFont("scene_font", 4);

    // "flag": 8 x 8 pixels, animation "wave" of two frames over 1 second.
    AnimPackFixtures::Record red{{{0, 0, std::vector<uint32_t>(8, 0xFFFF0000)}, {4, 0, std::vector<uint32_t>(8, 0xFFFF0000)}}};
    AnimPackFixtures::Record green{{{0, 0, std::vector<uint32_t>(64, 0xFF00FF00)}}};
    // The font, anim pack and particle resources are named "scene_font", "flag" and "sparks". The
    // objects below refer to them by these names.
    f.AddAnimPack("flag", AnimPackFixtures::Pack(8, 8, {{"wave", true, 0, 2, 1.0f}}, {red, green}));

    // "sparks": effect "burst", one looping system of 4 yellow additive squares.
    ParticleFixtureSystem system;
    system.samples = 4;
    system.duration = 1.0f;
    system.loop = 1;
    system.lifetimeMin = system.lifetimeMax = 10.0f;
    system.emission = {{0, 4, 4}};
    system.size = {{0, 3.0f, 3.0f}};
    system.color = {{0, 1.0f, 1.0f, 0.0f, 1.0f}};
    system.texture = "white";
    ParticleFixtureEmitter emitter;
    emitter.systems.push_back(system);
    f.AddParticles("sparks", {{"burst", "burst", 0.0f, {emitter}}});

    SceneFixtureNode& bg = Object(f.root, "geometry", "bg");
    Set(bg, "model", "sprites", "bg");
    // Only bg, sparks and the lamps are given a non-zero z: 10, -5 and -40 respectively.
    Place(bg, 0, 0, 10);
    SceneFixtureNode& sprite = Object(f.root, "geometry", "sprite");
    Set(sprite, "model", "sprites", "square");
    Place(sprite, 16, 120);
    Tint(sprite, 1.0f, 0.5f, 0.25f, 1.0f);
    SceneFixtureNode& label = Object(f.root, "text", "label");
    Set(label, "model", "sprites", "label_box");
    // Font ids are text properties, not resource references, so "0" is written as a plain string.
    Set(label, "font_id", "0");
    Set(label, "text_color", "1 1 0 1");
    Set(label, "alignment", "ct");
    Set(label, "text", "HI THERE");
    Place(label, 80, 160);
    SceneFixtureNode& flag = Object(f.root, "anim_object", "flag");
    Set(flag, "model", "sprites", "flag_quad");
    Set(flag, "source", "flag");
    flag.speeds.push_back({"wave", 1.0f});
    Place(flag, 200, 120);
    SceneFixtureNode& sparks = Object(f.root, "particles", "sparks");
    Set(sparks, "effect", "sparks", "burst");
    Place(sparks, 200, 40, -5);
    SceneFixtureNode& lights = Object(f.root, "light_manager", "lights");
    // A warm point light in front of the panel, a dim green one to its right.
    SceneFixtureNode& lamp1 = Object(lights, "light", "lamp1");
    Set(lamp1, "light_type", "point");
    Set(lamp1, "diffuse", "1 0.8 0.6 1");
    Set(lamp1, "att0", "1");
    Set(lamp1, "att1", "0");
    Set(lamp1, "att2", "0");
    Place(lamp1, 24, 28, -40);
    SceneFixtureNode& lamp2 = Object(lights, "light", "lamp2");
    Set(lamp2, "light_type", "point");
    Set(lamp2, "diffuse", "0 0.4 0 1");
    Set(lamp2, "att0", "1");
    // lamp2 sets only att0, so its att1 and att2 are left unset rather than written as 0.
    Place(lamp2, 200, 28, -40);
    SceneFixtureNode& lit = Object(lights, "geometry", "lit");
    Set(lit, "model", "sprites", "panel");
    Place(lit, 16, 16);
    return f;
}
