/*
 * Moves text tables between three forms: the XML description read by Configure, the packed blob
 * handled by ReadBinary and WriteBinary, and the in-memory mRecords. A described table has no
 * entry, so Configure fills mRecords once, Load and Unload leave them alone, and CopyTo serialises
 * them. A packed table has an entry: Load decodes its blob into mRecords, Unload frees them, and
 * CopyTo passes the stored bytes on unchanged. The free functions reach the type's registry to set
 * handles by name.
 */
#include "cTextsResource.h"

#include <map>

#include "EngineNames.h"
#include "ResourceReportSites.h"
#include "StreamUtils.h"
#include "StringUtils.h"
#include "WideStringVector.h"
#include "cBlockArray.h"
#include "cXmlNode.h"

cResourceRegistry& TextsRegistry()
{
    return cTextsResource::Registry();
}

void SetTextsResource(cResourcePtr<cTextsResource>& handle, const cName& name)
{
    handle.Assign(TextsRegistry(), name);
}

void SetTextsResourceByName(cResourcePtr<cTextsResource>& handle, std::string_view name)
{
    SetTextsResource(handle, cName(name));
}

cTextsResource::cTextsResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cTextsResource::~cTextsResource() = default;

const cName& cTextsResource::TypeName() const
{
    static const cName type("texts");
    return type;
}

bool cTextsResource::Load()
{
    // A described table has no entry; its records came from Configure.
    if (!mEntry)
        return true;
    cMemoryStream data;
    if (!mEntry->ReadAll(data))
        return true; // an empty blob keeps what is there
    const char* why = nullptr;
    // ReadBinary changes mRecords only on success, so a damaged blob leaves the records as they
    // were.
    if (!ReadBinary(data, mRecords, &why)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteTextTableDamaged,
            "Text table %s is damaged (%s); no texts read\n", mName.c_str(), why);
        return false;
    }
    return true;
}

bool cTextsResource::Unload()
{
    // Only packed records are dropped: a described table has no entry to rebuild them from.
    if (mEntry)
        std::vector<cTextRecord>().swap(mRecords);
    return true;
}

void cTextsResource::Configure(cXmlNode& description)
{
    // Clearing first means a second Configure replaces the records rather than appending to them.
    mRecords.clear();
    const std::string fallbackName = kNameDefault.Text();
    // Only chapter children and their section children are matched by name; any element inside a
    // section is an entry. A missing name becomes default and a missing text becomes def.
    for (cXmlNode* chapter = description.GetFirstChild(); chapter; chapter = chapter->GetNext()) {
        if (chapter->GetName() != kNameChapter)
            continue;
        cName outer(GetXmlAttribute(*chapter, kNameName, fallbackName));
        for (cXmlNode* section = chapter->GetFirstChild(); section; section = section->GetNext()) {
            if (section->GetName() != kNameSection)
                continue;
            cName inner(GetXmlAttribute(*section, kNameName, fallbackName));
            for (cXmlNode* entry = section->GetFirstChild(); entry; entry = entry->GetNext())
                mRecords.push_back({outer, inner, cName(GetXmlAttribute(*entry, kNameName, fallbackName)),
                                    Utf8ToWide(GetXmlAttribute(*entry, kNameText, "def"))});
        }
    }
}

void cTextsResource::CopyTo(cStream& target)
{
    // A packed table holds its records only while loaded; its packed bytes
    // are the binary form already.
    if (mEntry)
        cResource::CopyTo(target);
    else
        WriteBinary(target, mRecords);
}

// Each distinct name and text gets the index of its first appearance; for example, two records
// whose text is shared store it once, and both rows hold text index 0.
bool cTextsResource::WriteBinary(cStream& stream, const std::vector<cTextRecord>& records)
{
    std::vector<std::string> names;
    std::map<std::string, uint32_t> nameIndex;
    std::vector<std::u16string> texts;
    std::map<std::u16string, uint32_t> textIndex;
    auto addName = [&](const cName& name) {
        auto [it, added] = nameIndex.emplace(name.GetString(), static_cast<uint32_t>(names.size()));
        if (added)
            names.push_back(name.GetString());
        return it->second;
    };
    cBlockArray rows;
    // Fails before anything is written when the row block cannot be sized.
    if (!rows.Resize(static_cast<uint32_t>(records.size())))
        return false;
    for (uint32_t i = 0; i < records.size(); ++i) {
        const cTextRecord& record = records[i];
        rows.Set(i, 0, addName(record.mOuter));
        rows.Set(i, 1, addName(record.mInner));
        rows.Set(i, 2, addName(record.mEntry));
        auto [it, added] = textIndex.emplace(record.mText, static_cast<uint32_t>(texts.size()));
        if (added)
            texts.push_back(record.mText);
        rows.Set(i, 3, it->second);
    }
    const uint32_t bytes = static_cast<uint32_t>(records.size()) * cBlockArray::kRecordSize;
    // Fields are written in the order ReadBinary reads them back; an empty table writes a count of
    // 0 and no rows.
    return WriteStringVector(stream, names) && WriteWideStringVector(stream, texts) &&
           WriteValue(stream, static_cast<uint32_t>(records.size())) &&
           (bytes == 0 || stream.Write(rows.GetData(), bytes) == bytes);
}

bool cTextsResource::ReadBinary(cStream& stream, std::vector<cTextRecord>& records, const char** why)
{
    // why may be null; failures then write to a local instead.
    const char* dummy;
    if (!why)
        why = &dummy;
    std::vector<std::string> names;
    std::vector<std::u16string> texts;
    uint32_t count = 0;
    if (!ReadStringVector(stream, names)) {
        *why = "name table";
        return false;
    }
    if (!ReadWideStringVector(stream, texts)) {
        *why = "text table";
        return false;
    }
    // The product is taken in 64 bits, so a huge count cannot wrap past the check; rows that would
    // run past the end of the stream are refused before anything is allocated.
    if (!ReadValue(stream, count) || static_cast<uint64_t>(count) * cBlockArray::kRecordSize > stream.Remaining()) {
        *why = "record table ends early";
        return false;
    }
    cBlockArray rows;
    const uint32_t bytes = count * cBlockArray::kRecordSize;
    if (count && (!rows.Resize(count) || stream.Read(rows.GetData(), bytes) != bytes)) {
        *why = "record table ends early";
        return false;
    }
    // Every index is checked before records is touched, which keeps the all-or-nothing promise.
    for (uint32_t i = 0; i < count; ++i) {
        if (rows.Get(i, 0) >= names.size() || rows.Get(i, 1) >= names.size() || rows.Get(i, 2) >= names.size() ||
            rows.Get(i, 3) >= texts.size()) {
            *why = "index out of range";
            return false;
        }
    }
    // Each name becomes a cName once, not once for every row that uses it.
    std::vector<cName> interned(names.begin(), names.end());
    records.clear();
    records.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        records.push_back({interned[rows.Get(i, 0)], interned[rows.Get(i, 1)], interned[rows.Get(i, 2)], texts[rows.Get(i, 3)]});
    return true;
}
