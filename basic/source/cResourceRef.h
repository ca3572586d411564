#pragma once
#include <string>
#include <string_view>

#include "cName.h"

// {resource, item}: an item of a resource, as the resource properties hold
// it. Text form: resource "." item; without a "." the item is "default".
struct cResourceRef
{
    cName resource;
    cName item;

    // Splits at the first ".".
    static cResourceRef Parse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(const cResourceRef&, const cResourceRef&) = default;
};
