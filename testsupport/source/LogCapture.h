#pragma once
#include <string>

#include "ScopedCurrentFolder.h"
#include "TempFolder.h"

// Places a fresh "log.txt" in a temporary current folder for the test's
// lifetime, so reports can be read back.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    std::string Text() const;
    void Clear();
    // How many times `needle` occurs in the log.
    int Count(const std::string& needle) const;

private:
    TempFolder mDir;
    ScopedCurrentFolder mCwd;
};
