#pragma once

// The game reads its content from the current folder. False, reported (the
// log and the terminal, naming the folder and how to start the game), when
// none is there: then nothing is to run and no save is to be written.
bool GameContentFound();
