/*
 * Entry steps of the game process. WinMain prepares the process with a time-based seed, then
 * GameMain runs a cGameSession through start, main loop and shutdown and returns its exit status.
 * Preparation makes the game's user folder before the log is placed, so a failure writes nothing.
 */
#include "GameMain.h"

#include <ctime>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "Random.h"
#include "cGameSession.h"
#include "state/GameGlobals.h"
#include "win32.h"

std::string BuildTimeString()
{
    // The compiler's date and time for this file, joined by one space.
    return std::string(__DATE__) + " " + __TIME__;
}

std::string JoinArguments(int argc, char** argv)
{
    std::string line;
    // Starts at 1 to skip the program's own name; no quoting is added around arguments.
    for (int i = 1; i < argc; ++i) {
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    return line;
}

namespace {
constexpr cReportSite kSiteNoUserFolder{"game_sources\\Corvelle\\GameMain", 40};
} // namespace

std::string UserFolder()
{
    return AppendBackslash(GetUserDataFolder()) + "velkorine\\" + GetProductId();
}

bool PrepareProcess(uint32_t seed)
{
    std::string why;
    std::string folder = FindUserDataFolder(&why);
    // A folder that cannot be made clears the found one, so both failures take the same report
    // path.
    if (!folder.empty() && !MakeUserFolder(UserFolder(), &why))
        folder.clear();
    if (folder.empty()) {
        // Before the log has a place: the report goes to the terminal only,
        // and nothing is written anywhere.
        SetUserDataFolder(std::string());
        ENGINE_REPORT(REPORT_ERROR, kSiteNoUserFolder,
                      "The user folder for the settings and saves cannot be used: %s. The game ends without writing "
                      "anything; XDG_DATA_HOME (by default ~/.local/share) says where the folder is\n",
                      LogText(why, 4096).c_str());
        return false;
    }
    PlaceLog();
    SetUserDataFolder(AppendBackslash(folder));
    SRand(seed);
    return true;
}

int32_t WinMain(const char* commandLine)
{
    // Seeded with the current time in seconds, truncated to 32 bits.
    if (!PrepareProcess(uint32_t(std::time(nullptr))))
        return cGameSession::kExitNoUserFolder;
    cStartupInfo startup;
    startup.commandLine = commandLine;
    return GameMain(startup);
}

int32_t GameMain(const cStartupInfo& startup)
{
    cGameSession session;
    if (session.Start(startup))
        session.RunMainLoop();
    // Shutdown runs even when the start failed, so ExitStatus can tell why.
    session.Shutdown();
    return session.ExitStatus();
}
