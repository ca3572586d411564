/*
 * Fixed report sites for the script host. Each pairs a source path with a line number. The server
 * and the state pass them to ENGINE_REPORT so that every log line, panic, "using" failure,
 * out-of-memory, compile, main-chunk, stack-overflow and call error names a stable place.
 */
#pragma once
#include "ErrorReport.h"

// The places the script host's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteScriptLog{"script\\source\\cScriptServer", 64};
inline constexpr cReportSite kSiteScriptPanic{"script\\source\\cScriptState", 20};
inline constexpr cReportSite kSiteUsingCompile{"script\\source\\cScriptState", 28};
inline constexpr cReportSite kSiteUsingRun{"script\\source\\cScriptState", 33};
inline constexpr cReportSite kSiteScriptNoMemory{"script\\source\\cScriptState", 40};
inline constexpr cReportSite kSiteScriptCompile{"script\\source\\cScriptState", 55};
inline constexpr cReportSite kSiteScriptMainChunk{"script\\source\\cScriptState", 61};
inline constexpr cReportSite kSiteScriptStackOverflow{"script\\source\\cScriptState", 150};
inline constexpr cReportSite kSiteScriptCall{"script\\source\\cScriptState", 161};
