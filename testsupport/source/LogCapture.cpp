/*
 * Wraps a temporary current folder whose log.txt tests read back, empty and search.
 */
#include "LogCapture.h"

#include "ErrorReport.h"

LogCapture::LogCapture() : mCwd(mDir.Path())
{
    ResetLog();
    PlaceLog();
}

LogCapture::~LogCapture()
{
    ResetLog();
}

std::string LogCapture::Text() const
{
    return mDir.Read("log.txt");
}

void LogCapture::Clear()
{
    EmptyLog();
}

int LogCapture::Count(const std::string& needle) const
{
    std::string text = Text();
    int n = 0;
    // Matches don't overlap, so "aa" occurs once in "aaa", and an empty needle gives 0.
    for (size_t pos = text.find(needle); !needle.empty() && pos != std::string::npos; pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}
