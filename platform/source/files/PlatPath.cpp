#include "PlatPath.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "PlatFolders.h"

namespace plat {

namespace {

std::string Swap(std::string_view path, char from, char to)
{
    std::string s(path);
    for (char& c : s)
        if (c == from)
            c = to;
    return s;
}

std::string_view TrimSeparators(std::string_view path, char separator)
{
    while (!path.empty() && path.back() == separator)
        path.remove_suffix(1);
    return path;
}

// The user's folders whose names a plain conversion would change.
struct KeptFolder
{
    std::string engine, native;
};

struct KeptFolders
{
    std::mutex lock;
    std::vector<KeptFolder> folders;
    std::atomic<bool> any{false};
};

KeptFolders& Kept()
{
    static KeptFolders* kept = new KeptFolders; // paths are converted until the very end
    return *kept;
}

// `path` with the longest kept folder at its start put in its other form
// and the rest converted; false when no kept folder is there.
bool SwapKeptFolder(std::string_view path, bool toNative, std::string& out)
{
    KeptFolders& kept = Kept();
    if (!kept.any.load(std::memory_order_acquire))
        return false;
    const char separator = toNative ? '\\' : '/';
    std::lock_guard<std::mutex> guard(kept.lock);
    const KeptFolder* best = nullptr;
    for (const KeptFolder& f : kept.folders) {
        const std::string& from = toNative ? f.engine : f.native;
        bool under = path.substr(0, from.size()) == from &&
                     (path.size() == from.size() || path[from.size()] == separator || from.back() == separator);
        // A name that ends in backslashes: the engine also writes the folder
        // without them (a path below it cut at its last backslash).
        under = under || (from.back() == separator &&
                          TrimSeparators(path, separator) == TrimSeparators(from, separator));
        if (under && (!best || from.size() > (toNative ? best->engine : best->native).size()))
            best = &f;
    }
    if (!best)
        return false;
    const std::string& from = toNative ? best->engine : best->native;
    std::string rest(path.substr(std::min(from.size(), path.size())));
    if (!rest.empty() && rest[0] != separator)
        rest.insert(rest.begin(), separator); // the folder's own last character was taken for the separator
    out = toNative ? best->native + Swap(rest, '\\', '/') : best->engine + Swap(rest, '/', '\\');
    return true;
}

} // namespace

std::string ToNativePath(std::string_view enginePath)
{
    std::string kept;
    if (SwapKeptFolder(enginePath, true, kept))
        return kept;
    return Swap(enginePath, '\\', '/');
}

std::string ToEnginePath(std::string_view nativePath)
{
    std::string kept;
    if (SwapKeptFolder(nativePath, false, kept))
        return kept;
    return Swap(nativePath, '/', '\\');
}

std::string KeepUserFolder(const std::string& nativeFolder)
{
    std::string engine = Swap(nativeFolder, '/', '\\');
    if (nativeFolder.find('\\') == std::string::npos)
        return engine; // the plain conversion gives it back as it is
    KeptFolders& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    for (const KeptFolder& f : kept.folders)
        if (f.native == nativeFolder)
            return engine;
    kept.folders.push_back({engine, nativeFolder});
    kept.any.store(true, std::memory_order_release);
    return engine;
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
