// Container change notifications, their reentrancy guard, merging and dynamic member access.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/DDynamicProxy.h"
#include "record/DValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

// Gives the text without line breaks or indentation, so that expected values can be written as
// short literals.
std::string Compact(const DataRef& record)
{
    return record->ToString(Formatting::None);
}

TEST(DContainerChangeTest, EditsRaiseListAndCollectionNotificationsInOrder)
{
    const auto array = SArray::parse("[1,2]");
    std::vector<std::string> seen;
    array->AddListChanged([&](const DContainer&, const ListChangedEventArgs& e) {
        seen.push_back("list " + std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(e.newIndex));
    });
    // The id is kept so that this listener can be removed before the final ClearItems.
    const std::int32_t collection =
        array->AddCollectionChanged([&](const DContainer&, const CollectionChangedEventArgs& e) {
            seen.push_back("coll " + std::to_string(static_cast<int>(e.action)) + "@" + std::to_string(e.index) +
                           (e.newItem ? " new " + Compact(e.newItem) : "") +
                           (e.oldItem ? " old " + Compact(e.oldItem) : ""));
        });
    // The array goes from [1,2] to [1,9,2], then [8,9,2], then [8,9]. Each of these edits reports
    // to the list listener first and the collection listener second. The last entry, "list 0@-1",
    // stands alone because the collection listener is gone by then, and clearing has no single
    // index to report.
    array->InsertItem(1, DataBase::Parse(9), false, true);
    array->SetItem(0, DataBase::Parse(8));
    array->SetItem(0, DataBase::Parse(8));  // an equal primitive: no change, no notification
    array->RemoveItemAt(2);
    array->RemoveCollectionChanged(collection);
    array->ClearItems();
    EXPECT_EQ(seen, (std::vector<std::string>{"list 1@1", "coll 0@1 new 9", "list 4@0", "coll 2@0 new 8 old 1",
                                              "list 2@2", "coll 1@2 old 2", "list 0@-1"}));
}

TEST(DContainerChangeTest, ChangesDuringADeliveryAreRefusedAndTheGuardEnds)
{
    const auto array = SArray::parse("[1]");
    std::string refused;
    array->AddListChanged([&](const DContainer& sender, const ListChangedEventArgs&) {
        // Caught inside the listener, so the refusal doesn't travel up through the InsertItem that
        // is delivering the event.
        try {
            const_cast<DContainer&>(sender).ClearItems();
        } catch (const RecordException& e) {
            refused = e.what();
        }
    });
    array->InsertItem(1, DataBase::Parse(2), false, true);
    EXPECT_EQ(refused, "Cannot change SArray during a collection change event.");
    // Only the nested change was refused; the insert that raised the event stands.
    EXPECT_EQ(Compact(array), "[1,2]");
    // This removal notifies the same listener, whose ClearItems is refused once more. That is why
    // [2] is left and not an empty array.
    array->RemoveItemAt(0);  // allowed again after the delivery
    EXPECT_EQ(Compact(array), "[2]");
}

TEST(DContainerChangeTest, ObjectRecordAnnouncesStandardWayChangesOnly)
{
    const auto record = LogicData::parse(R"({"a":1})");
    std::vector<std::string> seen;
    record->AddPropertyChanging(
        [&](const DContainer&, const std::string& name) { seen.push_back("changing " + name); });
    record->AddPropertyChanged([&](const DContainer&, const std::string& name) { seen.push_back("changed " + name); });
    record->SetEx("a", DataBase::Parse(2));  // the member's standard child is replaced
    record->SetEx("b", DataBase::Parse(3));  // a new member, the standard way
    record->SetInt("c", 4);                  // fast way: silent
    // Changing comes before changed for each member, whether it is replaced or new.
    EXPECT_EQ(seen, (std::vector<std::string>{"changing a", "changed a", "changing b", "changed b"}));
}

TEST(DContainerChangeTest, AddNewTakesTheListenersRecordOrFails)
{
    const auto array = SArray::parse("[]");
    // With no listener to supply a record, AddNew throws.
    EXPECT_THROW(array->AddNew(), RecordException);
    // The listener hands over its record by assigning to the reference; AddNew then both appends
    // and returns it.
    array->AddAddingNew([](const DContainer&, DataRef& created) { created = DataBase::Parse(5); });
    EXPECT_EQ(Compact(array->AddNew()), "5");
    EXPECT_EQ(Compact(array), "[5]");
}

TEST(DContainerChangeTest, MergeFollowsArrayAndNullHandling)
{
    using Arrays = JsonMergeSettings::MergeArrayHandling;
    using Nulls = JsonMergeSettings::MergeNullValueHandling;
    struct Case {
        const char* name;
        Arrays arrays;
        Nulls nulls;
        const char* expected;
    };
    // The arrays are [1,2] and [2,3]. Concat keeps both 2s, Union adds only the 3, and Merge goes
    // index by index, 2 over 1 and 3 over 2. Merge matches Replace here because the lengths are
    // equal. The object "o" is merged member by member in every row, and the incoming null
    // replaces 5 only under Nulls::Merge.
    const Case cases[] = {
        {"concat", Arrays::Concat, Nulls::Ignore, R"({"a":[1,2,2,3],"o":{"x":1,"y":2},"n":5,"s":"new"})"},
        {"union", Arrays::Union, Nulls::Ignore, R"({"a":[1,2,3],"o":{"x":1,"y":2},"n":5,"s":"new"})"},
        {"replace", Arrays::Replace, Nulls::Ignore, R"({"a":[2,3],"o":{"x":1,"y":2},"n":5,"s":"new"})"},
        {"merge", Arrays::Merge, Nulls::Ignore, R"({"a":[2,3],"o":{"x":1,"y":2},"n":5,"s":"new"})"},
        {"merge nulls", Arrays::Concat, Nulls::Merge, R"({"a":[1,2,2,3],"o":{"x":1,"y":2},"n":null,"s":"new"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Merge changes the target in place, so each case parses its own.
        const auto target = LogicData::parse(R"({"a":[1,2],"o":{"x":1},"n":5})");
        const auto incoming = LogicData::parse(R"({"a":[2,3],"o":{"y":2},"n":null,"s":"new"})");
        const JsonMergeSettings settings{c.arrays, c.nulls};
        target->Merge(DataRef(incoming), &settings);
        EXPECT_EQ(Compact(target), c.expected);
        // The incoming tree is copied, never shared.
        EXPECT_EQ(Compact(incoming), R"({"a":[2,3],"o":{"y":2},"n":null,"s":"new"})");
    }
}

TEST(DContainerChangeTest, MergeCopiesFastWayValues)
{
    const auto target = LogicData::parse("{}");
    const auto incoming = LogicData::parse("{}");
    incoming->SetValue("inner", DataRef(LogicData::parse(R"({"k":1})")));
    target->Merge(DataRef(incoming));
    // Edits the merged copy: if both trees shared the inner record, the incoming one would read 2
    // below.
    target->GetLogicData("inner")->SetInt("k", 2);
    EXPECT_EQ(incoming->GetLogicData("inner")->GetInt("k", 0), 1);
}

TEST(DContainerChangeTest, DynamicProxyReadsWritesAndListsMembers)
{
    const auto record = LogicData::parse(R"({"a":1})");
    const auto proxy = record->GetMetaObject();
    AnyValue value;
    ASSERT_TRUE(proxy->TryGetMember("a", value));
    EXPECT_EQ(Compact(value.AsRecord()), "1");
    // On an object record a missing name still succeeds and yields none. The variable held a
    // record from the lookup before, so the check also shows that it gets overwritten.
    ASSERT_TRUE(proxy->TryGetMember("missing", value));
    EXPECT_TRUE(value.IsNone());
    // The plain string is turned into a record on the way in, as the text below shows.
    EXPECT_TRUE(proxy->TrySetMember("b", AnyValue(std::string("t"))));
    EXPECT_EQ(Compact(record), R"({"a":1,"b":"t"})");
    EXPECT_EQ(proxy->GetDynamicMemberNames(), (std::vector<std::string>{"a", "b"}));

    // A number has no members, so here the lookup itself fails, unlike a missing name on an
    // object.
    const auto other = DataBase::Parse(1)->GetMetaObject();
    EXPECT_FALSE(other->TryGetMember("a", value));
    EXPECT_TRUE(other->GetDynamicMemberNames().empty());
}

}  // namespace
