#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Byte-exact writers for resource packs and text tables, independent of the
// engine's own writers so each can check the other.

// Little-endian u32 as 4 bytes.
std::string PackU32(uint32_t value);
// u32 byte count, then the bytes.
std::string PackText(const std::string& text);

struct PackFixtureEntry
{
    std::string name; // resource name
    std::string type; // type name ("data_accessor", "texts", ...)
    std::string data; // blob bytes
};

// A "rpfe" pack:
//   u32 magic 0x65667072 ("rpfe")
//   u32 name count K, K length-prefixed names: for each entry its name,
//       then its type, each at its first occurrence
//   u32 record count N
//   N records of 4 x u32: blob offset from the file start, blob size,
//       type index, name index (zero-based in the name table)
//   the blobs in record order, back to back
std::string WritePackFixture(const std::vector<PackFixtureEntry>& entries);

struct TextFixtureRecord
{
    std::string chapter;
    std::string section;
    std::string entry;
    std::u16string text;
};

// A text table's binary form:
//   u32 name count, length-prefixed names (per record: chapter, section,
//       entry, each at its first occurrence)
//   u32 text count, per text u32 length in UTF-16 units and the units
//       (little-endian); equal texts stored once
//   u32 record count, records of 4 x u32: chapter, section and entry name
//       indexes, text index
std::string WriteTextTableFixture(const std::vector<TextFixtureRecord>& records);
