#include "record/RecordConvert.h"

#include <gtest/gtest.h>

#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

namespace {

std::string Failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RecordException& error) {
        return error.what();
    }
    return "no exception";
}

TEST(RecordConvertTest, ValueRecordsConvertByTheStandardRules)
{
    EXPECT_EQ(RecordConvert::To<std::int32_t>(DataBase::Parse("12")), 12);
    EXPECT_EQ(RecordConvert::To<std::int32_t>(DataBase::Parse(2.5f)), 2);
    EXPECT_EQ(RecordConvert::To<std::int16_t>(DataBase::Parse(true)), 1);
    EXPECT_EQ(RecordConvert::To<double>(DataBase::Parse(std::int64_t{3})), 3.0);
    EXPECT_TRUE(RecordConvert::To<bool>(DataBase::Parse("True")));
    EXPECT_EQ(RecordConvert::ToText(DataBase::Parse(2.5)), "2.5");
    EXPECT_EQ(RecordConvert::ToText(DataBase::Parse(false)), "False");
    // A member stands for its value.
    EXPECT_EQ(RecordConvert::To<std::int64_t>(DataRef(MakeRecord<DProperty>("k", DataBase::Parse(7)))), 7);
}

TEST(RecordConvertTest, WrongKindsAndFailedConversionsThrow)
{
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(MakeRecord<LogicData>()); }), "Can not convert Object to Int32.");
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(DValue::CreateNull()); }), "Can not convert Null to Int32.");
    EXPECT_EQ(Failure([] { RecordConvert::To<std::uint8_t>(DataBase::Parse(300)); }),
              "Value was either too large or too small for an Byte.");
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(DataBase::Parse("x")); }),
              "Input string was not in a correct format.");
    EXPECT_EQ(Failure([] { RecordConvert::To<float>(DataRef()); }), "Value cannot be null. (Parameter 'value')");
}

TEST(RecordConvertTest, NullableFormsGiveNoValueForNulls)
{
    EXPECT_FALSE(RecordConvert::ToNullable<std::int32_t>(DValue::CreateNull()));
    EXPECT_FALSE(RecordConvert::ToNullable<std::int32_t>(DataRef()));
    EXPECT_EQ(RecordConvert::ToNullable<std::int32_t>(DataBase::Parse(4)), 4);
    EXPECT_FALSE(RecordConvert::ToText(DValue::CreateNull()));
    EXPECT_EQ(RecordConvert::GetType(DataBase::Parse(1.5)), "Float");
}

}  // namespace
