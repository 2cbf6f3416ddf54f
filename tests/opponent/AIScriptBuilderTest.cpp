/*
 * Checks how AIScriptBuilder turns a JSON opponent script into a behaviour tree and what it
 * reports when it rejects one. Small helpers write the scripts and the expected report lines as
 * text; a table of broken cases feeds them to one parameterised test that compares the whole
 * report and expects no tree. The remaining tests tick a tree built from a sound script, tick one
 * whose action has no handler, and validate documents without a usable behaviours object. Each
 * test creates its own report and, where it builds, its own providers, so no result carries over
 * from one case to the next.
 */
#include "opponent/AI/AIScriptBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponent/AI/AIActionType.h"
#include "opponent/AI/AIContexts.h"
#include "opponent/AI/AIParams.h"
#include "opponent/BehaviourTree/BehaviourNodeType.h"
#include "opponent/support/ScriptedActions.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// Label handed to the builder next to the already parsed JSON. It opens every expected report
// line, so the helper that writes those lines has to use the same constant.
constexpr const char* kFile = "DB/AI/Test";

// A 12 x 20 battlefield in 3 x 4 occupied areas (indexes 0..11) and a 3 x 4 situation grid; the scene
// places ARCHER troops, the script's items name SWORDSMAN and SQUARE_CLOSE_SWORDSMAN.
WarSceneRecord Scene()
{
    WarSceneRecord scene;
    scene.Name = "Test";
    scene.BG.Rows = 12;
    scene.BG.Cols = 20;
    // With 12 rows and 20 columns, a height of 4 and a width of 5 give 12 / 4 = 3 by 20 / 5 = 4.
    // The expected texts "rows 0..2, columns 0..3" and "0..11" depend on these four numbers, so
    // changing one means changing the table as well.
    scene.BG.SRectHeight = 4;
    scene.BG.SRectWidth = 5;
    // The script's items do not list ARCHER, so this entry is what lets scripts send ARCHER troops
    // without a report line. PIKEMAN stands in neither place, which is why the table expects it to
    // be refused.
    scene.OpponentTroops.push_back({TroopType::ARCHER, 0, 0, {{1}}, false, false});
    return scene;
}

// The argument is spliced in as raw JSON text, not as a quoted string, so it must be a complete
// JSON value; malformed text makes the parse throw before the builder is reached. The items part
// is fixed, which keeps the registered types the same for every case.
Json Script(const std::string& behaviours)
{
    return Json::parse(R"({"items":{"troops":["SWORDSMAN"],"strategy":["SQUARE_CLOSE_SWORDSMAN"]},"behaviours":)" +
                       behaviours + "}");
}

// Flattens the report to plain strings in the order the problems were added. Comparing whole
// vectors makes a missing line, an extra line and a changed order all fail, and gtest can print
// both sides.
std::vector<std::string> Lines(const DataReport& report)
{
    std::vector<std::string> lines;
    for (const DataReport::Problem& problem : report.Problems()) lines.push_back(problem.ToString());
    return lines;
}

// A leaf of one action with its params, inside a sequence of the context it needs.
std::string Leaf(const std::string& action, const std::string& params, const std::string& context = "")
{
    // The params text goes in unquoted, so callers pass a whole JSON object. The action is placed
    // between quotes and must be a bare name.
    std::string leaf = R"({"node":"NORMAL","action":")" + action + R"(","params":)" + params + "}";
    if (context.empty()) return leaf;
    // The wrapping sequence adds one step to the path. As fourth entry of a list, a wrapped leaf
    // is reported at behaviours.children[3].children[0], while an unwrapped one would be at
    // behaviours.children[3].
    return R"({"node":"SEQUENCE","context":")" + context + R"(","children":[)" + leaf + "]}";
}

// One rejected script with its full expected report. The name becomes part of the gtest test name,
// so it must be unique in the table and consist of letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::string behaviours;
    // The complete report in its exact order, not a selection: a problem that the builder finds
    // but this list omits fails the case.
    std::vector<std::string> lines;

    // gtest finds this overload by argument-dependent lookup and prints the case name as the
    // parameter value; without it the output would be a dump of the object's bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

// Builds the form "DB/AI/Test: behaviours.node: message". A problem of the document's root has no
// path part, so the last test writes that line by hand.
std::string Line(const std::string& path, const std::string& message)
{
    return std::string(kFile) + ": " + path + ": " + message;
}

class AIScriptBuilderBrokenTest : public testing::TestWithParam<BrokenCase> {};

// Runs once per table entry. Validation has to go through the whole script and collect all its
// problems before anything is built, since many cases expect several lines from different branches
// of the tree.
TEST_P(AIScriptBuilderBrokenTest, ReportsEachProblemWhereItIsAndBuildsNothing)
{
    const BrokenCase& c = GetParam();
    const WarSceneRecord scene = Scene();
    ScriptedActions actions;
    AIContexts contexts;
    AIParams params;
    DataReport report;
    const auto tree = AIScriptBuilder::Build(kFile, Script(c.behaviours), &scene, actions, contexts, params, report);
    // These are EXPECT checks so that one run shows a wrong report, an unexpected tree and an
    // early provider call together; none of them dereferences the tree.
    EXPECT_EQ(Lines(report), c.lines);
    EXPECT_EQ(tree, nullptr);
    // Many broken scripts also name valid actions. A builder that resolved handlers while still
    // checking would leave those names in the list.
    EXPECT_TRUE(actions.asked.empty()) << "no provider is asked before the whole script is checked";
}

// Must stay above the table: objects at namespace scope in one source file are initialised in
// order of definition, and the table's entries append this string while they are being built.
const std::string kOutside = "lies outside the battlefield (rows 0..11, columns 0..19)";

// Lines come in the order of the checks, not of the keys: useParentContext is reported before
// children although the script writes it later. One key can give two lines: maxRow 4 with maxCol
// 20 puts the corner (4, 20) outside, and 4 is also below minRow 5. Valid siblings are there on
// purpose and must stay silent: 3000000000 is refused as an "int" but accepted as "ticks", and a
// GET_CUR_TICK under useParentContext finds the outer TICK_RECORD.
const BrokenCase kBrokenCases[] = {
    // Node shape and kinds.
    {"UnknownNodeKind",
     R"({"node":"TREE"})",
     {Line("behaviours.node", DataRecordReader::UnknownName<BehaviourNodeType>("TREE"))}},
    {"MissingNodeKind", R"({"action":"WAR_STARTED"})", {Line("behaviours.node", "is required (a text)")}},
    {"NodeThatIsNoObject",
     R"({"node":"SEQUENCE","children":[5]})",
     {Line("behaviours.children[0]", "must be a node object, found 5")}},
    {"CompositeWithoutChildren", R"({"node":"PARALLEL"})", {Line("behaviours.children", "is required (a list)")}},
    {"LoopWithoutChild", R"({"node":"LOOP","maxLoop":2})", {Line("behaviours.child", "is required (an object)")}},
    // Names.
    {"UnknownActionKeepsTheTableSpelling",
     R"({"node":"NORMAL","action":"WAITING_UNTIL_STRATEGY_DISMISS"})",
     {Line("behaviours.action", DataRecordReader::UnknownName<AIActionType>("WAITING_UNTIL_STRATEGY_DISMISS"))}},
    {"UnknownContext",
     R"({"node":"SEQUENCE","context":"TICKS","children":[]})",
     {Line("behaviours.context", DataRecordReader::UnknownName<AIContextType>("TICKS"))}},
    {"UnknownConditionAndParamsKind",
     R"({"node":"LOOP","condition":"NEVER","child":{"node":"NORMAL","action":"WAIT_TICKS","params":{"pType":"TICK"}}})",
     {Line("behaviours.condition", DataRecordReader::UnknownName<AIActionType>("NEVER")),
      Line("behaviours.child.action",
           "WAIT_TICKS needs a TICK_RECORD context from its enclosing sequences, found none"),
      Line("behaviours.child.params.pType", DataRecordReader::UnknownName<AIParamsType>("TICK"))}},
    // Numbers and JSON types.
    {"NumbersMustBeWholeAndFitTheirWidth",
     R"({"node":"SEQUENCE","counter":"2","children":[)" +
         Leaf("SET_AI_GLOBAL_PROGRESS", R"({"pType":"INT_NUM","int":3000000000})") + "," +
         Leaf("WAITING_UNTIL_WAR_TICK", R"({"pType":"TICKS","ticks":3000000000})") + "," +
         Leaf("CHECK_CUR_AI_WAVES", R"({"pType":"INT_NUM","int":1.5})") + "]}",
     {Line("behaviours.counter", "must be a whole number, found \"2\""),
      Line("behaviours.children[0].params.int", "must be a whole number, found 3000000000"),
      Line("behaviours.children[2].params.int", "must be a whole number, found 1.5")}},
    {"WrongJsonTypes",
     R"({"node":"SEQUENCE","children":{},"useParentContext":true})",
     {Line("behaviours.useParentContext", "must be a whole number, found a boolean true"),
      Line("behaviours.children", "must be a list, found an object")}},
    {"RequiredKeysOfRecords",
     R"({"node":"SEQUENCE","context":"STRATEGY_IDS_GROUP","children":[)" +
         Leaf("CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY", R"({"pType":"INT_ARRAY"})") + "," +
         Leaf("CREATE_STRATEGIES_GROUP", R"({"pType":"CREATE_STRATEGIES_GROUP","infos":[{"row":1}]})") + "]}",
     {Line("behaviours.children[0].params.int_array", "is required (a list)"),
      Line("behaviours.children[1].params.infos[0].type", "is required (a text)")}},
    // Keys nothing reads.
    {"ComparisonFlagSpelledForTheOtherKinds",
     R"({"node":"PARALLEL","children":[)" + Leaf("CHECK_WAR_TICK", R"({"pType":"CHECK_TICKS","isGreaterThan":1})") +
         "," + Leaf("CHECK_SPECIAL_TROOPS_COUNTS_FOR_CAMP", R"({"pType":"TROOPS_COUNT_FOR_CAMP","greaterThan":1})") +
         "]}",
     {Line("behaviours.children[0].params.isGreaterThan",
           "is not read by a CHECK_TICKS record; write \"greaterThan\" instead"),
      Line("behaviours.children[1].params.greaterThan",
           "is not read by a TROOPS_COUNT_FOR_CAMP record; write \"isGreaterThan\" instead")}},
    {"KeysTheNodeKindIgnores",
     R"({"node":"SEQUENCE","action":"WAR_STARTED","children":[
         {"node":"PARALLEL","context":"TICK_RECORD","children":[]},
         {"node":"LOOP","conditionParams":{"pType":"INDEX"},"child":{"node":"NORMAL","params":{"pType":"INDEX"}}},
         {"node":"NORMAL","action":"WAR_STARTED","params":{"pType":"INDEX"},"chidlren":[]}]})",
     {Line("behaviours.action", "is not read by a SEQUENCE node; remove it"),
      Line("behaviours.children[0].context", "is not read by a PARALLEL node; remove it"),
      Line("behaviours.children[1].conditionParams", "is read only with \"condition\"; remove it"),
      Line("behaviours.children[1].child.params", "is read only with \"action\"; remove it"),
      Line("behaviours.children[2].chidlren", "is not read by a NORMAL node; remove it"),
      Line("behaviours.children[2].params", "is not read by WAR_STARTED; remove it")}},
    // Record kinds and contexts of each leaf.
    {"RecordKindOfTheAction",
     R"({"node":"SEQUENCE","context":"TICK_RECORD","children":[)" +
         Leaf("WAIT_TICKS", R"({"pType":"INT_NUM","int":4})") + R"(,{"node":"NORMAL","action":"WAIT_WAR_DAYS"}]})",
     {Line("behaviours.children[0].params.pType", "must be TICKS for WAIT_TICKS, found \"INT_NUM\""),
      Line("behaviours.children[1].params", "is missing; WAIT_WAR_DAYS reads a INT_NUM record")}},
    {"ContextsComeFromTheEnclosingSequences",
     R"({"node":"SEQUENCE","context":"TICK_RECORD","children":[
         {"node":"SEQUENCE","children":[{"node":"NORMAL","action":"GET_CUR_TICK"}]},
         {"node":"SEQUENCE","useParentContext":1,"children":[{"node":"NORMAL","action":"GET_CUR_TICK"}]},
         {"node":"SEQUENCE","context":"COUNTER_RECORD","children":[{"node":"NORMAL","action":"STRATEGY_DISMISS","params":{"pType":"INDEX"}}]},
         {"node":"SEQUENCE","context":"STRATEGY_ID","children":[{"node":"NORMAL","action":"CREATE_STRATEGIES_GROUP",
             "params":{"pType":"CREATE_STRATEGIES_GROUP","infos":[]}}]},
         {"node":"LOOP","condition":"START_COUNTER","conditionContext":"STRATEGY_ID","child":{"node":"NORMAL","action":"GET_CUR_TICK"}}]})",
     {Line("behaviours.children[0].children[0].action",
           "GET_CUR_TICK needs a TICK_RECORD context from its enclosing sequences, found none"),
      Line("behaviours.children[2].children[0].action",
           "STRATEGY_DISMISS needs a STRATEGY_ID or STRATEGY_IDS_GROUP context from its enclosing sequences, found "
           "COUNTER_RECORD"),
      Line(
          "behaviours.children[3].children[0].action",
          "CREATE_STRATEGIES_GROUP needs a STRATEGY_IDS_GROUP context from its enclosing sequences, found STRATEGY_ID"),
      Line("behaviours.children[4].condition",
           "START_COUNTER needs a COUNTER_RECORD context from its enclosing sequences, found STRATEGY_ID")}},
    // Against the scene.
    {"CellsAreasAndSituationCells",
     R"({"node":"PARALLEL","children":[)" + Leaf("RESET_WB_TARGET_POS", R"({"pType":"MAP_POS","row":12,"col":3})") +
         "," + Leaf("WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT", R"({"pType":"MAP_POS","row":2,"col":4})") +
         "," + Leaf("CHECK_AREA_IS_OCCUPIED", R"({"pType":"INDEX","index":12})") + "," +
         Leaf("WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER", R"({"pType":"WAVE_COMING_HINTS","areas":[11,-1]})",
              "COUNTER_RECORD") +
         "," + Leaf("CHECK_FIRST_PLAYER_POS_IN_RECT", R"({"pType":"MAP_RECT","minRow":5,"maxRow":4,"maxCol":20})") +
         "," +
         Leaf("STRATEGY_MOVE_TO_TARGET", R"({"pType":"STRATEGY_MOVE_TO_TARGET","row":-1,"col":0})", "STRATEGY_ID") +
         "]}",
     {Line("behaviours.children[0].params.row", "the cell (12, 3) " + kOutside),
      Line("behaviours.children[1].params.row",
           "the situation cell (2, 4) lies outside the situation grid (rows 0..2, columns 0..3)"),
      Line("behaviours.children[2].params.index", "must be an occupied area index (0..11), found 12"),
      Line("behaviours.children[3].children[0].params.areas[1]", "must be an occupied area index (0..11), found -1"),
      Line("behaviours.children[4].params.maxRow", "the corner (4, 20) " + kOutside),
      Line("behaviours.children[4].params.maxRow", "must not be below minRow (5), found 4"),
      Line("behaviours.children[5].children[0].params.row", "the move target (-1, 0) " + kOutside)}},
    {"UnitTypesTheBattleRegisters",
     R"({"node":"PARALLEL","children":[)" +
         Leaf("DEPLOY_TROOPS", R"({"pType":"DEPLOY_TROOPS","troopType":"DEFAULT","map":[]})") + "," +
         Leaf("WAITING_FOR_CONSUMING_SPECIAL_TROOPS", R"({"pType":"TROOPS_COUNT","type":"PIKEMAN"})") + "," +
         Leaf("CREATE_STRATEGY", R"({"pType":"CREATE_STRATEGY","type":"NONE"})", "STRATEGY_ID") + "," +
         Leaf("CREATE_STRATEGY_IF_NOT", R"({"pType":"CREATE_STRATEGY","type":"WEDGE_CLOSE_ARCHER"})", "STRATEGY_ID") +
         "]}",
     {Line("behaviours.children[0].params.troopType", "must name a troop type, found \"DEFAULT\""),
      Line("behaviours.children[1].params.type",
           "names PIKEMAN, which the battle does not register (neither the script's \"items\" nor the scene's troops "
           "list it)"),
      Line("behaviours.children[2].children[0].params.type", "must name a formation type, found \"NONE\""),
      Line("behaviours.children[3].children[0].params.type",
           "names WEDGE_CLOSE_ARCHER, which the battle does not register (neither the script's \"items\" nor the "
           "scene's formations list it)")}},
    {"SendsPayNothingNegativeAndEnterThroughACell",
     R"({"node":"PARALLEL","children":[)" +
         Leaf("SEND_TROOPS_INTO_WAR",
              R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","units":-3,"random":1})") +
         "," +
         Leaf(
             "SEND_TROOPS_INTO_WAR",
             R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","startRow":4,"startCol":6,"endRow":2,"endCol":8})") +
         "," +
         Leaf("SEND_TROOPS_INTO_WAR",
              R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"SWORDSMAN","startRow":4,"startCol":20})") +
         "," +
         Leaf("SEND_TROOPS_INTO_WAR", R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"SWORDSMAN","areaIndex":12})") +
         "]}",
     {Line("behaviours.children[0].params.units", "must not be negative, found -3"),
      Line("behaviours.children[1].params.endRow",
           "the block from (4, 6) to (2, 8) holds no cell; its end must not be above or left of its start"),
      Line("behaviours.children[2].params.startRow", "the entry cell (4, 20) " + kOutside),
      Line("behaviours.children[3].params.areaIndex", "must be an occupied area index (0..11), found 12")}},
};

// The generator replaces gtest's numeric suffix with the case name, so a failure names its rule
// and a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Rules, AIScriptBuilderBrokenTest, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Every action named in a sound script is resolved once, in document order; a leaf without "action"
// is legal; records and contexts reach the handlers.
TEST(AIScriptBuilderTest, SoundScriptBuildsWithEveryNameResolvedOnce)
{
    const WarSceneRecord scene = Scene();
    // Each letter answers one call of that action: S succeeds, R keeps running. WAIT_TICKS
    // therefore runs on its first call and succeeds on its second, which spreads the script over
    // two updates.
    ScriptedActions actions(
        ScriptedActions::Answers{{"GET_CUR_TICK", "S"}, {"WAIT_TICKS", "RS"}, {"SEND_TROOPS_INTO_WAR", "R"}});
    AIContexts contexts;
    AIParams params;
    DataReport report;
    // Holds values at the edge of what is accepted. 6000000000 ticks exceed 32 bits; the block
    // from (11, 19) to (11, 19) is the last cell of the field and counts as one cell because its
    // end is inclusive; areaIndex 40 draws no report here, where random is 1, while the table
    // expects index 12 without random to be refused.
    const Json script = Script(R"({"node":"SEQUENCE","context":"TICK_RECORD","children":[
        {"node":"NORMAL"},
        {"node":"NORMAL","action":"GET_CUR_TICK","counter":1},
        {"node":"NORMAL","action":"WAIT_TICKS","params":{"pType":"TICKS","ticks":6000000000}},
        {"node":"SEQUENCE","useParentContext":1,"children":[
            {"node":"NORMAL","action":"SEND_TROOPS_INTO_WAR","params":{"pType":"SEND_TROOPS_INTO_WAR",
             "troopType":"SWORDSMAN","units":3,"random":1,"areaIndex":40}},
            {"node":"NORMAL","action":"SEND_TROOPS_INTO_WAR","params":{"pType":"SEND_TROOPS_INTO_WAR",
             "troopType":"ARCHER","startRow":11,"startCol":19,"endRow":11,"endCol":19}}]}]})");
    const auto tree = AIScriptBuilder::Build(kFile, script, &scene, actions, contexts, params, report);
    // ASSERT stops the test here, because the updates below dereference the tree. The report is
    // printed first, as it tells why a build failed.
    ASSERT_TRUE(report.Empty()) << report.ToString();
    ASSERT_NE(tree, nullptr);
    // Four leaves name an action, so there are four requests: the two SEND_TROOPS_INTO_WAR leaves
    // each ask for their own handler, and the leaf without an action asks for none.
    EXPECT_EQ(actions.asked,
              (std::vector<std::string>{"GET_CUR_TICK", "WAIT_TICKS", "SEND_TROOPS_INTO_WAR", "SEND_TROOPS_INTO_WAR"}));
    tree->Update();
    tree->Update();
    // The first update calls GET_CUR_TICK, then WAIT_TICKS, which is still running. The second
    // resumes at WAIT_TICKS, which now succeeds, and enters the inner sequence, where the first
    // send answers R and keeps the second send from being reached.
    EXPECT_EQ(actions.Take(), "GET_CUR_TICK WAIT_TICKS WAIT_TICKS SEND_TROOPS_INTO_WAR");
}

// Until every handler exists, a name the provider cannot serve fails, and says so once.
TEST(AIScriptBuilderTest, NameWithoutHandlerFailsWithOneWarning)
{
    // Without scripted answers this provider has no handler for any name, yet the build below must
    // still deliver a tree.
    ScriptedActions actions;
    AIContexts contexts;
    AIParams params;
    DataReport report;
    const auto tree =
        AIScriptBuilder::Build(kFile, Script(R"({"node":"LOOP","child":{"node":"NORMAL","action":"WAR_STARTED"}})"),
                               nullptr, actions, contexts, params, report);
    ASSERT_NE(tree, nullptr);
    // Created after the build and before the first tick, so the warning counted below has to come
    // from ticking the node.
    LogCapture log;
    auto& loop = tree->Root();
    // The root is called directly, because its status is what matters here. A loop turns its
    // child's failure into its own end, so the missing handler shows as SUCCESS at this level.
    EXPECT_EQ(loop.DoAction(nullptr), BehaviourStatus::SUCCESS) << "the failed child ends the loop";
    EXPECT_EQ(loop.DoAction(nullptr), BehaviourStatus::SUCCESS);
    // Two calls but one warning: the leaf must remember that it has already complained, or a
    // script ticked continually would flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "action WAR_STARTED has no handler")) << log.Dump();
}

// The three documents share one report, so the problems pile up in call order and are compared
// together. Validate is also expected to work with a null scene.
TEST(AIScriptBuilderTest, ScriptWithoutBehavioursObject)
{
    DataReport report;
    AIScriptBuilder::Validate(kFile, Json::parse(R"({"items":{}})"), nullptr, report);
    AIScriptBuilder::Validate(kFile, Json::parse(R"({"behaviours":[]})"), nullptr, report);
    // Here the root itself is not an object, so the expected line has no path between the label
    // and the message.
    AIScriptBuilder::Validate(kFile, Json::parse(R"([1])"), nullptr, report);
    EXPECT_EQ(Lines(report), (std::vector<std::string>{Line("behaviours", "is required (an object)"),
                                                       Line("behaviours", "must be an object, found a list of 0"),
                                                       std::string(kFile) + ": must be an object, found a list of 1"}));
}

}  // namespace
