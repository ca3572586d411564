/*
 * Serializes resource packs and text tables into byte strings, with every number a little-endian
 * u32 and every string length-prefixed. Names are interned into a shared table by first
 * occurrence, and records refer to them by index. Pack blob offsets are computed up front from the
 * header and record sizes, so the blobs can simply be appended after the records.
 */
#include "PackFixture.h"

#include <algorithm>

namespace {

// A linear search that interns text: an existing string returns its index, and a new one is
// appended and returns size - 1.
uint32_t IndexOf(std::vector<std::string>& table, const std::string& text)
{
    auto it = std::find(table.begin(), table.end(), text);
    if (it != table.end())
        return static_cast<uint32_t>(it - table.begin());
    table.push_back(text);
    return static_cast<uint32_t>(table.size() - 1);
}

std::string NameTable(const std::vector<std::string>& names)
{
    // The count is followed by each name as a byte count and its bytes.
    std::string out = PackU32(static_cast<uint32_t>(names.size()));
    for (const auto& n : names)
        out += PackText(n);
    return out;
}

} // namespace

std::string PackU32(uint32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(value >> (8 * i));
    return out;
}

std::string PackText(const std::string& text)
{
    return PackU32(static_cast<uint32_t>(text.size())) + text;
}

std::string WritePackFixture(const std::vector<PackFixtureEntry>& entries)
{
    std::vector<std::string> names;
    std::vector<uint32_t> typeIndex, nameIndex;
    for (const auto& e : entries) {
        // The name is interned before the type. A type equal to some entry's name shares that
        // name's index.
        nameIndex.push_back(IndexOf(names, e.name));
        typeIndex.push_back(IndexOf(names, e.type));
    }
    std::string head = "rpfe" + NameTable(names) + PackU32(static_cast<uint32_t>(entries.size()));
    // Blobs start after the header and 16 bytes per record. With one entry named "a" of type "b",
    // the header is 4 + 14 + 4 = 22 bytes, so the first blob sits at 38.
    uint32_t offset = static_cast<uint32_t>(head.size() + 16 * entries.size());
    std::string records, blobs;
    for (size_t i = 0; i < entries.size(); ++i) {
        records += PackU32(offset) + PackU32(static_cast<uint32_t>(entries[i].data.size())) + PackU32(typeIndex[i]) +
                   PackU32(nameIndex[i]);
        offset += static_cast<uint32_t>(entries[i].data.size());
        blobs += entries[i].data;
    }
    return head + records + blobs;
}

std::string WriteTextTableFixture(const std::vector<TextFixtureRecord>& records)
{
    std::vector<std::string> names;
    std::vector<std::u16string> texts;
    std::string rows;
    for (const auto& r : records) {
        // one at a time: the table order is chapter, section, entry
        rows += PackU32(IndexOf(names, r.chapter));
        rows += PackU32(IndexOf(names, r.section));
        rows += PackU32(IndexOf(names, r.entry));
        // Texts are deduplicated by exact UTF-16 equality, so repeated texts share one index.
        auto it = std::find(texts.begin(), texts.end(), r.text);
        if (it == texts.end()) {
            texts.push_back(r.text);
            it = texts.end() - 1;
        }
        rows += PackU32(static_cast<uint32_t>(it - texts.begin()));
    }
    // The name table is written before the rows, but it is only complete once every row has
    // interned its names.
    std::string out = NameTable(names) + PackU32(static_cast<uint32_t>(texts.size()));
    for (const auto& t : texts) {
        out += PackU32(static_cast<uint32_t>(t.size()));
        for (char16_t c : t) {
            // Each UTF-16 unit is written low byte first.
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
    }
    return out + PackU32(static_cast<uint32_t>(records.size())) + rows;
}
