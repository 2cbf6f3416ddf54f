/*
 * Checks a list of bundle states kept in step with a lookup by name: updates, forced updates,
 * removal, clearing and the indexing of a list that was filled directly. The fixture seeds the
 * bundles ui, units and maps through UpdateBuildStates and diverts Debuger's output into a vector,
 * so tests can compare the exact warnings as well as the data. Tests read both the public list and
 * GetLastBuildStates, because a change must show in both. The last test stands apart from the
 * fixture and checks the start values and Clear of two plain records.
 */
#include "base/BundleBuildStates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/AssetBundleStates.h"
#include "base/BundleDataState.h"
#include "base/Debuger.h"

namespace {

using Line = std::pair<LogLevel, std::string>;

class BundleBuildStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old sink is saved before the new one replaces it. The new one captures this, so
        // TearDown has to take it out before the fixture is destroyed.
        mPrevious = Debuger::GetSink();
        Debuger::SetSink([this](LogLevel level, std::string_view text) { log.emplace_back(level, std::string(text)); });
        states.UpdateBuildStates({"ui", 10, "aaa", 5});
        states.UpdateBuildStates({"units", 20, "bbb", 8});
        states.UpdateBuildStates({"maps", 30, "ccc", 9});
    }
    void TearDown() override { Debuger::SetSink(mPrevious); }

    std::vector<std::string> BundleNames() const
    {
        std::vector<std::string> names;
        for (const AssetBundleState& state : states.buildStates) names.push_back(state.bundleName);
        return names;
    }

    BundleBuildStates states;
    std::vector<Line> log;

private:
    Debuger::Sink mPrevious;
};

using Names = std::vector<std::string>;

TEST_F(BundleBuildStatesTest, UpdateWithTheStoredDigestChangesNothing)
{
    // The third field is the digest. It matches the stored "bbb", so both sizes of 99 are dropped
    // and the call reports false.
    EXPECT_FALSE(states.UpdateBuildStates({"units", 99, "bbb", 99}));
    EXPECT_EQ(states.GetLastBuildStates("units"), AssetBundleState("units", 20, "bbb", 8));
    EXPECT_EQ(states.buildStates[1], AssetBundleState("units", 20, "bbb", 8));
}

TEST_F(BundleBuildStatesTest, UpdateWithANewDigestKeepsThePosition)
{
    // Here the digest differs, so the whole entry is replaced in its slot at index 1 instead of
    // being moved to the end.
    EXPECT_TRUE(states.UpdateBuildStates({"units", 21, "new", 7}));
    EXPECT_EQ(BundleNames(), (Names{"ui", "units", "maps"}));
    EXPECT_EQ(states.buildStates[1], AssetBundleState("units", 21, "new", 7));
    EXPECT_EQ(states.GetLastBuildStates("units"), AssetBundleState("units", 21, "new", 7));
}

TEST_F(BundleBuildStatesTest, UpdateOfANewNameAppends)
{
    EXPECT_TRUE(states.UpdateBuildStates({"audio", 1, "ddd", 1}));
    EXPECT_EQ(BundleNames(), (Names{"ui", "units", "maps", "audio"}));
}

TEST_F(BundleBuildStatesTest, ForceUpdateReplacesWhateverTheDigest)
{
    // The digest is still "aaa", which UpdateBuildStates would treat as unchanged, yet the sizes
    // go from 10 to 11 and from 5 to 6.
    states.ForceUpdateBuildState({"ui", 11, "aaa", 6});
    EXPECT_EQ(states.buildStates[0], AssetBundleState("ui", 11, "aaa", 6));
    EXPECT_TRUE(log.empty());

    // A name that is not in the list is not added: the call logs a warning and the count stays at
    // 3.
    states.ForceUpdateBuildState({"missing", 1, "x", 1});
    EXPECT_EQ(log, (std::vector<Line>{{LogLevel::Warning, "Asset bundle state missing not exist!"}}));
    EXPECT_EQ(states.buildStates.size(), 3u);
}

TEST_F(BundleBuildStatesTest, RemoveTakesTheStateOutOrWarns)
{
    states.RemoveBuildStates("units");
    EXPECT_EQ(BundleNames(), (Names{"ui", "maps"}));
    EXPECT_EQ(states.GetLastBuildStates("units"), AssetBundleState());
    states.RemoveBuildStates("units");
    EXPECT_EQ(log, (std::vector<Line>{{LogLevel::Warning, "Asset bundle state units is already removed!"}}));
}

TEST_F(BundleBuildStatesTest, UnknownNameGivesAnEmptyState)
{
    const AssetBundleState state = states.GetLastBuildStates("nothing");
    EXPECT_EQ(state.size, 0);
    EXPECT_EQ(state.compressedSize, 0);
    EXPECT_TRUE(state.bundleName.empty());
    EXPECT_TRUE(state.md5.empty());
}

TEST_F(BundleBuildStatesTest, InitialVersionAfterConstructionAndClear)
{
    EXPECT_TRUE(BundleBuildStates().IsInitialVersion());
    states.mainVersion = 2;
    states.dataVersion = 3;
    EXPECT_FALSE(states.IsInitialVersion());
    states.Clear();
    EXPECT_TRUE(states.IsInitialVersion());
    EXPECT_TRUE(states.buildStates.empty());
    EXPECT_EQ(states.GetLastBuildStates("ui"), AssetBundleState());
}

TEST_F(BundleBuildStatesTest, InitIndexesTheListAndKeepsTheFirstOfADuplicate)
{
    BundleBuildStates loaded;
    // Assigning the list directly goes around UpdateBuildStates, so Init has to build the lookup.
    // Of the two "a" entries the one with size 1 stays and the one with size 3 leaves the list,
    // with one error logged.
    loaded.buildStates = {{"a", 1, "x", 1}, {"b", 2, "y", 2}, {"a", 3, "z", 3}};
    loaded.Init();
    EXPECT_EQ(loaded.GetLastBuildStates("a"), AssetBundleState("a", 1, "x", 1));
    EXPECT_EQ(loaded.GetLastBuildStates("b"), AssetBundleState("b", 2, "y", 2));
    EXPECT_EQ(loaded.buildStates.size(), 2u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogLevel::Error);
    EXPECT_NE(log[0].second.find("a"), std::string::npos);

    // A second Init finds the list in step and logs nothing more.
    loaded.Init();
    EXPECT_EQ(log.size(), 1u);
}

TEST(BundleRecordsTest, StartValuesAndClear)
{
    const AssetBundleStates bundleStates;
    EXPECT_EQ(bundleStates.version, 0);
    EXPECT_TRUE(bundleStates.defaultAssemblyDllState.bundleName.empty());
    EXPECT_TRUE(bundleStates.defaultAssemblyDllState.md5.empty());
    EXPECT_TRUE(bundleStates.stateDic.empty());

    BundleDataState data;
    data.maxDependencyDepth = 4;
    data.bundles.emplace_back().name = "ui";
    data.password = "secret";
    data.Clear();
    EXPECT_EQ(data.maxDependencyDepth, 0);
    EXPECT_TRUE(data.bundles.empty());
    EXPECT_TRUE(data.password.empty());
}

}  // namespace
