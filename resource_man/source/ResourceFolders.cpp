/*
 * Answers the folder scan's file-system questions through the platform layer: whether a path is a
 * folder, what a folder holds, and how a relative path becomes absolute against the current
 * folder.
 */
#include "ResourceFolders.h"

#include "FileFolders.h"
#include "PlatFolders.h"
#include "win32.h"

bool IsResourceFolder(const std::string& path)
{
    return plat::GetPathKind(path) == plat::PathKind::Folder;
}

bool ListResourceFolder(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files)
{
    if (plat::GetPathKind(folder) != plat::PathKind::Folder)
        return false;
    std::vector<cFilePath> listed;
    ListFiles(&folders, &listed, AppendBackslash(folder) + "*.*", false);
    for (const cFilePath& file : listed)
        files.push_back(file.GetFullPath()); // as listed: the name opens the file
    return true;
}

std::string AbsoluteResourcePath(const std::string& path)
{
    // A path counts as absolute when it has a leading backslash or a drive colon in the second
    // place, as in "C:data". Any other path is prefixed with the current folder.
    bool absolute = (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
    return absolute ? path : AppendBackslash(GetCurrentFolder()) + path;
}
