/*
 * Serialises a SceneFixtureNode tree into the packed scene description. Object names, types,
 * markers and property and animation names share one deduplicated names table, and text values go
 * into a separate strings table. Each node becomes a 136-byte record that refers to shared tables
 * through (first, end) ranges for resource properties, speeds, loops, text properties and
 * children. Fill reserves all of a node's child records in one contiguous block before recursing,
 * so siblings are adjacent. WriteSceneFixture then writes each table as a count followed by its
 * entries.
 */
#include "SceneFixture.h"

#include <algorithm>
#include <cstring>

#include "PackFixture.h"

namespace {

struct Tables
{
    std::vector<std::string> names;
    std::vector<std::string> strings;
    std::string refs, resourceProps, speeds, loops, textProps;
    uint32_t refCount = 0, propCount = 0, speedCount = 0, loopCount = 0, textCount = 0;
    std::vector<std::string> records; // 136 bytes each

    // Returns the index of the first equal entry, or appends the text. Repeated names therefore
    // share one index.
    static uint32_t Index(std::vector<std::string>& table, const std::string& text)
    {
        auto it = std::find(table.begin(), table.end(), text);
        if (it != table.end())
            return static_cast<uint32_t>(it - table.begin());
        table.push_back(text);
        return static_cast<uint32_t>(table.size() - 1);
    }
};

std::string PackFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return PackU32(bits);
}

std::string DefaultRecord()
{
    // 12 bytes of three indices plus 64 of matrix put the colour at byte 76. The colour defaults
    // to white and every other field to zero until Fill overwrites the slot.
    std::string r(136, '\0');
    for (int c = 0; c < 4; ++c)
        r.replace(76 + 4 * c, 4, PackFloat(1.0f));
    return r;
}

void Fill(Tables& t, size_t index, const SceneFixtureNode& node)
{
    uint32_t name = Tables::Index(t.names, node.name);
    uint32_t type = Tables::Index(t.names, node.type);
    uint32_t marker = Tables::Index(t.names, node.marker);
    // The counters are global across the whole tree, so each node's ranges start where the
    // previously filled node stopped.
    uint32_t propFirst = t.propCount;
    for (const auto& [property, ref] : node.resources) {
        uint32_t resource = Tables::Index(t.names, ref.first);
        uint32_t item = Tables::Index(t.names, ref.second);
        uint32_t prop = Tables::Index(t.names, property);
        t.refs += PackU32(resource) + PackU32(item);
        // refs and resourceProps grow together, so resource property i points to reference i.
        t.resourceProps += PackU32(prop) + PackU32(t.refCount++);
        ++t.propCount;
    }
    uint32_t speedFirst = t.speedCount;
    for (const auto& [animation, speed] : node.speeds) {
        t.speeds += PackU32(Tables::Index(t.names, animation)) + PackFloat(speed);
        ++t.speedCount;
    }
    uint32_t loopFirst = t.loopCount;
    for (const auto& [animation, loop] : node.loops) {
        t.loops += PackU32(Tables::Index(t.names, animation)) + PackU32(loop ? 1 : 0);
        ++t.loopCount;
    }
    uint32_t textFirst = t.textCount;
    for (const auto& [property, value] : node.texts) {
        uint32_t p = Tables::Index(t.names, property);
        t.textProps += PackU32(p) + PackU32(Tables::Index(t.strings, value));
        ++t.textCount;
    }
    // Reserving every child slot first gives this node one contiguous child range. The children's
    // own children are added later, after the whole block.
    uint32_t childFirst = static_cast<uint32_t>(t.records.size());
    for (size_t i = 0; i < node.children.size(); ++i)
        t.records.push_back(DefaultRecord());
    uint32_t childEnd = static_cast<uint32_t>(t.records.size());

    std::string r = PackU32(name) + PackU32(type) + PackU32(marker);
    for (float f : node.local)
        r += PackFloat(f);
    for (float f : node.colour)
        r += PackFloat(f);
    r += PackU32(node.flags);
    r += PackU32(propFirst) + PackU32(t.propCount);
    r += PackU32(speedFirst) + PackU32(t.speedCount);
    r += PackU32(loopFirst) + PackU32(t.loopCount);
    r += PackU32(textFirst) + PackU32(t.textCount);
    r += PackU32(childFirst) + PackU32(childEnd);
    // The slot must already exist: root's slot is pushed by WriteSceneFixture and every other slot
    // by its parent.
    t.records[index] = r;

    for (size_t i = 0; i < node.children.size(); ++i)
        Fill(t, childFirst + i, node.children[i]);
}

std::string Texts(const std::vector<std::string>& list)
{
    std::string out = PackU32(static_cast<uint32_t>(list.size()));
    for (const std::string& s : list)
        out += PackText(s);
    return out;
}

} // namespace

std::string WriteSceneFixture(const SceneFixtureNode& root, SceneFixtureLayout* layout)
{
    Tables t;
    t.records.push_back(DefaultRecord());
    Fill(t, 0, root);
    SceneFixtureLayout at;
    std::string out;
    // Each offset marks the table's leading count word. The offsets are copied out only when a
    // layout pointer is given.
    at.names = out.size();
    out += Texts(t.names);
    at.strings = out.size();
    out += Texts(t.strings);
    at.references = out.size();
    out += PackU32(t.refCount) + t.refs;
    at.resourceProperties = out.size();
    out += PackU32(t.propCount) + t.resourceProps;
    at.speeds = out.size();
    out += PackU32(t.speedCount) + t.speeds;
    at.loops = out.size();
    out += PackU32(t.loopCount) + t.loops;
    at.textProperties = out.size();
    out += PackU32(t.textCount) + t.textProps;
    at.records = out.size();
    out += PackU32(static_cast<uint32_t>(t.records.size()));
    for (const std::string& r : t.records)
        out += r;
    if (layout)
        *layout = at;
    return out;
}
