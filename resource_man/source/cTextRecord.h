#pragma once
#include <string>

#include "cName.h"

// One text of a text table: chapter, section, entry and the UTF-16 text.
struct cTextRecord
{
    cName mOuter;
    cName mInner;
    cName mEntry;
    std::u16string mText;

    friend bool operator==(const cTextRecord&, const cTextRecord&) = default;
};
