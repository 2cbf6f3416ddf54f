#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/AssetBundleState.h"

// The bundle states of a packaged build, by bundle name.
struct AssetBundleStates {
    int version = 0;
    AssetBundleState defaultAssemblyDllState;
    std::unordered_map<std::string, AssetBundleState> stateDic;
    std::vector<std::string> newBundleList;
};
