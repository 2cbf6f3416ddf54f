#include "record/DPropertyKeyedCollection.h"

#include <gtest/gtest.h>

#include "record/DProperty.h"
#include "record/RecordAllocator.h"

namespace {

std::shared_ptr<DProperty> Member(const char* name)
{
    return MakeRecord<DProperty>(name, DataBase::Parse(1));
}

TEST(DPropertyKeyedCollectionTest, AFastMemberIsInTheTableOnly)
{
    DPropertyKeyedCollection members;
    auto fast = Member("a");
    members.AddToTable(fast);
    members.AddToTable(Member("a2"));
    EXPECT_EQ(members.Length(), 2);
    EXPECT_EQ(members.TryGetValue("a"), fast.get());
    EXPECT_EQ(members.IndexOfReference(fast.get()), -1);
    EXPECT_EQ(members.ListCount(), 0);
}

TEST(DPropertyKeyedCollectionTest, TheListAndTheTableStayInStep)
{
    DPropertyKeyedCollection members;
    members.ListInsert(0, Member("a"));
    members.ListInsert(1, Member("b"));
    members.ListInsert(0, Member("c"));
    EXPECT_EQ(*members.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(static_cast<const DProperty*>(members.ListAt(0).get())->Name(), "c");
    members.ListRemoveAt(1);  // "a"
    EXPECT_FALSE(members.Contains("a"));
    members.AddToTable(Member("d"));
    EXPECT_EQ(*members.Keys(), (std::vector<std::string>{"d", "b", "c"}));
    // Removing from the table also takes a listed member out of the list.
    members.RemoveFromTable("c");
    EXPECT_EQ(members.ListCount(), 1);
    members.ListReplace(0, Member("e"));
    EXPECT_FALSE(members.Contains("b"));
    EXPECT_EQ(members.Length(), 2);
    members.Clear();
    EXPECT_EQ(members.Length(), 0);
    EXPECT_TRUE(members.Keys()->empty());
}

TEST(DPropertyKeyedCollectionTest, TheNameListIsCachedUntilTheNamesChange)
{
    DPropertyKeyedCollection members;
    members.AddToTable(Member("a"));
    const auto first = members.Keys();
    EXPECT_EQ(members.Keys().get(), first.get());
    members.ReplaceInTable(Member("a"));
    EXPECT_EQ(members.Keys().get(), first.get());
    members.AddToTable(Member("b"));
    EXPECT_NE(members.Keys().get(), first.get());
    EXPECT_EQ(first->size(), 1u);
}

}  // namespace
