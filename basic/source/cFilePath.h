#pragma once
#include <string>

// A path split at its last backslash and the last dot after it. Only the
// backslash separates: a forward slash is part of a name.
class cFilePath
{
public:
    cFilePath() = default;
    explicit cFilePath(const std::string& path);

    const std::string& GetFullPath() const { return mFull; }
    // Everything before the last backslash (no trailing backslash).
    const std::string& GetFolder() const { return mFolder; }
    // The last part without its extension.
    const std::string& GetName() const { return mName; }
    // What follows the last dot of the last part, lower-cased.
    const std::string& GetExtension() const { return mExtension; }
    // Name, then "." and the extension when there is one.
    std::string GetFileName() const;

private:
    std::string mFull;
    std::string mFolder;
    std::string mName;
    std::string mExtension;
};
