/*
 * Installs a fault handler that turns a crash into a text report, a minidump and a launch of the
 * report program. Install sets OnCrash as the callback, which installs the platform handler
 * Filter, and records the symbol path. On a fault Filter runs the callback only when its address
 * lies inside a loaded module; OnCrash then writes the report's date and module list, the dump,
 * then the fault line, registers and stack, and starts kReportProgram. Each file is tried first
 * under the log folder and then under the user-data folder.
 */
#include "cCrashReporter.h"

#include <atomic>
#include <cstring>
#include <string>

#include "CrashDescribe.h"
#include "cCrashText.h"
#include "cMinidumpWriter.h"
#include "win32.h"

namespace {

std::atomic<cCrashReporter::tCallback> gCallback{nullptr};
char gSymbolPath[4096];

constexpr size_t kPath = 4096;

// The user-data folder + "\" + name, when there is a user-data folder.
bool UserDataPath(const char* name, char* out, size_t capacity)
{
    char folder[kPath];
    if (!plat::GetCrashUserDataFolder(folder, sizeof folder))
        return false;
    cCrashText t(out, capacity);
    t.Add(folder);
    // A separator is added only after a non-empty folder that does not already end in one;
    // "D:\data" and "game_crash.txt" give "D:\data\game_crash.txt".
    if (t.Length() > 0 && folder[t.Length() - 1] != '\\')
        t.Add("\\");
    t.Add(name);
    return true;
}

int CreateWithFallback(const char* name)
{
    // The name is first tried as given, relative to the current folder that OnCrash moved to the
    // log folder; a negative handle means failure.
    int file = plat::CrashCreateFile(name);
    char other[kPath];
    if (file < 0 && UserDataPath(name, other, sizeof other))
        file = plat::CrashCreateFile(other);
    return file;
}

void Write(int file, const char* text)
{
    if (file >= 0 && text)
        plat::CrashWriteFile(file, text, std::strlen(text));
}

} // namespace

bool cCrashReporter::Install()
{
    SetCallback(&cCrashReporter::OnCrash);
    const std::string current = GetCurrentFolder();
    cCrashText t(gSymbolPath, sizeof gSymbolPath);
    t.Add(current.c_str());
    // Adds a separator only when the folder lacks one: "C:\game" gives "C:\game\..\pdb\" and "C:\"
    // gives "C:\..\pdb\".
    t.Add(!current.empty() && current.back() == '\\' ? "..\\pdb\\" : "\\..\\pdb\\");
    return true;
}

bool cCrashReporter::SetCallback(tCallback callback)
{
    if (callback) {
        if (!plat::IsCodeAddress(reinterpret_cast<const void*>(callback)))
            return false;
        gCallback = callback;
        // The handler is installed once; a later non-null callback only replaces the pointer.
        if (!plat::IsCrashHandlerInstalled())
            plat::InstallCrashHandler(&cCrashReporter::Filter);
        return true;
    }
    if (plat::IsCrashHandlerInstalled()) {
        plat::RemoveCrashHandler();
        gCallback = nullptr;
    }
    return true;
}

cCrashReporter::tCallback cCrashReporter::GetCallback()
{
    return gCallback.load();
}

int cCrashReporter::Filter(const plat::CrashInfo* info)
{
    if (info && ExceptionCodeOf(*info) == kExceptionStackOverflow) {
        static const char bang[] = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
        plat::CrashDebugOutput(bang);
        plat::CrashDebugOutput("EXCEPTION_STACK_OVERFLOW occurred\n");
        plat::CrashDebugOutput(bang);
    }
    const tCallback callback = gCallback.load();
    if (!callback)
        return 0;
    // The module list is read fresh so the address check below reflects the modules loaded at the
    // fault.
    RefreshCrashModules();
    size_t count = 0;
    const plat::CrashModule* modules = CrashModules(count);
    if (!plat::CrashFindModule(modules, count, reinterpret_cast<uintptr_t>(callback)))
        return 0;
    return callback(info);
}

int cCrashReporter::OnCrash(const plat::CrashInfo* info)
{
    plat::CrashTime t1;
    plat::CrashLocalTime(t1);
    char folder[kPath];
    // Moving into the log folder makes the relative report and dump names below land there.
    if (plat::GetCrashLogFolder(folder, sizeof folder))
        plat::CrashChangeFolder(folder);
    const char* program = ProgramName();

    char name[kPath];
    cCrashText reportName(name, sizeof name);
    reportName.Add(program).Add("_crash.txt");
    const int report = CreateWithFallback(name);
    char line[256];
    if (report >= 0) {
        cCrashText date(line, sizeof line);
        // Date line as MM-DD-YY HH:MM:SS with two-digit fields, for example month 3 as "03".
        date.Add("Date: ").AddDec(t1.month, 2).Add("-").AddDec(t1.day, 2).Add("-").AddDec(t1.year % 100, 2);
        date.Add(" ").AddDec(t1.hour, 2).Add(":").AddDec(t1.minute, 2).Add(":").AddDec(t1.second, 2).Add("\n\n");
        Write(report, date.Text());
        ListLoadedModules(report);
    } else {
        // Without a report file the module list is still read, for the dump below.
        RefreshCrashModules();
    }

    plat::CrashTime t2;
    plat::CrashLocalTime(t2);
    cCrashText dumpName(name, sizeof name);
    dumpName.Add(program).Add("_crush").AddDec(t2.year, 4).AddDec(t2.month, 2).AddDec(t2.day, 2).Add("-");
    dumpName.AddDec(t2.hour, 2).AddDec(t2.minute, 2).AddDec(t2.second, 2).Add(".dmp");
    const int dump = CreateWithFallback(name);
    if (dump >= 0 && info) {
        size_t count = 0;
        const plat::CrashModule* modules = CrashModules(count);
        cMinidumpWriter::Write(dump, *info, ExceptionCodeOf(*info), modules, count);
    }
    plat::CrashCloseFile(dump);

    if (report >= 0) {
        Write(report, DescribeFault(info));
        Write(report, "\n");
        Write(report, "\n");
        Write(report, DescribeRegisters(info));
        Write(report, "\n");
        Write(report, "\nStack trace (libbacktrace):\n");
        // The walk stops at the first null line: the end of the frames or a frame in no known
        // module.
        for (const char* frame = StackLineFirst(STACK_ALL, info); frame; frame = StackLineNext(STACK_ALL, info)) {
            Write(report, frame);
            Write(report, "\n");
        }
        plat::CrashCloseFile(report);
    }

    plat::CrashStartProgram(kReportProgram);
    return 1;
}

void cCrashReporter::RestoreAtExit()
{
    if (plat::IsCrashHandlerInstalled()) {
        plat::RemoveCrashHandler();
        gCallback = nullptr;
    }
}

const char* cCrashReporter::GetSymbolPath()
{
    return gSymbolPath;
}

void cCrashReporter::SetWatchdogSeconds(unsigned seconds)
{
    plat::SetCrashWatchdogSeconds(seconds);
}
