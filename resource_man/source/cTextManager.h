#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cName.h"
#include "cSingleton.h"
#include "cTextKey.h"
#include "cTextRecord.h"

// Every text the player reads, by key. Filled on the main thread at
// start-up before other threads run, read-only afterwards: no lock.
class cTextManager : public tSingleton<cTextManager>
{
public:
    const char* GetClassName() const override { return "cTextManager"; }

    // The text under the key, or an empty text when any level is missing.
    const std::u16string& Find(const cTextKey& key) const;
    const std::u16string& FindByPath(std::string_view path) const;
    // Merges: a key that exists already takes the new text.
    void Load(const std::vector<cTextRecord>& records);

private:
    std::u16string mDefault;
    std::map<cName, std::map<cName, std::map<cName, std::u16string>>> mTexts;
};
