// JSON texts of records and the parse entry of the configuration registry.
#include "runtime/zr/utils/JSON.h"

#include <gtest/gtest.h>

#include "FakeOnline.h"
#include "record/RecordLog.h"

namespace {

using zr::utils::JSON;

TEST(JSONTest, TextsOfRecordsAndTexts)
{
    RecordLog log;
    EXPECT_EQ(JSON::stringify(FakeServerConfig::Json(R"({"a": 1, "b": [true, "x"]})")), R"({"a":1,"b":[true,"x"]})");
    EXPECT_EQ(JSON::stringify(DataRef()), "");
    // A parsed JSON null is treated like an absent record and gives an empty text.
    EXPECT_EQ(JSON::stringify(FakeServerConfig::Json("null")), "");
    EXPECT_EQ(JSON::stringPrint(DataRef(), DataSortType::None), "");
    EXPECT_EQ(JSON::stringify(std::string("kept"), std::nullopt, 0), "kept");
    // Checked before the next call because only that one may log: absent records pass silently,
    // but an empty string reports an error.
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    EXPECT_EQ(JSON::stringify(std::string(), std::nullopt, 0), "");
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"obj is null"}));
    EXPECT_EQ(zr::utils::URL::formatURL("http://a/b"), "http://a/b");
}

TEST(JSONTest, ParseGoesThroughTheRegistryWhenThereIsOne)
{
    RecordLog log;
    EXPECT_EQ(JSON::parse(R"({"a": 2})")->GetInt("a", 0), 2);
    // Broken text gives an empty reference and one logged error, not an exception.
    EXPECT_FALSE(JSON::parse("{broken"));
    EXPECT_EQ(log.DebugerErrors().size(), 1u) << log.Dump();
    // Installed only now, so the calls above run without a registry and the one below with it.
    OnlineStandIns online;
    EXPECT_EQ(JSON::parse("[1, 2]")->Count(), 2);
}

}  // namespace
