/*
 * Scope guards for process-wide state: each constructor records the current folder or variable
 * before changing it, and the destructor puts it back.
 */
#include "ScopedCurrentFolder.h"

#include <cstdlib>
#include <filesystem>

ScopedCurrentFolder::ScopedCurrentFolder(const std::string& nativeFolder)
    : mPrevious(std::filesystem::current_path().string())
{
    std::filesystem::current_path(nativeFolder);
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    // The error-code form keeps a vanished old folder from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(mPrevious, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : mName(name)
{
    if (const char* old = std::getenv(name)) {
        mHadPrevious = true;
        mPrevious = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (mHadPrevious)
        ::setenv(mName.c_str(), mPrevious.c_str(), 1);
    else
        ::unsetenv(mName.c_str());
}
