#pragma once
#include "ErrorReport.h"

// The places the sound library's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteOggRefused{"sound\\source\\cOggDecoder", 87};
inline constexpr cReportSite kSiteSoundUnplayable{"sound\\source\\cSndResource", 49};
inline constexpr cReportSite kSiteWavRefused{"sound\\source\\cWavDecoder", 92};
inline constexpr cReportSite kSiteSoundInitFailed{"sound\\source\\dsound\\cDirectSound", 16};
inline constexpr cReportSite kSiteSoundOutputNote{"sound\\source\\dsound\\cDirectSound", 28};
