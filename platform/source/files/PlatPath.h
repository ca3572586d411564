#pragma once
#include <string>
#include <string_view>

namespace plat {

// Engine paths use backslashes; the system wants slashes. Every system call
// converts on the way in and back on the way out.
// A folder kept with KeepUserFolder is the exception: a path below it keeps
// the folder's own spelling, and only the part below it is converted.
std::string ToNativePath(std::string_view enginePath);
std::string ToEnginePath(std::string_view nativePath);

// A folder the user named (from the environment) is used as given, even
// when its name holds a backslash: from now on engine paths in it reach it
// and not a folder of the converted name. Returns its engine form.
std::string KeepUserFolder(const std::string& nativeFolder);

// Content made for a case-insensitive file system names files in any case:
// a native path whose parts do not exist as written is matched part by part,
// ignoring case, against what does exist. Returns the path unchanged when it
// exists or no other spelling is found.
std::string ResolvePathCase(const std::string& nativePath);

} // namespace plat
