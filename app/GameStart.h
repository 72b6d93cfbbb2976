#pragma once
#include "app/CommandLine.h"

// Everything one run of the game does, from the folders to the last frame. Returns the
// process exit code: 0 done; 1 could not start (another copy holds the data folder, the
// first scene cannot be built) or no scene could be shown; 2 a bad script line or option.
int RunGame(const CommandLine& c, const char* argv0);
