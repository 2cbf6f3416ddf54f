#include "record/DProperty.h"

#include <gtest/gtest.h>

#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

namespace {

TEST(DPropertyTest, AMemberHoldsOneValue)
{
    const auto member = MakeRecord<DProperty>("k");
    EXPECT_FALSE(member->ValueToken());
    member->SetValueToken(nullptr);
    EXPECT_EQ(member->ValueToken()->Type(), DTokenType::Null);
    EXPECT_TRUE(member->ValueToken()->HasParent());
    try {
        member->InsertItem(0, DataBase::Parse(1), false, true);
        ADD_FAILURE() << "a second value was accepted";
    } catch (const RecordException& error) {
        EXPECT_STREQ(error.what(), "DProperty cannot have multiple values.");
    }
    EXPECT_THROW(member->RemoveItemAt(0), RecordException);
    EXPECT_THROW(member->ClearItems(), RecordException);
    member->SetValueToken(DataBase::Parse(2));
    EXPECT_EQ(member->ValueToken()->IntValue(), 2);
    EXPECT_EQ(member->GetItem(0)->IntValue(), 2);
}

TEST(DPropertyTest, TheFastValueReplacesAChildAndDropsItsLink)
{
    const auto data = LogicData::parse(R"({"k":1})");
    const DataRef old = data->Item("k");
    data->SetInt("k", 5);
    EXPECT_FALSE(old->HasParent());
    EXPECT_EQ(data->GetInt("k", 0), 5);
    EXPECT_TRUE(data->Property("k")->HoldsFastValue());
    EXPECT_EQ(data->Property("k")->ChildCount(), 0);
}

TEST(DPropertyTest, DeepEqualityComparesNameAndValue)
{
    EXPECT_TRUE(MakeRecord<DProperty>("a", DataBase::Parse(1))
                    ->DeepEquals(DataRef(MakeRecord<DProperty>("a", DataBase::Parse(1)))));
    EXPECT_FALSE(MakeRecord<DProperty>("a", DataBase::Parse(1))
                     ->DeepEquals(DataRef(MakeRecord<DProperty>("b", DataBase::Parse(1)))));
}

}  // namespace
