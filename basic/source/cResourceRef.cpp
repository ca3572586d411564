/*
 * Converts a resource reference between its pair of interned names and its "resource.item" text.
 */
#include "cResourceRef.h"

#include "EngineNames.h"

cResourceRef cResourceRef::Parse(std::string_view text)
{
    size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return {cName(text), kNameDefault.Get()};
    // Only the first dot splits, so "a.b.c" gives resource "a" and item "b.c".
    return {cName(text.substr(0, dot)), cName(text.substr(dot + 1))};
}

std::string cResourceRef::ToString() const
{
    // The dot is always written, even for an empty item.
    return resource.GetString() + "." + item.GetString();
}
