/*
 * Stores property accessors by name in a map, and hands back shared handles. Lookups of unknown
 * names return one default accessor that is created with the table. The free helpers read and
 * write the text form, and a null handle is ignored.
 */
#include "cPropertyTable.h"

cPropertyTable::cPropertyTable() : mDefault(new cTextValueAccessor(true)) {}

cPropertyTable::Handle cPropertyTable::Get(const cName& name) const
{
    auto it = mEntries.find(name);
    // Every unknown name gets the same default handle, not a new accessor.
    return it != mEntries.end() ? it->second : mDefault;
}

void cPropertyTable::Add(const cName& name, Handle accessor)
{
    if (!accessor)
        return;
    // The replaced accessor lives on for as long as other handles still refer to it.
    mEntries[name] = std::move(accessor);
}

void SetPropertyString(const cPropertyTable::Handle& accessor, const std::string& text)
{
    // A null handle writes nothing; GetPropertyString then returns an empty text.
    if (accessor)
        accessor->SetText(text);
}

std::string GetPropertyString(const cPropertyTable::Handle& accessor)
{
    std::string text;
    if (accessor)
        accessor->GetText(text);
    return text;
}
