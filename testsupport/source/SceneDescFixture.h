#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AnimPackFixtures.h"
#include "GSceneFixture.h"
#include "GraphicsFixtures.h"
#include "ParticleFixtures.h"
#include "SceneFixture.h"

// A resource folder for scene tests, composed piece by piece: textures, 3-D
// scenes of flat quads with collision shapes and motions, fonts, particle
// effects, animation packs and one scene description. It is written either
// as loose files with the description as XML ("<scene>.resource") or as one
// "rpfe" pack holding the same resources and the description in its packed
// form, so both routes can be checked to build the same tree.
//
// Typical use:
//   SceneDescFixture f;
//   f.AddSolidTexture("white", 0xFFFFFFFF);
//   GSceneFixture& g = f.GScene("sprites");
//   SceneDescFixture::AddQuadModel(g, "quad", 0, 0, 64, 64, "white");
//   SceneFixtureNode& s = f.Object(f.root, "geometry", "box");
//   f.Set(s, "model", "sprites", "quad");
//   f.WriteFolder(temp.File("res"));   or   f.WritePack()
struct SceneDescFixture
{
    struct File
    {
        std::string name;      // resource name (the file name without extension)
        std::string extension; // loose-file extension
        std::string type;      // resource type name inside a pack
        std::string bytes;
    };

    std::string sceneName = "scene";
    // The description's root record; its children are the objects.
    SceneFixtureNode root;
    std::vector<File> files;
    // 3-D scenes written at WriteFolder / WritePack time.
    std::vector<std::pair<std::string, GSceneFixture>> gscenes;

    // Textures: "<name>.png" (type "texture").
    void AddTexture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);
    void AddSolidTexture(const std::string& name, uint32_t argb, uint32_t size = 2);
    // A 3-D scene "<name>.gscene" (type "gscene"), made on first use.
    GSceneFixture& GScene(const std::string& name);
    // A font "<name>.font" over a texture "<name>_glyphs.png": every code unit
    // from 0x21 to 0x7E is a solid white cell x cell square with a
    // one-pixel advance after it; spaces are `cell` wide, lines 2 x cell apart.
    void AddBlockFont(const std::string& name, uint32_t cell = 4);
    // "<name>.particles" (type "particles").
    void AddParticles(const std::string& name, const std::vector<ParticleFixtureEffect>& effects);
    // "<name>.anim" (type "anim_texture").
    void AddAnimPack(const std::string& name, const std::string& bytes);

    // A model "model": the quad (x0, y0)-(x1, y1) at z 0, texture
    // coordinates (0, 1) at (x0, y0) to (1, 0) at (x1, y1), two triangles
    // in one subset using one texture slot named `texture`, wound clockwise
    // as seen by the screen camera (the device culls counter-clockwise
    // triangles). Returns the model record index.
    static uint32_t AddQuadModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1, float y1,
                                 const std::string& texture);
    // The same quad with a normal (0, 0, -1) per vertex facing the screen
    // camera, for lit drawing (FVF XYZ | NORMAL | TEX1).
    static uint32_t AddLitQuadModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1,
                                    float y1, const std::string& texture);
    // The same quad as a texture-frame model (animation kind 2): the texture
    // is a grid of `columns` columns with cells of (uStep, vStep), and the
    // model's animation `clip` shows frames 0 .. frames - 1 over `length`
    // seconds.
    static uint32_t AddFramesModel(GSceneFixture& f, const std::string& model, float x0, float y0, float x1, float y1,
                                   const std::string& texture, const std::string& clip, uint32_t frames,
                                   uint32_t columns, float uStep, float vStep, float length);
    // A collision shape of kind 1 (triangle list) over flat x, y, z values;
    // its box bounds the vertices.
    static uint32_t AddTriangleShape(GSceneFixture& f, const std::string& shape, const std::vector<float>& xyz);
    // A motion "motion": one key per entry of keyTimes; each track either
    // empty or one element per key (scale offsets and positions 3 floats,
    // rotations and colours 4); clips {name, start key time, end key time,
    // length}.
    struct Clip
    {
        std::string name;
        float start = 0.0f, end = 0.0f, length = 0.0f;
    };
    static uint32_t AddMotion(GSceneFixture& f, const std::string& motion, const std::vector<float>& keyTimes,
                              const std::vector<float>& scales, const std::vector<float>& rotations,
                              const std::vector<float>& positions, const std::vector<float>& colours,
                              const std::vector<Clip>& clips);

    // A child object of `parent`; the reference stays valid until the next
    // child is added to the same parent.
    static SceneFixtureNode& Object(SceneFixtureNode& parent, const std::string& type, const std::string& name);
    // A resource property ("model", "effect", "collision", "motion").
    static void Set(SceneFixtureNode& node, const std::string& property, const std::string& resource,
                    const std::string& item);
    // A text property (any other attribute).
    static void Set(SceneFixtureNode& node, const std::string& property, const std::string& text);
    static void Place(SceneFixtureNode& node, float x, float y, float z = 0.0f);
    static void Tint(SceneFixtureNode& node, float r, float g, float b, float a);

    // The XML description: <scenes><resource name=sceneName
    // type="resource_scene"> with one element per object (tag = type;
    // attributes name, local (12 numbers), color, marker, visible and enabled
    // when cleared, then the resource and text properties) and one
    // <animation name speed loop> element per speed or loop entry.
    std::string DescriptionXml() const;
    // Every file plus "<sceneName>.resource" into the native folder.
    void WriteFolder(const std::string& folder) const;
    // One pack with every resource and the description (type
    // "resource_scene", packed form).
    std::string WritePack() const;

    // The location scene of the drawing tests on a 256 x 192 screen: a
    // background "geometry" quad, a tinted sprite, a "text" object (font id
    // 0 = "scene_font"), an "anim_object" ("flag" pack, animation "wave"),
    // a "particles" object ("sparks" effect "burst", animation "burst") and a
    // light manager with two lights over a sprite. Objects are named bg,
    // sprite, label, flag, sparks, lights (with lamp1, lamp2, lit).
    static SceneDescFixture Location();
};
