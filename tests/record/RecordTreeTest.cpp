// Whole-tree walks over records built by code, which may be far deeper than any text the reader
// accepts: destroying, copying, comparing and writing them must neither recurse nor stop early.
#include "record/RecordTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/SArray.h"

namespace {

constexpr int kDeep = 100000;

// A chain of depth levels built top-down with the fast setters; the last level holds "leaf": 1.
struct Chain {
    DataRef root;
    std::weak_ptr<DataBase> bottom;
};

struct ChainCase {
    const char* name;
    // Makes the container of one level and stores it in the level above (none for the first).
    std::function<DataRef(const DataRef& above)> level;
};

const std::vector<ChainCase>& ChainCases()
{
    static const std::vector<ChainCase> cases = {
        {"objects",
         [](const DataRef& above) {
             DataRef next = MakeRecord<LogicData>();
             if (above) above->SetDataBase("c", next);
             return next;
         }},
        {"arrays",
         [](const DataRef& above) {
             DataRef next = MakeRecord<SArray>();
             if (above) above->AddIml(next);
             return next;
         }},
        {"objects and arrays",
         [](const DataRef& above) {
             const bool object = !above || above->Type() == DTokenType::Array;
             DataRef next = object ? DataRef(MakeRecord<LogicData>()) : DataRef(MakeRecord<SArray>());
             if (above && above->Type() == DTokenType::Object) above->SetDataBase("c", next);
             if (above && above->Type() == DTokenType::Array) above->AddIml(next);
             return next;
         }},
    };
    return cases;
}

Chain MakeChain(const ChainCase& row, int depth)
{
    Chain chain;
    DataRef above;
    for (int i = 0; i < depth; ++i) {
        DataRef next = row.level(above);
        if (!chain.root) chain.root = next;
        above = next;
    }
    auto leaf = MakeRecord<LogicData>();
    leaf->SetInt("leaf", 1);
    if (above->Type() == DTokenType::Object)
        above->SetDataBase("c", leaf);
    else
        above->AddIml(DataRef(leaf));
    chain.bottom = leaf;
    return chain;
}

// The record at the bottom of a chain (its parent links are not set by the fast way).
DataRef Bottom(const DataRef& root)
{
    DataRef at = root;
    for (;;) {
        const DataRef next = at->Type() == DTokenType::Object ? at->GetDataBase("c") : at->Item(0);
        if (!next) return at;
        at = next;
    }
}

TEST(RecordTreeTest, ADeepChainIsDestroyedWithoutRecursion)
{
    for (const ChainCase& row : ChainCases()) {
        SCOPED_TRACE(row.name);
        Chain chain = MakeChain(row, kDeep);
        ASSERT_FALSE(chain.bottom.expired());
        chain.root.reset();
        EXPECT_TRUE(chain.bottom.expired());
    }
}

TEST(RecordTreeTest, CopyAndEqualityAreExactAtAnyDepth)
{
    for (const ChainCase& row : ChainCases()) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        for (const int depth : {1000, kDeep}) {
            SCOPED_TRACE(depth);
            const Chain chain = MakeChain(row, depth);
            const DataRef copy = chain.root->DeepClone();
            EXPECT_TRUE(DataBase::DeepEquals(chain.root, copy));
            EXPECT_TRUE(DataBase::DeepEquals(copy, chain.root));
            // The copy reaches the bottom: a change there is seen.
            const DataRef bottom = Bottom(copy);
            EXPECT_EQ(bottom->GetInt("leaf", 0), 1);
            EXPECT_FALSE(Same(bottom, chain.bottom.lock()));
            bottom->SetInt("leaf", 2);
            EXPECT_FALSE(DataBase::DeepEquals(chain.root, copy));
        }
        EXPECT_EQ(log.Count(), 0) << log.Dump();
    }
}

TEST(RecordTreeTest, ADeepChainIsWrittenWholeAndIndentationStopsGrowing)
{
    const Chain chain = MakeChain(ChainCases()[0], kDeep);
    std::string expected;
    for (int i = 0; i < kDeep; ++i) expected += R"({"c":)";
    expected += R"({"leaf":1})" + std::string(kDeep, '}');
    EXPECT_EQ(chain.root->ToString(Formatting::None), expected);

    const std::string indented = chain.root->ToString();
    // Past 64 levels every line keeps the indentation of level 64.
    EXPECT_NE(indented.find("\n" + std::string(128, ' ') + "\"c\": {\n" + std::string(128, ' ') + "\"c\""),
              std::string::npos);
    EXPECT_EQ(indented.find(std::string(130, ' ')), std::string::npos);
    EXPECT_EQ(indented.substr(indented.size() - 6), "\n  }\n}");
}

TEST(RecordTreeTest, CopiesKeepEveryKindAndHeader)
{
    const auto source = LogicData::parse(R"({"a":[1,new Ctor(2,{"x":"y"}),{}],"b":{"c":null}})");
    source->SetValue("fast", MakeRecord<SArray>(), "note");
    const JsonCloneSettings noAnnotations{false};
    for (const JsonCloneSettings* settings : {static_cast<const JsonCloneSettings*>(nullptr), &noAnnotations}) {
        const DataRef copy = source->DeepClone(settings);
        EXPECT_EQ(copy->ToString(), source->ToString());
        EXPECT_TRUE(DataBase::DeepEquals(copy, source));
        EXPECT_EQ(copy.As<LogicData>()->Property("fast")->CommentText(), "note");
        const DataRef ctor = copy->GetArray("a")->Item(1);
        EXPECT_EQ(ctor->ClassName(), "DConstructor");
        EXPECT_TRUE(Same(ctor->Parent(), copy->GetArray("a").get()));
        EXPECT_EQ(ctor->HasLineInfo(), settings == nullptr);
    }
    // Kinds and names count.
    EXPECT_FALSE(DataBase::DeepEquals(LogicData::parse(R"({"a":[]})"), LogicData::parse(R"({"a":{}})")));
    EXPECT_FALSE(DataBase::DeepEquals(SArray::parse("[new A(1)]"), SArray::parse("[new B(1)]")));
    EXPECT_FALSE(DataBase::DeepEquals(SArray::parse("[1,2]"), SArray::parse("[1]")));
}

TEST(RecordTreeTest, SharedRecordsAreComparedAndCopiedAsOftenAsTheyAreHeld)
{
    const auto shared = LogicData::parse(R"({"v":1})");
    const auto data = MakeRecord<LogicData>();
    data->SetDataBase("x", shared);
    data->SetDataBase("y", shared);
    const DataRef copy = data->DeepClone();
    EXPECT_TRUE(DataBase::DeepEquals(data, copy));
    // The copy holds two separate records.
    copy->GetLogicData("x")->SetInt("v", 2);
    EXPECT_EQ(copy->GetLogicData("y")->GetInt("v", 0), 1);
    EXPECT_FALSE(DataBase::DeepEquals(data, copy));
}

TEST(RecordTreeTest, ACycleMadeThroughTheLiveElementListIsCutWhereItCloses)
{
    RecordLog log;
    const auto outer = LogicData::parse(R"({"a":1})");
    const auto array = MakeRecord<SArray>();
    outer->SetDataBase("list", array);
    array->ArrValue()->push_back(outer);  // the live view is not checked
    const DataRef copy = outer->DeepClone();
    EXPECT_EQ(copy->ToString(Formatting::None), R"({"a":1,"list":[null]})");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Record contains itself at depth 2; copied as null"});
    EXPECT_TRUE(DataBase::DeepEquals(outer, outer));
    EXPECT_FALSE(DataBase::DeepEquals(outer, copy));
    // Two records that hold themselves the same way compare equal, and the walk ends.
    const auto twin = LogicData::parse(R"({"a":1})");
    const auto twinArray = MakeRecord<SArray>();
    twin->SetDataBase("list", twinArray);
    twinArray->ArrValue()->push_back(twin);
    EXPECT_TRUE(DataBase::DeepEquals(outer, twin));
    array->ArrValue()->clear();
    twinArray->ArrValue()->clear();
}

}  // namespace
