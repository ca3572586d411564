#pragma once
#include <string>
#include <string_view>

namespace plat {

// Engine paths use backslashes; the system wants slashes. Every system call
// converts on the way in and back on the way out.
std::string ToNativePath(std::string_view enginePath);
std::string ToEnginePath(std::string_view nativePath);

// Content made for a case-insensitive file system names files in any case:
// a native path whose parts do not exist as written is matched part by part,
// ignoring case, against what does exist. Returns the path unchanged when it
// exists or no other spelling is found.
std::string ResolvePathCase(const std::string& nativePath);

} // namespace plat
