/*
 * Fixed report sites for the basic library, each a source-file text and a line number that
 * ENGINE_REPORT prints as "file(line):" before a located report. Nothing here comes from the
 * build, so the printed places stay the same however the sources move.
 */
#pragma once
#include "ErrorReport.h"

// The places the basic's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteThreadStart{"basic\\source\\cThread", 95};
inline constexpr cReportSite kSiteInstanceLockFailed{"basic\\source\\win32\\cWin32Data", 62};
inline constexpr cReportSite kSiteNoEmbedding{"basic\\source\\win32\\cWin32Data", 64};
inline constexpr cReportSite kSiteCreateWindowFailed{"basic\\source\\win32\\cWin32Data", 67};
// Several sites share one file text, so only the line tells them apart in the log; a new site in
// the same file needs a line no other site there uses.
inline constexpr cReportSite kSiteNoDisplay{"basic\\source\\win32\\cWin32Data", 70};
inline constexpr cReportSite kSiteDisplayLost{"basic\\source\\win32\\cWin32Data", 300};
inline constexpr cReportSite kSiteWindowNote{"basic\\source\\win32\\cWin32Data", 310};
// Sites are not kept in line order (208 here follows 310, and 168 below follows 172); each number
// is printed as written, so declaration order has no effect.
inline constexpr cReportSite kSiteNoCursor{"basic\\source\\win32\\cWin32Data", 208};
inline constexpr cReportSite kSiteScreensaverWrite{"basic\\source\\win32\\win32", 54};
inline constexpr cReportSite kSiteDesktopNameRefused{"basic\\source\\win32\\win32", 66};
inline constexpr cReportSite kSiteNoPicturesFolder{"basic\\source\\win32\\win32", 72};
inline constexpr cReportSite kSiteWallpaperWrite{"basic\\source\\win32\\win32", 141};
inline constexpr cReportSite kSiteScreensaverSaved{"basic\\source\\win32\\win32", 157};
inline constexpr cReportSite kSiteWallpaperSaved{"basic\\source\\win32\\win32", 172};
inline constexpr cReportSite kSiteWallpaperNoPicture{"basic\\source\\win32\\win32", 168};
inline constexpr cReportSite kSiteOpenUrl{"basic\\source\\win32\\win32", 191};
inline constexpr cReportSite kSiteXmlError{"basic\\source\\xml\\cXmlLoader", 160};
inline constexpr cReportSite kSiteSettingCorrected{"basic\\source\\cSettings", 112};
inline constexpr cReportSite kSiteSettingsNotSaved{"basic\\source\\cSettings", 180};
