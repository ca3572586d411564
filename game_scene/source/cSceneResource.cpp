/*
 * Converts scene descriptions between three forms: XML elements read recursively into cObjectDesc
 * trees, a packed binary form written by flattening such a tree, and that binary form read back,
 * checked and rebuilt into a tree. Writing goes through Sections, which interns names and strings
 * and lays records out so each record's children sit in one contiguous block after it. Reading
 * goes through Reader, which loads every table, runs Check over all indexes and the tree shape,
 * and only then interns names and calls Build from record 0. The resource keeps the resulting tree
 * in mRoot.
 */
#include "cSceneResource.h"
#include "GameSceneReportSites.h"
#include "PlatBytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "EngineNames.h"
#include "ObjectTypeNames.h"
#include "StreamUtils.h"
#include "StringUtils.h"
#include "cMemoryStream.h"
#include "cXmlNode.h"

namespace {
constexpr uint32_t kRecordSize = cSceneResource::kRecordSize;
using R = cSceneResource;

// Child elements with this tag add speed and loop settings to their parent record instead of
// becoming child records.
const cName& AnimationTag()
{
    static const cName name("animation");
    return name;
}

// Attributes with these names are parsed as resource references and stored as resource properties;
// any other attribute without a meaning of its own becomes a text property.
bool IsResourceAttribute(const cName& name)
{
    static const cName effect("effect"), model("model"), collision("collision"), motion("motion");
    return name == effect || name == model || name == collision || name == motion;
}

// An animation element without a name attribute keys its settings by the invalid name. Empty speed
// or loop text adds nothing, and speed text goes through atof, so text that is not a number gives
// a speed of 0.
void ReadAnimation(const cXmlNode& element, cObjectDesc& record)
{
    static const cName speedAttr("speed"), loopAttr("loop");
    cName name = cName::FromId(-1);
    if (const cXmlNode* n = element.FindAttribute(kNameName.Get()))
        name = cName(n->GetText());
    if (const cXmlNode* speed = element.FindAttribute(speedAttr); speed && !speed->GetText().empty())
        record.speeds.emplace_back(name, static_cast<float>(std::atof(speed->GetText().c_str())));
    if (const cXmlNode* loop = element.FindAttribute(loopAttr); loop && !loop->GetText().empty())
        record.loops.emplace_back(name, StringToBool(loop->GetText()));
}

// --- binary form ---

struct Pair
{
    // One 8-byte entry of a pair table; what a and b mean depends on the table they sit in.
    uint32_t a;
    uint32_t b;
};

// Collects the tables of the binary form while a tree is flattened. Name and String deduplicate,
// so repeated texts share one index, and records always grows by whole kRecordSize blocks.
struct Sections
{
    std::vector<std::string> names;
    std::map<std::string, uint32_t> nameIndex;
    std::vector<std::string> strings;
    std::map<std::string, uint32_t> stringIndex;
    std::vector<Pair> refs, resourceProps, speeds, loops, textProps;
    std::vector<uint8_t> records; // kRecordSize bytes each

    // Returns the index of the name's text, adding it on first use; interning "a", "b", "a" gives
    // 0, 1, 0 and a table of two entries.
    uint32_t Name(const cName& name)
    {
        const std::string& text = name.GetString(); // the invalid name reads as ""
        auto [it, added] = nameIndex.emplace(text, static_cast<uint32_t>(names.size()));
        if (added)
            names.push_back(text);
        return it->second;
    }
    // The same deduplication for text property values, kept in a table separate from names, so a
    // string and a name with the same text get independent indexes.
    uint32_t String(const std::string& text)
    {
        auto [it, added] = stringIndex.emplace(text, static_cast<uint32_t>(strings.size()));
        if (added)
            strings.push_back(text);
        return it->second;
    }
    // Appends one zero-filled record and returns its index. The colour starts at (1, 1, 1, 1),
    // matching the default colour of cObjectDesc.
    uint32_t AddRecord()
    {
        uint32_t index = static_cast<uint32_t>(records.size() / kRecordSize);
        records.resize(records.size() + kRecordSize, 0);
        const float one = 1.0f;
        for (int c = 0; c < 4; ++c)
            std::memcpy(&records[index * kRecordSize + R::kRecordColour + 4 * c], &one, 4);
        return index;
    }
};

// Little-endian whatever the host order: 0x01020304 is stored as the bytes 04, 03, 02, 01.
void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Stores the float's raw bit pattern, so every value, NaN and infinities included, reads back bit
// for bit through GetFloat.
void PutFloat(uint8_t* p, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(p, bits);
}

float GetFloat(const uint8_t* p)
{
    uint32_t bits = plat::LoadLE32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Writes desc into the already allocated record at index, then recurses into its children. All of
// a record's children are allocated in one block before any of them is filled, so the parent can
// store [childFirst, childEnd) and each child's own children land after the whole sibling block.
// For a root with children A and B, where A has one child: the root is 0, A and B get 1 and 2,
// then A's child gets 3.
void Fill(Sections& s, uint32_t index, const cObjectDesc& desc)
{
    // Names first: their indexes do not depend on the record storage.
    uint32_t name = s.Name(desc.name), type = s.Name(desc.type), marker = s.Name(desc.marker);
    uint32_t propFirst = static_cast<uint32_t>(s.resourceProps.size());
    for (const auto& [property, ref] : desc.resourceProperties) {
        uint32_t refIndex = static_cast<uint32_t>(s.refs.size());
        // Each resource property gets its own reference entry; references are not shared between
        // properties, even equal ones.
        s.refs.push_back({s.Name(ref.resource), s.Name(ref.item)});
        s.resourceProps.push_back({s.Name(property), refIndex});
    }
    uint32_t speedFirst = static_cast<uint32_t>(s.speeds.size());
    for (const auto& [animation, speed] : desc.speeds) {
        uint32_t bits;
        // The speed travels as its raw float bits in the pair's second field; Build copies them
        // back into a float.
        std::memcpy(&bits, &speed, 4);
        s.speeds.push_back({s.Name(animation), bits});
    }
    uint32_t loopFirst = static_cast<uint32_t>(s.loops.size());
    for (const auto& [animation, loop] : desc.loops)
        s.loops.push_back({s.Name(animation), loop ? 1u : 0u});
    uint32_t textFirst = static_cast<uint32_t>(s.textProps.size());
    for (const auto& [property, text] : desc.textProperties)
        s.textProps.push_back({s.Name(property), s.String(text)});

    uint32_t childFirst = static_cast<uint32_t>(s.records.size() / kRecordSize);
    for (size_t i = 0; i < desc.children.size(); ++i)
        s.AddRecord();
    uint32_t childEnd = static_cast<uint32_t>(s.records.size() / kRecordSize);

    // The pointer is taken only after the AddRecord calls above, which resize records and could
    // move its storage.
    uint8_t* r = &s.records[index * kRecordSize];
    PutU32(r + R::kRecordName, name);
    PutU32(r + R::kRecordType, type);
    PutU32(r + R::kRecordMarker, marker);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            PutFloat(r + R::kRecordMatrix + 4 * (row * 4 + col), desc.local.m[row][col]);
    PutFloat(r + R::kRecordColour, desc.colour.r);
    PutFloat(r + R::kRecordColour + 4, desc.colour.g);
    PutFloat(r + R::kRecordColour + 8, desc.colour.b);
    PutFloat(r + R::kRecordColour + 12, desc.colour.a);
    PutU32(r + R::kRecordFlags, desc.flags);
    // Each range end is the table size now, after this record's entries were pushed and before any
    // child adds its own, so the range covers exactly this record's entries.
    PutU32(r + R::kRecordProperties, propFirst);
    PutU32(r + R::kRecordProperties + 4, static_cast<uint32_t>(s.resourceProps.size()));
    PutU32(r + R::kRecordSpeeds, speedFirst);
    PutU32(r + R::kRecordSpeeds + 4, static_cast<uint32_t>(s.speeds.size()));
    PutU32(r + R::kRecordLoops, loopFirst);
    PutU32(r + R::kRecordLoops + 4, static_cast<uint32_t>(s.loops.size()));
    PutU32(r + R::kRecordTexts, textFirst);
    PutU32(r + R::kRecordTexts + 4, static_cast<uint32_t>(s.textProps.size()));
    PutU32(r + R::kRecordChildren, childFirst);
    PutU32(r + R::kRecordChildren + 4, childEnd);

    // r must not be used from here on, because the recursive calls grow records and may move it.
    for (size_t i = 0; i < desc.children.size(); ++i)
        Fill(s, childFirst + static_cast<uint32_t>(i), desc.children[i]);
}

// Count first, then the entries; once a write fails, the && skips every later write and false is
// returned.
bool WritePairs(cStream& stream, const std::vector<Pair>& pairs)
{
    bool ok = WriteValue(stream, static_cast<uint32_t>(pairs.size()));
    for (const Pair& p : pairs)
        ok = ok && WriteValue(stream, p.a) && WriteValue(stream, p.b);
    return ok;
}

// The count is checked against the bytes left before anything is allocated; a count of 1,000,000
// with 100 bytes remaining fails at once. The product is formed in 64 bits, so a count near 2^32
// cannot wrap to a small value.
bool ReadPairs(cStream& stream, std::vector<Pair>& pairs)
{
    uint32_t count = 0;
    if (!ReadValue(stream, count) || uint64_t(count) * 8 > stream.Remaining())
        return false;
    std::vector<uint8_t> bytes(size_t(count) * 8);
    // With zero entries the read is skipped and an empty table results.
    if (count && stream.Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
        return false;
    pairs.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        pairs[i] = {plat::LoadLE32(&bytes[8 * i]), plat::LoadLE32(&bytes[8 * i + 4])};
    return true;
}

// Holds the tables of one binary form while it is checked and then turned into a tree. names only
// has its size set until Check passes, since Check uses nothing but the sizes.
struct Reader
{
    std::vector<cName> names;
    std::vector<std::string> strings;
    std::vector<Pair> refs, resourceProps, speeds, loops, textProps;
    std::vector<uint8_t> records;
    uint32_t count = 0;

    // No bounds check; callers keep i below count, which Check ensures for every child range that
    // Build follows.
    const uint8_t* Record(uint32_t i) const { return &records[size_t(i) * kRecordSize]; }

    // Every index and range in bounds, every record below the root the child
    // of exactly one record, no path deeper than the limit.
    const char* Check() const
    {
        if (count == 0)
            return "no root record";
        for (const Pair& p : refs)
            if (p.a >= names.size() || p.b >= names.size())
                return "resource reference out of range";
        for (const Pair& p : resourceProps)
            if (p.a >= names.size() || p.b >= refs.size())
                return "resource property out of range";
        for (const Pair& p : speeds)
            if (p.a >= names.size())
                return "speed out of range";
        for (const Pair& p : loops)
            if (p.a >= names.size())
                return "loop out of range";
        for (const Pair& p : textProps)
            if (p.a >= names.size() || p.b >= strings.size())
                return "text property out of range";
        // depth counts the root as 1; claimed marks records already reached from the root as some
        // record's child.
        std::vector<uint32_t> depth(count, 0);
        std::vector<uint8_t> claimed(count, 0);
        claimed[0] = 1;
        depth[0] = 1;
        // Records are visited in index order and children must have higher indexes than their
        // parent, so a parent is always claimed, and its depth known, before its children are
        // visited.
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* r = Record(i);
            // Checks the name, type and marker fields, which sit at consecutive 4-byte offsets
            // from kRecordName.
            for (int f = 0; f < 3; ++f)
                if (plat::LoadLE32(r + R::kRecordName + 4 * f) >= names.size())
                    return "record name out of range";
            // A range is sound when first <= end <= size: over a table of 5 entries, [2, 5)
            // passes, while [4, 3) and [0, 6) fail.
            auto range = [&](int offset, size_t size) {
                uint32_t first = plat::LoadLE32(r + offset), end = plat::LoadLE32(r + offset + 4);
                return first <= end && end <= size;
            };
            if (!range(R::kRecordProperties, resourceProps.size()) || !range(R::kRecordSpeeds, speeds.size()) ||
                !range(R::kRecordLoops, loops.size()) || !range(R::kRecordTexts, textProps.size()) ||
                !range(R::kRecordChildren, count))
                return "record range out of bounds";
            if (!claimed[i])
                continue; // unreachable from the root: never built
            uint32_t first = plat::LoadLE32(r + R::kRecordChildren), end = plat::LoadLE32(r + R::kRecordChildren + 4);
            for (uint32_t c = first; c < end; ++c) {
                // Children always follow their parent, so the walk ends.
                if (c <= i || claimed[c])
                    return "record tree is not a tree";
                // Marking the child at once lets a later record that lists it again be rejected as
                // a second parent.
                claimed[c] = 1;
                depth[c] = depth[i] + 1;
                // With kMaxDepth 256, a chain of 256 records passes and a chain of 257 fails; this
                // also bounds how deep Build recurses.
                if (depth[c] > cSceneResource::kMaxDepth)
                    return "record tree too deep";
            }
        }
        // Null means the form is sound; any other result is a fixed message naming the first fault
        // found.
        return nullptr;
    }

    // Relies on Check having passed: every index read here is in range, and the child ranges form
    // a tree, so the recursion ends within kMaxDepth levels. The children vector is sized first,
    // then each child is filled in place at its offset from first.
    void Build(uint32_t index, cObjectDesc& desc) const
    {
        const uint8_t* r = Record(index);
        desc.name = names[plat::LoadLE32(r + R::kRecordName)];
        desc.type = names[plat::LoadLE32(r + R::kRecordType)];
        desc.marker = names[plat::LoadLE32(r + R::kRecordMarker)];
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                desc.local.m[row][col] = GetFloat(r + R::kRecordMatrix + 4 * (row * 4 + col));
        const uint8_t* colour = r + R::kRecordColour;
        desc.colour = cColor(GetFloat(colour), GetFloat(colour + 4), GetFloat(colour + 8), GetFloat(colour + 12));
        desc.flags = plat::LoadLE32(r + R::kRecordFlags);
        const uint32_t propertiesEnd = plat::LoadLE32(r + R::kRecordProperties + 4);
        for (uint32_t i = plat::LoadLE32(r + R::kRecordProperties); i < propertiesEnd; ++i) {
            const Pair& ref = refs[resourceProps[i].b];
            desc.resourceProperties.emplace_back(names[resourceProps[i].a], cResourceRef{names[ref.a], names[ref.b]});
        }
        for (uint32_t i = plat::LoadLE32(r + R::kRecordSpeeds); i < plat::LoadLE32(r + R::kRecordSpeeds + 4); ++i) {
            float speed;
            std::memcpy(&speed, &speeds[i].b, 4);
            desc.speeds.emplace_back(names[speeds[i].a], speed);
        }
        for (uint32_t i = plat::LoadLE32(r + R::kRecordLoops); i < plat::LoadLE32(r + R::kRecordLoops + 4); ++i)
            desc.loops.emplace_back(names[loops[i].a], loops[i].b != 0);
        for (uint32_t i = plat::LoadLE32(r + R::kRecordTexts); i < plat::LoadLE32(r + R::kRecordTexts + 4); ++i)
            desc.textProperties.emplace_back(names[textProps[i].a], strings[textProps[i].b]);
        uint32_t first = plat::LoadLE32(r + R::kRecordChildren), end = plat::LoadLE32(r + R::kRecordChildren + 4);
        // end - first cannot underflow, because Check required first <= end.
        desc.children.resize(end - first);
        for (uint32_t c = first; c < end; ++c)
            Build(c, desc.children[c - first]);
    }
};
} // namespace

cResourceRegistry& SceneResourceRegistry()
{
    return cSceneResource::Registry();
}

// Both setters route through the scene registry; the ByName form only turns the text into a cName
// first.
void SetSceneResource(cResourcePtr<cSceneResource>& handle, const cName& name)
{
    handle.Assign(SceneResourceRegistry(), name);
}

void SetSceneResourceByName(cResourcePtr<cSceneResource>& handle, std::string_view name)
{
    SetSceneResource(handle, cName(name));
}

cSceneResource::cSceneResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cSceneResource::~cSceneResource() = default;

const cName& cSceneResource::TypeName() const
{
    return TypeNameResourceScene();
}

// Builds a new root that takes nothing from the description node's own attributes, with one child
// record per element below it. mRoot is replaced only once the new tree is complete.
void cSceneResource::Configure(cXmlNode& description)
{
    auto root = std::make_unique<cObjectDesc>();
    root->flags = 5;
    for (cXmlNode* child = description.GetFirstChild(); child; child = child->GetNext())
        ReadElement(*child, *root);
    mRoot = std::move(root);
}

void cSceneResource::ReadElement(const cXmlNode& element, cObjectDesc& parent)
{
    // Top-level elements start at depth 2, the root being depth 1, which is how Check counts depth
    // in the packed form; an element kept here therefore passes that check.
    ReadElementAt(element, parent, 2);
}

void cSceneResource::ReadElementAt(const cXmlNode& element, cObjectDesc& parent, uint32_t depth)
{
    // The packed form refuses deeper trees, so the described one stops here too.
    if (depth > kMaxDepth) {
        // The element's whole subtree is dropped, and nothing is appended to the parent.
        ENGINE_REPORT(REPORT_ERROR, kSiteSceneTooDeep, "Scene element %s nested too deep; skipped\n",
                            element.GetName().c_str());
        return;
    }
    static const cName localAttr("local"), colorAttr("color"), markerAttr("marker"), visibleAttr("visible"),
        enabledAttr("enabled");
    // record stays valid through the recursion below, because only record.children grows there,
    // not parent.children.
    cObjectDesc& record = parent.children.emplace_back();
    record.type = element.GetName();
    // Attributes apply in document order: a repeated name replaces the earlier one, a repeated
    // local overrides only the values it gives, and repeated resource or text properties are all
    // kept.
    for (cXmlNode* a = element.GetFirstAttribute(); a; a = a->GetNext()) {
        const cName& key = a->GetName();
        const std::string& text = a->GetText();
        if (key == kNameName.Get()) {
            record.name = cName(text);
        } else if (key == localAttr) {
            // Twelve numbers fill the first three columns row by row: number i goes to row i/3,
            // column i%3, so the fourth lands at m[1][0] and the last three in row 3. Values that
            // are not given keep their current ones, and the last column is then forced to (0, 0,
            // 0, 1).
            float v[12];
            for (int i = 0; i < 12; ++i)
                v[i] = record.local.m[i / 3][i % 3];
            int read = std::sscanf(text.c_str(), "%f %f %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3],
                                   &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
            // When sscanf reads nothing or fails, read is 0 or negative and no value changes.
            for (int i = 0; i < 12 && i < read; ++i)
                record.local.m[i / 3][i % 3] = v[i];
            for (int row = 0; row < 4; ++row)
                record.local.m[row][3] = row == 3 ? 1.0f : 0.0f;
        } else if (key == colorAttr) {
            // Missing components stay 1, so "0.5" gives (0.5, 1, 1, 1); the sscanf count is not
            // needed, because unread slots keep their defaults.
            float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            std::sscanf(text.c_str(), "%f %f %f %f", &c[0], &c[1], &c[2], &c[3]);
            record.colour = cColor(c[0], c[1], c[2], c[3]);
        } else if (key == markerAttr) {
            record.marker = cName(text);
        } else if (key == visibleAttr) {
            // Only a false value clears a bit; a true value never sets it, so visible and enabled
            // rely on bits 0x1 and 0x4 being set by the default flags.
            if (!StringToBool(text))
                record.flags &= ~0x1u;
        } else if (key == enabledAttr) {
            if (!StringToBool(text))
                record.flags &= ~0x4u;
        } else if (IsResourceAttribute(key)) {
            record.resourceProperties.emplace_back(key, cResourceRef::Parse(text));
        } else {
            record.textProperties.emplace_back(key, text);
        }
    }
    // A marker of "*" stands for the element's own name. It is resolved after all attributes are
    // read, so the order of name and marker does not matter.
    static const cName star("*");
    if (record.marker == star)
        record.marker = record.name;
    // Animation children attach settings to this record; any other child element becomes a nested
    // record one level deeper.
    for (cXmlNode* child = element.GetFirstChild(); child; child = child->GetNext()) {
        if (child->GetName() == AnimationTag())
            ReadAnimation(*child, record);
        else
            ReadElementAt(*child, record, depth + 1);
    }
}

// Without an entry there is nothing to read, and mRoot is left as it is. With one, the bytes are
// parsed into a fresh root that replaces mRoot only on success, so a failed load keeps any earlier
// tree.
bool cSceneResource::Load()
{
    if (!mEntry)
        return true;
    cMemoryStream data;
    if (!mEntry->ReadAll(data)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteSceneNoData, "Scene %s has no data\n", mName.c_str());
        return false;
    }
    auto root = std::make_unique<cObjectDesc>();
    const char* why = nullptr;
    if (!ReadBinary(data, *root, &why)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteSceneDamaged, "Scene %s is damaged (%s); nothing read\n", mName.c_str(), why);
        return false;
    }
    mRoot = std::move(root);
    return true;
}

// Only a tree with an entry behind it is freed, since only that one can be rebuilt by Load.
bool cSceneResource::Unload()
{
    if (mEntry)
        mRoot.reset();
    return true;
}

// A resource with an entry copies its stored bytes. Otherwise the tree is packed now, and a
// resource with no tree writes the packed form of one default record.
void cSceneResource::CopyTo(cStream& target)
{
    if (mEntry)
        cResource::CopyTo(target);
    else if (mRoot)
        WriteBinary(target, *mRoot);
    else
        WriteBinary(target, cObjectDesc());
}

// Only the first child bearing the path's first name is followed at each level; if its subtree
// lacks the rest of the path, later siblings with the same name are not tried.
const cObjectDesc* cSceneResource::FindByPath(const cObjectPath& path, const cObjectDesc* start) const
{
    if (!start)
        start = mRoot.get();
    if (!start)
        return nullptr;
    for (const cObjectDesc& child : start->children) {
        if (child.name != path.first)
            continue;
        if (path.rest.empty())
            return &child;
        return FindByPath(path.Tail(), &child);
    }
    return nullptr;
}

// Record 0 is reserved for the root before Fill, so the root's children start at 1. The tables are
// written only after the whole tree is flattened, because Fill appends to all of them.
bool cSceneResource::WriteBinary(cStream& stream, const cObjectDesc& root)
{
    Sections s;
    s.AddRecord();
    Fill(s, 0, root);
    bool ok = WriteStringVector(stream, s.names) && WriteStringVector(stream, s.strings) && WritePairs(stream, s.refs) &&
              WritePairs(stream, s.resourceProps) && WritePairs(stream, s.speeds) && WritePairs(stream, s.loops) &&
              WritePairs(stream, s.textProps);
    uint32_t count = static_cast<uint32_t>(s.records.size() / kRecordSize);
    ok = ok && WriteValue(stream, count);
    return ok && stream.Write(s.records.data(), static_cast<uint32_t>(s.records.size())) == s.records.size();
}

// Reads the sections in the order WriteBinary writes them. Each failure sets a reason and returns
// with root untouched; the tree is built into a local and moved into root only at the end.
bool cSceneResource::ReadBinary(cStream& stream, cObjectDesc& root, const char** why)
{
    const char* dummy;
    // A null why still lets every failure path store its reason.
    if (!why)
        why = &dummy;
    Reader r;
    std::vector<std::string> names;
    if (!ReadStringVector(stream, names)) {
        *why = "name table";
        return false;
    }
    if (!ReadStringVector(stream, r.strings)) {
        *why = "string table";
        return false;
    }
    if (!ReadPairs(stream, r.refs) || !ReadPairs(stream, r.resourceProps) || !ReadPairs(stream, r.speeds) ||
        !ReadPairs(stream, r.loops) || !ReadPairs(stream, r.textProps)) {
        *why = "pair table ends early";
        return false;
    }
    // As in ReadPairs, the record table's size is compared in 64 bits with the bytes left before
    // anything is resized.
    if (!ReadValue(stream, r.count) || uint64_t(r.count) * kRecordSize > stream.Remaining()) {
        *why = "record table ends early";
        return false;
    }
    r.records.resize(size_t(r.count) * kRecordSize);
    if (r.count && stream.Read(r.records.data(), uint32_t(r.records.size())) != r.records.size()) {
        *why = "record table ends early";
        return false;
    }
    // Checked before any name is interned, so damaged data adds no names.
    r.names.resize(names.size());
    if (const char* fault = r.Check()) {
        *why = fault;
        return false;
    }
    // Names become cName values in table order, so the indexes checked above still match.
    for (size_t i = 0; i < names.size(); ++i)
        r.names[i] = cName(names[i]);
    cObjectDesc built;
    r.Build(0, built);
    root = std::move(built);
    return true;
}
