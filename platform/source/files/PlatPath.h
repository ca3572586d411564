#pragma once
#include <string>

namespace plat {

// Engine paths use backslashes; the system uses slashes. Every call into the
// system converts on the way in, and every path it returns is converted back.
std::string ToNativePath(const std::string& enginePath);
std::string ToEnginePath(const std::string& nativePath);

} // namespace plat
