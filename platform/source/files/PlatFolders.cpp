/*
 * Carries out the engine's folder operations on POSIX: wildcard matching, sorted listing, creating
 * folders with their parents, removing, renaming and the current folder. Paths arrive in engine
 * form and pass through ToNativePath before each system call; GetCurrentFolder turns the answer
 * back with ToEnginePath. Matching and ordering fold only ASCII lower case to upper case.
 * FindEntries splits the mask into folder and pattern, filters each entry through MatchWildcard
 * and link checks, sorts with EntryNameLess and appends to the caller's vector.
 */
#include "PlatFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatDebug.h"
#include "PlatPath.h"

namespace plat {

namespace {

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// On a mismatch it returns to the last '*' and lets it swallow one more name character. Pattern
// "a*c" against "abbc": 'c' fails on both 'b's, then matches the final 'c', and the pattern is
// used up.
bool Match(std::string_view p, std::string_view n)
{
    // Iterative glob with one backtrack point for the last '*'.
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || Upper(p[pi]) == Upper(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty rest, so "ab*" matches "ab".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name)
{
    // An empty pattern or name never matches, not even against "*".
    if (pattern.empty() || name.empty())
        return false;
    if (pattern == "*.*" || pattern == "*")
        return true;
    if (Match(pattern, name))
        return true;
    // Pattern "readme.*" fails on "README", then matches it when tried as "readme".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return Match(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

bool EntryNameLess(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    // Upper-case folding puts '_' (after 'Z') behind letters: "AB" sorts before "A_".
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(Upper(a[i]));
        unsigned char cb = static_cast<unsigned char>(Upper(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // A name that is a prefix of the other sorts first.
    if (a.size() != b.size())
        return a.size() < b.size();
    // Plain byte order puts upper case first: "ABC" before "abc".
    return a < b; // names differing only in case: a fixed order all the same
}

bool FindEntries(const std::string& mask, std::vector<FolderEntry>& out)
{
    // The system search took either separator; cut on the native form, where
    // a kept user folder is one name whatever it holds.
    const std::string native = ToNativePath(mask);
    size_t cut = native.find_last_of('/');
    std::string folder;
    std::string pattern;
    // A mask with no separator searches the current folder.
    if (cut == std::string::npos) {
        folder = ".";
        pattern = native;
    } else {
        // A separator at position 0 means the root; any other folder part passes through
        // ResolvePathCase.
        folder = cut == 0 ? std::string("/") : ResolvePathCase(native.substr(0, cut));
        pattern = native.substr(cut + 1);
    }
    // A mask ending in a separator has no pattern and finds nothing.
    if (pattern.empty())
        return false;

    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    std::vector<FolderEntry> found;
    int dirFd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (!MatchWildcard(pattern, name))
            continue;
        struct stat st;
        // The first stat does not follow links, so links can be recognised; an entry that vanished
        // after readdir is skipped.
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            if (::fstatat(dirFd, e->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode))
                continue; // dangling, or a folder we must not walk into
        }
        // For a link that reached here, st describes its file target, so isFolder is false.
        found.push_back({std::string(name), S_ISDIR(st.st_mode)});
    }
    ::closedir(dir);
    // Nothing matched: out stays untouched and the result is false.
    if (found.empty())
        return false;
    std::sort(found.begin(), found.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return EntryNameLess(a.name, b.name); });
    // Appending, not replacing, lets a caller gather the results of several masks in one vector.
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

bool CreateFolder(const std::string& path)
{
    return ::mkdir(ToNativePath(path).c_str(), 0777) == 0;
}

bool MakeFolderPath(const std::string& path, bool writable, std::string* why)
{
    std::string native = ToNativePath(path);
    // Trailing separators go, but a lone "/" stays.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    auto fail = [why](const std::string& part, const std::string& what) {
        if (why)
            *why = "'" + part + "' " + what;
        return false;
    };
    if (native.empty())
        return fail(native, "is no folder name");
    // The search starts at 1 so that the leading '/' of an absolute path gives no empty part:
    // "/a/b" tries "/a", then the whole "/a/b".
    for (size_t at = native.find('/', 1);; at = native.find('/', at + 1)) {
        const std::string part = native.substr(0, at);
        // mkdir fails when the part already exists; errno is kept before stat can change it, and
        // stat follows links, so an existing folder or a link to one is accepted.
        if (::mkdir(part.c_str(), 0700) != 0) {
            const int error = errno;
            struct stat st;
            if (::stat(part.c_str(), &st) != 0) {
                // A link to nowhere is met here too.
                return fail(part, "cannot be made (" + SystemErrorText(static_cast<uint32_t>(error)) + ")");
            }
            if (!S_ISDIR(st.st_mode))
                return fail(part, "is not a folder");
        }
        if (at == std::string::npos)
            break;
    }
    // access checks with the real user and group ids, not the effective ones.
    if (writable && ::access(native.c_str(), R_OK | W_OK | X_OK) != 0)
        return fail(native, "cannot be written (" + SystemErrorText(static_cast<uint32_t>(errno)) + ")");
    return true;
}

bool RemoveFile(const std::string& path)
{
    std::string native = ToNativePath(path);
    struct stat st;
    // lstat does not follow links, so a link to a folder is unlinked as a link while a real folder
    // is refused.
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    return ::unlink(native.c_str()) == 0;
}

bool RemoveFolder(const std::string& path)
{
    return ::rmdir(ToNativePath(path).c_str()) == 0;
}

bool SetCurrentFolder(const std::string& path)
{
    return ::chdir(ToNativePath(path).c_str()) == 0;
}

std::string GetCurrentFolder()
{
    // The buffer doubles on ERANGE; past 1 MiB the call gives up and returns an empty string.
    std::string buf(256, '\0');
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) {
            // getcwd writes a terminator; the string is cut there to the path's length.
            buf.resize(buf.find('\0'));
            return ToEnginePath(buf);
        }
        if (errno != ERANGE || buf.size() > (1u << 20))
            return std::string();
        buf.resize(buf.size() * 2);
    }
}

PathKind GetPathKind(const std::string& path)
{
    struct stat st;
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return PathKind::Missing;
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
}

bool IsRealFolder(const std::string& path)
{
    struct stat st;
    // lstat means a symbolic link to a folder is not counted as one.
    return ::lstat(ToNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RenamePath(const std::string& from, const std::string& to)
{
    return ::rename(ToNativePath(from).c_str(), ToNativePath(to).c_str()) == 0;
}

} // namespace plat
