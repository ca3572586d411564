/*
 * Looks a text up by chapter, section and entry in turn through the nested maps; a miss at any
 * level returns a reference to the one empty mDefault.
 */
#include "cTextManager.h"

const std::u16string& cTextManager::Find(const cTextKey& key) const
{
    auto outer = mTexts.find(key.mOuter);
    if (outer == mTexts.end())
        return mDefault;
    auto inner = outer->second.find(key.mInner);
    if (inner == outer->second.end())
        return mDefault;
    auto entry = inner->second.find(key.mEntry);
    return entry == inner->second.end() ? mDefault : entry->second;
}

const std::u16string& cTextManager::FindByPath(std::string_view path) const
{
    cTextKey key;
    key.Parse(path);
    return Find(key);
}

void cTextManager::Load(const std::vector<cTextRecord>& records)
{
    // operator[] creates missing levels; when a key repeats, the last text given wins.
    for (const cTextRecord& record : records)
        mTexts[record.mOuter][record.mInner][record.mEntry] = record.mText;
}
