#pragma once
#include <string>
#include <string_view>

// An engine path for a report, as the person reading the log knows it: the
// system's separators, control characters escaped, cut at 4096 bytes. What
// is stored and opened keeps the engine's form.
std::string LogPath(std::string_view enginePath);
