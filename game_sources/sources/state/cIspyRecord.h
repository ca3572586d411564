#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

// One hidden-object list of the player state.
struct cIspyRecord
{
    std::vector<std::string> generatedNames;    // object paths chosen by the generator
    std::vector<std::string> addedNames;        // object markers added by script
    std::deque<std::string> interactiveNames;   // lines shown in the interactive font
    std::vector<std::string> foundNames;        // names whose last instance was found
    std::string fieldLayout;                    // empty: "field_1"
    std::vector<uint8_t> cellCodes;             // brick-breaker field layouts
    std::map<std::string, int32_t> bonuses;     // brick-breaker bonus -> percent x 1000

    friend bool operator==(const cIspyRecord&, const cIspyRecord&) = default;
};
