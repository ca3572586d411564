#pragma once
#include <string>

// Receives the game's event reports (none is made in this program, so
// callers find no instance and drop their reports).
class cEventReporter
{
public:
    cEventReporter();
    virtual void OnReport(const std::string& category, const std::string& text) = 0;
    virtual ~cEventReporter();

    // The reporter made first and still alive, or null.
    static cEventReporter* Instance();
    // The text of ("event", "description", event), else the event name,
    // handed to the instance as UTF-8. Nothing without an instance.
    static void Report(const std::string& category, const std::string& event);
};
