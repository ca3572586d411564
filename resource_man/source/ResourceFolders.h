#pragma once
#include <string>
#include <vector>

// What the folder scan needs of the file system, in engine paths.

// True when the path names an existing folder.
bool IsResourceFolder(const std::string& path);
// Sub-folder and file names of a folder (bare, sorted by name, without "."
// and ".."). False when the folder cannot be read.
bool ListResourceFolder(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files);
// The path made absolute against the current folder.
std::string AbsoluteResourcePath(const std::string& path);
