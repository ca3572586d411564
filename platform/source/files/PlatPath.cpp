#include "PlatPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "PlatFolders.h"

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

std::string ResolvePathCase(const std::string& nativePath)
{
    struct stat st;
    if (nativePath.empty() || ::lstat(nativePath.c_str(), &st) == 0)
        return nativePath;
    std::string base = nativePath[0] == '/' ? "/" : "";
    size_t pos = nativePath[0] == '/' ? 1 : 0;
    while (pos <= nativePath.size()) {
        size_t end = nativePath.find('/', pos);
        if (end == std::string::npos)
            end = nativePath.size();
        std::string part = nativePath.substr(pos, end - pos);
        std::string candidate = base + part;
        if (!part.empty() && part != "." && part != ".." && ::lstat(candidate.c_str(), &st) != 0) {
            std::string best;
            if (DIR* dir = ::opendir(base.empty() ? "." : base.c_str())) {
                while (dirent* e = ::readdir(dir)) {
                    if (::strcasecmp(e->d_name, part.c_str()) == 0 && (best.empty() || EntryNameLess(e->d_name, best)))
                        best = e->d_name;
                }
                ::closedir(dir);
            }
            if (best.empty())
                return nativePath;
            candidate = base + best;
        }
        if (end == nativePath.size())
            return candidate;
        base = candidate + "/";
        pos = end + 1;
    }
    return nativePath;
}

} // namespace plat
