#pragma once
#include <cstddef>
#include <string_view>

namespace plat {

// The debugger output of this platform: standard error, written whole in one
// call so that reports from several threads do not mix.
void DebugOutput(std::string_view text);

} // namespace plat
