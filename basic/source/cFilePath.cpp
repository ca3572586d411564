/*
 * Splits a path once at construction into folder, name and lower-cased extension, which the
 * getters return unchanged.
 */
#include "cFilePath.h"

#include "StringUtils.h"

cFilePath::cFilePath(const std::string& path) : mFull(path)
{
    size_t cut = path.find_last_of('\\');
    std::string last;
    if (cut == std::string::npos) {
        last = path;
    } else {
        mFolder = path.substr(0, cut);
        last = path.substr(cut + 1);
    }
    // The dot is searched only in the last part: "a.b\c" gives folder "a.b", name "c" and no
    // extension.
    size_t dot = last.find_last_of('.');
    if (dot == std::string::npos) {
        mName = last;
    } else {
        mName = last.substr(0, dot);
        mExtension = ToLower(last.substr(dot + 1));
    }
}

std::string cFilePath::GetFileName() const
{
    return mExtension.empty() ? mName : mName + "." + mExtension;
}
