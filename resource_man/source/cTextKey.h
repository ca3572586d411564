#pragma once
#include <string_view>

#include "cName.h"

// A text's address: chapter, section, entry. Text form: the three joined by
// backslashes; missing leading levels are "default".
class cTextKey
{
public:
    cTextKey();
    cTextKey(const cName& outer, const cName& inner, const cName& entry) : mOuter(outer), mInner(inner), mEntry(entry) {}

    // a\b\c -> (a, b, c); b\c -> (default, b, c); c -> (default, default, c);
    // w\x\y\z -> (w\x, y, z).
    void Parse(std::string_view path);

    cName mOuter;
    cName mInner;
    cName mEntry;
};
