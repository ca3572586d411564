#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cColor.h"
#include "cMatrix4.h"
#include "cName.h"
#include "cResourceRef.h"

// One object of a scene description: what LoadFromDesc applies to an
// object, and the records of the children it creates. Owns its children.
struct cObjectDesc
{
    cName name = cName::FromId(-1);
    cName type;
    cName marker = cName::FromId(-1);
    cMatrix4 local;
    cColor colour{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t flags = 0x5;
    std::vector<std::pair<cName, cResourceRef>> resourceProperties;
    std::vector<std::pair<cName, float>> speeds;
    std::vector<std::pair<cName, bool>> loops;
    std::vector<std::pair<cName, std::string>> textProperties;
    std::vector<cObjectDesc> children;
};
