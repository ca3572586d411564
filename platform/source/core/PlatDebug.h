#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The debugger output of this platform: standard error, written whole in one
// call so that reports from several threads do not mix.
void DebugOutput(std::string_view text);

// Ends the process at once with the code: no exit handlers, no destructors
// of statics (for a process in an unknown state).
[[noreturn]] void ExitImmediately(int code);

// The system's message for an error code of a failed call (may be empty).
std::string SystemErrorText(uint32_t code);

} // namespace plat
