#pragma once

#include "app/lib/CommandLine.h"

// Start-up: applies the options to the engine's settings, builds the engine with its back end and
// clock, opens the first scene and runs frames until the game quits. Answers the exit code.
int RunGame(const CommandLine& options);
