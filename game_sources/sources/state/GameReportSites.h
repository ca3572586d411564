/*
 * Fixed report sites, each a source path and a number, passed to reports to name where a problem
 * was found, as AllowScriptCallHere does with kSiteScriptOffThread. Paths are relative, have no
 * extension and use backslashes, and each double backslash in a literal stands for one backslash
 * in the text. The numbers are stored as written and follow no code, so moving the reporting code
 * leaves them as they are. All sites are constexpr and exist at compile time, with no
 * initialization order to keep.
 */
#pragma once
#include "ErrorReport.h"

// The places the game's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteSavedObjectsDamaged{"game_sources\\sources\\state\\cPlayerState", 328};
// The cProfileManager sites share one file and differ by number: unreadable 168, damaged 172,
// missing 175, not saved 197 and backup refused 330.
inline constexpr cReportSite kSiteProfileListDamaged{"game_sources\\sources\\state\\cProfileManager", 172};
inline constexpr cReportSite kSiteProfileListMissing{"game_sources\\sources\\state\\cProfileManager", 175};
inline constexpr cReportSite kSiteProfileListNotSaved{"game_sources\\sources\\state\\cProfileManager", 197};
inline constexpr cReportSite kSiteBackupRefused{"game_sources\\sources\\state\\cProfileManager", 330};
inline constexpr cReportSite kSiteProfileNotSaved{"game_sources\\sources\\state\\cProfile", 43};
// Declared among the cProfile sites, but it points into cPlayerState, like
// kSiteSavedObjectsDamaged.
inline constexpr cReportSite kSiteSavedValueClamped{"game_sources\\sources\\state\\cPlayerState", 96};
inline constexpr cReportSite kSiteSlotDamaged{"game_sources\\sources\\state\\cProfile", 71};
// The slot unreadable site (66) comes before the slot damaged site (71) in that file, the reverse
// of their order here.
inline constexpr cReportSite kSiteSlotUnreadable{"game_sources\\sources\\state\\cProfile", 66};
inline constexpr cReportSite kSiteProfileListUnreadable{"game_sources\\sources\\state\\cProfileManager", 168};

// Message boxes
inline constexpr cReportSite kSiteNoYesNoBox{"game_sources\\sources\\windows\\MessageBoxes", 107};
// Menus and the way in.
// The game object, its script conventions and window holders.
inline constexpr cReportSite kSiteScriptOffThread{"game_sources\\sources\\state\\ScriptArgs", 60};
// Grouped with the game object, but it points into the windows folder. The two cGame sites that
// follow point into the game folder.
inline constexpr cReportSite kSiteWindowNotBuilt{"game_sources\\sources\\windows\\cWindowHolder", 60};
inline constexpr cReportSite kSiteGameFrameShot{"game_sources\\sources\\game\\cGame", 74};
inline constexpr cReportSite kSiteProfileKeptAtExit{"game_sources\\sources\\game\\cGame", 521};
// Panel, inventory and dialogues.
inline constexpr cReportSite kSiteInventoryFull{"game_sources\\sources\\panel\\cInventoryBar", 113};
// Sites in this group span three folders: panel, books and the inventory bar's panel file.
inline constexpr cReportSite kSitePanelPartMissing{"game_sources\\sources\\panel\\cGamePanel", 44};
inline constexpr cReportSite kSiteGuidePictureMissing{"game_sources\\sources\\books\\cGuideWindow", 240};
inline constexpr cReportSite kSiteGuideDamaged{"game_sources\\sources\\books\\cGuideWindow", 92};
inline constexpr cReportSite kSiteDialoguesDamaged{"game_sources\\sources\\panel\\cDialogManager", 89};

// Locations.
inline constexpr cReportSite kSiteLocationMissing{"game_sources\\sources\\location\\cGameLocation", 120};
inline constexpr cReportSite kSiteLocationItem{"game_sources\\sources\\location\\cGameLocation", 291};
inline constexpr cReportSite kSiteLocationNotFound{"game_sources\\sources\\location\\LocationScripts", 40};
inline constexpr cReportSite kSiteLocationOffThread{"game_sources\\sources\\location\\cGameLocation", 100};
// Grouped with locations, but these sites point into cGameFlow, cGamePorts and GameFlowScripts
// under the game folder.
inline constexpr cReportSite kSiteMinigameMissing{"game_sources\\sources\\game\\cGameFlow", 170};
inline constexpr cReportSite kSiteBonusMinigameMissing{"game_sources\\sources\\game\\cGamePorts", 291};
inline constexpr cReportSite kSiteGameDisable{"game_sources\\sources\\game\\GameFlowScripts", 200};
inline constexpr cReportSite kSiteMainMenu{"game_sources\\sources\\game\\cGameFlow", 121};
inline constexpr cReportSite kSiteOptionRefused{"game_sources\\sources\\game\\cGameFlow", 380};
inline constexpr cReportSite kSitePlayMissing{"game_sources\\sources\\game\\cGameFlow", 336};

// Hidden-object search and hints.
inline constexpr cReportSite kSiteIspyDescriptionMissing{"game_sources\\sources\\search\\cIspyManager", 311};

// Puzzles.
inline constexpr cReportSite kSitePuzzlePartMissing{"game_sources\\sources\\minigames\\cMinigame", 60};

// The diary, the global map and the special address.
inline constexpr cReportSite kSiteDiaryBackIndex{"game_sources\\sources\\books\\BookScripts", 40};
inline constexpr cReportSite kSiteSpecialUrlRefused{"game_sources\\sources\\books\\BookScripts", 120};
