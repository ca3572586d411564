#include "ProfileFixtures.h"

#include <cstring>

namespace {

// Writes profile-list, object-image, location-record and save-slot byte strings by appending
// fields in order through small helpers. Each helper appends little-endian numbers or
// length-prefixed strings to a shared output string. The profile list is assembled as a body
// first, then prefixed with the 8-byte sum of its bytes. A slot embeds each location record by
// calling WriteLocationRecordFixture, whose image field is itself a length-prefixed byte string,
// for example one made by WriteObjectImageFixture.
void U8(std::string& out, uint8_t v)
{
    out.push_back(static_cast<char>(v));
}

void U32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void I32(std::string& out, int32_t v)
{
    // The cast keeps the two's-complement bits, so -1 is written as FF FF FF FF.
    U32(out, static_cast<uint32_t>(v));
}

void F32(std::string& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(out, bits);
}

void U64(std::string& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Wide(std::string& out, const std::u16string& text)
{
    // The prefix counts UTF-16 units, not bytes, so "ab" is written as 02 00 00 00 followed by 4
    // bytes.
    U32(out, static_cast<uint32_t>(text.size()));
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xff));
        out.push_back(static_cast<char>(c >> 8));
    }
}

void Text(std::string& out, const std::string& text)
{
    U32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

void Texts(std::string& out, const std::vector<std::string>& list)
{
    U32(out, static_cast<uint32_t>(list.size()));
    for (const auto& t : list)
        Text(out, t);
}

void Pairs(std::string& out, const TextPairs& list)
{
    U32(out, static_cast<uint32_t>(list.size()));
    // Each pair is written as two texts with a single count for the list.
    for (const auto& [a, b] : list) {
        Text(out, a);
        Text(out, b);
    }
}

void TextInts(std::string& out, const std::vector<std::pair<std::string, int32_t>>& list)
{
    U32(out, static_cast<uint32_t>(list.size()));
    for (const auto& [a, v] : list) {
        Text(out, a);
        I32(out, v);
    }
}

} // namespace

std::string ProfileListBody(const std::u16string& current, const std::vector<ProfileListFixtureEntry>& entries,
                            uint32_t version)
{
    std::string body;
    U32(body, version);
    Wide(body, current);
    U32(body, static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        Wide(body, e.name);
        Text(body, e.slot);
    }
    return body;
}

uint64_t ProfileListChecksum(const std::string& body)
{
    uint64_t sum = 0;
    for (char c : body)
        sum += static_cast<uint8_t>(c);
    return sum;
}

std::string WriteProfileListFixture(const std::u16string& current,
                                    const std::vector<ProfileListFixtureEntry>& entries, uint32_t version)
{
    // The checksum covers only the body, which follows its 8 bytes, so it covers offset 8 to the
    // end.
    std::string body = ProfileListBody(current, entries, version);
    std::string file;
    U64(file, ProfileListChecksum(body));
    return file + body;
}

std::string WriteObjectImageFixture(const std::vector<std::string>& names,
                                    const std::vector<std::string>& animationNames,
                                    const std::vector<ImageNodeFixture>& nodes)
{
    std::string out;
    Texts(out, names);
    Texts(out, animationNames);
    U32(out, static_cast<uint32_t>(nodes.size()));
    for (const auto& n : nodes) {
        // Each node takes 10 fields of 4 bytes, 40 bytes in all.
        I32(out, n.name);
        I32(out, n.firstChild);
        I32(out, n.endChild);
        U32(out, n.flags);
        I32(out, n.animation);
        U32(out, n.animationPlaying);
        F32(out, n.animationTime);
        I32(out, n.drawableAnimation);
        U32(out, n.drawableAnimationPlaying);
        F32(out, n.drawableAnimationTime);
    }
    return out;
}

std::string WriteLocationRecordFixture(const LocationRecordFixture& record)
{
    std::string out;
    // The image is a length-prefixed byte string, so any byte values it contains are kept.
    Text(out, record.image);
    // These texts have no count prefix; exactly as many are written as the vector holds, 11 by
    // default.
    for (const auto& s : record.strings)
        Text(out, s);
    Texts(out, record.animationQueue);
    Texts(out, record.ambientSounds);
    Texts(out, record.loopedSounds);
    F32(out, record.ambientCountdown);
    F32(out, record.timeoutDelay);
    U8(out, record.exitLock);
    return out;
}

std::string WriteSlotFixture(const SlotFixture& s)
{
    std::string out;
    U32(out, static_cast<uint32_t>(s.locations.size()));
    // Each location is its name followed directly by its record, with no size prefix, so a reader
    // must parse the record to find the next name.
    for (const auto& [name, record] : s.locations) {
        Text(out, name);
        out += WriteLocationRecordFixture(record);
    }
    Pairs(out, s.dialogQueue);
    U32(out, static_cast<uint32_t>(s.ispy.size()));
    for (const auto& [name, list] : s.ispy) {
        Text(out, name);
        Text(out, list.cellCodes);
        TextInts(out, list.bonuses);
        Texts(out, list.generatedNames);
        Texts(out, list.addedNames);
        Texts(out, list.interactiveNames);
        Texts(out, list.foundNames);
        Text(out, list.fieldLayout);
    }
    // The flag comes after all the hidden-object lists.
    U8(out, s.listsChanged);
    Texts(out, s.comics);
    Pairs(out, s.gameEvents);
    U32(out, static_cast<uint32_t>(s.addedParents.size()));
    for (const auto& [name, paths] : s.addedParents) {
        Text(out, name);
        Texts(out, paths);
    }
    TextInts(out, s.inventory);
    U32(out, static_cast<uint32_t>(s.variables.size()));
    // Sections nest a count of key/value pairs inside each named section.
    for (const auto& [section, entries] : s.variables) {
        Text(out, section);
        Pairs(out, entries);
    }
    Pairs(out, s.reservedPairs);
    Text(out, s.currentLocation);
    F32(out, s.hintCharge);
    U32(out, static_cast<uint32_t>(s.hints.size()));
    // Hints are grouped by location, each group carrying its own record count.
    for (const auto& [location, records] : s.hints) {
        Text(out, location);
        U32(out, static_cast<uint32_t>(records.size()));
        for (const auto& h : records) {
            I32(out, h.id);
            I32(out, h.type);
            Text(out, h.objectName);
            Text(out, h.target);
            I32(out, h.value);
        }
    }
    U8(out, s.panelShown);
    Text(out, s.previousLocation);
    Text(out, s.pendingMovie);
    U8(out, s.hintsShown);
    U8(out, s.restart);
    Texts(out, s.diaryPages);
    I32(out, s.diaryPage);
    Pairs(out, s.diaryBacks);
    I32(out, s.bonusTotal);
    I32(out, s.bonusFound);
    TextInts(out, s.itemCounts);
    U32(out, static_cast<uint32_t>(s.specialPanels.size()));
    // Each special panel is a text followed by a single byte.
    for (const auto& [panel, value] : s.specialPanels) {
        Text(out, panel);
        U8(out, value);
    }
    I32(out, s.difficulty);
    Texts(out, s.specialHandlers);
    U8(out, s.extrasOpened);
    U8(out, s.guideAtChapterList);
    U8(out, s.reservedFlag);
    I32(out, s.guidePage);
    // The message is written as two texts and a yes/no byte.
    Text(out, s.messageTitle);
    Text(out, s.messageText);
    U8(out, s.messageYesNo);
    Texts(out, s.mapPages);
    Texts(out, s.newMapPages);
    // The file ends after the last list, with no trailing marker or checksum.
    Texts(out, s.disabledMapPages);
    return out;
}
