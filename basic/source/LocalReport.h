#pragma once
#include <cstdint>
#include <string>

// One door for the reports of the XML reader and the settings, so the log
// can be swapped in at one place.
enum : uint32_t
{
    LOCAL_REPORT_PLAIN = 0,
    LOCAL_REPORT_ERROR = 2,
};

void LocalReport(uint32_t level, const char* file, int32_t line, const std::string& text);

#define LOCAL_REPORT(level, text) LocalReport((level), __FILE__, __LINE__, (text))
