#include "cPlayerState.h"
#include "GameReportSites.h"

#include <algorithm>

#include "ErrorReport.h"
#include "StreamUtils.h"

namespace {

cPlayerState*& CurrentPointer()
{
    static cPlayerState* current = nullptr;
    return current;
}

cPlayerState::StoreStatesHook& StoreHook()
{
    static cPlayerState::StoreStatesHook hook;
    return hook;
}

// Any damaged count, length or record of a slot file.
struct cSlotDamaged
{
};

// Reads that throw cSlotDamaged instead of returning false.
class cSlotReader
{
public:
    explicit cSlotReader(cStream& stream) : mStream(stream) {}

    // A count whose elements need at least `minBytes` each.
    uint32_t Count(uint64_t minBytes)
    {
        uint32_t n = Value<uint32_t>();
        if (static_cast<uint64_t>(n) * minBytes > mStream.Remaining())
            throw cSlotDamaged();
        return n;
    }
    template <class T>
    T Value()
    {
        T v{};
        if (!ReadValue(mStream, v))
            throw cSlotDamaged();
        return v;
    }
    bool Bool() { return Value<uint8_t>() != 0; }
    std::string String()
    {
        std::string s;
        if (!ReadString(mStream, s))
            throw cSlotDamaged();
        return s;
    }
    template <class Container>
    void Strings(Container& out)
    {
        out.clear();
        for (uint32_t n = Count(4); n; --n)
            out.push_back(String());
    }
    void StringPairs(std::vector<std::pair<std::string, std::string>>& out)
    {
        out.resize(Count(8));
        for (auto& [a, b] : out) {
            a = String();
            b = String();
        }
    }
    cStream& Stream() { return mStream; }

private:
    cStream& mStream;
};

void WriteBool(cStream& s, bool v)
{
    WriteValue(s, static_cast<uint8_t>(v ? 1 : 0));
}

void WriteCount(cStream& s, size_t n)
{
    WriteValue(s, static_cast<uint32_t>(n));
}

template <class Container>
void WriteStrings(cStream& s, const Container& list)
{
    WriteCount(s, list.size());
    for (const std::string& text : list)
        WriteString(s, text);
}

void WriteStringPairs(cStream& s, const std::vector<std::pair<std::string, std::string>>& list)
{
    WriteCount(s, list.size());
    for (const auto& [a, b] : list) {
        WriteString(s, a);
        WriteString(s, b);
    }
}

void WriteIspy(cStream& s, const cIspyRecord& r)
{
    WriteCount(s, r.cellCodes.size());
    if (!r.cellCodes.empty())
        s.Write(r.cellCodes.data(), static_cast<uint32_t>(r.cellCodes.size()));
    WriteCount(s, r.bonuses.size());
    for (const auto& [key, value] : r.bonuses) {
        WriteString(s, key);
        WriteValue(s, value);
    }
    WriteStrings(s, r.generatedNames);
    WriteStrings(s, r.addedNames);
    WriteStrings(s, r.interactiveNames);
    WriteStrings(s, r.foundNames);
    WriteString(s, r.fieldLayout);
}

void ReadIspy(cSlotReader& in, cIspyRecord& r)
{
    r.cellCodes.resize(in.Count(1));
    if (!r.cellCodes.empty() && in.Stream().Read(r.cellCodes.data(), static_cast<uint32_t>(r.cellCodes.size())) !=
                                    r.cellCodes.size())
        throw cSlotDamaged();
    r.bonuses.clear();
    for (uint32_t n = in.Count(8); n; --n) {
        std::string key = in.String();
        r.bonuses[key] = in.Value<int32_t>();
    }
    in.Strings(r.generatedNames);
    in.Strings(r.addedNames);
    in.Strings(r.interactiveNames);
    in.Strings(r.foundNames);
    r.fieldLayout = in.String();
}

int32_t HintTypeFromText(const std::string& type)
{
    static const char* const names[] = {"pick", "use", "use_loc", "open", "loc"};
    for (int32_t i = 0; i < 5; ++i)
        if (type == names[i])
            return i;
    return -1;
}

} // namespace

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

void cPlayerState::Write(cStream& s)
{
    cScopedLock lock(GetLock());
    if (StoreHook())
        StoreHook()(*this);

    WriteCount(s, locations.size());
    for (const auto& [name, record] : locations) {
        WriteName(s, name);
        record.Write(s);
    }
    WriteStringPairs(s, dialogQueue);
    WriteCount(s, ispy.size());
    for (const auto& [name, record] : ispy) {
        WriteString(s, name);
        WriteIspy(s, record);
    }
    WriteBool(s, listsChanged);
    WriteStrings(s, comics);
    WriteCount(s, gameEvents.size());
    for (const auto& [event, handler] : gameEvents) {
        WriteString(s, event);
        WriteString(s, handler);
    }
    WriteCount(s, addedParents.size());
    for (const auto& [name, paths] : addedParents) {
        WriteName(s, name);
        WriteStrings(s, paths);
    }
    WriteCount(s, inventory.size());
    for (const auto& [item, count] : inventory) {
        WriteString(s, item);
        WriteValue(s, count);
    }
    WriteCount(s, variables.size());
    for (const auto& [section, entries] : variables) {
        WriteName(s, section);
        WriteCount(s, entries.size());
        for (const auto& [key, value] : entries) {
            WriteString(s, key);
            WriteString(s, value);
        }
    }
    WriteStringPairs(s, reservedPairs);
    WriteString(s, currentLocation);
    WriteValue(s, hintCharge);
    WriteCount(s, hints.size());
    for (const auto& [location, records] : hints) {
        WriteString(s, location);
        WriteCount(s, records.size());
        for (const cHintRecord& h : records) {
            WriteValue(s, h.id);
            WriteValue(s, h.type);
            WriteString(s, h.objectName);
            WriteString(s, h.target);
            WriteValue(s, h.value);
        }
    }
    WriteBool(s, panelShown);
    WriteString(s, previousLocation);
    WriteString(s, pendingMovie);
    WriteBool(s, hintsShown);
    WriteBool(s, restart);
    WriteStrings(s, diaryPages);
    WriteValue(s, diaryPage);
    WriteStringPairs(s, diaryBacks);
    WriteValue(s, bonusTotal);
    WriteValue(s, bonusFound);
    WriteCount(s, itemCounts.size());
    for (const auto& [item, count] : itemCounts) {
        WriteString(s, item);
        WriteValue(s, count);
    }
    WriteCount(s, specialPanels.size());
    for (const auto& [panel, value] : specialPanels) {
        WriteString(s, panel);
        WriteValue(s, value);
    }
    WriteValue(s, difficulty);
    WriteStrings(s, specialHandlers);
    WriteBool(s, extrasOpened);
    WriteBool(s, guideAtChapterList);
    WriteBool(s, reservedFlag);
    WriteValue(s, guidePage);
    WriteString(s, pendingMessageBox.title);
    WriteString(s, pendingMessageBox.message);
    WriteBool(s, pendingMessageBox.yesNo);
    WriteStrings(s, mapPages);
    WriteStrings(s, newMapPages);
    WriteStrings(s, disabledMapPages);
}

bool cPlayerState::Read(cStream& stream)
{
    cSlotReader in(stream);
    try {
        locations.clear();
        // A location record is at least 73 bytes with its name.
        for (uint32_t n = in.Count(73); n; --n) {
            cName name(in.String());
            cLocationState record;
            bool dropped = false;
            if (!record.Read(stream, &dropped))
                throw cSlotDamaged();
            if (dropped)
                ENGINE_REPORT(REPORT_ERROR, kSiteSavedObjectsDamaged, "The saved objects of location '%s' are damaged and were dropped\n",
                              name.c_str());
            locations[name] = std::move(record);
        }
        in.StringPairs(dialogQueue);
        ispy.clear();
        for (uint32_t n = in.Count(4 + 28); n; --n) {
            std::string name = in.String();
            ReadIspy(in, ispy[name]);
        }
        listsChanged = in.Bool();
        in.Strings(comics);
        gameEvents.clear();
        for (uint32_t n = in.Count(8); n; --n) {
            std::string event = in.String();
            gameEvents[event] = in.String();
        }
        addedParents.clear();
        for (uint32_t n = in.Count(8); n; --n) {
            cName name(in.String());
            in.Strings(addedParents[name]);
        }
        inventory.resize(in.Count(8));
        for (auto& [item, count] : inventory) {
            item = in.String();
            count = in.Value<int32_t>();
        }
        variables.clear();
        for (uint32_t n = in.Count(8); n; --n) {
            auto& entries = variables[cName(in.String())];
            for (uint32_t k = in.Count(8); k; --k) {
                std::string key = in.String();
                entries[key] = in.String();
            }
        }
        in.StringPairs(reservedPairs);
        currentLocation = in.String();
        hintCharge = in.Value<float>();
        hints.clear();
        for (uint32_t n = in.Count(8); n; --n) {
            auto& records = hints[in.String()];
            records.resize(in.Count(20));
            for (cHintRecord& h : records) {
                h.id = in.Value<int32_t>();
                h.resultKind = cHintRecord::kNoResult;
                h.type = in.Value<int32_t>();
                if (h.type < cHintRecord::kPick || h.type > cHintRecord::kLoc)
                    throw cSlotDamaged();
                h.objectName = in.String();
                h.target = in.String();
                h.value = in.Value<int32_t>();
            }
        }
        panelShown = in.Bool();
        previousLocation = in.String();
        pendingMovie = in.String();
        hintsShown = in.Bool();
        restart = in.Bool();
        in.Strings(diaryPages);
        diaryPage = in.Value<int32_t>();
        in.StringPairs(diaryBacks);
        bonusTotal = in.Value<int32_t>();
        bonusFound = in.Value<int32_t>();
        itemCounts.clear();
        for (uint32_t n = in.Count(8); n; --n) {
            std::string item = in.String();
            itemCounts[item] = in.Value<int32_t>();
        }
        specialPanels.clear();
        for (uint32_t n = in.Count(5); n; --n) {
            std::string panel = in.String();
            specialPanels[panel] = in.Value<uint8_t>();
        }
        difficulty = in.Value<int32_t>();
        in.Strings(specialHandlers);
        extrasOpened = in.Bool();
        guideAtChapterList = in.Bool();
        reservedFlag = in.Bool();
        guidePage = in.Value<int32_t>();
        pendingMessageBox.title = in.String();
        pendingMessageBox.message = in.String();
        pendingMessageBox.yesNo = in.Bool();
        in.Strings(mapPages);
        in.Strings(newMapPages);
        in.Strings(disabledMapPages);
    } catch (const cSlotDamaged&) {
        return false;
    }
    return true;
}

bool cPlayerState::FindHint(const cName& location, cHintRecord& result, std::vector<cName>* visitedList)
{
    auto it = hints.find(location.GetString());
    if (it == hints.end() || it->second.empty())
        return false;
    std::vector<cHintRecord>& records = it->second;
    std::stable_sort(records.begin(), records.end(),
                     [](const cHintRecord& a, const cHintRecord& b) { return a.type < b.type; });
    size_t i = 0;
    if (records[0].type == cHintRecord::kPick) {
        result = records[0];
        result.resultKind = cHintRecord::kPick;
        return true;
    }
    for (; i < records.size() && records[i].type == cHintRecord::kUse; ++i) {
        const cHintRecord& r = records[i];
        for (const auto& [item, count] : inventory) {
            if (item == r.target && count >= r.value) {
                result = r;
                result.resultKind = cHintRecord::kUse;
                return true;
            }
        }
    }
    if (i == records.size())
        return false;
    if (records[i].type == cHintRecord::kUseLoc) {
        result = records[i];
        result.resultKind = cHintRecord::kUseLoc;
        return true;
    }
    if (!visitedList) {
        visited.clear();
        visited.push_back(location);
        visitedList = &visited;
    }
    // Copies: the recursion may sort other vectors of the map, never this
    // one's elements away, but keep the loop independent of it anyway.
    const std::vector<cHintRecord> rest(records.begin() + static_cast<std::ptrdiff_t>(i), records.end());
    for (const cHintRecord& r : rest) {
        result.resultKind = r.type;
        cName target(r.target);
        if (std::find(visitedList->begin(), visitedList->end(), target) != visitedList->end())
            continue;
        visitedList->push_back(target);
        if (FindHint(target, result, visitedList)) {
            int32_t kind = result.resultKind;
            result = r;
            result.resultKind = kind;
            return true;
        }
    }
    return false;
}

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

void cPlayerState::RestartLocation(const std::string& location)
{
    locations.erase(cName(location));
}
