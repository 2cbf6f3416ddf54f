/*
 * Checks the text and level that each Debuger operation sends to the sink, along with its on/off
 * switch, running index, colour tags and fallback sink. The fixture swaps in a sink that stores
 * level and text as pairs, and most tests make a series of calls and compare the whole list at
 * once. Sink, switches and index are class-wide state, so SetUp puts them into a known condition
 * and TearDown does so again for whatever runs next.
 */
#include "base/Debuger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Line = std::pair<LogLevel, std::string>;

// Captures Debuger's output and restores its class-wide switches, which tests change.
class DebugerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPrevious = Debuger::GetSink();
        Debuger::SetSink(
            [this](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
        Debuger::Enable = true;
        Debuger::appendIndex = false;
        // Restarts the count, so the first prefix in a test is "1_".
        Debuger::ClearIndex();
    }
    void TearDown() override
    {
        Debuger::Enable = true;
        Debuger::appendIndex = false;
        Debuger::ClearIndex();
        Debuger::SetSink(mPrevious);
    }

    std::vector<Line> lines;

private:
    Debuger::Sink mPrevious;
};

TEST_F(DebugerTest, LevelOperationsWriteAtTheirLevelWithoutPrefixByDefault)
{
    Debuger::LogError("boom");
    Debuger::LogWarning("careful");
    Debuger::Log("hello");
    Debuger::LogFormat("{0}+{1}", 1, 2);
    Debuger::LogWarningFormat("w{0}", 3);
    // The format "00" pads to two digits, so 4 becomes "04".
    Debuger::LogErrorFormat("e{0:00}", 4);
    Debuger::LogFormatIml("iml{0}", 5);
    const std::vector<Line> expected = {
        {LogLevel::Error, "boom"}, {LogLevel::Warning, "careful"}, {LogLevel::Info, "hello"}, {LogLevel::Info, "1+2"},
        {LogLevel::Warning, "w3"}, {LogLevel::Error, "e04"},       {LogLevel::Info, "iml5"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, NullMessagesWriteNothing)
{
    Debuger::Log(nullptr);
    Debuger::LogWarning(nullptr);
    // The cast settles which overload receives the null: the one for C strings.
    Debuger::LogError(static_cast<const char*>(nullptr));
    Debuger::LogIml(nullptr, "ff0000");
    EXPECT_TRUE(lines.empty());
}

TEST_F(DebugerTest, MessageObjectsUseTheirDefaultText)
{
    Debuger::LogError(12);
    // A bool is written as "True" with a capital letter, and not as 1.
    Debuger::Log(true);
    Debuger::Log(0.5);
    const std::vector<Line> expected = {{LogLevel::Error, "12"}, {LogLevel::Info, "True"}, {LogLevel::Info, "0.5"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, RunningIndexPrefixesAndThrowExceptionPrefixesTwice)
{
    Debuger::appendIndex = true;
    Debuger::LogWarning("a");
    Debuger::LogWarning("b");
    Debuger::LogWarning("c");
    // The prefix is added twice on this path: the message first becomes "4_d", then the error
    // write puts 5 in front and gives "5_4_d".
    Debuger::ThrowException("d", true);
    const std::vector<Line> expected = {
        {LogLevel::Warning, "1_a"}, {LogLevel::Warning, "2_b"}, {LogLevel::Warning, "3_c"}, {LogLevel::Error, "5_4_d"}};
    EXPECT_EQ(lines, expected);

    Debuger::ClearIndex();
    // Reading the index also advances it, so the first read after ClearIndex gives 1 and not 0.
    EXPECT_EQ(Debuger::index(), "1_");
}

TEST_F(DebugerTest, PrefixGoesOnTheFormatAndInsideTheColour)
{
    Debuger::appendIndex = true;
    Debuger::LogFormat("{0}!", "x");
    // The index goes on before the colour, so "2_" ends up inside the tag.
    Debuger::Log("hi", "ff0000");
    const std::vector<Line> expected = {{LogLevel::Info, "1_x!"}, {LogLevel::Info, "<color=#ff0000>2_hi</color>"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, ColourWrapsTheMessage)
{
    Debuger::Log("hi", "ff0000");
    // A string as second argument is taken as the colour, not as a value for {0}.
    Debuger::Log("{0}", std::string("00ff00"));  // braces in the message are not placeholders
    Debuger::Log("plain", nullptr);
    Debuger::Log("plain", static_cast<const char*>(nullptr));
    const std::vector<Line> expected = {{LogLevel::Info, "<color=#ff0000>hi</color>"},
                                        {LogLevel::Info, "<color=#00ff00>{0}</color>"},
                                        {LogLevel::Info, "plain"},
                                        {LogLevel::Info, "plain"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, AliasesKeepTheirLevels)
{
    // The first argument is followed directly by the others, which are joined by commas: "a", 1, 2
    // gives "a1,2".
    Debuger::log("a", 1, 2);
    Debuger::warn("w", 3);
    Debuger::error("e1");
    Debuger::error("e{0}", 2);
    Debuger::table("t");
    // The level of print depends on its arguments: a lone message is an Error, a format with
    // values is Info. print_red stays at Error in both forms.
    Debuger::print("p");
    Debuger::print("p{0}", 2);
    Debuger::print_red("r");
    Debuger::print_red("r{0}", 2);
    Debuger::print_green("g");
    Debuger::warring("x");
    const std::vector<Line> expected = {
        {LogLevel::Info, "a1,2"}, {LogLevel::Info, "w3"}, {LogLevel::Error, "e1"},  {LogLevel::Error, "e2"},
        {LogLevel::Info, "t"},    {LogLevel::Error, "p"}, {LogLevel::Info, "p2"},   {LogLevel::Error, "r"},
        {LogLevel::Error, "r2"},  {LogLevel::Info, "g"},  {LogLevel::Warning, "x"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, OverrideLoseAndExceptionMessages)
{
    // No name, an empty name and a null name give the same bare message. A real name is added
    // after a colon, and the flag does not change the text.
    Debuger::ShowOverrideLose();
    Debuger::ShowOverrideLose("");
    Debuger::ShowOverrideLose(static_cast<const char*>(nullptr));
    Debuger::ShowOverrideLose("UILogin");
    Debuger::ShowOverrideLose("UILogin", true);
    Debuger::LogException("bad {0}", 7);
    // Writes nothing even while output is enabled, so it has no line in the expected list.
    Debuger::ShowNote("never written");
    const std::vector<Line> expected = {{LogLevel::Error, "没重写"},         {LogLevel::Error, "没重写"},
                                        {LogLevel::Error, "没重写"},         {LogLevel::Error, "没重写:UILogin"},
                                        {LogLevel::Error, "没重写:UILogin"}, {LogLevel::Error, "bad 7"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, DisabledWritesNothingAndKeepsTheIndex)
{
    // The index is switched on so that a disabled call which still advanced it would be noticed:
    // LogIml further down must get "1_".
    Debuger::appendIndex = true;
    Debuger::Enable = false;
    EXPECT_FALSE(Debuger::isDebug());
    Debuger::Log("x", "ff0000");
    Debuger::LogFormat("{0}", 1);
    Debuger::LogWarning("x");
    Debuger::LogWarningFormat("{0}", 1);
    Debuger::LogError("x");
    Debuger::LogErrorFormat("{0}", 1);
    Debuger::ThrowException("x");
    Debuger::LogException("{0}", 1);
    Debuger::ShowOverrideLose("X", true);
    Debuger::ShowOverrideLose("X", false);
    Debuger::log("x", 1);
    Debuger::warn("x");
    Debuger::error("x");
    Debuger::error("{0}", 1);
    Debuger::table("x");
    Debuger::print("x");
    Debuger::print_red("x");
    Debuger::print_green("x");
    Debuger::warring("x");
    EXPECT_TRUE(lines.empty());

    // The ungated cores still write, and only they move the index.
    Debuger::LogIml("iml");
    Debuger::LogFormatIml("fmt{0}", 1);
    const std::vector<Line> expected = {{LogLevel::Info, "1_iml"}, {LogLevel::Info, "2_fmt1"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugerTest, BadFormatsAreWrittenLiterally)
{
    // {1} has no argument and {0 is not closed. The format is then kept whole, so not even a part
    // of it is filled in with "a".
    Debuger::LogErrorFormat("missing {1} and {0", "a");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "missing {1} and {0");
}

TEST_F(DebugerTest, NullSinkRestoresTheDefault)
{
    // Null does not switch output off. GetSink returns a usable default that writes to stderr, and
    // the fixture's own sink gets nothing more.
    Debuger::SetSink(nullptr);
    EXPECT_TRUE(static_cast<bool>(Debuger::GetSink()));
    ::testing::internal::CaptureStderr();
    Debuger::LogError("to stderr");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("to stderr"), std::string::npos);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
