#include "ResourceReport.h"

#include <cstdarg>
#include <cstdio>

#include "StringUtils.h"

namespace {
ResourceReportObserver gObserver = nullptr;
}

void ReportResourceError(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatStdStringV(format, args);
    va_end(args);
    std::string report = FormatStdString("%s(%i):Error!", file, line) + text + "\n";
    std::fprintf(stderr, "Error: \n%s", report.c_str());
    if (gObserver)
        gObserver(report);
}

void SetResourceReportObserver(ResourceReportObserver observer)
{
    gObserver = observer;
}
