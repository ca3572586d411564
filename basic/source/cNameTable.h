#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cScopedLock.h"

// Process-wide table from text to name id. Ids are handed out in the order
// distinct texts are first seen (1, 2, 3, ...); 0 is never an id. Entries are
// never removed, so references returned by GetString stay valid until exit.
class cNameTable
{
public:
    // Created on first use; destroyed at exit after every object created
    // later (the singleton registry creates the table first for that reason).
    static cNameTable& Instance();

    cCriticalSection& Lock() { return mLock; }

    // Callers hold Lock(). Returns the id slot of the text; a new text is
    // inserted with id 0 and the caller assigns it.
    int32_t& FindOrAdd(std::string_view text);
    // Callers hold Lock(). Unknown ids (0 included) give the shared empty text.
    const std::string& GetString(int32_t id) const;
    size_t Size() const { return mMap.size(); }

    // Interns under the lock and returns the id (what cName does).
    int32_t Intern(std::string_view text);
    // The id of a text already interned, 0 when it never was; adds nothing.
    int32_t Find(std::string_view text);

private:
    cNameTable() = default;
    friend struct cNameTableHolder;

    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    cCriticalSection mLock;
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> mMap;
    // Reverse index: id -> text stored in the map (map nodes never move).
    std::vector<const std::string*> mById;
};
