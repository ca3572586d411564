#pragma once
#include "ErrorReport.h"

// The places the scene library's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteNoCreator{"cGameObject", 226};
inline constexpr cReportSite kSiteSceneTooDeep{"game_scene\\source\\cSceneResource", 335};
inline constexpr cReportSite kSiteSceneNoData{"game_scene\\source\\cSceneResource", 393};
inline constexpr cReportSite kSiteSceneDamaged{"game_scene\\source\\cSceneResource", 399};
inline constexpr cReportSite kSiteAnimImageTooLarge{"game_scene\\source\\material\\cAnimTextureMaterial", 85};
inline constexpr cReportSite kSiteAnimFrameBad{"game_scene\\source\\material\\cAnimTextureMaterial", 249};
