/*
 * Pins down the text helpers, the number formatting, the stream reads and the bit helpers. Text
 * positions are counted in UTF-16 units although the strings hold UTF-8, which is why Chinese
 * samples run beside the ASCII ones. Many cases also fix whether a call logs, since neighbouring
 * functions differ in that for similar input.
 */
#include "record/runtime/DicToolText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../RecordLog.h"
#include "record/SArray.h"
#include "record/runtime/BinaryReader.h"
#include "record/runtime/bit.h"

namespace {

using Texts = std::vector<std::string>;
const NullableText kHello = std::string("hello");
// Five UTF-16 units, fifteen UTF-8 bytes.
const NullableText kChinese = std::string("你好世界啊");

TEST(DicToolTextTest, SplitKeepsEmptyPieces)
{
    RecordLog log;
    // Adjacent separators produce an empty piece between them, but an empty text produces no
    // pieces at all.
    EXPECT_EQ(DicTool::split(std::string("a,,b"), u','), (Texts{"a", "", "b"}));
    EXPECT_TRUE(DicTool::split(std::string(""), u',').empty());
    // An empty or absent separator cuts the text into single characters, and the Chinese sample
    // below shows that these are not bytes.
    EXPECT_EQ(DicTool::split(std::string("abc"), NullableText(std::string())), (Texts{"a", "b", "c"}));
    EXPECT_EQ(DicTool::split(std::string("你,好"), u','), (Texts{"你", "好"}));
    EXPECT_EQ(DicTool::split(kChinese, NullableText()), (Texts{"你", "好", "世", "界", "啊"}));
    EXPECT_EQ(log.Count(), 0);
    // A separator of two characters is logged, and the text is then cut at each single semicolon,
    // hence the empty piece between b and c.
    EXPECT_EQ(DicTool::split(std::string("a;b;;c"), NullableText(";;")), (Texts{"a", "b", "", "c"}));
    EXPECT_TRUE(log.Has("Invalid sign:;;")) << log.Dump();
    log.Clear();
    auto array = DicTool::splitToArray(std::string("1,2"), u',');
    ASSERT_EQ(array->Count(), 2);
    // The pieces stay text: "1" is stored as StringData and not parsed into a number.
    EXPECT_EQ((*array->ArrValue())[0]->ToString(), "1");
    EXPECT_EQ((*array->ArrValue())[0]->ClassName(), "StringData");
    EXPECT_EQ(DicTool::splitToArray(std::nullopt, u',')->Count(), 0);
    EXPECT_TRUE(log.Has("str is null"));
}

TEST(DicToolTextTest, CutsCountUtf16UnitsAndClampWithALog)
{
    struct Row {
        const char* name;
        // A lambda without captures converts to this plain pointer, so one table can hold cuts
        // that take different arguments.
        NullableText (*cut)(const NullableText&);
        NullableText expected;
        bool logged;
    };
    // All positions count against the five letters of hello. The second number is a length for
    // substr and an end for substring. A length that runs past the text is shortened silently,
    // while an end past it is clamped with a log line. A start of 5, equal to the length, is still
    // accepted quietly; 7 is not.
    const std::vector<Row> rows = {
        {"substr shortened", [](const NullableText& t) { return DicTool::substr(t, 3, 10); }, "lo", false},
        {"substr at the end", [](const NullableText& t) { return DicTool::substr(t, 5, 2); }, "", false},
        {"substr past the end clamps", [](const NullableText& t) { return DicTool::substr(t, 7, 2); }, "", true},
        {"substr negative start clamps", [](const NullableText& t) { return DicTool::substr(t, -2, 2); }, "he", true},
        {"substr negative length clamps", [](const NullableText& t) { return DicTool::substr(t, 1, -1); }, "", true},
        {"substring", [](const NullableText& t) { return DicTool::substring(t, 1, 3); }, "el", false},
        {"substring end before start clamps", [](const NullableText& t) { return DicTool::substring(t, 3, 1); }, "",
         true},
        {"substring end past the end clamps", [](const NullableText& t) { return DicTool::substring(t, 3, 9); }, "lo",
         true},
        {"slice to the end", [](const NullableText& t) { return DicTool::slice(t, 2); }, "llo", false},
        {"slice with an end", [](const NullableText& t) { return DicTool::slice(t, 1, 3); }, "el", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        EXPECT_EQ(row.cut(kHello), row.expected);
        EXPECT_EQ(log.Count() > 0, row.logged) << log.Dump();
    }
    RecordLog log;
    // Unit 3 is the fourth character; taken as a byte offset, 3 would already point at the second
    // one.
    EXPECT_EQ(DicTool::substr(kChinese, 3, 10), "界啊");
    EXPECT_EQ(DicTool::substring(kChinese, 1, 3), "好世");
    EXPECT_EQ(DicTool::slice(kChinese, 4), "啊");
    EXPECT_EQ(DicTool::charAt(kChinese, 2), "世");
    EXPECT_EQ(DicTool::indexOf(kChinese, NullableText("界")), 3);
    EXPECT_EQ(DicTool::indexOf(kChinese, u'好'), 1);
    // The units are 0, 1 and 2, so the last match is at 2; in bytes it would be at 4.
    EXPECT_EQ(DicTool::lastIndexOf(std::string("世a世"), NullableText("世")), 2);
    EXPECT_EQ(DicTool::substr(std::string(""), 0, 3), "");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    // On an empty text substring logs, whereas substr two lines up did not, so the zero count must
    // be checked before this call.
    EXPECT_EQ(DicTool::substring(std::string(""), 0, 3), "");
    EXPECT_TRUE(log.Has("error str"));
}

TEST(DicToolTextTest, CharAtIndexOfReplace)
{
    RecordLog log;
    // An index equal to the length gives an empty text silently; an empty input is what gets
    // logged.
    EXPECT_EQ(DicTool::charAt(std::string("abc"), 3), "");
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(DicTool::charAt(std::string(""), 0), "");
    EXPECT_TRUE(log.Has("t is invalid"));
    // The search includes its start position. A start at the length finds nothing, and a negative
    // start gives -1 and does not search from the beginning.
    EXPECT_EQ(DicTool::indexOf(std::string("abc"), NullableText("c"), 2), 2);
    EXPECT_EQ(DicTool::indexOf(std::string("abc"), NullableText("c"), 3), -1);
    EXPECT_EQ(DicTool::indexOf(std::string("abc"), NullableText("c"), -1), -1);
    EXPECT_EQ(DicTool::replace(std::string("a-b-c"), NullableText("-"), NullableText("+")), "a+b+c");
    // A null replacement deletes the matches. A null or empty search text, further down, leaves
    // the input unchanged and logs one line each time.
    EXPECT_EQ(DicTool::replace(std::string("a-b-c"), NullableText("-"), std::nullopt), "abc");
    EXPECT_EQ(DicTool::replace(std::string("你-好"), NullableText("-"), NullableText("和")), "你和好");
    log.Clear();
    EXPECT_EQ(DicTool::replace(std::string("a-b"), NullableText(""), NullableText("+")), "a-b");
    EXPECT_EQ(DicTool::replace(std::string("a-b"), std::nullopt, NullableText("+")), "a-b");
    EXPECT_EQ(log.Count(), 2) << log.Dump();
}

TEST(DicToolTextTest, NumberTexts)
{
    EXPECT_EQ(DicTool::toFixed(2.0f, 0), "2");
    EXPECT_EQ(DicTool::toFixed(2.5, 2), "2.50");
    EXPECT_EQ(DicTool::toFullString(0.5f), "0.5");
    EXPECT_EQ(DicTool::toFullString(3.0f), "3");
    // The second argument does not change the base: 255 stays decimal.
    EXPECT_EQ(DicTool::toString(255, 16), "255");
    EXPECT_EQ(DicTool::toString(std::int64_t{-7}), "-7");
}

TEST(DicToolTextTest, StreamReadsAndReadsPastTheEnd)
{
    // In reading order: two single bytes, a little-endian 16-bit 1, a length of 3 with its three
    // letters, and the four bytes of the float 1.0. Each read moves the reader on, so the calls
    // below must keep this order.
    const std::vector<std::uint8_t> bytes{0xFF, 0xFF, 0x01, 0x00, 0x03, 0x61, 0x62, 0x63, 0x00, 0x00, 0x80, 0x3F};
    DicTool::BinaryReader reader(bytes);
    // For the byte 0xFF getInt8 gives the unsigned value 255 and getUint8 the signed value -1.
    EXPECT_EQ(DicTool::getInt8(reader), 255);
    EXPECT_EQ(DicTool::getUint8(reader), -1);
    EXPECT_EQ(DicTool::getInt16(reader), 1);
    EXPECT_EQ(DicTool::getUTFString(reader), "abc");
    EXPECT_EQ(DicTool::getFloat32(reader), 1.0f);
    RecordLog log;
    // All twelve bytes are used up, so each further read logs one line and returns 0 or an empty
    // text.
    EXPECT_EQ(DicTool::getInt32(reader), 0);
    EXPECT_EQ(DicTool::readUTFString(reader), "");
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.Has("Unable to read beyond the end of the stream.")) << log.Dump();
    // A length that promises more bytes than remain.
    const std::vector<std::uint8_t> shortText{0x05, 0x61};
    DicTool::BinaryReader cut(shortText);
    // Only one of the five promised bytes is there, and the result is empty, not the partial "a".
    EXPECT_EQ(DicTool::getUTFString(cut), "");
    // A two-byte length: 130 bytes of 'x'.
    std::vector<std::uint8_t> longText{0x82, 0x01};
    // The first length byte gives 2 and its high bit says that another follows; the second adds 1
    // times 128, which makes 130.
    longText.insert(longText.end(), 130, 'x');
    DicTool::BinaryReader longReader(longText);
    EXPECT_EQ(DicTool::getUTFString(longReader), std::string(130, 'x'));
}

TEST(BitTest, MasksAndShifts)
{
    EXPECT_EQ(bit::_lshift(3), 8);
    // The shift count wraps at 32: 35 acts as 3, and 32 as 0. A shift by 31 reaches the sign bit
    // and gives the smallest 32-bit value.
    EXPECT_EQ(bit::_lshift(35), 8);
    EXPECT_EQ(bit::_lshift(31), INT32_MIN);
    EXPECT_EQ(bit::_lshift(32), 1);
    EXPECT_EQ(bit::_and(6, 3), 2);
    EXPECT_EQ(bit::_or(4, 1), 5);
}

}  // namespace
