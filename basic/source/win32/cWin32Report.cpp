/*
 * Prints a printf-style message to stderr as file(line):text, the text cut to 999 characters.
 */
#include "cWin32Report.h"

#include <cstdarg>
#include <cstdio>

void Win32Report(const char* file, int line, const char* format, ...)
{
    char text[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "%s(%i):%s\n", file, line, text);
}
