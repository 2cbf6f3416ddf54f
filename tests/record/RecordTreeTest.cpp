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

TEST(RecordTreeTest, ReachesFindsARecordHeldEitherWay)
{
    const auto root = LogicData::parse(R"({"a":{"b":[1,{"c":2}]}})");
    const auto fast = MakeRecord<SArray>();
    root->GetLogicData("a")->SetDataBase("fast", fast);
    const DataRef deep = root->GetLogicData("a")->GetArray("b")->Item(1);
    EXPECT_TRUE(RecordTree::Reaches(*root, root.get()));
    EXPECT_TRUE(RecordTree::Reaches(*root, deep.get()));
    EXPECT_TRUE(RecordTree::Reaches(*root, fast.get()));
    EXPECT_FALSE(RecordTree::Reaches(*deep, root.get()));
    EXPECT_FALSE(RecordTree::Reaches(*fast, root.get()));
    EXPECT_FALSE(RecordTree::Reaches(*DataBase::Parse(1), root.get()));
}

// A store that would put a record inside itself. The record holds an object "a" with an array
// "list" (both the standard way) and a member "fast" (the fast way); each store tries to put one of
// them into itself or below itself.
struct CycleCase {
    const char* name;
    std::function<void(const std::shared_ptr<LogicData>& root)> store;
    const char* line;
};

TEST(RecordTreeTest, StoresThatWouldMakeACycleAreRefusedAndLogged)
{
    using Root = std::shared_ptr<LogicData>;
    const auto a = [](const Root& root) { return root->GetLogicData("a"); };
    const auto list = [](const Root& root) { return root->GetLogicData("a")->GetArray("list"); };
    const std::vector<CycleCase> cases = {
        {"SetDataBase of itself", [](const Root& root) { root->SetDataBase("self", root); },
         "Record would contain itself; member self not stored"},
        {"SetDataBase of an ancestor", [&](const Root& root) { a(root)->SetDataBase("up", root); },
         "Record would contain itself; member up not stored"},
        {"SetValue of a record", [&](const Root& root) { a(root)->SetValue("up", DataRef(root), "c"); },
         "Record would contain itself; member up not stored"},
        {"SetValue of a boxed record", [&](const Root& root) { a(root)->SetValue("up", AnyValue(DataRef(root))); },
         "Record would contain itself; member up not stored"},
        {"Set by name", [&](const Root& root) { a(root)->Set("up", root); },
         "Record would contain itself; member up not stored"},
        {"SetValue by index", [&](const Root& root) { a(root)->SetValue(3, DataRef(root)); },
         "Record would contain itself; member 3 not stored"},
        {"storing a descendant higher up", [&](const Root& root) { root->SetDataBase("b", list(root)); }, ""},
        {"replacing a member the fast way", [&](const Root& root) { a(root)->SetDataBase("list", root); },
         "Record would contain itself; member list not stored"},
        {"SetEx of a member held the fast way", [&](const Root& root) { a(root)->SetEx("fast", root); },
         "Record would contain itself; member fast not stored"},
        {"a member's SetPValue", [&](const Root& root) { root->Property("a")->SetPValue(DataRef(root)); },
         "Record would contain itself; member a not stored"},
        {"AddIml", [&](const Root& root) { list(root)->AddIml(DataRef(root)); },
         "Record would contain itself; element 2 not stored"},
        {"push",
         [&](const Root& root) {
             const DataRef items[] = {a(root)};
             list(root)->push(items);
         },
         "Record would contain itself; element 2 not stored"},
        {"push of boxed values",
         [&](const Root& root) {
             const AnyValue items[] = {AnyValue(list(root))};
             list(root)->push(items);
         },
         "Record would contain itself; element 2 not stored"},
        {"SetValue on an array", [&](const Root& root) { list(root)->SetValue(0, DataRef(root)); },
         "Record would contain itself; element 0 not stored"},
        {"Set on an array", [&](const Root& root) { list(root)->Set(5, root); },
         "Record would contain itself; element 5 not stored"},
        {"SetValue by key on an array", [&](const Root& root) { list(root)->SetValue("1", DataRef(root)); },
         "Record would contain itself; element 1 not stored"},
        {"unshift", [&](const Root& root) { list(root)->unshift(AnyValue(DataRef(root))); },
         "Record would contain itself; element 0 not stored"},
        {"splice", [&](const Root& root) { list(root)->splice(1, 0, root); },
         "Record would contain itself; element 1 not stored"},
    };
    for (const CycleCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        const auto root = LogicData::parse(R"({"a":{"list":[1,2]}})");
        root->GetLogicData("a")->SetInt("fast", 1);
        const std::string before = root->ToString(Formatting::None);
        row.store(root);
        if (*row.line == '\0') {
            EXPECT_EQ(log.Count(), 0) << log.Dump();
            continue;
        }
        EXPECT_EQ(log.DebugerErrors(), std::vector<std::string>{row.line});
        EXPECT_EQ(root->ToString(Formatting::None), before);
    }
}

TEST(RecordTreeTest, TheStandardWayCopiesARecordThatHoldsTheContainer)
{
    RecordLog log;
    const auto root = MakeRecord<LogicData>();
    const auto list = MakeRecord<SArray>();
    root->SetDataBase("list", list);
    list->Insert(0, root);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_FALSE(Same(list->Item(0), root.get()));
    EXPECT_EQ(list->Item(0)->ToString(Formatting::None), R"({"list":[]})");
    const auto member = MakeRecord<LogicData>();
    member->SetDataBase("root", root);
    root->Add("m", member);
    EXPECT_FALSE(Same(root->GetDataBase("m"), member.get()));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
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
    // A loop through two records unfolds to the same tree as the loop through one.
    const auto first = LogicData::parse(R"({"a":1})");
    const auto second = LogicData::parse(R"({"a":1})");
    const auto firstArray = MakeRecord<SArray>();
    const auto secondArray = MakeRecord<SArray>();
    first->SetDataBase("list", firstArray);
    second->SetDataBase("list", secondArray);
    firstArray->ArrValue()->push_back(second);
    secondArray->ArrValue()->push_back(first);
    EXPECT_TRUE(DataBase::DeepEquals(outer, first));
    EXPECT_TRUE(DataBase::DeepEquals(first, outer));
    second->SetInt("a", 2);
    EXPECT_FALSE(DataBase::DeepEquals(outer, first));
    // An array that holds itself twice: every loop is cut where it closes, not unrolled further.
    const auto twice = MakeRecord<SArray>();
    const auto twiceTwin = MakeRecord<SArray>();
    for (const auto& held : {twice, twiceTwin}) {
        held->ArrValue()->push_back(held);
        held->ArrValue()->push_back(held);
    }
    EXPECT_TRUE(DataBase::DeepEquals(twice, twiceTwin));
    for (const auto& held : {array, twinArray, firstArray, secondArray, twice, twiceTwin}) held->ArrValue()->clear();
}

}  // namespace
