/*
 * Exercises what Caller gives its subclasses: ids, default answers, a side dictionary, timed
 * updates and the bookkeeping for the record pool. The pool tests follow Holder and BiggerHolder
 * from addCache in the constructor, through the entry that cached returns, to the records
 * clearDataBase gathers from it. That bookkeeping is static and depends on DataBasePool::enable,
 * so a test that switches the pool on must switch it off again, and some tests compare counts with
 * a value taken at their start.
 */
#include "record/Caller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "RecordLog.h"
#include "record/DataBasePool.h"
#include "record/LogicData.h"
#include "record/SArray.h"

namespace {

// Overrides nothing but the clear hook, so the other members show the base class's behaviour.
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
    // One line for each of the five calls above, setters included. The anchor members, IsDataBase
    // and FullPath below answer without logging.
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
    // Holds because nothing else on this thread takes an id between the two constructions.
    EXPECT_EQ(second.GID(), first.GID() + 1);
    EXPECT_GE(first.GID(), 1);

    // Sized before the threads start, so the references they capture stay valid, and each thread
    // writes to its own list without a lock.
    std::vector<std::vector<std::int64_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& list : ids) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i) list.push_back(LogicData::CreateEmpty()->GID());
        });
    }
    for (auto& thread : threads) thread.join();
    // The set drops duplicates, so an id given out twice would leave fewer than 4 × 2000 = 8000.
    std::set<std::int64_t> all;
    for (const auto& list : ids) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), 8000u);
}

// Ids are handed out from per-thread blocks: a run longer than several blocks on a thread of its
// own stays consecutive.
TEST(CallerTest, IdsStayConsecutiveAcrossBlocksOnAThreadOfItsOwn)
{
    std::vector<std::int64_t> ids;
    std::thread([&ids] {
        for (int i = 0; i < 1000; ++i) ids.push_back(Caller::TakeGID());
    }).join();
    for (std::size_t i = 1; i < ids.size(); ++i) ASSERT_EQ(ids[i], ids[i - 1] + 1) << "at " << i;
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
    // The record {"b":2}, two levels below the root, shows that marking the root reaches nested
    // records.
    const DataRef inner = data->GetLogicData("a")->GetLogicData(1);
    Caller::AddOtherRef(AnyValue(DataRef(data)));
    EXPECT_TRUE(Caller::HasOtherRef(data->GID()));
    EXPECT_TRUE(Caller::HasOtherRef(inner->GID()));
    // Given only the root, the removal must unmark the whole tree, or the count below would not be
    // 0.
    Caller::RemoveOtherRef(AnyValue(DataRef(data)));
    EXPECT_EQ(Caller::OtherRefCount(), 0u);
    // Reached because the checks above are EXPECTs; a failing ASSERT would return early and leave
    // the pool on for later tests. PoolOn below avoids this.
    DataBasePool::enable = false;
}

// An object that holds records in fields and publishes them for the pool's bookkeeping.
class Holder : public Caller {
public:
    // While this constructor runs, virtual calls resolve to Holder, so an entry made here can list
    // only bag and list, even when the object is a BiggerHolder.
    Holder() { addCache(); }
    std::vector<RecordField> RecordFields() const override
    {
        // The getters read the fields when they are called. An entry made in the constructor,
        // while both fields are still empty, therefore yields the records assigned later.
        return {{"bag", [](const Caller& c) { return DataRef(static_cast<const Holder&>(c).bag); }},
                {"list", [](const Caller& c) { return static_cast<const Holder&>(c).list; }}};
    }
    std::shared_ptr<LogicData> bag;
    DataRef list;
    int count = 0;
};

class BiggerHolder : public Holder {
public:
    // Adds the object again now that RecordFields resolves to this class, so that extra gets into
    // the entry.
    BiggerHolder() { addCache(); }
    std::vector<RecordField> RecordFields() const override
    {
        // A subclass has to start from the base's list, or the base's fields would be missing from
        // its entry.
        std::vector<RecordField> fields = Holder::RecordFields();
        fields.push_back({"extra", [](const Caller& c) { return static_cast<const BiggerHolder&>(c).extra; }});
        return fields;
    }
    DataRef extra;
};

std::vector<std::string_view> FieldNames(const CallerPack& pack)
{
    std::vector<std::string_view> names;
    for (const RecordField& field : pack.fields) names.push_back(field.name);
    return names;
}

// Switches the pool on for one test.
class PoolOn {
public:
    // Declare it before the objects under test: locals die in reverse order, so the pool is then
    // still on in their destructors. The destructor runs on an early return too, but sets false
    // and not the previous value, so instances must not be nested.
    PoolOn() { DataBasePool::enable = true; }
    ~PoolOn() { DataBasePool::enable = false; }
    // The destructor of a copy would switch the pool off too early.
    PoolOn(const PoolOn&) = delete;
    PoolOn& operator=(const PoolOn&) = delete;
};

TEST(CallerTest, NothingIsCachedOrGatheredWhileThePoolIsOff)
{
    ASSERT_FALSE(DataBasePool::enable);
    const std::size_t cachedBefore = Caller::CachedCount();
    const std::size_t gatheredBefore = Caller::TempDataDicCount();
    Holder holder;
    holder.bag = LogicData::parse(R"({"a":1})");
    EXPECT_FALSE(Caller::cached(holder.GID()));
    // The pack is built by hand because there is no cached entry, which shows that clearDataBase
    // itself heeds the switch.
    Caller::clearDataBase(CallerPack{&holder, holder.RecordFields()});
    Caller::FilterDataBase(holder.bag);
    EXPECT_EQ(Caller::CachedCount(), cachedBefore);
    EXPECT_EQ(Caller::TempDataDicCount(), gatheredBefore);
    EXPECT_TRUE(Caller::temp_gid.empty());
}

TEST(CallerTest, AnObjectWithRecordFieldsIsCachedUntilClearedOrDestroyed)
{
    const PoolOn pool;
    const std::size_t before = Caller::CachedCount();
    {
        Holder holder;
        const std::optional<CallerPack> pack = Caller::cached(holder.GID());
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->caller, &holder);
        EXPECT_EQ(FieldNames(*pack), (std::vector<std::string_view>{"bag", "list"}));
        holder.clear();
        EXPECT_FALSE(Caller::cached(holder.GID()));
        holder.clear();  // a second clear finds no entry
    }
    // Kept outside the block so that the entry can be looked up after the object is gone.
    std::int64_t id = 0;
    {
        BiggerHolder bigger;
        id = bigger.GID();
        const std::optional<CallerPack> pack = Caller::cached(id);
        ASSERT_TRUE(pack);
        EXPECT_EQ(FieldNames(*pack), (std::vector<std::string_view>{"bag", "list", "extra"}))
            << "a subclass's constructor refreshes the entry";
    }
    EXPECT_FALSE(Caller::cached(id)) << "destroying the object drops its entry";
    Plain plain;
    const auto record = LogicData::CreateEmpty();
    EXPECT_FALSE(Caller::cached(plain.GID())) << "no record fields, no entry";
    EXPECT_FALSE(Caller::cached(record->GID())) << "records are never cached";
    EXPECT_EQ(Caller::CachedCount(), before);
}

TEST(CallerTest, ClearDataBaseGathersTheRecordsOfThePackFields)
{
    const PoolOn pool;
    Holder holder;
    holder.bag = LogicData::parse(R"({"a":[1,{"b":2}],"n":null})");
    holder.list = SArray::parse(R"([{"c":3},{"d":4}])");
    const DataRef inner = holder.bag->GetLogicData("a")->GetLogicData(1);
    const DataRef nullMember = holder.bag->GetDataBase("n");
    const DataRef resident = holder.list->GetLogicData(0);
    // The flags are set by hand to put one record in each state: {"c":3} is resident and {"d":4}
    // is pooled.
    resident->isResident = true;
    const DataRef pooled = holder.list->GetLogicData(1);
    pooled->InPool = true;
    const DataRef underPooled = pooled->GetDataBase("d");

    const std::optional<CallerPack> pack = Caller::cached(holder.GID());
    ASSERT_TRUE(pack);
    Caller::clearDataBase(*pack);
    EXPECT_TRUE(Caller::InTempDataDic(holder.bag->GID()));
    EXPECT_TRUE(Caller::InTempDataDic(inner->GID()));
    EXPECT_TRUE(Caller::InTempDataDic(holder.list->GID()));
    EXPECT_TRUE(Caller::InTempDataDic(resident->GetDataBase("c")->GID())) << "the walk goes on below a resident record";
    EXPECT_FALSE(Caller::InTempDataDic(resident->GID())) << "a resident record is not gathered";
    EXPECT_FALSE(Caller::InTempDataDic(nullMember->GID())) << "the JSON null ends the walk";
    EXPECT_FALSE(Caller::InTempDataDic(pooled->GID())) << "a pooled record ends the walk";
    EXPECT_FALSE(Caller::InTempDataDic(underPooled->GID()));
    EXPECT_TRUE(Caller::temp_gid.empty()) << "nothing uses the scratch list";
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
    // With 0.25 set, two steps of 0.1 add up to 0.2 and do nothing; the third reaches 0.3 and
    // updates.
    counting.updateInterval(0.25f);
    counting.DoUpdate(0.1f);
    counting.DoUpdate(0.1f);
    EXPECT_EQ(counting.updates, 1);
    counting.DoUpdate(0.1f);
    EXPECT_EQ(counting.updates, 2);
    // The elapsed time goes back to zero after an update, and the surplus of 0.05 isn't carried
    // over.
    EXPECT_EQ(counting.msTime(), 0.0f);
}

}  // namespace
