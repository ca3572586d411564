#pragma once
#include <string>
#include <string_view>

#include "cName.h"

// A path of child names separated by "\": the first element interned, the
// rest kept as text until it is walked.
struct cObjectPath
{
    cName first = cName::FromId(-1);
    std::string rest;

    cObjectPath() = default;
    explicit cObjectPath(std::string_view text) { Set(text); }
    void Set(std::string_view text);
    // The rest parsed the same way; {invalid, ""} when the rest is empty.
    cObjectPath Tail() const;
};
