/*
 * Holds the player's progress and reads and writes it as one save slot. VisitSlot lists the fields
 * once and is instantiated with cSlotWriter for Write and cSlotReader for Read. The Visit
 * overloads lay out each container as a count followed by its elements, so both directions share
 * one layout. Reading validates as it goes: it throws cSaveDamaged for counts the bytes left
 * cannot hold, lists over kMaxEntries, refused ranges and damaged location records, and clamps
 * other out-of-range numbers with one report per field. FindHint follows hint records from
 * location to location using an explicit stack and a seen set.
 */
#include "state/cPlayerState.h"
#include "state/GameReportSites.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "ErrorReport.h"
#include "StreamUtils.h"
#include "state/cSaveDamaged.h"

namespace {

// The active state. The destructor clears it only while it still points at the object being
// destroyed.
cPlayerState*& CurrentPointer()
{
    static cPlayerState* current = nullptr;
    return current;
}

// Runs inside Write under the lock, before any field is written; while it is empty, nothing runs.
cPlayerState::StoreStatesHook& StoreHook()
{
    static cPlayerState::StoreStatesHook hook;
    return hook;
}

// The range of a saved number. Outside it the reader refuses the slot as
// damaged, or clamps the value into the range where the game can go on
// from there (the first of each field is logged).
template <class T>
struct cLimits
{
    T lo;
    T hi;
    // The field label used in messages, and the key that limits reporting to once per field in one
    // read.
    const char* what;
    // When set, an out-of-range value rejects the whole slot instead of being clamped.
    bool refuse = false;
};

// Floating values are printed with %g, so 1.5 prints as 1.5. Integers go through std::to_string.
template <class T>
std::string NumberText(T v)
{
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(v));
        return text;
    } else {
        return std::to_string(v);
    }
}

// The two directions of the slot file. The fields are listed once, in
// cPlayerState::VisitSlot; Visit below walks containers and records the same
// way for both, so a field cannot be written without being read back.
class cSlotWriter
{
public:
    // Lets the shared Visit templates choose the reading or writing branch at compile time.
    static constexpr bool kReading = false;
    explicit cSlotWriter(cStream& stream) : mStream(stream) {}

    // Writes the size as uint32; the minimum byte count only matters when reading.
    uint32_t Count(size_t n, uint64_t)
    {
        WriteValue(mStream, static_cast<uint32_t>(n));
        return static_cast<uint32_t>(n);
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    void Value(const T& v)
    {
        WriteValue(mStream, v);
    }
    // A boolean takes one byte, 1 or 0.
    void Value(const bool& v) { WriteValue(mStream, static_cast<uint8_t>(v ? 1 : 0)); }
    void Value(const std::string& v) { WriteString(mStream, v); }
    void Value(const cName& v) { WriteName(mStream, v); }
    // A byte vector is a count followed by the raw bytes, with no encoding per element.
    void Bytes(std::vector<uint8_t>& v)
    {
        Count(v.size(), 1);
        if (!v.empty())
            mStream.Write(v.data(), static_cast<uint32_t>(v.size()));
    }
    void Record(const cName&, cLocationState& record) { record.Write(mStream); }
    // Checks and clamps apply only on input; writing stores values as they are.
    void Require(bool, const char*) {}
    template <class T>
    void Limit(T&, const cLimits<T>&)
    {
    }

private:
    cStream& mStream;
};

// Every damaged count, length or record throws cSaveDamaged.
class cSlotReader
{
public:
    static constexpr bool kReading = true;
    explicit cSlotReader(cStream& stream) : mStream(stream) {}

    // A count whose elements need at least `minBytes` each.
    uint32_t Count(size_t, uint64_t minBytes)
    {
        uint32_t n = 0;
        Value(n);
        // The product is formed in 64 bits, so a count near 2^32 cannot wrap. Example: a count of
        // 1000 with minBytes 4 needs 4000 bytes left.
        if (static_cast<uint64_t>(n) * minBytes > mStream.Remaining())
            throw cSaveDamaged("a count larger than the bytes left");
        // The bytes-left check alone would still allow a very long list in a large file;
        // kMaxEntries caps every list.
        if (n > cPlayerState::kMaxEntries)
            throw cSaveDamaged("a list longer than any the game keeps");
        return n;
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    void Value(T& v)
    {
        if (!ReadValue(mStream, v))
            throw cSaveDamaged("cut short");
    }
    void Value(bool& v)
    {
        uint8_t byte = 0;
        Value(byte);
        v = byte != 0;
    }
    void Value(std::string& v)
    {
        if (!ReadString(mStream, v))
            throw cSaveDamaged("a text longer than the bytes left");
    }
    void Value(cName& v)
    {
        std::string text;
        Value(text);
        v = cName(text);
    }
    // Each byte needs one byte of input, so the length is compared with the bytes left directly
    // before resizing.
    void Bytes(std::vector<uint8_t>& v)
    {
        uint32_t n = 0;
        Value(n);
        if (n > mStream.Remaining())
            throw cSaveDamaged("a count larger than the bytes left");
        v.resize(n);
        if (!v.empty() && mStream.Read(v.data(), static_cast<uint32_t>(v.size())) != v.size())
            throw cSaveDamaged("cut short");
    }
    // A record that cannot be read ends the whole slot. A record whose object image alone is bad
    // is kept without the image, and the location's name is reported.
    void Record(const cName& name, cLocationState& record)
    {
        bool dropped = false;
        if (!record.Read(mStream, &dropped))
            throw cSaveDamaged("the record of location '" + std::string(name.c_str()) + "' is damaged");
        if (dropped)
            ENGINE_REPORT(REPORT_ERROR, kSiteSavedObjectsDamaged, "The saved objects of location '%s' are damaged and were dropped\n",
                          name.c_str());
    }
    void Require(bool condition, const char* what)
    {
        if (!condition)
            throw cSaveDamaged(what);
    }
    // A value in range is returned unchanged. Out of range, it throws when refuse is set, and
    // otherwise clamps to the nearer end. Example: a hint charge of 1.7 with range [0,1] becomes 1
    // and is reported.
    template <class T>
    void Limit(T& v, const cLimits<T>& range)
    {
        if (v >= range.lo && v <= range.hi)
            return;
        if (range.refuse)
            throw cSaveDamaged(std::string("a ") + range.what + " out of range");
        const T was = v;
        v = v > range.hi ? range.hi : range.lo; // NaN takes the low end
        // mReported lives as long as the reader. A second bonus share out of range in the same
        // slot is therefore clamped without another report.
        if (mReported.insert(range.what).second)
            ENGINE_REPORT(REPORT_ERROR, kSiteSavedValueClamped, "The saved %s %s is out of range; %s is used\n",
                          range.what, NumberText(was).c_str(), NumberText(v).c_str());
    }

private:
    cStream& mStream;
    std::set<std::string> mReported;
};

// The fewest bytes one element takes in the file, to refuse a count that the
// bytes left cannot hold before anything is allocated.
template <class T>
struct cMinBytes
{
    static constexpr uint64_t value = 4; // texts, names, containers, 32-bit values
};
template <>
struct cMinBytes<bool>
{
    [[maybe_unused]] static constexpr uint64_t value = 1;
};
template <>
struct cMinBytes<uint8_t>
{
    static constexpr uint64_t value = 1;
};
template <class A, class B>
struct cMinBytes<std::pair<A, B>>
{
    // Example: a pair of a text and an int32 needs 4 + 4 = 8 bytes.
    static constexpr uint64_t value = cMinBytes<A>::value + cMinBytes<B>::value;
};
template <>
struct cMinBytes<cHintRecord>
{
    // id 4, type 4, two text lengths of 4 each, and value 4 make 20.
    static constexpr uint64_t value = 20;
};
template <>
struct cMinBytes<cIspyRecord>
{
    // Seven fields, each starting with a 4-byte count or length, make 28.
    static constexpr uint64_t value = 28;
};
template <>
struct cMinBytes<cLocationState>
{
    // Image length 4, eleven string lengths at 4 each (44), three vector counts (12), two floats
    // (8) and the lock byte (1) make 69.
    static constexpr uint64_t value = 69;
};

template <class Io, class T>
void Visit(Io& io, T& value)
{
    io.Value(value);
}

// The value is read or written first, then checked, so the range applies to the value as stored.
template <class Io, class T>
    requires std::is_arithmetic_v<T>
void Visit(Io& io, T& value, const cLimits<T>& range)
{
    io.Value(value);
    io.Limit(value, range);
}

// A map or list of pairs whose numbers have a range.
template <class Io, class K, class V>
void Visit(Io& io, std::map<K, V>& map, const cLimits<V>& range)
{
    // Only the values are checked against the range; keys are not.
    Visit(io, map);
    for (auto& entry : map)
        io.Limit(entry.second, range);
}

template <class Io, class A, class B>
void Visit(Io& io, std::vector<std::pair<A, B>>& list, const cLimits<B>& range)
{
    Visit(io, list);
    for (auto& entry : list)
        io.Limit(entry.second, range);
}

template <class Io, class A, class B>
void Visit(Io& io, std::pair<A, B>& pair)
{
    Visit(io, pair.first);
    Visit(io, pair.second);
}

// Lists, vectors and sequences: count, then the elements in order.
template <class Io, class List>
void VisitList(Io& io, List& list)
{
    using T = typename List::value_type;
    // On read, the count is checked against the minimum element size before the list is cleared.
    // Each element is default-constructed, filled through its own Visit overload, and appended. On
    // write, the current size goes out first and the elements follow in container order.
    uint32_t n = io.Count(list.size(), cMinBytes<T>::value);
    if constexpr (Io::kReading) {
        list.clear();
        for (; n; --n) {
            T element{};
            Visit(io, element);
            list.push_back(std::move(element));
        }
    } else {
        for (T& element : list)
            Visit(io, element);
    }
}

template <class Io, class T>
void Visit(Io& io, std::vector<T>& list)
{
    VisitList(io, list);
}

template <class Io, class T>
void Visit(Io& io, std::deque<T>& list)
{
    VisitList(io, list);
}

// More specialized than the vector template, so a byte vector goes through Bytes as one block
// instead of element by element.
template <class Io>
void Visit(Io& io, std::vector<uint8_t>& bytes)
{
    io.Bytes(bytes);
}

// Maps: count, then the entries in key order; a key read twice keeps the
// last value.
template <class Io, class K, class V>
void Visit(Io& io, std::map<K, V>& map)
{
    // Entries are written in std::map key order. Reading uses operator[], so duplicate keys leave
    // the map with fewer entries than the count.
    uint32_t n = io.Count(map.size(), cMinBytes<K>::value + cMinBytes<V>::value);
    if constexpr (Io::kReading) {
        map.clear();
        for (; n; --n) {
            K key{};
            Visit(io, key);
            V value{};
            Visit(io, value);
            map[key] = std::move(value);
        }
    } else {
        for (auto& [key, value] : map) {
            Visit(io, key);
            Visit(io, value);
        }
    }
}

// Location records need their own overload so that each one goes through Record, which names the
// location when something is damaged; each entry needs at least 4 + 69 = 73 bytes.
template <class Io>
void Visit(Io& io, std::map<cName, cLocationState>& map)
{
    uint32_t n = io.Count(map.size(), cMinBytes<cName>::value + cMinBytes<cLocationState>::value);
    if constexpr (Io::kReading) {
        map.clear();
        for (; n; --n) {
            cName name;
            Visit(io, name);
            cLocationState record;
            io.Record(name, record);
            map[name] = std::move(record);
        }
    } else {
        for (auto& [name, record] : map) {
            Visit(io, name);
            io.Record(name, record);
        }
    }
}

// The file order here differs from the struct's declaration order. Bonus shares are percent times
// 1000, so 100000 means 100%.
template <class Io>
void Visit(Io& io, cIspyRecord& r)
{
    Visit(io, r.cellCodes);
    Visit(io, r.bonuses, cLimits<int32_t>{0, 100000, "bonus share"});
    Visit(io, r.generatedNames);
    Visit(io, r.addedNames);
    Visit(io, r.interactiveNames);
    Visit(io, r.foundNames);
    Visit(io, r.fieldLayout);
}

template <class Io>
void Visit(Io& io, cHintRecord& h)
{
    Visit(io, h.id);
    Visit(io, h.type);
    io.Require(h.type >= cHintRecord::kPick && h.type <= cHintRecord::kLoc, "a hint of an unknown type");
    // resultKind is not saved, so a loaded record starts with no result.
    if constexpr (Io::kReading)
        h.resultKind = cHintRecord::kNoResult;
    Visit(io, h.objectName);
    Visit(io, h.target);
    // The type is checked before the texts are read, so an unknown type stops the read at this
    // record.
    Visit(io, h.value, cLimits<int32_t>{0, cPlayerState::kMaxCount, "count of a hint's item"});
}

// Whether following the open close-ups from some record comes back to a
// record already on the way. A record that names itself is not one: the
// location drops that name when it runs. Each record names at most one
// close-up, so one walk per record, with every record finished once, is
// linear.
bool HasSubLocationCycle(const std::map<cName, cLocationState>& locations)
{
    // Example: if A opens B and B opens A, the walk from A marks A and B as on the path, then
    // meets A again and returns true. If A opens B and B opens nothing, both end up done and later
    // walks stop as soon as they reach them.
    enum : uint8_t { kOnPath = 1, kDone = 2 };
    std::unordered_map<cName, uint8_t> mark;
    std::vector<cName> path;
    for (const auto& start : locations) {
        // operator[] inserts a zero mark for a name it has not seen, which counts as unvisited.
        if (mark[start.first] == kDone)
            continue;
        path.clear();
        cName at = start.first;
        for (;;) {
            uint8_t& m = mark[at];
            if (m == kOnPath)
                return true;
            if (m == kDone)
                break;
            m = kOnPath;
            path.push_back(at);
            auto it = locations.find(at);
            // The walk ends at a name with no record, at a record with no open close-up, or at a
            // record that names itself.
            if (it == locations.end() || it->second.openSubLocation.empty() ||
                it->second.openSubLocation == at.GetString())
                break;
            at = cName(it->second.openSubLocation);
        }
        // Only after the walk has ended are its names marked done, so later walks that reach them
        // stop without treating them as a cycle.
        for (const cName& done : path)
            mark[done] = kDone;
    }
    return false;
}

// The position in the table matches the cHintRecord::Type values, from pick = 0 to loc = 4; any
// other text gives -1.
int32_t HintTypeFromText(const std::string& type)
{
    static const char* const names[] = {"pick", "use", "use_loc", "open", "loc"};
    for (int32_t i = 0; i < 5; ++i)
        if (type == names[i])
            return i;
    return -1;
}

} // namespace

// Returns null until some state is activated, and again after the active one is destroyed.
cPlayerState* cPlayerState::Current()
{
    return CurrentPointer();
}

void cPlayerState::SetStoreStatesHook(StoreStatesHook hook)
{
    StoreHook() = std::move(hook);
}

cPlayerState::cPlayerState()
{
    Clear();
}

cPlayerState::~cPlayerState()
{
    if (CurrentPointer() == this)
        CurrentPointer() = nullptr;
}

void cPlayerState::Activate()
{
    CurrentPointer() = this;
}

void cPlayerState::Deactivate()
{
    CurrentPointer() = this;
}

bool cPlayerState::IsCheatProfile() const
{
    return GetPlayerName() == u"Gravlok";
}

// Starts a new game: containers are emptied, listsChanged, panelShown and hintsShown become true,
// and difficulty becomes -1, the low end of its range.
void cPlayerState::Clear()
{
    locations.clear();
    dialogQueue.clear();
    comics.clear();
    ispy.clear();
    gameEvents.clear();
    addedParents.clear();
    specialPanels.clear();
    hints.clear();
    diaryPages.clear();
    itemCounts.clear();
    diaryBacks.clear();
    specialHandlers.clear();
    mapPages.clear();
    newMapPages.clear();
    disabledMapPages.clear();
    inventory.clear();
    variables.clear();
    reservedPairs.clear();
    diaryPage = 0;
    currentLocation.clear();
    hintCharge = 0.0f;
    listsChanged = true;
    panelShown = true;
    minigamePanel.clear();
    pendingMovie.clear();
    restart = false;
    bonusTotal = 0;
    bonusFound = 0;
    extrasOpened = false;
    reservedFlag = false;
    hintsShown = true;
    difficulty = -1;
}

// Defines the slot layout. Fields are visited in exactly this order when reading and when writing,
// so inserting, removing or moving a line changes the file format, and existing slots will then
// read as damaged or be misread.
template <class Io>
void cPlayerState::VisitSlot(Io& io)
{
    // Numbers with no range here: the hint's id (compared, never counted),
    // booleans (any non-zero byte is true). The object records of the
    // locations check their own values.
    Visit(io, locations);
    Visit(io, dialogQueue);
    Visit(io, ispy);
    Visit(io, listsChanged);
    Visit(io, comics);
    Visit(io, gameEvents);
    Visit(io, addedParents);
    Visit(io, inventory, cLimits<int32_t>{0, kMaxCount, "item count"});
    Visit(io, variables);
    Visit(io, reservedPairs);
    Visit(io, currentLocation);
    // A float out of [0,1] is clamped, and NaN becomes 0.
    Visit(io, hintCharge, cLimits<float>{0.0f, 1.0f, "hint charge"});
    Visit(io, hints);
    Visit(io, panelShown);
    Visit(io, previousLocation);
    Visit(io, pendingMovie);
    Visit(io, hintsShown);
    Visit(io, restart);
    Visit(io, diaryPages);
    Visit(io, diaryPage, cLimits<int32_t>{0, int32_t(kMaxEntries), "diary page"});
    Visit(io, diaryBacks);
    Visit(io, bonusTotal, cLimits<int32_t>{0, kMaxCount, "bonus total"});
    Visit(io, bonusFound, cLimits<int32_t>{0, kMaxCount, "bonus found count"});
    Visit(io, itemCounts, cLimits<int32_t>{0, kMaxCount, "needed item count"});
    Visit(io, specialPanels, cLimits<uint8_t>{0, 1, "special panel flag"});
    // The only range here that refuses the slot; a difficulty outside -1 to 2 is not clamped.
    Visit(io, difficulty, cLimits<int32_t>{-1, 2, "difficulty", true});
    Visit(io, specialHandlers);
    Visit(io, extrasOpened);
    Visit(io, guideAtChapterList);
    Visit(io, reservedFlag);
    Visit(io, guidePage, cLimits<int32_t>{0, int32_t(kMaxEntries), "guide page"});
    Visit(io, pendingMessageBox.title);
    Visit(io, pendingMessageBox.message);
    Visit(io, pendingMessageBox.yesNo);
    Visit(io, mapPages);
    Visit(io, newMapPages);
    Visit(io, disabledMapPages);
}

// The lock is held both while the hook updates fields and while every field is written.
void cPlayerState::Write(cStream& s)
{
    cScopedLock lock(GetLock());
    if (StoreHook())
        StoreHook()(*this);
    cSlotWriter out(s);
    VisitSlot(out);
}

// Damage is reported by throwing cSaveDamaged, which can leave this object partly overwritten. The
// cycle check runs only after every location has been read.
bool cPlayerState::Read(cStream& stream)
{
    cSlotReader in(stream);
    VisitSlot(in);
    in.Require(!HasSubLocationCycle(locations), "close-ups that open each other in a cycle");
    return true;
}

// The search follows "open" and "loc" records from location to location. It
// keeps its own stack rather than recursing, so a chain of any length in a
// saved game cannot exhaust the thread's stack.
bool cPlayerState::FindHint(const cName& location, cHintRecord& result, std::vector<cName>* visitedList)
{
    // kFollow means the location had open or loc records to follow; kNone means the loop should go
    // on with whatever is on top of the stack.
    enum Outcome { kNotFound, kFound, kFollow, kNone };
    // The "open" and "loc" records of one location still to be followed.
    struct Step
    {
        std::vector<cHintRecord> rest;
        size_t next = 0;
    };
    std::vector<Step> steps;
    std::unordered_set<cName> seen;

    // One location's own records: a hint here, nothing, or records to follow.
    auto look = [&](const cName& at) -> Outcome {
        // A location with no records or an empty list gives no hint by itself.
        auto it = hints.find(at.GetString());
        if (it == hints.end() || it->second.empty())
            return kNotFound;
        std::vector<cHintRecord>& records = it->second;
        // Stable sort by type: pick, use, use_loc, open, loc. Records of the same type keep the
        // order they were added in. The stored vector is reordered in place.
        std::stable_sort(records.begin(), records.end(),
                         [](const cHintRecord& a, const cHintRecord& b) { return a.type < b.type; });
        size_t i = 0;
        // After sorting, any pick record is first and always wins.
        if (records[0].type == cHintRecord::kPick) {
            result = records[0];
            result.resultKind = cHintRecord::kPick;
            return kFound;
        }
        // A use record matches when the inventory holds its target with at least `value` of it.
        // Example: a record for key with value 2 matches key 3 but not key 1.
        for (; i < records.size() && records[i].type == cHintRecord::kUse; ++i) {
            const cHintRecord& r = records[i];
            for (const auto& [item, count] : inventory) {
                if (item == r.target && count >= r.value) {
                    result = r;
                    result.resultKind = cHintRecord::kUse;
                    return kFound;
                }
            }
        }
        // Every record was an unmatched use, so nothing is left to follow.
        if (i == records.size())
            return kNotFound;
        // After the uses, a use_loc record comes before any open or loc records and is returned
        // directly.
        if (records[i].type == cHintRecord::kUseLoc) {
            result = records[i];
            result.resultKind = cHintRecord::kUseLoc;
            return kFound;
        }
        // Without a caller's list, the member `visited` collects the path, starting with the first
        // location whose records are followed.
        if (!visitedList) {
            visited.clear();
            visited.push_back(at);
            visitedList = &visited;
        }
        // Seeded only on the first follow, so locations the caller already passed through are
        // never entered again.
        if (steps.empty())
            seen.insert(visitedList->begin(), visitedList->end());
        // A copy: following a record sorts other locations' vectors.
        steps.push_back(Step{std::vector<cHintRecord>(records.begin() + static_cast<std::ptrdiff_t>(i), records.end()), 0});
        return kFollow;
    };

    // Only a starting location with records to follow needs the stack below.
    Outcome outcome = look(location);
    if (outcome != kFollow)
        return outcome == kFound;
    outcome = kNone;
    // A depth-first walk in which every location is entered at most once, so the search ends even
    // when records point at each other.
    while (!steps.empty()) {
        Step& step = steps.back();
        // Going back up, each level replaces the result with its own record while keeping the
        // deepest kind. Example: A opens B and B has a pick, so the result is A's open record with
        // kind kPick.
        if (outcome == kFound) {
            // The record that led there is the hint, with the kind of what
            // is to be done at the end of the way.
            int32_t kind = result.resultKind;
            result = step.rest[step.next - 1];
            result.resultKind = kind;
            steps.pop_back();
            continue;
        }
        // This location's records are used up. The parent step then tries its next record.
        if (step.next == step.rest.size()) {
            steps.pop_back();
            outcome = kNotFound;
            continue;
        }
        // A provisional kind, replaced if a deeper look finds something.
        const cHintRecord& r = step.rest[step.next++];
        result.resultKind = r.type;
        cName target(r.target);
        // A location already entered, including one that closes a cycle, is skipped.
        if (!seen.insert(target).second) {
            outcome = kNone;
            continue;
        }
        visitedList->push_back(target);
        outcome = look(target);
        // A new step was pushed, so the loop continues with that step on top.
        if (outcome == kFollow)
            outcome = kNone;
    }
    return outcome == kFound;
}

// hints[location] creates an empty list even when the add is refused, whether for an id already
// used in that location or for an unknown type text.
bool cPlayerState::AddHint(const std::string& location, const std::string& type, int32_t id,
                           const std::string& objectName, const std::string& target, int32_t value)
{
    std::vector<cHintRecord>& records = hints[location];
    for (const cHintRecord& r : records)
        if (r.id == id)
            return false;
    int32_t kind = HintTypeFromText(type);
    if (kind < 0)
        return false;
    cHintRecord r;
    r.id = id;
    r.type = kind;
    r.objectName = objectName;
    r.target = target;
    r.value = value;
    records.push_back(r);
    return true;
}

// Removes only the first record with this id. Like AddHint, it creates an empty list for an
// unknown location.
bool cPlayerState::RemoveHint(const std::string& location, int32_t id)
{
    std::vector<cHintRecord>& records = hints[location];
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->id == id) {
            records.erase(it);
            return true;
        }
    }
    return false;
}

// An existing entry takes the new count. With mayRemove, a count of 0 or less erases it, and a
// missing item is not added. Without mayRemove, a missing item is appended at the end, even with a
// count of 0. Example: ("key", 0, true) with key at 3 removes key.
void cPlayerState::UpdateInventory(const std::string& item, int32_t count, bool mayRemove)
{
    auto it = std::find_if(inventory.begin(), inventory.end(), [&](const auto& e) { return e.first == item; });
    bool found = it != inventory.end();
    if (found)
        it->second = count;
    if (mayRemove) {
        if (found && count <= 0)
            inventory.erase(it);
    } else if (!found) {
        inventory.emplace_back(item, count);
    }
}

// The sum is taken in 64 bits before clamping to [-kMaxCount, kMaxCount], so kMaxCount plus
// kMaxCount gives kMaxCount instead of wrapping.
int32_t cPlayerState::AddToCount(int32_t count, int64_t delta)
{
    return int32_t(std::clamp<int64_t>(int64_t(count) + delta, -int64_t(kMaxCount), kMaxCount));
}

// With its record gone, nothing of this location is restored; a name with no record changes
// nothing.
void cPlayerState::RestartLocation(const std::string& location)
{
    locations.erase(cName(location));
}
