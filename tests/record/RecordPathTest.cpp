#include "record/RecordPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

const char* const kDocument = R"({
  "name": "卫兵",
  "a": {"b": [10, 11, {"c": 1}], "c": 2},
  "list": [1, 2, 3, 4, 5],
  "odd key": {"x": "y"},
  "n": null
})";

std::string Joined(const std::vector<DataRef>& records)
{
    std::string text;
    for (const DataRef& record : records) {
        if (!text.empty()) text += "|";
        text += record->ToString(Formatting::None);
    }
    return text;
}

class RecordPathTest : public ::testing::Test {
protected:
    RecordLog log;
    std::shared_ptr<LogicData> doc = LogicData::parse(kDocument);
};

TEST_F(RecordPathTest, SelectTokensFollowsTheSteps)
{
    struct Row {
        const char* name;
        const char* path;
        const char* found;
    };
    const std::vector<Row> rows = {
        {"Member", "name", "\"卫兵\""},
        {"RootSign", "$.a.c", "2"},
        {"CurrentSign", "@.a.c", "2"},
        {"NestedIndex", "a.b[2].c", "1"},
        {"QuotedMember", "['odd key'].x", "\"y\""},
        {"DoubleQuotedMember", "[\"odd key\"]['x']", "\"y\""},
        {"Members", "a['c','b']", "2|[10,11,{\"c\":1}]"},
        {"Indexes", "list[0,4]", "1|5"},
        {"AllElements", "a.b[*]", "10|11|{\"c\":1}"},
        {"AllMembers", "a.*", "[10,11,{\"c\":1}]|2"},
        {"Slice", "list[1:3]", "2|3"},
        {"SliceFromTheEnd", "list[-2:]", "4|5"},
        {"SliceWithStep", "list[::2]", "1|3|5"},
        {"SliceBackwards", "list[::-2]", "5|3|1"},
        {"ScanInDocumentOrder", "..c", "1|2"},
        {"ScanQuoted", "..['x']", "\"y\""},
        {"ScanAllOfAnArray", "a.b..*", "10|11|{\"c\":1}|1"},
        {"MissingMember", "a.zz", ""},
        {"IndexPastTheEnd", "list[9]", ""},
        {"NegativeIndex", "list[-1]", ""},
        {"MemberOfAnArray", "list.x", ""},
        {"NullIsARecord", "n", "null"},
        {"Spaces", "$ .a[ 'c' ]", "2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Joined(doc->SelectTokens(row.path)), row.found);
    }
    EXPECT_TRUE(Same(doc->SelectToken("a.b"), doc->GetDataBase("a")->GetDataBase("b")));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(RecordPathTest, FiltersSelectTheElementsThatHold)
{
    const auto items = LogicData::parse(R"({"items":[
        {"id":1,"kind":"sword","price":10.5,"tags":["a"]},
        {"id":2,"kind":"shield","price":3,"rare":true},
        {"id":3,"kind":"剑","price":null},
        {"id":2147483648,"kind":"sword"}
    ],"limit":5})");
    struct Row {
        const char* name;
        const char* path;
        const char* ids;
    };
    const std::vector<Row> rows = {
        {"Equal", "items[?(@.kind == 'sword')].id", "1|2147483648"},
        {"NotEqualNeedsAValueButNotTheSameKind", "items[?(@.price != 3)].id", "1|3"},
        {"Less", "items[?(@.price < 10)].id", "2"},
        {"GreaterOrEqualWithAReal", "items[?(@.price >= 10.5)].id", "1"},
        {"Exists", "items[?(@.rare)].id", "2"},
        {"Not", "items[?(!@.rare)].id", "1|3|2147483648"},
        {"AndOr", "items[?(@.id > 1 && @.kind == 'sword' || @.id == 1)].id", "1|2147483648"},
        {"Parentheses", "items[?(@.id == 1 && (@.kind == 'x' || @.price > 10))].id", "1"},
        {"RootInTheFilter", "items[?(@.price < $.limit)].id", "2"},
        {"NullLiteral", "items[?(@.price == null)].id", "3"},
        {"TrueLiteral", "items[?(@.rare == true)].id", "2"},
        {"ChineseText", "items[?(@.kind == \"剑\")].id", "3"},
        {"TextAgainstNumberNeverOrders", "items[?(@.kind > 1)].id", ""},
        {"NestedPath", "items[?(@.tags[0] == 'a')].id", "1"},
        {"OverMemberValues", "$[?(@ == 5)]", "5"},
        {"LongInteger", "items[?(@.id == 2147483648)].kind", "\"sword\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Joined(items->SelectTokens(row.path)), row.ids);
    }
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(RecordPathTest, ErrorsThrowTheirMessages)
{
    struct Row {
        const char* name;
        const char* path;
        bool errorWhenNoMatch;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"MissingMember", "a.zz", true, "Property 'zz' does not exist on LogicData."},
        {"MemberOfAnArray", "list.x", true, "Property 'x' not valid on SArray."},
        {"MembersOfAnArray", "list['x','y']", true, "Properties 'x', 'y' not valid on SArray."},
        {"IndexPastTheEnd", "list[9]", true, "Index 9 outside the bounds of SArray."},
        {"IndexOfAnObject", "a[0]", true, "Index 0 not valid on LogicData."},
        {"EmptySlice", "list[7:9]", true, "Array slice of 7 to 9 returned no results."},
        {"SliceOfAnObject", "a[1:]", true, "Array slice is not valid on LogicData."},
        {"ScanWithoutMatch", "..zz", true, "Property 'zz' does not exist on LogicData."},
        {"TwoMatches", "list[0,1]", false, "Path returned multiple tokens."},
        {"OpenIndexer", "list[0", false, "Path ended with open indexer."},
        {"BadCharacter", "a.b]", false, "Unexpected character while parsing path: ]"},
        {"BadIndexer", "list[x]", false, "Unexpected character while parsing path indexer: x"},
        {"ZeroStep", "list[::0]", false, "Step cannot be zero."},
        {"OpenString", "['abc", false, "Path ended with an open string."},
        {"OpenFilter", "list[?(@ > 1]", false, "Unexpected character while parsing filter: ]"},
        {"FilterWithoutParenthesis", "list[?@ > 1]", false, "Unexpected character while parsing path indexer: @"},
        {"BadQueryValue", "list[?(@ > 1.2.3)]", false, "Could not read query value: 1.2.3"},
        {"OpenQuery", "list[?(@ >", false, "Path ended with open query."},
        {"TrailingDot", "a.", false, "Unexpected end while parsing path."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            doc->SelectToken(row.path, row.errorWhenNoMatch);
            ADD_FAILURE() << "no exception";
        } catch (const RecordException& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
            EXPECT_EQ(error.GetKind(), RecordException::Kind::Argument);
        }
    }
}

TEST_F(RecordPathTest, TheFlagFormsAndSettingsAgree)
{
    const JsonSelectSettings strict{true};
    EXPECT_THROW(doc->SelectTokens("zz", &strict), RecordException);
    EXPECT_THROW(doc->SelectTokens("zz", true), RecordException);
    EXPECT_TRUE(doc->SelectTokens("zz", false).empty());
    EXPECT_FALSE(doc->SelectToken("zz", nullptr));
    const auto array = SArray::parse("[[1],[2]]");
    EXPECT_EQ(Joined(array->SelectTokens("$[*][0]")), "1|2");
    EXPECT_EQ(array->SelectToken("[1][0]")->IntValue(), 2);
}

TEST_F(RecordPathTest, ScanStopsOnARecordThatContainsItself)
{
    const auto array = SArray::parse("[1]");
    array->ArrValue()->push_back(array);  // the live list is not checked: a cycle
    const std::vector<DataRef> found = array->SelectTokens("..*");
    EXPECT_GT(found.size(), 2u);
    array->ArrValue()->clear();  // break the cycle so the array can go
}

}  // namespace

namespace {

// Any text either parses or throws RecordException; nothing else (the sanitizers watch the rest).
TEST(RecordPathGarbageTest, ArbitraryTextNeverBreaksTheParser)
{
    const std::string alphabet = "$@.[]()*?:,'\"\\!=<>&| -0123abc中";
    const auto doc = LogicData::parse(R"({"a":[1,{"b":2}],"c":"d"})");
    std::uint32_t state = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string path;
        const int length = static_cast<int>(state % 12);
        for (int i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            path += alphabet[(state >> 8) % alphabet.size()];
        }
        state = state * 1664525u + 1013904223u;
        try {
            doc->SelectTokens(path, (state & 1) != 0);
        } catch (const RecordException&) {
        }
    }
}

}  // namespace
