/*
 * Writes reports straight to stderr: plain text as is, any other level after "file(line):Error!".
 */
#include "LocalReport.h"

#include <cstdio>

void LocalReport(uint32_t level, const char* file, int32_t line, const std::string& text)
{
    if (level == LOCAL_REPORT_PLAIN)
        std::fprintf(stderr, "%s", text.c_str());
    else
        std::fprintf(stderr, "%s(%i):Error!%s", file, line, text.c_str());
}
