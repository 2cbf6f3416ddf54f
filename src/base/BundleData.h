/*
 * Holds plain values only: relations such as parent, children and dependencyList are strings
 * rather than pointers, so a copy is independent and nothing here checks that they resolve.
 */
#pragma once

#include <string>
#include <vector>

// The dependency data of one asset bundle.
struct BundleData {
    std::string name;
    std::vector<std::string> includs;
    std::vector<std::string> dependAssets;
    std::vector<std::string> includeGUIDs;
    std::vector<std::string> dependGUIDs;
    bool sceneBundle = false;
    int priority = 0;
    std::string parent;
    std::vector<std::string> children;
    std::vector<std::string> dependencyList;
    int dependencyDepth = 0;
    bool isEncrypted = false;
    std::string bundlePath;
};
