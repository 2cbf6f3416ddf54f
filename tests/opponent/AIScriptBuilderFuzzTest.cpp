/*
 * Feeds randomly damaged AI scripts to the script builder and checks that each one either builds a
 * tree or is reported with a located problem. Seeds supplies valid scripts, Scene the battlefield
 * they are built for, and Mutator changes one to three values under "behaviours" in a copy. Trees
 * that build are also updated for a few ticks. The round number seeds the mutator, so a failing
 * round can be repeated with the same standard library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "battle/BattleTestData.h"
#include "opponent/AI/AIContexts.h"
#include "opponent/AI/AIParams.h"
#include "opponent/AI/AIScriptBuilder.h"
#include "opponent/support/ScriptedActions.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// Passed to the builder as the script's name and expected back in each problem.
constexpr const char* kFile = "DB/AI/Fuzz";

// Scripts to mutate: the game's own, and one that reaches every node kind, both context paths and
// records with lists, nested objects and 64-bit ticks.
std::vector<Json> Seeds()
{
    // Ends up with four scripts: three read from the assets folder and one written here. The order
    // matters, because the round number picks the seed.
    std::vector<Json> seeds;
    const std::filesystem::path ai =
        BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets" / "DB" / "AI";
    for (int n = 1; n <= 3; ++n) {
        // If the file cannot be opened, the parse of the empty stream throws and the test fails
        // instead of running with fewer seeds.
        std::ifstream in(ai / ("Campaign " + std::to_string(n) + ".json"));
        seeds.push_back(Json::parse(in));
    }
    seeds.push_back(Json::parse(R"({"items":{"troops":["SWORDSMAN","ARCHER"],"strategy":["SQUARE_CLOSE_SWORDSMAN"]},
      "behaviours":{"node":"PARALLEL","children":[
        {"node":"SELECTION","children":[{"node":"NORMAL","action":"CHECK_WAR_TICK","params":{"pType":"CHECK_TICKS","ticks":9000000000,"greaterThan":1}},
          {"node":"PRIORITY_SELECTION","children":[{"node":"NORMAL"}]}]},
        {"node":"SEQUENCE","context":"STRATEGY_IDS_GROUP","counter":2,"children":[
          {"node":"NORMAL","action":"CREATE_STRATEGIES_GROUP","params":{"pType":"CREATE_STRATEGIES_GROUP","consumeCMD":1,
            "infos":[{"type":"SQUARE_CLOSE_SWORDSMAN","row":3,"col":4}]}},
          {"node":"PARALLEL_SELECTION","children":[{"node":"NORMAL","action":"STRATEGY_MOVE","params":{"pType":"STRATEGY_MOVE","rowOffset":-2}}]},
          {"node":"LOOP","maxLoop":3,"condition":"CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE",
           "conditionParams":{"pType":"INT_ARRAY","int_array":[0,1]},
           "child":{"node":"SEQUENCE","useParentContext":1,"children":[{"node":"NORMAL","action":"DEPLOY_TROOPS",
             "params":{"pType":"DEPLOY_TROOPS","troopType":"ARCHER","startRow":2,"startCol":3,"map":[[1,0],[0,1]]}}]}}]}]}})"));
    return seeds;
}

// The campaigns' largest field, so their scripts' cells and areas are on it.
WarSceneRecord Scene()
{
    // 15 rows by 24 columns in rectangles of 3 by 4 make 5 * 6 = 30 of them.
    WarSceneRecord scene;
    scene.BG.Rows = 15;
    scene.BG.Cols = 24;
    scene.BG.SRectHeight = 3;
    scene.BG.SRectWidth = 4;
    return scene;
}

// Damages JSON values at random. Its choices depend on nothing but the seed and the order of
// calls, so adding or moving a call to Pick changes the scripts of the rounds.
class Mutator {
public:
    explicit Mutator(unsigned seed) : mRandom(seed) {}

    // Picks one value at any depth, the root included, and applies one of eight changes. Some do
    // nothing when the value has the wrong kind, so a script can also come through unchanged.
    void Mutate(Json& behaviours)
    {
        // Collected anew on each call, because a change to the tree can leave older pointers
        // dangling. Only one value is changed before the list is dropped.
        std::vector<Json*> values;
        Collect(behaviours, values);
        Json& target = *values[Pick(values.size())];
        switch (Pick(8)) {
            case 0:
                // The emptiness test also protects Pick, which needs a count above zero.
                if (target.is_object() && !target.empty()) {
                    auto it = target.begin();
                    std::advance(it, static_cast<long>(Pick(target.size())));
                    target.erase(it.key());
                }
                break;
            case 1:
                target = Scalar();
                break;
            case 2:
                // Repeats an existing element at the end, which keeps its shape valid but changes
                // the number of children or entries.
                if (target.is_array() && !target.empty()) target.push_back(target[Pick(target.size())]);
                break;
            case 3:
                // Adds a new key or overwrites an existing one, depending on the name drawn.
                if (target.is_object()) target[Name()] = Scalar();
                break;
            case 4:
                // Wraps a copy of the value as the only child of a new node, whose kind may or may
                // not exist.
                target = Json::object({{"node", Name()}, {"children", Json::array({target})}});
                break;
            case 5:
                target = Json::array();
                break;
            case 6:
                target = Name();
                break;
            default:
                // Replaces the parameters with a record of a random kind, to reach the readers
                // with fields that do not belong to them.
                if (target.is_object()) target["params"] = Json::object({{"pType", Name()}, {Name(), Scalar()}});
                break;
        }
    }

private:
    // Lists the value itself and then its descendants, so the result is never empty. For objects
    // the loop visits the values, not the keys.
    static void Collect(Json& value, std::vector<Json*>& into)
    {
        into.push_back(&value);
        if (value.is_object() || value.is_array()) {
            for (Json& child : value) Collect(child, into);
        }
    }

    // Returns an index from 0 to count - 1. A count of 0 would wrap around to the largest size and
    // give an index out of range.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(mRandom); }

    // Mixes real keys, node kinds, actions and record kinds with text that is none of these, so
    // that some changes still form valid scripts and get past the first checks.
    std::string Name()
    {
        static const char* const kNames[] = {"node",
                                             "children",
                                             "child",
                                             "action",
                                             "context",
                                             "params",
                                             "counter",
                                             "condition",
                                             "maxLoop",
                                             "useParentContext",
                                             "conditionContext",
                                             "conditionParams",
                                             "pType",
                                             "SEQUENCE",
                                             "LOOP",
                                             "NORMAL",
                                             "PARALLEL",
                                             "TICK_RECORD",
                                             "STRATEGY_ID",
                                             "STRATEGY_IDS_GROUP",
                                             "WAIT_TICKS",
                                             "GET_CUR_TICK",
                                             "SEND_TROOPS_INTO_WAR",
                                             "REFORM_STRATEGY",
                                             "TICKS",
                                             "INDEX",
                                             "MAP_POS",
                                             "index",
                                             "row",
                                             "col",
                                             "ticks",
                                             "troopType",
                                             "type",
                                             "infos",
                                             "map",
                                             "units",
                                             "areaIndex",
                                             "",
                                             "\xff\xfe"};
        return kNames[Pick(std::size(kNames))];
    }

    // Returns mostly plain values, but also an empty object, to put a wrong kind where the reader
    // expects something else.
    Json Scalar()
    {
        switch (Pick(8)) {
            case 0:
                // Gives -20 to 19. The cast comes before the subtraction, which would wrap around
                // in the unsigned type.
                return static_cast<std::int64_t>(Pick(40)) - 20;
            case 1:
                // Too large for 32 bits, while still valid where 64-bit ticks are read.
                return std::int64_t{1} << 40;
            case 2:
                // One below the smallest 32-bit integer.
                return -2147483648LL - 1;
            case 3:
                return 1.5;
            case 4:
                return true;
            case 5:
                return nullptr;
            case 6:
                return Json::object();
            default:
                return Name();
        }
    }

    // Advances with each Pick, so several mutations in one round differ from each other.
    std::mt19937 mRandom;
};

// Mutated scripts never crash the builder; every problem is located under "behaviours" in the
// script's file; a script without problems builds and runs.
TEST(AIScriptBuilderFuzzTest, MutatedScriptsAreReportedWhereTheyBreakOrBuild)
{
    const std::vector<Json> seeds = Seeds();
    const WarSceneRecord scene = Scene();
    // Takes in the log output of the many builds; its content is not checked.
    LogCapture quiet;
    int reported = 0;
    int built = 0;
    for (unsigned round = 0; round < 1500; ++round) {
        Mutator mutator(round);
        // A copy, so damage does not carry over into later rounds. With four seeds, each is used
        // 375 times.
        Json script = seeds[round % seeds.size()];
        // Makes one mutation when the remainder is 0 and three when it is 2. The rest of the
        // script, such as "items", stays intact, which is why problems may be expected under
        // "behaviours" alone.
        for (unsigned times = 0; times <= round % 3; ++times) mutator.Mutate(script["behaviours"]);
        // Prints the script when a check fails. The replace handler is needed because a mutation
        // can insert bytes that are not valid UTF-8, on which the default dump throws.
        SCOPED_TRACE(script.dump(-1, ' ', false, Json::error_handler_t::replace));

        DataReport report;
        // Made anew for each round and declared before the tree, so the tree is destroyed first.
        ScriptedActions actions;
        AIContexts contexts;
        AIParams params;
        const auto tree = AIScriptBuilder::Build(kFile, script, &scene, actions, contexts, params, report);
        for (const DataReport::Problem& problem : report.Problems()) {
            EXPECT_EQ(problem.file, kFile);
            // Searching backwards from position 0 can match at the start only, so this is a prefix
            // test.
            EXPECT_EQ(problem.key.rfind("behaviours", 0), 0u) << problem.ToString();
            EXPECT_FALSE(problem.message.empty());
        }
        // A tree comes back exactly when nothing was reported; a partial tree beside a problem
        // would fail here.
        EXPECT_EQ(tree == nullptr, !report.Empty());
        if (tree) {
            ++built;
            // Several ticks, so that nodes which continue or start over after the first one are
            // reached as well.
            for (int tick = 0; tick < 4; ++tick) tree->Update();
        } else {
            ++reported;
        }
    }
    // Guards against an empty success: if the mutations nearly all broke the scripts, or hardly
    // ever did, one of the two paths would go untested.
    EXPECT_GT(reported, 100);
    EXPECT_GT(built, 100);
}

}  // namespace
