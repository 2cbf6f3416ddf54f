#pragma once

#include <filesystem>

// The test battles' assets folder: the game's assets with the three test battles (their scene
// records and opponent scripts, tests/battle/data/test-battles) in place of the campaign's. The
// build assembles it (cmake/TestBattlesAssets.cmake); tests that play whole battles play these,
// so the campaign's content can change under them.
std::filesystem::path TestBattlesAssets();
