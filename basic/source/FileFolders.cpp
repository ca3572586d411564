/*
 * Folder and file helpers over the platform's entry search. ListFiles turns a mask into folder and
 * file lists, optionally prefixed with the mask's folder resolved against the current folder, and
 * FolderExists, FileExists and DeleteFiles build on it. CreateFolderPath recurses upward to create
 * missing parents before the folder itself. A process-wide stack of saved current folders pairs
 * PushCurrentFolder with PopCurrentFolder.
 */
#include "FileFolders.h"

#include "PlatFolders.h"
#include "win32.h"

namespace {

std::vector<std::string>& FolderStack()
{
    static std::vector<std::string> stack;
    return stack;
}

} // namespace

std::string AppendBackslash(const std::string& folder)
{
    if (folder.empty() || folder.back() == '\\')
        return folder;
    return folder + "\\";
}

void ListFiles(std::vector<std::string>* folders, std::vector<cFilePath>* files, const std::string& mask,
               bool fullPaths)
{
    // With neither list given there is nothing to fill, so the search is skipped.
    if (!folders && !files)
        return;
    std::vector<plat::FolderEntry> entries;
    if (!plat::FindEntries(mask, entries))
        return;

    std::string prefix;
    if (fullPaths) {
        size_t cut = mask.find_last_of('\\');
        if (cut == std::string::npos) {
            prefix = GetCurrentFolder();
        } else {
            std::string part = mask.substr(0, cut);
            // A leading backslash is this system's root; "X:" a drive.
            bool absolute = part[0] == '\\' || (part.size() >= 2 && part[1] == ':');
            // Examples: "\\*.txt" has cut 0, giving the root "\\"; "data\\*.txt" gives the current
            // folder plus "\\data"; "C:\\x\\*" keeps "C:\\x".
            if (cut == 0)
                prefix = "\\";
            else if (absolute)
                prefix = part;
            else
                prefix = AppendBackslash(GetCurrentFolder()) + part;
        }
        prefix = AppendBackslash(prefix);
    }

    for (const plat::FolderEntry& e : entries) {
        // A folder found while `folders` is null falls to the else branch and lands in `files`.
        if (e.isFolder && folders)
            folders->push_back(prefix + e.name);
        else if (files)
            files->emplace_back(prefix + e.name);
    }
}

bool FolderExists(const std::string& mask)
{
    std::vector<std::string> folders;
    ListFiles(&folders, nullptr, mask, false);
    return !folders.empty();
}

bool FileExists(const std::string& mask)
{
    std::vector<cFilePath> files;
    ListFiles(nullptr, &files, mask, false);
    return !files.empty();
}

void CreateFolderPath(const std::string& folder)
{
    size_t cut = folder.find_last_of('\\');
    // cut > 0 stops at a leading backslash, so the bare root is never passed down.
    if (cut != std::string::npos && cut > 0) {
        std::string parent = folder.substr(0, cut);
        // "C:" and the like are roots, never created.
        bool driveRoot = parent.size() == 2 && parent[1] == ':';
        if (!driveRoot && !FolderExists(parent))
            CreateFolderPath(parent);
    }
    // Called whether or not the folder already exists; no result is checked.
    CreateFolder(folder);
}

void DeleteFiles(const std::string& mask)
{
    std::vector<cFilePath> files;
    ListFiles(nullptr, &files, mask, true);
    for (const cFilePath& f : files)
        RemoveFile(f.GetFullPath());
}

bool PushCurrentFolder(const std::string& folder)
{
    // The old folder is pushed even when SetCurrentFolder fails, so every push still needs one
    // pop.
    FolderStack().push_back(GetCurrentFolder());
    return SetCurrentFolder(folder);
}

void PopCurrentFolder()
{
    auto& stack = FolderStack();
    if (stack.empty())
        return;
    SetCurrentFolder(stack.back());
    stack.pop_back();
}
