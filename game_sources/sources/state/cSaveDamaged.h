#pragma once
#include <stdexcept>
#include <string>

// The one way a saved file reports that it cannot be used: every reader of
// the profile list and of the slot files throws this, with what was wrong,
// and each file has exactly one place that catches it, reports and refuses
// the file.
class cSaveDamaged : public std::runtime_error
{
public:
    explicit cSaveDamaged(const std::string& what) : std::runtime_error(what) {}
};
