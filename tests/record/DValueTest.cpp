#include "record/DValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordLog.h"
#include "record/DoubleData.h"
#include "record/FloatData.h"
#include "record/IntData.h"
#include "record/LongData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/StringData.h"

namespace {

struct EqualityCase {
    const char* name;
    DataRef a;
    DataRef b;
    bool equal;
};

TEST(DValueTest, PrimitiveTokensAreEqualBySameKindAndValue)
{
    const std::vector<EqualityCase> cases = {
        {"IntAndLong", DataBase::Parse(5), DataBase::Parse(std::int64_t{5}), true},
        {"NegativeIntAndLong", DataBase::Parse(-1), DataBase::Parse(std::int64_t{-1}), true},
        {"IntAndFloatDiffer", DataBase::Parse(1), DataBase::Parse(1.0f), false},
        {"FloatAndDouble", DataBase::Parse(0.5f), DataBase::Parse(0.5), true},
        {"CloseDoubles", DataBase::Parse(1.0), DataBase::Parse(1.0 + 1e-16), true},
        {"Texts", DataBase::Parse("a"), DataBase::Parse("a"), true},
        {"TextCase", DataBase::Parse("a"), DataBase::Parse("A"), false},
        {"Nulls", DValue::CreateNull(), DValue::CreateNull(), true},
        {"NullAndUndefined", DValue::CreateNull(), DValue::CreateUndefined(), false},
        {"Bools", DataBase::Parse(true), DataBase::Parse(true), true},
    };
    for (const EqualityCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a->Equals(row.b.get()), row.equal);
        EXPECT_EQ(DataBase::DeepEquals(row.a, row.b), row.equal);
        if (row.equal) {
            EXPECT_EQ(row.a->GetHashCode(), row.b->GetHashCode());
            EXPECT_EQ(row.a->GetDeepHashCode(), row.b->GetDeepHashCode());
        }
    }
    EXPECT_TRUE(DataBase::DeepEquals(DataRef(), DataRef()));
    EXPECT_FALSE(DataBase::DeepEquals(DataRef(), DataRef(DValue::CreateNull())));
}

TEST(DValueTest, APlainValueComparesValuesAndIsNoTypedValue)
{
    RecordLog log;
    const DataRef plain = MakeRecord<DValue>(DTokenType::Integer, AnyValue(std::int64_t{4}));
    EXPECT_TRUE(plain->IsEqual(DataRef(MakeRecord<DValue>(DTokenType::Integer, AnyValue(std::int64_t{4})))));
    EXPECT_EQ(plain->ToString(), "4");
    EXPECT_EQ(plain->ToString(Formatting::None), "4");
    EXPECT_FALSE(plain->greaterThan(DataRef()));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:DValue"});
    EXPECT_EQ(DValue::CreateNull()->ToString(), "");
    EXPECT_EQ(DValue::CreateNull()->ToString(Formatting::None), "null");
}

TEST(DValueTest, ACopyKeepsClassValueAndLineInformation)
{
    std::vector<DataRef> values = {DataBase::Parse(1),    DataBase::Parse(std::int64_t{2}),
                                   DataBase::Parse(0.5f), DataBase::Parse(0.25),
                                   DataBase::Parse("t"),  DataBase::Parse(true),
                                   DValue::CreateNull(),  MakeRecord<DValue>(DTokenType::Float, AnyValue(1.5))};
    for (const DataRef& value : values) {
        SCOPED_TRACE(value->ClassName());
        value->SetLineInfo(3, 4);
        const DataRef copy = value->DeepClone();
        EXPECT_FALSE(Same(copy, value));
        EXPECT_EQ(copy->ClassName(), value->ClassName());
        EXPECT_EQ(copy->ToString(), value->ToString());
        EXPECT_TRUE(DataBase::DeepEquals(copy, value));
        EXPECT_EQ(copy->LineNumber(), 3);
        const JsonCloneSettings bare{false};
        EXPECT_FALSE(value->CloneToken(&bare)->HasLineInfo());
    }
}

TEST(DValueTest, KindsComeFromTheBoxedValue)
{
    EXPECT_EQ(DValue::FromValue(AnyValue())->Type(), DTokenType::Null);
    EXPECT_EQ(DValue::FromValue(AnyValue(std::int16_t{1}))->Type(), DTokenType::Integer);
    EXPECT_EQ(DValue::FromValue(AnyValue(2.0))->Type(), DTokenType::Float);
    EXPECT_EQ(DValue::FromValue(AnyValue(std::string("s")))->Type(), DTokenType::String);
    EXPECT_THROW(DValue::FromValue(AnyValue(DataBase::Parse(1))), RecordException);
}

TEST(DValueTest, OrderOfValues)
{
    const auto one = MakeRecord<DValue>(DTokenType::Integer, AnyValue(1));
    const auto two = MakeRecord<DValue>(DTokenType::Integer, AnyValue(std::int64_t{2}));
    EXPECT_EQ(one->CompareTo(two.get()), -1);
    EXPECT_EQ(two->CompareTo(one.get()), 1);
    EXPECT_EQ(one->CompareTo(nullptr), 1);
    EXPECT_EQ(DValue::Compare(DTokenType::Boolean, AnyValue(false), AnyValue(true)), -1);
    EXPECT_EQ(DValue::Compare(DTokenType::String, AnyValue(), AnyValue(std::string("a"))), -1);
}

}  // namespace
