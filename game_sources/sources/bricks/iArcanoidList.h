#pragma once
#include <cstdint>

namespace arcanoid {

// The hidden-object list the field plays for.
class iArcanoidList
{
public:
    virtual ~iArcanoidList() = default;
    virtual int32_t ListedCount() const = 0;      // entries of the current list
    virtual int32_t DistinctFound() const = 0;    // distinct display names found
    virtual int32_t DistinctAdded() const = 0;    // distinct display names added
};

} // namespace arcanoid
