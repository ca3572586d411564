#pragma once
#include <string>

// Level-2 error report of the resource code at the given source file and
// line (printf-style).
void ReportResourceError(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Tests watch reports through this: every report's text as the log gets it
// after its "Error: " line ("file(line):Error!text"). Null stops watching.
using ResourceReportObserver = void (*)(const std::string& text);
void SetResourceReportObserver(ResourceReportObserver observer);
