/*
 * Replays the test battles and compares the text they produce with a committed record, then checks
 * the text tools this comparison rests on. A record is plain text in which a "== " header opens
 * each case, followed by its hash lines and its result line. The first two tests take the test
 * battles' section out of the recorded file, and the first also plays those battles afresh with
 * the committed commands. The last two work on short strings in memory, so a change of the
 * recorded file cannot affect them.
 */
#include "battle/Headless/GoldenBattles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "opponent/AI/OpponentAI.h"

namespace {

std::filesystem::path SourceRoot()
{
    // The root is found by climbing three levels from the data folder, so moving that folder
    // breaks the paths built here.
    return BattleTestDataFolder().parent_path().parent_path().parent_path();
}

std::filesystem::path GoldenFile()
{
    return SourceRoot() / "tests" / "battle" / "golden" / "battles.golden";
}

std::filesystem::path CommandFile()
{
    return BattleTestDataFolder() / "headless" / "campaign1-commands.json";
}

std::string ReadWhole(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are stored, which the byte comparison of the first
    // test needs. A file that cannot be opened gives an empty string, not an error.
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace

// The committed battles play exactly as recorded: a change that moves one tick's hash shows here.
TEST(GoldenBattlesTest, CommittedBattlesPlayAsRecorded)
{
    DataReport report;
    const auto commands = HeadlessCommandFile::Load(CommandFile().string(), report);
    ASSERT_TRUE(commands.has_value()) << report.ToString();

    const std::string whole = ReadWhole(GoldenFile());
    ASSERT_FALSE(whole.empty()) << GoldenFile() << " is missing";
    const std::string recorded = GoldenBattles::Section(whole, GoldenBattles::TEST_BATTLES);
    const std::string played = GoldenBattles::Record(TestBattlesAssets(), *commands, OpponentAI::ForHeadlessBattle());
    // The differences come as text, so comparing them with an empty string makes a failure print
    // the case and line that moved.
    EXPECT_EQ(GoldenBattles::Differences(recorded, played), "")
        << "if the change means to alter the battles, rewrite the record and say why in the commit:\n"
        << "  battle-run " << TestBattlesAssets().string() << " --commands "
        << std::filesystem::relative(CommandFile(), SourceRoot()).string() << " --rewrite-golden "
        << std::filesystem::relative(GoldenFile(), SourceRoot()).string();
    EXPECT_EQ(recorded, played) << "same cases and lines, other bytes (line ends?)";
}

TEST(GoldenBattlesTest, EveryCaseEndsWithAResult)
{
    const std::string recorded = GoldenBattles::Section(ReadWhole(GoldenFile()), GoldenBattles::TEST_BATTLES);
    std::size_t results = 0;
    // The leading line break ties the match to the start of a line, and searching on from at + 1
    // keeps the same result from being counted twice.
    for (std::size_t at = recorded.find("\nresult: "); at != std::string::npos;
         at = recorded.find("\nresult: ", at + 1))
        ++results;
    EXPECT_EQ(results, GoldenBattles::Cases().size());
    EXPECT_EQ(recorded.find("result: NONE"), std::string::npos);
}

TEST(GoldenBattlesTest, DifferencesNameTheCaseAndItsFirstDifferingLine)
{
    const std::string a = "== one\nhash 1: aa\nhash 2: bb\nresult: X\n== two\nhash 1: cc\n";
    struct Row {
        const char* name;
        std::string after;
        std::string expected;
    };
    const Row rows[] = {
        {"equal", a, ""},
        {"one line", "== one\nhash 1: aa\nhash 2: b2\nresult: X\n== two\nhash 1: cc\n",
         "== one: 1 of 3 lines differ, first at line 2\n  was: hash 2: bb\n  now: hash 2: b2\n"},
        {"longer", "== one\nhash 1: aa\nhash 2: bb\nresult: X\n== two\nhash 1: cc\nhash 2: dd\n",
         "== two: 1 of 2 lines differ, first at line 2\n  was: (nothing)\n  now: hash 2: dd\n"},
        {"case gone", "== one\nhash 1: aa\nhash 2: bb\nresult: X\n", "== two: case gone\n"},
        {"new case", a + "== three\n", "== three: new case\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GoldenBattles::Differences(a, row.after), row.expected);
    }
}

// Each section of the file is compared and rewritten alone: the test battles' rewrite keeps the
// campaign's rows, and the other way round.
TEST(GoldenBattlesTest, ASectionIsReadAndReplacedByItsHeaderPrefix)
{
    // The prefix has to match from the start of a header: "== battle " takes battles 1 and 2 but
    // not "== campaign battle 1", although that header contains the word too.
    const std::string file = "== battle 1\nresult: A\n== campaign battle 1\nresult: B\n== battle 2\nresult: C\n";
    EXPECT_EQ(GoldenBattles::Section(file, "== battle "), "== battle 1\nresult: A\n== battle 2\nresult: C\n");
    EXPECT_EQ(GoldenBattles::Section(file, "== campaign "), "== campaign battle 1\nresult: B\n");
    EXPECT_EQ(GoldenBattles::Section(file, "== nothing"), "");
    struct Row {
        const char* name;
        std::string record;
        const char* prefix;
        std::string expected;
    };
    // The new text goes where the first matching case stood, and the other matching cases are
    // dropped: in the first row battle 2 disappears while the campaign case stays.
    const Row rows[] = {
        {"in place of the first case", file, "== battle ", "== battle 9\nresult: Z\n== campaign battle 1\nresult: B\n"},
        {"the other section", file, "== campaign ",
         "== battle 1\nresult: A\n== battle 9\nresult: Z\n== battle 2\nresult: C\n"},
        {"at the end when new", "== battle 1\nresult: A\n", "== campaign ",
         "== battle 1\nresult: A\n== battle 9\nresult: Z\n"},
        {"into an empty file", "", "== battle ", "== battle 9\nresult: Z\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The new text is put in as given; its own header need not match the prefix, as the "==
        // campaign " rows show.
        EXPECT_EQ(GoldenBattles::WithSection(row.record, row.prefix, "== battle 9\nresult: Z\n"), row.expected);
    }
}
