#pragma once
#include <string>
#include <string_view>

namespace plat {

// Engine paths use backslashes; the system wants slashes. Every system call
// converts on the way in and back on the way out.
std::string ToNativePath(std::string_view enginePath);
std::string ToEnginePath(std::string_view nativePath);

} // namespace plat
