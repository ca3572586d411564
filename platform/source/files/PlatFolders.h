#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct FolderEntry
{
    std::string name;
    bool isFolder = false;
};

// Entries matching a search mask (engine path: an optional folder part, then
// a name pattern with * and ?), sorted by name the way the engine's original
// file system returned them: case-insensitively, upper-case folded. "." and
// ".." never appear. A symbolic link to a folder is skipped (folder walks
// never follow links); a link to a file is listed as a file. A pattern
// without wildcards matches that entry itself (names compare without case).
// Returns false when the folder cannot be read or nothing matches.
bool FindEntries(const std::string& mask, std::vector<FolderEntry>& out);

// Case-insensitive wildcard match: '*' any run, '?' one character; "*.*"
// matches every name, and a trailing ".*" also matches names without a dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// The order FindEntries uses.
bool EntryNameLess(std::string_view a, std::string_view b);

// Creates one folder; false when it exists or cannot be made.
bool CreateFolder(const std::string& path);
// Makes a folder with its missing parents, private to the user (links on
// the way are followed); with `writable`, also checks that files can be
// read, made and removed in it. False when a part is not a folder, cannot
// be made, or the folder cannot be written; `why` then names the part and
// the system's reason ("'/a/b' is not a folder").
bool MakeFolderPath(const std::string& path, bool writable, std::string* why);
// Removes a file (never a folder); false when it fails.
bool RemoveFile(const std::string& path);
// Removes an empty folder; false when it fails.
bool RemoveFolder(const std::string& path);
bool SetCurrentFolder(const std::string& path);
// The current folder as an engine path (no trailing separator); empty on
// failure.
std::string GetCurrentFolder();

enum class PathKind
{
    Missing,
    File,
    Folder,
};
// What lies at the path, following links.
PathKind GetPathKind(const std::string& path);
// A folder that is not a symbolic link.
bool IsRealFolder(const std::string& path);
// Renames a file or folder within one file system (a link is renamed, not
// what it points at); false when it fails.
bool RenamePath(const std::string& from, const std::string& to);

} // namespace plat
