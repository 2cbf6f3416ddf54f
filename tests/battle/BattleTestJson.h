#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/BattleTestData.h"

// A fixture file parsed, for tests that break one key at a time: ReadFixtureJson("DB/Scenes/Campaign 1").
inline nlohmann::ordered_json ReadFixtureJson(const std::string& resource)
{
    std::ifstream stream(BattleTestDataFolder() / (resource + ".json"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return nlohmann::ordered_json::parse(text, nullptr, false);
}
