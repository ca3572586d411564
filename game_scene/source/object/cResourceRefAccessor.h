#pragma once
#include "cResourceRef.h"
#include "tValueFnAccessor.h"

struct cResourceRefTextForm
{
    static std::string ToText(const cResourceRef& ref) { return ref.ToString(); }
    static cResourceRef FromText(const std::string& text) { return cResourceRef::Parse(text); }
    static cResourceRef None() { return {cName::FromId(-1), cName::FromId(-1)}; }
};

// A resource-reference property: its text form is resource "." item.
// Numbers and bools have no meaning for it: reads leave the output as it
// was, writes store the invalid reference.
using cResourceRefAccessor = tValueFnAccessor<cResourceRef, cResourceRefTextForm>;
