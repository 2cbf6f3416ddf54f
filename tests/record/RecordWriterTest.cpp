/*
 * Pins down the text that ToString gives for records: member order and indentation, the cut made
 * where a record contains itself, a lone member, and comments behind a switch. The records are
 * small, parsed or built by hand, and the whole output is compared.
 */
#include "record/RecordWriter.h"

#include <gtest/gtest.h>

#include "RecordLog.h"
#include "record/DProperty.h"
#include "record/JsonWriter.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/SArray.h"

namespace {

TEST(RecordWriterTest, ObjectsWriteTheMemberTableInOrder)
{
    const auto data = LogicData::parse(R"({"a":1,"b":[1,2]})");
    data->SetString("c", std::nullopt);
    EXPECT_EQ(data->ToString(), "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": null\n}");
}

TEST(RecordWriterTest, ARecordThatContainsItselfIsWrittenAsNull)
{
    RecordLog log;
    const auto data = LogicData::parse(R"({"a":1})");
    const auto array = MakeRecord<SArray>();
    data->SetDataBase("loop", array);
    // The live element list is not checked: the array holds itself and the record that holds it.
    array->ArrValue()->push_back(array);
    array->ArrValue()->push_back(data);
    EXPECT_EQ(data->ToString(Formatting::None), R"({"a":1,"loop":[null,null]})");
    // One line for each reference that was cut to null: the array inside itself, and the record
    // inside the array.
    EXPECT_EQ(log.Count(), 2) << log.Dump();
    // Break the cycles, so the records can go.
    array->ArrValue()->clear();
}

TEST(RecordWriterTest, AMemberWrittenOnItsOwnIsNameAndValue)
{
    const auto member = MakeRecord<DProperty>("k", DataBase::Parse(2));
    EXPECT_EQ(member->ToString(Formatting::None), R"("k":2)");
}

TEST(RecordWriterTest, CommentsAreWrittenOnlyWithTheSwitch)
{
    const auto data = MakeRecord<LogicData>();
    data->SetValue("k", 1, "note");
    EXPECT_EQ(data->ToString(Formatting::None), R"({"k":1})");
    DataBase::enableComment = true;
    EXPECT_EQ(data->ToString(Formatting::None), R"({"k<note>":1})");
    // The switch is static, so if it stayed on it would change what later tests in the process
    // print.
    DataBase::enableComment = false;
}

}  // namespace
