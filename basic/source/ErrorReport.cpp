#include "ErrorReport.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "FileFolders.h"
#include "PlatCrash.h"
#include "PlatDebug.h"
#include "PlatFolders.h"
#include "PlatWholeFile.h"
#include "win32.h"

namespace {

struct cReportContext
{
    uint32_t level = REPORT_PLAIN;
    const char* file = "";
    int32_t line = 0;
};

// Each thread reports at its own context.
thread_local cReportContext tContext;

struct cLogState
{
    std::mutex lock;
    std::string folder;
    std::string path;
    bool relocated = false;
};

// Never destroyed: reports made while statics are torn down at exit still
// find it.
cLogState& Log()
{
    static cLogState* state = new cLogState;
    return *state;
}

void EmptyLogLocked(cLogState& log)
{
    if (log.path.empty())
        return;
    if (!plat::EmptyFile(log.path))
        plat::RemoveFile(log.path);
}

std::string Format(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[1000];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // Longer reports are formatted whole rather than cut.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

void AppendEscaped(std::string& out, unsigned code, bool wide)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, wide ? "\\u%04x" : "\\x%02x", code);
    out += escaped;
}

// Control characters (C0, DEL, and C1 written in UTF-8) as escapes, so that
// text from files cannot move the terminal's cursor or recolour it; line
// feeds and tabs stay when `keepLines`.
std::string EscapeControls(std::string_view text, bool keepLines)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            AppendEscaped(out, static_cast<unsigned char>(text[i + 1]), true);
            ++i;
        } else if ((c < 0x20 && !(keepLines && (c == '\n' || c == '\t'))) || c == 0x7f) {
            AppendEscaped(out, c, false);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Cuts at `limit` bytes (not inside a UTF-8 sequence), noting how much went.
std::string CutWithNote(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t at = limit;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
        --at;
    const size_t cut = text.size() - at;
    text.resize(at);
    text += "... [" + std::to_string(cut) + " more bytes not shown]";
    return text;
}

} // namespace

std::string LogText(std::string_view text, size_t limit)
{
    return CutWithNote(EscapeControls(text, false), limit);
}

void SetReportContext(uint32_t level, const char* file, int32_t line)
{
    tContext.level = level;
    tContext.file = file ? file : "";
    tContext.line = line;
}

void ReportError(const char* format, ...)
{
    const cReportContext ctx = tContext;
    if (ctx.level > REPORT_FATAL)
        return;

    std::string text;
    if (ctx.level != REPORT_PLAIN) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, "(%i):", ctx.line);
        text = ctx.file;
        text += prefix;
        if (ctx.level == REPORT_ERROR)
            text += "Error!";
        else if (ctx.level == REPORT_FATAL)
            text += "Fatal Error!";
    }
    va_list args;
    va_start(args, format);
    text += CutWithNote(EscapeControls(Format(format ? format : "", args), true), kReportTextLimit);
    va_end(args);
    if (ctx.level != REPORT_PLAIN)
        text += "\n";

    std::string logText;
    const std::string* debugText = &text;
    switch (ctx.level) {
    case REPORT_PLAIN:
        logText = text;
        break;
    case REPORT_LOCATED:
        logText = text + " \n";
        break;
    case REPORT_ERROR:
        logText = "Error: \n" + text;
        debugText = &logText;
        break;
    default:
        logText = "Fatal error: \n" + text;
        debugText = &logText;
        break;
    }

    cLogState& log = Log();
    {
        // One report at a time, so that reports from several threads never
        // mix inside the file or the debugger output.
        std::lock_guard<std::mutex> guard(log.lock);
        if (!log.path.empty())
            plat::AppendToFile(log.path, logText.data(), logText.size());
        // The terminal shows what went wrong; the log keeps the rest.
        // Before the log has a place every report goes there.
        if (log.path.empty() || ctx.level >= REPORT_ERROR)
            plat::DebugOutput(*debugText);
        if (ctx.level == REPORT_FATAL) {
            // Ends at once, whatever thread reported: the shutdown of a
            // process in an unknown state is not run.
            plat::ExitImmediately(kFatalExitCode);
        }
    }
}

void Win32Error(uint32_t code, const char* text, const char* file, int32_t line)
{
    if (code == 0)
        return;
    const std::string message = plat::SystemErrorText(code);
    if (message.empty())
        return;
    ENGINE_REPORT(REPORT_LOCATED, (cReportSite{file,
        line}), "Win32Error( 0x%x) %s %s\n", code, message.c_str(), text ? text : "");
}

void PlaceLog()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    log.folder = AppendBackslash(GetCurrentFolder());
    log.path = log.folder + "log.txt";
    if (!plat::AppendToFile(log.path, "", 0)) {
        log.relocated = true;
        log.folder = AppendBackslash(GetUserDataFolder());
        log.path = log.folder + "log.txt";
    }
    plat::SetCrashLogFolder(log.folder); // crash reports go beside the log
    EmptyLogLocked(log);
}

void StartLog()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!log.path.empty())
        plat::RemoveFile(log.path);
    log.relocated = true;
}

void SetLogFolder(const std::string& folder)
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    log.folder = AppendBackslash(folder);
    plat::SetCrashLogFolder(log.folder);
    if (log.relocated) {
        log.path = log.folder + "log.txt";
        EmptyLogLocked(log);
    }
}

bool IsLogRelocated()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.relocated;
}

std::string GetLogFolder()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.folder;
}

std::string GetLogPath()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.path;
}

void EmptyLog()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    EmptyLogLocked(log);
}

void ResetLog()
{
    cLogState& log = Log();
    std::lock_guard<std::mutex> guard(log.lock);
    log.folder.clear();
    log.path.clear();
    log.relocated = false;
    plat::SetCrashLogFolder(std::string());
}
