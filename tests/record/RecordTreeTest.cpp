// Whole-tree walks over records built by code, which may be far deeper than any text the reader
// accepts: destroying them must not recurse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

}  // namespace
