#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/AssetBundleState.h"

// The states of the bundles of the last build, with the build's version triple. The list keeps
// the order of first addition; a map by name, kept in step with it, serves the look-ups.
class BundleBuildStates {
public:
    bool IsInitialVersion() const { return mainVersion == 1 && subVersion == 0 && dataVersion == 0; }

    // Rebuilds the look-up map from buildStates (after the list was filled from outside). A name
    // listed twice is logged as an error; the first state of that name stays, the later are dropped.
    void Init();
    // Back to version 1.0.0 with no states.
    void Clear();
    // The stored state of that name, or a state with empty texts and zero sizes.
    AssetBundleState GetLastBuildStates(std::string_view bundle) const;
    // Stores the state unless one of that name with the same digest is stored; true when it changed.
    bool UpdateBuildStates(const AssetBundleState& buildState);
    // Replaces the stored state of that name whatever its digest; warns when there is none.
    void ForceUpdateBuildState(const AssetBundleState& bundleState);
    // Warns when there is no state of that name.
    void RemoveBuildStates(std::string_view bundleName);

    int mainVersion = 1;
    int subVersion = 0;
    int dataVersion = 0;
    std::vector<AssetBundleState> buildStates;

private:
    // Position in buildStates of the state with that name, or buildStates.size().
    std::size_t IndexOf(std::string_view name) const;

    std::unordered_map<std::string, AssetBundleState> _lastStatesDict;
};
