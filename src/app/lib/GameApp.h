#pragma once

#include "app/lib/CommandLine.h"

// Start-up: applies the options to the engine's settings, builds the engine with its back end and
// clock, opens the first scene and runs frames until the game quits. Answers the exit code: 2 for
// an unknown language, 1 when the assets folder, the data folder or the log file cannot be used
// (one message on stderr, nothing run).
int RunGame(const CommandLine& options);
