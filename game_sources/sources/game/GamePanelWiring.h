#pragma once

class cGame;

// How the game joins its panel, dialogues and menus: the panel link's hooks
// and the creators of the named windows' holders.

// Which window class each named holder builds (panel, menus, comics, diary).
void InstallGameHolderCreators(cGame& game);
// The panel, the found-items window and the dialogues reach the game through
// the link from here on.
void LinkPanelToGame(cGame& game);
// The panel's "menu" button opens the in-game menu.
void LinkPanelMenuButton();
// Every hook empty again: what is left of the panel runs as with no game.
void UnlinkPanelFromGame();
