#pragma once

class cGame;

// How the game joins its panel, menus and movies: the creators of the named
// windows' holders and the movie player's cursor.

// Which window class each named holder builds (panel, menus, comics, diary).
void InstallGameHolderCreators(cGame& game);
// A movie hides the cursor and shows it again once it may be skipped.
void LinkMovieCursor();
void UnlinkMovieCursor();
