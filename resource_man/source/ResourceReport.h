#pragma once

// Level-2 error report of the resource code at the given source file and
// line (printf-style).
void ReportResourceError(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
