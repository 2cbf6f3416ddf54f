#pragma once

#include <string>

// Hands an address to the desktop's opener ("xdg-open"), as its own argument, never through a
// shell; a failure to start it is logged. Returns at once (the opener is not waited for).
void OpenWithDesktop(const std::string& url);
