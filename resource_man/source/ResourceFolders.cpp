#include "ResourceFolders.h"

#include <algorithm>
#include <filesystem>

#include "PlatPath.h"

namespace fs = std::filesystem;

bool IsResourceFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(plat::ToNativePath(path), ec);
}

bool ListResourceFolder(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files)
{
    std::error_code ec;
    fs::directory_iterator it(plat::ToNativePath(folder), ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return false;
        std::error_code typeError;
        (it->is_directory(typeError) ? folders : files).push_back(it->path().filename().string());
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return true;
}

std::string AbsoluteResourcePath(const std::string& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(plat::ToNativePath(path), ec);
    return ec ? path : plat::ToEnginePath(absolute.lexically_normal().string());
}
