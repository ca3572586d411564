#include "PlatPath.h"

#include <algorithm>

namespace plat {

std::string ToNativePath(const std::string& enginePath)
{
    std::string s = enginePath;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string ToEnginePath(const std::string& nativePath)
{
    std::string s = nativePath;
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

} // namespace plat
