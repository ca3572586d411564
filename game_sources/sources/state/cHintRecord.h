#pragma once
#include <cstdint>
#include <string>

// One hint of a location. `resultKind` is scratch of the hint search and is
// not saved.
struct cHintRecord
{
    enum Type : int32_t { kPick = 0, kUse = 1, kUseLoc = 2, kOpen = 3, kLoc = 4 };
    static constexpr int32_t kNoResult = 5;

    int32_t id = 0;
    int32_t resultKind = kNoResult;
    int32_t type = kPick;
    std::string objectName;
    std::string target; // "use": the item to hold; "open", "loc": the location
    int32_t value = 0;  // "use": the count of the item to hold
};
