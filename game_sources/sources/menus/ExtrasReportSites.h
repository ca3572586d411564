/*
 * Fixed report sites, each a source path and a number, that the extras menu passes with its
 * missing-track, missing-wallpaper and missing-screensaver errors.
 */
#pragma once
#include "ErrorReport.h"

// The places the extras menu's reports name.
inline constexpr cReportSite kSiteExtrasTrackMissing{"game_sources\\sources\\menus\\cExtrasMenu", 290};
inline constexpr cReportSite kSiteExtrasWallpaperMissing{"game_sources\\sources\\menus\\cExtrasMenu", 395};
inline constexpr cReportSite kSiteExtrasScreensaverMissing{"game_sources\\sources\\menus\\cExtrasMenu", 420};
