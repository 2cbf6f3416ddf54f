/*
 * Keeps a list of bundle states and a map of copies by name, and changes both together. Look-ups
 * and the decision whether a state is new go through the map, while the list holds the order. Init
 * must run after the list was filled directly, or UpdateBuildStates takes the listed names for new
 * ones and appends them again.
 */
#include "base/BundleBuildStates.h"

#include <algorithm>

#include "base/Debuger.h"

void BundleBuildStates::Init()
{
    _lastStatesDict.clear();
    std::vector<AssetBundleState> kept;
    kept.reserve(buildStates.size());
    for (AssetBundleState& state : buildStates) {
        // The map takes a copy, so the state can still be moved into kept below. For A with digest
        // 1, B, then A with digest 2, the second emplace of A fails and the list ends as A with
        // digest 1, B.
        if (!_lastStatesDict.emplace(state.bundleName, state).second) {
            Debuger::LogErrorFormat("BundleBuildStates: bundle {0} is listed twice, the first state is kept",
                                    state.bundleName);
            continue;
        }
        kept.push_back(std::move(state));
    }
    buildStates = std::move(kept);
}

void BundleBuildStates::Clear()
{
    mainVersion = 1;
    subVersion = 0;
    dataVersion = 0;
    buildStates.clear();
    _lastStatesDict.clear();
}

AssetBundleState BundleBuildStates::GetLastBuildStates(std::string_view bundle) const
{
    const auto found = _lastStatesDict.find(std::string(bundle));
    return found != _lastStatesDict.end() ? found->second : AssetBundleState();
}

bool BundleBuildStates::UpdateBuildStates(const AssetBundleState& buildState)
{
    const auto found = _lastStatesDict.find(buildState.bundleName);
    if (found == _lastStatesDict.end()) {
        buildStates.push_back(buildState);
        _lastStatesDict.emplace(buildState.bundleName, buildState);
        return true;
    }
    // Only the digest decides: a state whose sizes differ but whose md5 is equal is not stored,
    // and the call returns false.
    if (found->second.md5 == buildState.md5) return false;
    ForceUpdateBuildState(buildState);
    return true;
}

void BundleBuildStates::ForceUpdateBuildState(const AssetBundleState& bundleState)
{
    const auto found = _lastStatesDict.find(bundleState.bundleName);
    if (found == _lastStatesDict.end()) {
        Debuger::LogWarningFormat("Asset bundle state {0} not exist!", bundleState.bundleName);
        return;
    }
    found->second = bundleState;
    const std::size_t index = IndexOf(bundleState.bundleName);
    if (index < buildStates.size())
        buildStates[index] = bundleState;
    else
        buildStates.push_back(bundleState);  // the list was changed from outside: bring it back in step
}

void BundleBuildStates::RemoveBuildStates(std::string_view bundleName)
{
    const auto found = _lastStatesDict.find(std::string(bundleName));
    if (found == _lastStatesDict.end()) {
        Debuger::LogWarningFormat("Asset bundle state {0} is already removed!", bundleName);
        return;
    }
    _lastStatesDict.erase(found);
    const std::size_t index = IndexOf(bundleName);
    // Erasing shifts the later states down by one, so their order stays but positions taken
    // earlier no longer hold.
    if (index < buildStates.size()) buildStates.erase(buildStates.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t BundleBuildStates::IndexOf(std::string_view name) const
{
    const auto found = std::find_if(buildStates.begin(), buildStates.end(),
                                    [name](const AssetBundleState& state) { return state.bundleName == name; });
    return static_cast<std::size_t>(found - buildStates.begin());
}
