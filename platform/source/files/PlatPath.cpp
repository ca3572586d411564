#include "PlatPath.h"

namespace plat {

std::string ToNativePath(std::string_view enginePath)
{
    std::string s(enginePath);
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

std::string ToEnginePath(std::string_view nativePath)
{
    std::string s(nativePath);
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

} // namespace plat
