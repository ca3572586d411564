/*
 * Adapts cTextKey to the text-based value accessor. ToText joins the outer, inner and entry names
 * with backslashes, FromText hands the text to cTextKey::Parse, and None gives all three names
 * invalid.
 */
#pragma once
#include "cTextKey.h"
#include "tValueFnAccessor.h"

struct cTextKeyTextForm
{
    static std::string ToText(const cTextKey& key)
    {
        return key.mOuter.GetString() + "\\" + key.mInner.GetString() + "\\" + key.mEntry.GetString();
    }
    static cTextKey FromText(const std::string& text)
    {
        cTextKey key;
        key.Parse(text);
        return key;
    }
    static cTextKey None() { return {cName::FromId(-1), cName::FromId(-1), cName::FromId(-1)}; }
};

// A localised-text key: the three names joined by backslashes.
using cTextKeyAccessor = tValueFnAccessor<cTextKey, cTextKeyTextForm>;
