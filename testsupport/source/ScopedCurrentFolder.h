#pragma once
#include <string>

// Makes a native folder the process's current folder for its lifetime and
// returns to the previous one afterwards.
class ScopedCurrentFolder
{
public:
    explicit ScopedCurrentFolder(const std::string& nativeFolder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string mPrevious;
};

// Sets an environment variable for its lifetime (unset when value is null)
// and restores the previous value afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string mName;
    std::string mPrevious;
    bool mHadPrevious = false;
};
