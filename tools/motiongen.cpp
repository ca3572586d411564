// motiongen: writes a 3-D scene ("gscene") holding only motions (keyed
// moves and tints an object plays by clip name) from a readable source:
//   # comment
//   motion <name>                      starts a motion
//   keys <t0> <t1> ...                 key times in seconds
//   position <x y z> per key           optional tracks, one value set per key
//   scale <x y z> per key
//   rotation <x y z w> per key
//   colour <r g b a> per key
//   clip <name> <start> <end> <length> a clip from key time start to end
//                                      played in length seconds (end before
//                                      start plays backwards)
// Scene objects take a motion as "<scene>.<motion>".
//   motiongen <source.txt> <out.gscene>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

struct Clip
{
    std::string name;
    float start = 0, end = 0, length = 0;
};

struct Motion
{
    std::string name;
    std::vector<float> keys, positions, scales, rotations, colours;
    std::vector<Clip> clips;
};

constexpr uint32_t kTables = 19;
constexpr uint32_t kMotionTable = 1, kKeyTable = 4, kFloat3Table = 7, kFloat4Table = 8, kClipTable = 9;
constexpr uint32_t kRecordSize[kTables] = {96, 64, 56, 2, 4, 16, 8, 12, 16, 20, 16, 8, 24, 8, 12, 28, 56, 76, 8};

struct Writer
{
    std::vector<std::string> names;
    std::string tables[kTables];

    uint32_t Name(const std::string& text)
    {
        for (uint32_t i = 0; i < names.size(); ++i)
            if (names[i] == text)
                return i;
        names.push_back(text);
        return uint32_t(names.size() - 1);
    }
    uint32_t Count(uint32_t table) const { return uint32_t(tables[table].size() / kRecordSize[table]); }
    // Appends the values as records of `width` floats; (first, end) in the table.
    void Floats(std::string& record, uint32_t table, const std::vector<float>& values, size_t width)
    {
        const uint32_t first = Count(table);
        for (float f : values)
            PutF32(tables[table], f);
        Put32(record, first);
        Put32(record, first + uint32_t(values.size() / width));
    }
    void Add(const Motion& m)
    {
        std::string record;
        Put32(record, 0);
        Put32(record, 0);
        Put32(record, Name(m.name));
        Floats(record, kKeyTable, m.keys, 1);
        Floats(record, kFloat3Table, m.scales, 3);
        Floats(record, kFloat4Table, m.rotations, 4);
        Floats(record, kFloat3Table, m.positions, 3);
        Floats(record, kFloat4Table, m.colours, 4);
        const uint32_t first = Count(kClipTable);
        for (const Clip& c : m.clips) {
            std::string& t = tables[kClipTable];
            Put32(t, Name(c.name));
            PutF32(t, c.start);
            PutF32(t, c.end);
            PutF32(t, c.length);
            Put32(t, 0); // flags
        }
        Put32(record, first);
        Put32(record, first + uint32_t(m.clips.size()));
        Put32(record, 0); // reserved
        tables[kMotionTable] += record;
    }
    // Header, names, no texture slots, the table directory, an empty buffer
    // area, then the tables back to back.
    std::string Write() const
    {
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
        Put32(out, 0); // texture slots
        std::string data;
        for (uint32_t k = 0; k < kTables; ++k) {
            Put32(out, uint32_t(data.size()));
            Put32(out, Count(k));
            data += tables[k];
        }
        for (int i = 0; i < 6; ++i)
            Put32(out, 0); // buffer area: nothing
        Put32(out, uint32_t(data.size()));
        Put32(out, 0); // reserved
        return out + data;
    }
};

bool ReadFloats(std::istringstream& words, std::vector<float>& out)
{
    float f;
    while (words >> f)
        out.push_back(f);
    return words.eof();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: motiongen <source.txt> <out.gscene>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "motiongen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Motion> motions;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#')
            continue;
        auto fail = [&](const char* what) {
            std::fprintf(stderr, "motiongen: %s:%d: %s\n", argv[1], number, what);
            return 1;
        };
        if (command == "motion") {
            Motion m;
            std::string rest;
            if (!(words >> m.name) || (words >> rest))
                return fail("expected motion <name>");
            motions.push_back(m);
            continue;
        }
        if (motions.empty())
            return fail("a motion line comes first");
        Motion& m = motions.back();
        if (command == "clip") {
            Clip c;
            std::string rest;
            if (!(words >> c.name >> c.start >> c.end >> c.length) || (words >> rest) || c.length < 0)
                return fail("expected clip <name> <start> <end> <length>");
            m.clips.push_back(c);
            continue;
        }
        std::vector<float>* track = command == "keys"       ? &m.keys
                                    : command == "position" ? &m.positions
                                    : command == "scale"    ? &m.scales
                                    : command == "rotation" ? &m.rotations
                                    : command == "colour"   ? &m.colours
                                                            : nullptr;
        if (!track)
            return fail("unknown command");
        if (!track->empty() || !ReadFloats(words, *track))
            return fail("expected one list of numbers per track");
    }
    if (motions.empty())
        return std::fprintf(stderr, "motiongen: %s: no motions\n", argv[1]), 1;
    Writer writer;
    for (const Motion& m : motions) {
        const size_t keys = m.keys.size();
        const bool ok = keys > 0 && (m.positions.empty() || m.positions.size() == 3 * keys) &&
                        (m.scales.empty() || m.scales.size() == 3 * keys) &&
                        (m.rotations.empty() || m.rotations.size() == 4 * keys) &&
                        (m.colours.empty() || m.colours.size() == 4 * keys);
        if (!ok) {
            std::fprintf(stderr, "motiongen: %s: motion %s: every track needs one value set per key\n", argv[1],
                         m.name.c_str());
            return 1;
        }
        writer.Add(m);
    }
    const std::string bytes = writer.Write();
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "motiongen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
