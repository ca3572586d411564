#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Sets up, outside any crash, what the handler-safe functions need (the
// memory probe, the time zone, the processor count, the symbol reader).
void CrashPrepareHandlerState();
void CrashPrepareSymbols();
void CrashPrepareMemory();

// The readable stack mapping holding sp (or the nearest one above it, when sp
// ran into the guard below the stack). False when none is found.
bool CrashFindStack(uintptr_t sp, uintptr_t& low, uintptr_t& high);

// The user-data folder whose own spelling the handler's paths keep
// (KeepUserFolder).
void CrashKeepUserFolder(const std::string& engine, const std::string& native);

} // namespace plat
