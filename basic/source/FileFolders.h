#pragma once
#include <string>
#include <vector>

#include "cFilePath.h"

// Joins a folder and a name: the folder with exactly one backslash at its
// end (an empty folder stays empty, so the name stays relative).
std::string AppendBackslash(const std::string& folder);

// Lists what a search mask (folder part and a pattern with * and ?) finds,
// sorted by name, never "." or "..". Folders go into `folders` when given,
// otherwise into `files` like every other entry. With fullPaths the entries
// carry the mask's folder (relative folders under the current one).
void ListFiles(std::vector<std::string>* folders, std::vector<cFilePath>* files, const std::string& mask,
               bool fullPaths);
// True when the mask finds at least one folder.
bool FolderExists(const std::string& mask);
// True when the mask finds at least one entry (a folder counts).
bool FileExists(const std::string& mask);
// Creates the folder and the missing folders above it, parents first.
void CreateFolderPath(const std::string& folder);
// Removes every file the mask finds.
void DeleteFiles(const std::string& mask);

// The current folder is saved on a stack, last in first out. Main thread
// only.
bool PushCurrentFolder(const std::string& folder);
// Returns to the folder last saved; nothing with an empty stack.
void PopCurrentFolder();
