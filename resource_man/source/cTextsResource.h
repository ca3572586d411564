#pragma once
#include <vector>

#include "tRegisteredResource.h"
#include "cTextRecord.h"

// A text table ("texts"). Described tables get their records from their
// description and keep them; packed ones read the binary form on Load and
// free it on Unload.
//
// Binary form (u32 little-endian, back to back): name count and names
// (length-prefixed), text count and UTF-16 texts (WriteWideStringVector),
// record count and 16-byte records (outer, inner and entry name indexes,
// text index). Each distinct name and text is stored once.
class cTextsResource : public tRegisteredResource<cTextsResource>
{
public:
    cTextsResource(const cName& name, cResourceEntry* entry);
    ~cTextsResource() override;

    // False (records kept, damage reported) when the packed data is damaged;
    // true otherwise, also when there is no data to read.
    bool Load() override;
    void Configure(cXmlNode& description) override;
    bool Unload() override;
    void CopyTo(cStream& target) override;
    const cName& TypeName() const override;

    const std::vector<cTextRecord>& GetRecords() const { return mRecords; }
    void SetRecords(std::vector<cTextRecord> records) { mRecords = std::move(records); }

    static bool WriteBinary(cStream& stream, const std::vector<cTextRecord>& records);
    // All or nothing: `records` changes only when the whole form is sound;
    // otherwise `why` says what is wrong.
    static bool ReadBinary(cStream& stream, std::vector<cTextRecord>& records, const char** why);

private:
    std::vector<cTextRecord> mRecords;
};

cResourceRegistry& TextsRegistry();
void SetTextsResource(cResourcePtr<cTextsResource>& handle, const cName& name);
void SetTextsResourceByName(cResourcePtr<cTextsResource>& handle, std::string_view name);
