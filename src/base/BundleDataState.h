#pragma once

#include <string>
#include <vector>

#include "base/BundleData.h"

// The dependency data of all bundles of a build.
struct BundleDataState {
    void Clear()
    {
        maxDependencyDepth = 0;
        bundles.clear();
        password.clear();
    }

    int maxDependencyDepth = 0;
    std::vector<BundleData> bundles;
    std::string password;
};
