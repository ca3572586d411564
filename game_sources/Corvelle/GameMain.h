#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cStartupInfo.h"

// Prepares the process (user-data folder, log, random seed) and runs the
// game with the command line's words joined as the startup record has it.
int32_t WinMain(const char* commandLine);
// The program's arguments as one command line, separated by spaces.
std::string JoinArguments(int argc, char** argv);
// WinMain's preparation: the user-data folder, the log's place and the
// seed of the engine's random generator. False, with nothing written and
// the reason on standard error, when the game's user folder cannot be made
// or written.
bool PrepareProcess(uint32_t seed);
// The game's own folder in the user-data folder (settings, saves, log, the
// one-copy lock); no trailing backslash.
std::string UserFolder();
// Creates the engine services in their fixed order, builds the game, runs
// the main loop and shuts down (the steps of cGameSession); its status is
// cGameSession::ExitStatus. Fatal reports end the process with 1 at once.
int32_t GameMain(const cStartupInfo& startup);
// "Mon dd yyyy hh:mm:ss" of the entry's build.
std::string BuildTimeString();

// Tests watch the order of the entry's steps through this (one name per
// step as it is done); empty in the program.
void SetStartupObserver(std::function<void(std::string_view step)> observer);
