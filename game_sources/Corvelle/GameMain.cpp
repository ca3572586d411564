#include "GameMain.h"

#include <ctime>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "Random.h"
#include "cGameSession.h"
#include "win32.h"

std::string BuildTimeString()
{
    return std::string(__DATE__) + " " + __TIME__;
}

std::string JoinArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    return line;
}

void PrepareProcess(uint32_t seed)
{
    std::string folder = FindUserDataFolder();
    PlaceLog();
    SetUserDataFolder(AppendBackslash(folder));
    SRand(seed);
}

int32_t WinMain(const char* commandLine)
{
    PrepareProcess(uint32_t(std::time(nullptr)));
    cStartupInfo startup;
    startup.commandLine = commandLine;
    return GameMain(startup);
}

int32_t GameMain(const cStartupInfo& startup)
{
    cGameSession session;
    if (session.Start(startup))
        session.RunMainLoop();
    session.Shutdown();
    return session.ExitStatus();
}
