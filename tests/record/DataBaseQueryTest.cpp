#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

TEST(DataBaseQueryTest, ValuesConvertTheChildren)
{
    const auto array = SArray::parse(R"([1,"2",3.0,true])");
    EXPECT_EQ(array->Values<std::int32_t>(), (std::vector<std::int32_t>{1, 2, 3, 1}));
    EXPECT_EQ(array->Values<double>(), (std::vector<double>{1.0, 2.0, 3.0, 1.0}));
    const std::vector<NullableText> texts = SArray::parse(R"(["甲",null,5])")->Values<NullableText>();
    EXPECT_EQ(texts, (std::vector<NullableText>{"甲", std::nullopt, "5"}));
    EXPECT_TRUE(SArray::parse("[]")->Values<float>().empty());
}

TEST(DataBaseQueryTest, ValuesOfAnObjectAreItsMemberValues)
{
    const auto object = LogicData::parse(R"({"a":7,"b":{"c":1}})");
    const std::vector<DataRef> values = object->Values<DataRef>();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]->IntValue(), 7);
    EXPECT_TRUE(Same(values[1], object->GetDataBase("b")));
}

TEST(DataBaseQueryTest, ValuesFailuresThrow)
{
    struct Row {
        const char* name;
        std::function<void()> read;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"ObjectToInt", [] { LogicData::parse(R"({"b":{}})")->Values<std::int32_t>(); },
         "Can not convert Object to Int32."},
        {"NullToInt", [] { SArray::parse("[null]")->Values<std::int32_t>(); }, "Can not convert Null to Int32."},
        {"ValueHasNoChildren", [] { DataBase::Parse(1)->Values<std::int32_t>(); },
         "Cannot access child value on IntData."},
    };
    RecordLog log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.read();
            ADD_FAILURE() << "no exception";
        } catch (const RecordException& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

}  // namespace
