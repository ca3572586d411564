/*
 * Keeps one process-wide table that maps each distinct text to an id, plus a reverse index from id
 * to text. Intern and Find take the lock themselves, while FindOrAdd and GetString expect the
 * caller to hold it. The reverse index points into the map's own keys.
 */
#include "cNameTable.h"

struct cNameTableHolder
{
    cNameTable table;
};

cNameTable& cNameTable::Instance()
{
    // The holder is a friend, which lets a function-local static reach the private constructor. It
    // is created once, on first call.
    static cNameTableHolder holder;
    return holder.table;
}

int32_t& cNameTable::FindOrAdd(std::string_view text)
{
    auto it = mMap.find(text);
    if (it == mMap.end())
        it = mMap.emplace(std::string(text), 0).first;
    return it->second;
}

const std::string& cNameTable::GetString(int32_t id) const
{
    static const std::string empty;
    // Ids that are negative or zero, beyond the index, or never filled in all give the same empty
    // text.
    if (id <= 0 || static_cast<size_t>(id) >= mById.size() || !mById[id])
        return empty;
    return *mById[id];
}

int32_t cNameTable::Find(std::string_view text)
{
    cScopedLock lock(mLock);
    auto it = mMap.find(text);
    return it == mMap.end() ? 0 : it->second;
}

int32_t cNameTable::Intern(std::string_view text)
{
    cScopedLock lock(mLock);
    auto it = mMap.find(text);
    // An entry whose id is still 0 was added by FindOrAdd and never assigned, so it falls through
    // and gets a fresh id here.
    if (it != mMap.end() && it->second != 0)
        return it->second;
    if (it == mMap.end())
        it = mMap.emplace(std::string(text), 0).first;
    // The new id is the map's size after insertion, so the third distinct text gets 3.
    it->second = static_cast<int32_t>(mMap.size());
    if (mById.size() <= static_cast<size_t>(it->second))
        mById.resize(it->second + 1, nullptr);
    // The pointer stays valid because unordered_map nodes keep their address through rehashing.
    mById[it->second] = &it->first;
    return it->second;
}
