#pragma once

// The one way a player leaves the game, by the main menu's Leave or by
// closing the window: the save due at the end is tried first (nothing is
// written over the save by the trial). When it cannot be written the
// player is told why and where, over whatever box was up, and chooses
// between going back to the game (No, Escape) and leaving without it (Yes,
// and the end's own save is tried once more). Asked again, it tries again.
// `how` names the way for the log's last lines.
void LeaveAfterSave(const char* how);

// The names LeaveAfterSave is given.
inline constexpr const char* kLeftByMenu = "Leave, in the main menu";
inline constexpr const char* kLeftByClose = "the window's close button";
