/*
 * Formats a printf-style message, then reports it as an error at the caller's source file and
 * line.
 */
#include "ResourceReport.h"

#include <cstdarg>

#include "ErrorReport.h"
#include "StringUtils.h"

void ReportResourceError(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatStdStringV(format, args);
    va_end(args);
    SetReportContext(REPORT_ERROR, file, line);
    // Passing the text through "%s" keeps any percent signs in it literal.
    ReportError("%s", text.c_str());
}
