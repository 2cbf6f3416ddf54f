#include "record/Caller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "RecordLog.h"
#include "record/DataBasePool.h"
#include "record/LogicData.h"

namespace {

class Plain : public Caller {
public:
    void onClear() override { ++clears; }
    int clears = 0;
};

TEST(CallerTest, UnsupportedMembersLogTheShortClassNameAndAnswerZero)
{
    RecordLog log;
    Plain plain;
    EXPECT_EQ(plain.x(), 0.0f);
    EXPECT_EQ(plain.alpha(), 0.0f);
    plain.width(3.0f);
    EXPECT_FALSE(plain.SendEvent("e", {}));
    EXPECT_EQ(plain.zOrder(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>(5, "没重写:Plain"));
    log.Clear();
    EXPECT_EQ(plain.anchorX(), 0.0f);
    plain.anchorY(2.0f);
    EXPECT_FALSE(plain.IsDataBase());
    EXPECT_EQ(plain.FullPath(), "");
    EXPECT_EQ(log.Count(), 0);
}

TEST(CallerTest, IdsAreConsecutiveOnOneThreadAndUniqueAcrossThreads)
{
    Plain first;
    Plain second;
    EXPECT_EQ(second.GID(), first.GID() + 1);
    EXPECT_GE(first.GID(), 1);

    std::vector<std::vector<std::int64_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& list : ids) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i) list.push_back(LogicData::CreateEmpty()->GID());
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::int64_t> all;
    for (const auto& list : ids) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), 8000u);
}

TEST(CallerTest, ClearEmptiesTheSideDictionaryAndRunsTheHookEachTime)
{
    Plain plain;
    plain.extraInfo()["k"] = AnyValue(1);
    plain.clear();
    EXPECT_TRUE(plain.extraInfo().empty());
    plain.clear();
    EXPECT_EQ(plain.clears, 2);
}

TEST(CallerTest, ReferenceTrackingIsInertWhileThePoolIsOff)
{
    ASSERT_FALSE(DataBasePool::enable);
    const auto data = LogicData::parse(R"({"a":[1,{"b":2}]})");
    Caller::AddOtherRef(AnyValue(DataRef(data)));
    EXPECT_EQ(Caller::OtherRefCount(), 0u);
    EXPECT_FALSE(Caller::HasOtherRef(data->GID()));
}

TEST(CallerTest, ReferenceTrackingMarksTheTreeWhileThePoolIsOn)
{
    DataBasePool::enable = true;
    const auto data = LogicData::parse(R"({"a":[1,{"b":2}]})");
    const DataRef inner = data->GetLogicData("a")->GetLogicData(1);
    Caller::AddOtherRef(AnyValue(DataRef(data)));
    EXPECT_TRUE(Caller::HasOtherRef(data->GID()));
    EXPECT_TRUE(Caller::HasOtherRef(inner->GID()));
    Caller::RemoveOtherRef(AnyValue(DataRef(data)));
    EXPECT_EQ(Caller::OtherRefCount(), 0u);
    DataBasePool::enable = false;
}

TEST(CallerTest, DoUpdateWaitsForTheInterval)
{
    class Counting : public Caller {
    public:
        void OnUpdate() override { ++updates; }
        int updates = 0;
    };
    Counting counting;
    counting.DoUpdate(0.1f);
    EXPECT_EQ(counting.updates, 1);
    counting.updateInterval = 0.25f;
    counting.DoUpdate(0.1f);
    counting.DoUpdate(0.1f);
    EXPECT_EQ(counting.updates, 1);
    counting.DoUpdate(0.1f);
    EXPECT_EQ(counting.updates, 2);
    EXPECT_EQ(counting.msTime, 0.0f);
}

}  // namespace
