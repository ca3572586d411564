#pragma once
#include "ErrorReport.h"

// The places the input library's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteNoInput{"input\\source\\cWin32Input", 30};
