#pragma once
#include <cstdint>

// Something a script knows by a number (a location by its handle): queued
// as an argument, it arrives as that number.
class cScriptObject
{
public:
    virtual ~cScriptObject() = default;
    virtual int32_t GetScriptHandle() const = 0;
};
