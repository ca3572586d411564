#pragma once
#include <cstdint>

// What the program entry hands to the application window.
struct cStartupInfo
{
    void* instance = nullptr;
    int32_t showCommand = 0;          // kept, not used for showing
    const char* commandLine = nullptr; // the raw command line
    void* parentWindow = nullptr;      // a host window to embed into; none for a normal start
};
