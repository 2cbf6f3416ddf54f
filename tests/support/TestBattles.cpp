/*
 * Turns VELDORAN_TEST_BATTLES_ASSETS into the path that tests load from.
 */
#include "support/TestBattles.h"

std::filesystem::path TestBattlesAssets()
{
    return VELDORAN_TEST_BATTLES_ASSETS;
}
