#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One object of a scene description as the fixture writer takes it. Texts
// stand for names; an empty text is written for an absent name.
struct SceneFixtureNode
{
    std::string name;
    std::string type;
    std::string marker;
    // Row-major 4x4, identity by default.
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float colour[4] = {1, 1, 1, 1};
    uint32_t flags = 5;
    // {property, {resource, item}}
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> resources;
    std::vector<std::pair<std::string, float>> speeds;
    std::vector<std::pair<std::string, bool>> loops;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<SceneFixtureNode> children;
};

// Byte offsets of the sections inside a written fixture (each points at the
// section's u32 count), for tests that damage one of them.
struct SceneFixtureLayout
{
    size_t names = 0;
    size_t strings = 0;
    size_t references = 0;
    size_t resourceProperties = 0;
    size_t speeds = 0;
    size_t loops = 0;
    size_t textProperties = 0;
    size_t records = 0;
};

// The packed scene description, all values u32 or float little-endian, the
// sections back to back:
//   1 names:   u32 count, length-prefixed texts (u32 byte count + bytes).
//              Each distinct text once, in order of first use; per record:
//              name, type, marker, then for each resource property its
//              resource, item and property name, each speed's and loop's
//              animation name, each text property's name
//   2 strings: u32 count, length-prefixed texts; text property values, each
//              distinct value once
//   3 references:          u32 count, {resource name index, item name index}
//   4 resource properties: u32 count, {property name index, reference index}
//   5 speeds:              u32 count, {animation name index, float seconds}
//   6 loops:               u32 count, {animation name index, 0 or 1}
//   7 text properties:     u32 count, {property name index, string index}
//   8 records: u32 count, 136 bytes each:
//        0 name, 4 type, 8 marker (name indexes)
//       12 local matrix, 16 floats row-major
//       76 colour r, g, b, a
//       92 flags
//       96/100 first/end resource property   104/108 first/end speed
//      112/116 first/end loop                120/124 first/end text property
//      128/132 first/end child record
// Record 0 is the root. A record's children are one contiguous block
// appended when the record is filled; their own children follow later.
std::string WriteSceneFixture(const SceneFixtureNode& root, SceneFixtureLayout* layout = nullptr);
