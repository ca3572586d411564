/*
 * Holds script functions in a name-ordered map, at most one per name.
 */
#include "state/cScriptFunctionSet.h"

void cScriptFunctionSet::Add(std::string_view name, Function function)
{
    mFunctions.insert_or_assign(std::string(name), std::move(function));
}

const cScriptFunctionSet::Function* cScriptFunctionSet::Find(std::string_view name) const
{
    // The transparent comparator lets a string_view be looked up without building a std::string.
    auto it = mFunctions.find(name);
    return it == mFunctions.end() ? nullptr : &it->second;
}
