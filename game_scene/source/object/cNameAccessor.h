#pragma once
#include "cName.h"
#include "tValueFnAccessor.h"

struct cNameTextForm
{
    static std::string ToText(const cName& name) { return name.GetString(); }
    static cName FromText(const std::string& text) { return cName(text); }
    static cName None() { return cName::FromId(-1); }
};

// An interned name: its text; writing text interns it.
using cNameAccessor = tValueFnAccessor<cName, cNameTextForm>;
