#pragma once
#include <string>
#include <vector>

class cScriptState;

// "-load" continues the selected player's game: the line that says there is
// none (no player yet, or one who has not begun a game), or an empty text.
std::string MissingGame();

// The author options of the command line name a debug function, a scene, a
// room, a movie or a minigame. Each is checked against the content before
// the start changes anything: a check gives the line that says what is
// missing and which names there are, or an empty text when the name is
// there.

// `debug` is the state of the script "debug", null when there is none.
std::string MissingDebugFunction(cScriptState* debug, const std::string& function);
std::string MissingScene(const std::string& name);
std::string MissingRoom(const std::string& name);
std::string MissingMovie(const std::string& name);
// `types`: the minigame types the game has creators for.
std::string MissingMinigame(const std::string& type, const std::vector<std::string>& types);
