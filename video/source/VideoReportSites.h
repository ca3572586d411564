#pragma once
#include "ErrorReport.h"

// The places the movie library's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteMovieNotOpened{"video\\source\\cMovieResource", 36};
inline constexpr cReportSite kSiteMovieNoStreams{"video\\source\\cMovieResource", 43};
inline constexpr cReportSite kSiteMovieAudioDamaged{"video\\source\\cVorbisStream", 113};
inline constexpr cReportSite kSiteMoviePictureRefused{"video\\source\\cTheoraStream", 14};
inline constexpr cReportSite kSiteMovieVideoDamaged{"video\\source\\cTheoraStream", 94};
