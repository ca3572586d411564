#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Report levels for SetReportContext.
enum : uint32_t
{
    REPORT_PLAIN = 0,   // the text as it is
    REPORT_LOCATED = 1, // "file(line):" before the text
    REPORT_ERROR = 2,   // "Error!" after the location; "Error: " line in the log
    REPORT_FATAL = 3,   // "Fatal Error!"; ends the process after writing
};

// A fixed place a report names: "file(line):" before located texts. These
// texts are part of what the engine writes (the log names the engine's own
// source file and line, and readers of the log go by them), so they are
// constants, never __FILE__/__LINE__, which move with every edit and with
// the build folder. Each library keeps its sites in one header
// (<Library>ReportSites.h); a new report adds a site there.
struct cReportSite
{
    const char* file;
    int32_t line;
};

// Exit status of the process after a fatal report.
constexpr int kFatalExitCode = 1;

// Sets the level, source file and line of this thread's next report. The
// file text must stay valid (a literal).
void SetReportContext(uint32_t level, const char* file, int32_t line);

// printf-style report at the context last set on this thread: appended
// whole to "log.txt"; errors and fatal reports (and every report made
// before the log is placed) also go to the debugger output (stderr). Levels
// above 3 write nothing; level 3 ends the process.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A failed system call: nothing when code is 0, else a located report
// "Win32Error( 0x%x) %s %s\n" with the code, the system's message for it and
// the text.
void Win32Error(uint32_t code, const char* text, const char* file, int32_t line);
inline void Win32Error(uint32_t code, const char* text, const cReportSite& site)
{
    Win32Error(code, text, site.file, site.line);
}

// Places the log in the current folder, or in the user-data folder when the
// current one is not writable (then relocation is on), and empties it.
void PlaceLog();
// Deletes the log file and turns relocation on.
void StartLog();
// Stores the folder; when relocation is on the log moves there and is emptied.
void SetLogFolder(const std::string& folder);
bool IsLogRelocated();
// The log folder, ending with a backslash (empty before PlaceLog).
std::string GetLogFolder();
// The full log path (empty before PlaceLog).
std::string GetLogPath();
// Cuts the log to 0 bytes; a log that cannot be emptied is deleted.
void EmptyLog();
// Forgets the log's place and turns relocation off, as at process start
// (for tests).
void ResetLog();

// A report's text is written with its control characters other than line
// feeds and tabs escaped ("\x1b"), and cut at this many bytes with a note.
inline constexpr size_t kReportTextLimit = 64 * 1024;
// Text from a content or user file for a report: every control character
// escaped (line feeds too), cut at `limit` bytes with a note of the cut.
std::string LogText(std::string_view text, size_t limit = 512);

// The one way to report: ENGINE_REPORT(REPORT_ERROR, kSiteSomething,
// "format %s\n", value) sets the context to the named site and reports.
#define ENGINE_REPORT(level, site, ...) (SetReportContext((level), (site).file, (site).line), ReportError(__VA_ARGS__))
