#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object dies. Paths here are native (slashes).
class TempFolder
{
public:
    TempFolder();
    // A fresh folder under `parent` instead.
    explicit TempFolder(const std::string& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    // Native path of a file inside (relative path with slashes).
    std::string File(const std::string& relative) const { return mPath + "/" + relative; }
    // Writes bytes to a file inside, creating its folders.
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;

private:
    std::string mPath;
};
