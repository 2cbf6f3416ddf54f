/*
 * Checks the conversions between records and native values, from numbers, bytes and dates to
 * enumerations and whole PropertyBase objects. Most tests are tables handed to RunCases, which
 * builds a record for each row, applies one conversion and compares the outcome as text; a thrown
 * RecordException becomes a text too, so values and failures share one column. Failure does the
 * like for a single call. Unit supplies published members for the object tests, and Banner with
 * its name table serves the enumeration tests.
 */
#include "record/RecordConvert.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "RecordLog.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

namespace {

// Turns the outcome of a call into its message. A call that returns normally gives "no exception",
// so an expected failure that does not happen shows up as a plain mismatch. Exceptions of other
// types pass through and fail the test.
std::string Failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RecordException& error) {
        return error.what();
    }
    return "no exception";
}

TEST(RecordConvertTest, ValueRecordsConvertByTheStandardRules)
{
    EXPECT_EQ(RecordConvert::To<std::int32_t>(DataBase::Parse("12")), 12);
    // Half rounds to the even neighbour, so 2.5 gives 2; rounding away from zero would give 3.
    EXPECT_EQ(RecordConvert::To<std::int32_t>(DataBase::Parse(2.5f)), 2);
    EXPECT_EQ(RecordConvert::To<std::int16_t>(DataBase::Parse(true)), 1);
    EXPECT_EQ(RecordConvert::To<double>(DataBase::Parse(std::int64_t{3})), 3.0);
    EXPECT_TRUE(RecordConvert::To<bool>(DataBase::Parse("True")));
    EXPECT_EQ(RecordConvert::ToText(DataBase::Parse(2.5)), "2.5");
    EXPECT_EQ(RecordConvert::ToText(DataBase::Parse(false)), "False");
    // A member stands for its value.
    EXPECT_EQ(RecordConvert::To<std::int64_t>(DataRef(MakeRecord<DProperty>("k", DataBase::Parse(7)))), 7);
}

TEST(RecordConvertTest, WrongKindsAndFailedConversionsThrow)
{
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(MakeRecord<LogicData>()); }),
              "Can not convert Object to Int32.");
    // A JSON null is a real record, so the message names its kind. The empty DataRef at the end of
    // this test holds no record at all and fails with the null argument message.
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(DValue::CreateNull()); }), "Can not convert Null to Int32.");
    // 300 is past 255, the largest value of a byte; the conversion refuses it and does not wrap it
    // to 44.
    EXPECT_EQ(Failure([] { RecordConvert::To<std::uint8_t>(DataBase::Parse(300)); }),
              "Value was either too large or too small for an Byte.");
    EXPECT_EQ(Failure([] { RecordConvert::To<std::int32_t>(DataBase::Parse("x")); }),
              "Input string was not in a correct format.");
    EXPECT_EQ(Failure([] { RecordConvert::To<float>(DataRef()); }), "Value cannot be null. (Parameter 'value')");
}

TEST(RecordConvertTest, NullableFormsGiveNoValueForNulls)
{
    // The nullable forms treat a JSON null and an empty DataRef alike, though the plain forms fail
    // with different messages for them.
    EXPECT_FALSE(RecordConvert::ToNullable<std::int32_t>(DValue::CreateNull()));
    EXPECT_FALSE(RecordConvert::ToNullable<std::int32_t>(DataRef()));
    EXPECT_EQ(RecordConvert::ToNullable<std::int32_t>(DataBase::Parse(4)), 4);
    EXPECT_FALSE(RecordConvert::ToText(DValue::CreateNull()));
    EXPECT_EQ(RecordConvert::GetType(DataBase::Parse(1.5)), "Float");
}

DataRef Text(const char* text)
{
    return DataBase::Parse(text);
}

// One conversion's outcome: the value's text form, or the failure's message.
struct Case {
    const char* name;
    // A function and not a finished record, so that the record is made while the row's name is on
    // the trace.
    std::function<DataRef()> record;
    std::string expected;
};

// Runs each row through one conversion. The convert function has to return a text, so one table
// can hold results of a type that has no direct comparison or printing in the test.
void RunCases(const std::vector<Case>& cases, const std::function<std::string(const DataRef&)>& convert)
{
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Built outside the try block: a RecordException from the row's own setup must not pass
        // for the failure the row expects.
        const DataRef record = row.record();
        std::string got;
        try {
            got = convert(record);
        } catch (const RecordException& error) {
            // The prefix keeps a failure apart from a converted value that happens to have the
            // same text.
            got = std::string("throws: ") + error.what();
        }
        EXPECT_EQ(got, row.expected);
    }
}

TEST(RecordConvertTest, UInt64CoversTheWholeUnsignedRange)
{
    // The upper limit is 2^64 - 1, about 1.845e19, so 1.8e19 fits and 1.9e19 does not. A minus
    // sign is valid syntax: "-0" gives 0, and "-1" fails for its range and not for its format. NaN
    // counts as out of range as well.
    RunCases(
        {
            {"max text", [] { return Text(" 18446744073709551615 "); }, "18446744073709551615"},
            {"plus sign", [] { return Text("+7"); }, "7"},
            {"minus zero", [] { return Text("-0"); }, "0"},
            {"long max", [] { return DataBase::Parse(std::numeric_limits<std::int64_t>::max()); },
             "9223372036854775807"},
            {"real rounds half to even", [] { return DataBase::Parse(2.5); }, "2"},
            {"large real", [] { return DataBase::Parse(1.8e19); }, "18000000000000000000"},
            {"bool", [] { return DataBase::Parse(true); }, "1"},
            {"past max", [] { return Text("18446744073709551616"); },
             "throws: Value was either too large or too small for an UInt64."},
            {"negative integer", [] { return DataBase::Parse(-1); },
             "throws: Value was either too large or too small for an UInt64."},
            {"negative text", [] { return Text("-1"); },
             "throws: Value was either too large or too small for an UInt64."},
            {"real past max", [] { return DataBase::Parse(1.9e19); },
             "throws: Value was either too large or too small for an UInt64."},
            {"nan", [] { return DataBase::Parse(std::numeric_limits<double>::quiet_NaN()); },
             "throws: Value was either too large or too small for an UInt64."},
            {"not a number", [] { return Text("12x"); }, "throws: Input string was not in a correct format."},
            {"object", [] { return MakeRecord<LogicData>(); }, "throws: Can not convert Object to UInt64."},
            {"null", [] { return DValue::CreateNull(); }, "throws: Can not convert Null to UInt64."},
        },
        [](const DataRef& record) { return std::to_string(RecordConvert::To<std::uint64_t>(record)); });
    EXPECT_FALSE(RecordConvert::ToNullable<std::uint64_t>(DValue::CreateNull()));
}

TEST(RecordConvertTest, BytesReadBase64AndPrintAsBase64)
{
    // Writes each byte in decimal with a space after it, so {0, 200} reads "0 200 ". An empty
    // array gives an empty text, which is why the absence of a value needs the separate word
    // "none".
    auto hex = [](const DataRef& record) {
        const std::optional<RecordBytes> bytes = RecordConvert::ToBytes(record);
        if (!bytes) return std::string("none");
        std::string text;
        for (std::uint8_t byte : *bytes) text += std::to_string(byte) + " ";
        return text;
    };
    const std::string bad =
        "throws: The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.";
    // Four symbols carry three bytes: "AQID" is 1 2 3, and "/w==" is the single byte 255. Spaces
    // around and between the groups are skipped before the length is judged. "AQI" has three
    // symbols and so is no whole group, and "A===" has one padding too many; both give the same
    // message as a wrong symbol.
    RunCases(
        {
            {"two paddings", [] { return Text("AQ=="); }, "1 "},
            {"one padding", [] { return Text("AQI="); }, "1 2 "},
            {"no padding, spaces", [] { return Text(" AQID /w== "); }, "1 2 3 255 "},
            {"empty text", [] { return Text(""); }, ""},
            {"stored bytes",
             [] {
                 return RecordConvert::FromBytes(std::vector<std::uint8_t>{0, 200});
             },
             "0 200 "},
            {"null", [] { return DValue::CreateNull(); }, "none"},
            {"absent", [] { return DataRef(); }, "none"},
            {"bad length", [] { return Text("AQI"); }, bad},
            {"bad symbol", [] { return Text("A*=="); }, bad},
            {"three paddings", [] { return Text("A==="); }, bad},
            {"integer", [] { return DataBase::Parse(5); }, "throws: Can not convert Integer to byte array."},
            {"float", [] { return DataBase::Parse(5.5); }, "throws: Can not convert Float to byte array."},
        },
        hex);
    // Four bytes make one full group and one group with two paddings, the same text that the table
    // above reads back.
    EXPECT_EQ(RecordConvert::ToText(RecordConvert::FromBytes(std::vector<std::uint8_t>{1, 2, 3, 255})), "AQID/w==");
    // An array without bytes keeps its kind and does not turn into a null.
    EXPECT_EQ(RecordConvert::GetType(RecordConvert::FromBytes({})), "Bytes");
}

TEST(RecordConvertTest, GuidsReadTextsBytesAndStoredGuids)
{
    const std::string bad =
        "throws: Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";
    // Three spellings of the same GUID come out in one form, lower case with hyphens. Texts that
    // break the pattern share one message, while a byte array of the wrong length has its own.
    RunCases(
        {
            {"hyphens", [] { return Text("00112233-4455-6677-8899-AABBCCDDEEFF"); },
             "00112233-4455-6677-8899-aabbccddeeff"},
            {"digits only", [] { return Text("00112233445566778899aabbccddeeff"); },
             "00112233-4455-6677-8899-aabbccddeeff"},
            {"braces", [] { return Text("{00112233-4455-6677-8899-aabbccddeeff}"); },
             "00112233-4455-6677-8899-aabbccddeeff"},
            {"bytes, first groups little-endian",
             [] {
                 // The first three groups are stored with their lowest byte first: 33 22 11 00
                 // reads as 00112233, 55 44 as 4455 and 77 66 as 6677. The last eight bytes are
                 // read in the order they stand.
                 return RecordConvert::FromBytes(std::vector<std::uint8_t>{
                     0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
             },
             "00112233-4455-6677-8899-aabbccddeeff"},
            {"stored guid",
             [] {
                 std::string error;
                 // The parsed result is dereferenced at once, so this text has to be a valid GUID;
                 // error is needed for the call but is not looked at.
                 return RecordConvert::FromGuid(
                     *RecordValueText::ParseGuid("0000000a-0000-0000-0000-000000000001", error));
             },
             "0000000a-0000-0000-0000-000000000001"},
            {"15 bytes", [] { return RecordConvert::FromBytes(std::vector<std::uint8_t>(15)); },
             "throws: Byte array for GUID must be exactly 16 bytes long."},
            {"dash misplaced", [] { return Text("0011223-34455-6677-8899-aabbccddeeff"); }, bad},
            {"not hex", [] { return Text("g0112233-4455-6677-8899-aabbccddeeff"); }, bad},
            {"empty", [] { return Text(""); }, bad},
            {"integer", [] { return DataBase::Parse(1); }, "throws: Can not convert Integer to Guid."},
            {"null", [] { return DValue::CreateNull(); }, "throws: Can not convert Null to Guid."},
        },
        [](const DataRef& record) { return RecordConvert::ToGuid(record).ToString(); });
    EXPECT_FALSE(RecordConvert::ToGuidNullable(DValue::CreateNull()));
}

TEST(RecordConvertTest, TimeSpansReadTheConstantForm)
{
    const std::string range =
        "throws: The TimeSpan could not be parsed because at least one of the numeric components is out "
        "of range or contains too many digits.";
    // A lone number means days, while two parts mean hours and minutes. A tick is 100 nanoseconds,
    // hence seven fraction digits: .5 prints as .5000000 and an eighth digit is refused. A day has
    // 864000000000 ticks, so 10675199 days still fit in 64 bits and 10675200 do not. A part past
    // its limit gives the range message; a text of the wrong shape is quoted in the other one.
    RunCases(
        {
            {"days only", [] { return Text("3"); }, "3.00:00:00"},
            {"hours and minutes", [] { return Text("01:02"); }, "01:02:00"},
            {"full", [] { return Text(" -1.02:03:04.5 "); }, "-1.02:03:04.5000000"},
            {"seven fraction digits", [] { return Text("00:00:00.0000001"); }, "00:00:00.0000001"},
            {"largest day count", [] { return Text("10675199"); }, "10675199.00:00:00"},
            {"stored span", [] { return RecordConvert::FromTimeSpan(RecordTicks(-1)); }, "-00:00:00.0000001"},
            {"hour 24", [] { return Text("24:00"); }, range},
            {"minute 60", [] { return Text("00:60"); }, range},
            {"too many days", [] { return Text("10675200"); }, range},
            {"eight fraction digits", [] { return Text("00:00:00.00000001"); }, range},
            {"letters", [] { return Text("1h"); }, "throws: String '1h' was not recognized as a valid TimeSpan."},
            {"four parts", [] { return Text("1:2:3:4"); },
             "throws: String '1:2:3:4' was not recognized as a valid TimeSpan."},
            {"empty minutes", [] { return Text("1:"); }, "throws: String '1:' was not recognized as a valid TimeSpan."},
            {"empty days", [] { return Text(".01:02"); },
             "throws: String '.01:02' was not recognized as a valid TimeSpan."},
            {"integer", [] { return DataBase::Parse(3); }, "throws: Can not convert Integer to TimeSpan."},
        },
        [](const DataRef& record) { return RecordValueText::FormatTimeSpan(RecordConvert::ToTimeSpan(record)); });
    // The smallest 64-bit count has no positive counterpart, so a formatter that simply negated it
    // would overflow. Its last digit, 8, is one tick more than the positive limit has.
    EXPECT_EQ(RecordValueText::FormatTimeSpan(RecordTicks(std::numeric_limits<std::int64_t>::min())),
              "-10675199.02:48:05.4775808");
    EXPECT_FALSE(RecordConvert::ToTimeSpanNullable(DValue::CreateNull()));
}

TEST(RecordConvertTest, UrisMustBeAbsolute)
{
    const std::string unknown = "throws: Invalid URI: The format of the URI could not be determined.";
    // A URI needs a scheme that starts with a letter and something after the colon. Outer spaces
    // are trimmed, so a text of one space is reported as empty, but a space inside is refused. A
    // null record gives no value and does not throw, which the lambda below shows as "none".
    RunCases(
        {
            {"http", [] { return Text("https://example.com/a?b=1"); }, "https://example.com/a?b=1"},
            {"trimmed", [] { return Text(" mailto:a@b.c "); }, "mailto:a@b.c"},
            {"stored uri", [] { return RecordConvert::FromUri("urn:isbn:1"); }, "urn:isbn:1"},
            {"null", [] { return DValue::CreateNull(); }, "none"},
            {"empty", [] { return Text(" "); }, "throws: Invalid URI: The URI is empty."},
            {"relative", [] { return Text("/a/b"); }, unknown},
            {"bad scheme", [] { return Text("1http://x"); }, unknown},
            {"space inside", [] { return Text("http://a b"); }, unknown},
            {"nothing after scheme", [] { return Text("http:"); }, unknown},
            {"integer", [] { return DataBase::Parse(3); }, "throws: Can not convert Integer to Uri."},
        },
        [](const DataRef& record) { return RecordConvert::ToUri(record).value_or("none"); });
    RecordLog log;
    // FromUri answers an unusable text with an empty DataRef, where ToUri throws.
    EXPECT_FALSE(RecordConvert::FromUri("no scheme"));
}

TEST(RecordConvertTest, DatesReadTheFixedIsoForm)
{
    // Results are printed in UTC: 01:30 on 1 January at +02:00 is 23:30 on 31 December of the year
    // before. A text without a zone is read as UTC already. One tick before the epoch prints as
    // the last tick of 1969, so negative counts must round down to the earlier second and day.
    // Years run from 1 to 9999, and 29 February is accepted in 2024 but not in 2023.
    RunCases(
        {
            {"utc", [] { return Text("2024-02-29T23:59:59Z"); }, "2024-02-29T23:59:59Z"},
            {"no zone counts as utc", [] { return Text("1970-01-01T00:00:00"); }, "1970-01-01T00:00:00Z"},
            {"offset", [] { return Text("2024-01-01T01:30:00+02:00"); }, "2023-12-31T23:30:00Z"},
            {"fraction", [] { return Text("0001-01-01T00:00:00.1234567Z"); }, "0001-01-01T00:00:00.1234567Z"},
            {"last instant", [] { return Text("9999-12-31T23:59:59.9999999-00:00"); }, "9999-12-31T23:59:59.9999999Z"},
            {"stored date", [] { return RecordConvert::FromDate(RecordDate(RecordTicks(-1))); },
             "1969-12-31T23:59:59.9999999Z"},
            {"not a leap day", [] { return Text("2023-02-29T00:00:00Z"); },
             "throws: String '2023-02-29T00:00:00Z' was not recognized as a valid DateTime."},
            {"hour 24", [] { return Text("2023-01-01T24:00:00"); },
             "throws: String '2023-01-01T24:00:00' was not recognized as a valid DateTime."},
            {"date only", [] { return Text("2023-01-01"); },
             "throws: String '2023-01-01' was not recognized as a valid DateTime."},
            {"year zero", [] { return Text("0000-01-01T00:00:00"); },
             "throws: String '0000-01-01T00:00:00' was not recognized as a valid DateTime."},
            {"bad zone", [] { return Text("2023-01-01T00:00:00+2"); },
             "throws: String '2023-01-01T00:00:00+2' was not recognized as a valid DateTime."},
            {"integer", [] { return DataBase::Parse(3); }, "throws: Can not convert Integer to DateTime."},
        },
        [](const DataRef& record) { return RecordValueText::FormatDate(RecordConvert::ToDate(record)); });
    EXPECT_FALSE(RecordConvert::ToDateNullable(DValue::CreateNull()));
}

TEST(RecordConvertTest, DecimalsAreDoublesWithinTheDecimalRange)
{
    const std::string range = "throws: Value was either too large or too small for a Decimal.";
    // The largest decimal is about 7.92e28, so 1e29 fails although a double could hold it.
    // Infinity and NaN fail with the same range message, even when NaN comes from a text that
    // parses as a number.
    RunCases(
        {
            {"text", [] { return Text("12.5"); }, "12.5"},
            {"integer", [] { return DataBase::Parse(std::int64_t{-3}); }, "-3"},
            {"near the largest", [] { return Text("79228162514264337593543950335"); }, "7.92282e+28"},
            {"past the largest", [] { return DataBase::Parse(1e29); }, range},
            {"infinity", [] { return DataBase::Parse(std::numeric_limits<double>::infinity()); }, range},
            {"nan text", [] { return Text("NaN"); }, range},
            {"bad text", [] { return Text("1.2.3"); }, "throws: Input string was not in a correct format."},
            {"object", [] { return MakeRecord<LogicData>(); }, "throws: Can not convert Object to Decimal."},
        },
        [](const DataRef& record) {
            // A stream prints six significant digits and drops trailing zeros, which gives "12.5"
            // and "7.92282e+28"; std::to_string would give "12.500000".
            std::ostringstream text;
            text << RecordConvert::ToDecimal(record);
            return text.str();
        });
    EXPECT_FALSE(RecordConvert::ToDecimalNullable(DValue::CreateNull()));
}

TEST(RecordConvertTest, BigIntegersStopAtSixtyFourBits)
{
    // Taken from the constant so that the rows follow its wording. Both sides are made std::string
    // first, as the constant is joined to the prefix with +.
    const std::string beyond = std::string("throws: ") + std::string(RecordConvert::kBigIntegerBeyondRange);
    // Reals are cut toward zero here, so -2.9 gives -2, unlike the rounding in the UInt64 table.
    // Values outside the signed 64-bit range give the message above, but infinity has a message of
    // its own because it is no integer of any size.
    RunCases(
        {
            {"text", [] { return Text(" -9223372036854775808 "); }, "-9223372036854775808"},
            {"real truncates", [] { return DataBase::Parse(-2.9); }, "-2"},
            {"bool", [] { return DataBase::Parse(true); }, "1"},
            {"bytes little-endian",
             [] {
                 // The lowest byte comes first: 1 + 2 * 256 = 513. The top bit of the last byte is
                 // the sign, so the single byte FF in the next row is -1.
                 return RecordConvert::FromBytes(std::vector<std::uint8_t>{0x01, 0x02});
             },
             "513"},
            {"bytes negative", [] { return RecordConvert::FromBytes(std::vector<std::uint8_t>{0xFF}); }, "-1"},
            {"bytes sign extension past 8",
             [] {
                 // The eighth byte sets bit 63 and the zeros after it make the number positive, so
                 // the value is 2^63, one more than the largest signed 64-bit number. Reading just
                 // eight bytes would wrongly give the smallest negative one.
                 return RecordConvert::FromBytes(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0});
             },
             beyond},
            {"bytes zero extension",
             [] {
                 // Nine bytes, yet the value is 5: the extra zeros only repeat the sign, so the
                 // length alone must not decide that a number is too big.
                 return RecordConvert::FromBytes(std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0, 0, 0, 0});
             },
             "5"},
            {"no bytes", [] { return RecordConvert::FromBytes({}); }, "0"},
            {"text past 64 bits", [] { return Text("9223372036854775808"); }, beyond},
            {"real past 64 bits", [] { return DataBase::Parse(1e19); }, beyond},
            {"infinity", [] { return DataBase::Parse(std::numeric_limits<double>::infinity()); },
             "throws: Value was either too large or too small for a BigInteger."},
            {"bad text", [] { return Text("1e3"); }, "throws: The value could not be parsed."},
            {"guid", [] { return RecordConvert::FromGuid(RecordGuid{}); },
             "throws: Can not convert Guid to BigInteger."},
        },
        [](const DataRef& record) { return std::to_string(RecordConvert::ToBigInteger(record)); });
    EXPECT_FALSE(RecordConvert::ToBigIntegerNullable(DValue::CreateNull()));
}

TEST(RecordConvertTest, SpecialKindsPrintAsTheirTextForm)
{
    // Whole days are split off the hours, so 25 hours print as one day and one hour.
    EXPECT_EQ(RecordConvert::ToText(RecordConvert::FromTimeSpan(std::chrono::hours(25))), "1.01:00:00");
    EXPECT_EQ(RecordConvert::ToText(RecordConvert::FromGuid(RecordGuid{})), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(RecordConvert::ToText(RecordConvert::FromDate(RecordDate{})), "1970-01-01T00:00:00Z");
    EXPECT_EQ(RecordConvert::To<std::int64_t>(RecordConvert::FromUInt64(9223372036854775807ULL)),
              9223372036854775807LL);
    RecordLog log;
    // A number past the signed 64-bit range is kept as a Float record. A double has 53 bits of
    // precision, so 2^64 - 1 is rounded to 2^64, which is why the value read back ends in 616 and
    // not in 615.
    const DataRef past = RecordConvert::FromUInt64(18446744073709551615ULL);
    EXPECT_EQ(past->Type(), DTokenType::Float);
    EXPECT_EQ(RecordConvert::To<double>(past), 18446744073709551616.0);
}

// A plain class publishing an int, a text, a 64-bit number, a record and a read-only member.
class Unit : public PropertyBase {
public:
    // The starting values matter: the tests recognise a member that was not written by its 1 or
    // "ann".
    std::int32_t level = 1;
    std::string name = "ann";
    std::int64_t gold = 0;
    // Empty until set; FromObject writes it as null in that state.
    DataRef bag;

    std::span<const NamedMember> PublishedMembers() const override
    {
        // The order of this table is the order in which FromObject writes the members, and a test
        // compares that text exactly. The last entry has no setter, which makes title read-only:
        // it is written to a record but cannot be filled from one.
        static const std::array<NamedMember, 5> members = {
            NamedMember{"level", true, [](const PropertyBase& p) { return AnyValue(Self(p).level); },
                        [](PropertyBase& p, const AnyValue& v, std::string&) {
                            Self(p).level = v.AsInt32();
                            return true;
                        }},
            NamedMember{"name", false, [](const PropertyBase& p) { return AnyValue(Self(p).name); },
                        [](PropertyBase& p, const AnyValue& v, std::string& error) {
                            // A value of another kind is refused with a reason, so the caller can
                            // log it and the old name stays.
                            if (!v.IsString()) {
                                error = "not a text";
                                return false;
                            }
                            Self(p).name = v.AsString();
                            return true;
                        }},
            NamedMember{"gold", false, [](const PropertyBase& p) { return AnyValue(Self(p).gold); },
                        [](PropertyBase& p, const AnyValue& v, std::string& error) {
                            // Both integer kinds are accepted, as a number may arrive as Int32 or
                            // Int64. The accessor below is then chosen by the kind and an Int32 is
                            // widened.
                            if (v.GetKind() != AnyValue::Kind::Int64 && v.GetKind() != AnyValue::Kind::Int32) {
                                error = "not an integer";
                                return false;
                            }
                            Self(p).gold = v.GetKind() == AnyValue::Kind::Int64 ? v.AsInt64() : v.AsInt32();
                            return true;
                        }},
            NamedMember{"bag", false, [](const PropertyBase& p) { return AnyValue(Self(p).bag); },
                        [](PropertyBase& p, const AnyValue& v, std::string&) {
                            Self(p).bag = v.AsRecord();
                            return true;
                        }},
            NamedMember{"title", false, [](const PropertyBase&) { return AnyValue(std::string("knight")); }, nullptr},
        };
        return members;
    }

private:
    static Unit& Self(PropertyBase& p) { return static_cast<Unit&>(p); }
    static const Unit& Self(const PropertyBase& p) { return static_cast<const Unit&>(p); }
};

TEST(RecordConvertObjectTest, ToObjectFillsPublishedMembersByName)
{
    RecordLog log;
    // Covers the ways a key can meet a member: the text "7" is parsed for the int, 5000000000
    // needs 64 bits, bag keeps its object as a record, title has no setter and other is not
    // published. The last two are passed over without a log line.
    const auto record =
        LogicData::parse(R"({"level":"7","name":"bob","gold":5000000000,"bag":{"a":1},"title":"x","other":3})");
    const auto found = RecordConvert::ToObject<Unit>(record);
    ASSERT_TRUE(found);
    const Unit& unit = *found;
    EXPECT_EQ(unit.level, 7) << "an int member takes the parsed number";
    EXPECT_EQ(unit.name, "bob");
    EXPECT_EQ(unit.gold, 5000000000);
    ASSERT_TRUE(unit.bag);
    EXPECT_EQ(unit.bag->ToString(Formatting::None), R"({"a":1})");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(RecordConvertObjectTest, ToObjectKeepsMembersTheRecordLacksOrCannotFill)
{
    RecordLog log;
    // The number 12 does not fit the text member: one line is logged, the member keeps "ann", and
    // the object is still returned. A bad member does not fail the whole conversion.
    const auto found = RecordConvert::ToObject<Unit>(LogicData::parse(R"({"name":12})"));
    ASSERT_TRUE(found);
    const Unit& unit = *found;
    EXPECT_EQ(unit.name, "ann") << "a value that does not fit leaves the member";
    EXPECT_EQ(unit.level, 1);
    EXPECT_EQ(log.Count(), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("propertyName: name SetValue:12")) << log.Dump();
}

TEST(RecordConvertObjectTest, ToObjectOfAbsentNullOrNonObjectRecords)
{
    // An absent record and a JSON null both give a null pointer; a record that is present but is
    // no object throws.
    EXPECT_EQ(RecordConvert::ToObject<Unit>(nullptr), nullptr);
    EXPECT_EQ(RecordConvert::ToObject<Unit>(DValue::CreateNull()), nullptr);
    // Asked from an instance, so the expected message follows whatever name the class reports.
    const std::string className = Unit().ClassName();
    EXPECT_EQ(Failure([] { RecordConvert::ToObject<Unit>(DataBase::Parse(std::int32_t{3})); }),
              "Can not convert Integer to " + className + ".");
}

TEST(RecordConvertObjectTest, FromObjectWritesPublishedMembersInOrder)
{
    Unit unit;
    unit.level = 3;
    unit.gold = 5000000000;
    const DataRef record = RecordConvert::FromObject(&unit);
    ASSERT_TRUE(record);
    // The unset bag appears as null and is not left out, and the read-only title is written like
    // the others.
    EXPECT_EQ(record->ToString(Formatting::None),
              R"({"level":3,"name":"ann","gold":5000000000,"bag":null,"title":"knight"})");
    unit.bag = LogicData::parse(R"({"x":[1,2]})");
    // Round trip: the record now contains a title, which has no setter, and reading it back must
    // still succeed.
    const auto back = RecordConvert::ToObject<Unit>(RecordConvert::FromObject(&unit));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->gold, 5000000000);
    ASSERT_TRUE(back->bag);
    EXPECT_EQ(back->bag->ToString(Formatting::None), R"({"x":[1,2]})");
    EXPECT_EQ(Failure([] { RecordConvert::FromObject(nullptr); }), "Value cannot be null. (Parameter 'o')");
}

}  // namespace

TEST(RecordConvertTextTest, SpecialKindsAreWrittenAsTheirTextNeverAsNull)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    struct Row {
        const char* name;
        DataRef record;
        const char* json;
    };
    // These kinds have no JSON form of their own, so they are expected as quoted texts.
    const std::vector<Row> rows = {
        {"bytes as Base64", RecordConvert::FromBytes(bytes), R"("AQID")"},
        {"uri", RecordConvert::FromUri("https://example.org/a"), R"("https://example.org/a")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops before the dereference below if a record could not be made.
        ASSERT_TRUE(row.record);
        EXPECT_EQ(row.record->ToString(Formatting::None), row.json);
    }
}

TEST(RecordConvertTest, DateOffsetKeepsTheTextsOffset)
{
    struct Case {
        const char* text;
        std::int32_t offset;
        const char* utc;
    };
    // The offset is kept in signed minutes beside the UTC time. +08:00 is 480, and 04:05:06 minus
    // eight hours falls on the day before. -03:30 is -(3 * 60 + 30) = -210, with the minutes
    // taking the sign of the hours, and subtracting it moves the time forward to 07:35:06.5.
    const Case cases[] = {
        {"2024-02-03T04:05:06+08:00", 480, "2024-02-02T20:05:06Z"},
        {"2024-02-03T04:05:06.5-03:30", -210, "2024-02-03T07:35:06.5Z"},
        {"2024-02-03T04:05:06Z", 0, "2024-02-03T04:05:06Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordDateOffset date = RecordConvert::ToDateOffset(DataBase::Parse(NullableText(c.text)));
        EXPECT_EQ(date.offsetMinutes, c.offset);
        EXPECT_EQ(RecordValueText::FormatDate(date.utc), c.utc);
    }
    EXPECT_FALSE(RecordConvert::ToDateOffsetNullable(DValue::CreateNull()).has_value());
    try {
        RecordConvert::ToDateOffset(DataBase::Parse(1));
        // Reached when the conversion returns normally; without it a call that failed to throw
        // would pass unnoticed.
        ADD_FAILURE() << "an integer is no date";
    } catch (const RecordException& e) {
        EXPECT_STREQ(e.what(), "Can not convert Integer to DateTimeOffset.");
    }
    EXPECT_THROW(RecordConvert::ToDateOffset(DataBase::Parse(NullableText("tomorrow"))), RecordException);
}

namespace {
enum class Banner : std::int32_t { RED = 0, GREEN = 1, BLUE = 2 };
}  // namespace

// A specialization must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and opened again afterwards. The conversion finds the member names here.
template <>
struct EnumNameTable<Banner> {
    // The size is written by hand and has to grow with the list, since a row too many does not
    // compile. The order of the rows is also the order in which the error text lists the names.
    static constexpr std::array<EnumNameEntry<Banner>, 3> entries{{
        {Banner::RED, "RED"},
        {Banner::GREEN, "GREEN"},
        {Banner::BLUE, "BLUE"},
    }};
};

namespace {

TEST(RecordConvertEnumTest, AnEnumerationIsReadFromAMemberNameOrANumber)
{
    struct Row {
        const char* name;
        DataRef record;
        Banner expected;
    };
    // Numbers are not checked against the name table: 7 names no member but is kept as a Banner
    // holding 7. Integers of either width are taken, and a DProperty is read through to its value.
    const std::vector<Row> rows = {
        {"Name", DataBase::Parse("GREEN"), Banner::GREEN},
        {"Number", DataBase::Parse(2), Banner::BLUE},
        {"LongNumber", DataBase::Parse(std::int64_t{1}), Banner::GREEN},
        {"NumberOfNoMember", DataBase::Parse(7), static_cast<Banner>(7)},
        {"MemberStandsForItsValue", DataRef(MakeRecord<DProperty>("k", DataBase::Parse("RED"))), Banner::RED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RecordConvert::ToObject<Banner>(row.record), row.expected);
        EXPECT_EQ(RecordConvert::ToObject<std::optional<Banner>>(row.record), row.expected);
    }
    // With optional, an absent record and a JSON null mean no value; the plain enumeration refuses
    // a JSON null in the next test.
    EXPECT_EQ(RecordConvert::ToObject<std::optional<Banner>>(nullptr), std::nullopt);
    EXPECT_EQ(RecordConvert::ToObject<std::optional<Banner>>(DValue::CreateNull()), std::nullopt);
}

TEST(RecordConvertEnumTest, ATextOrKindThatNamesNoMemberFails)
{
    struct Row {
        const char* name;
        DataRef record;
        std::string message;
    };
    // Names must match in letter case, and a text is looked up as a name even when it consists of
    // digits, so "1" fails where the number 1 would succeed. Float and Boolean are refused by
    // kind, even for the whole value 1.0. Failed names quote the text, while wrong kinds name the
    // kind.
    const std::vector<Row> rows = {
        {"OtherLetterCase", DataBase::Parse("green"), "Could not convert 'green' to Banner."},
        {"DigitsAreNoName", DataBase::Parse("1"), "Could not convert '1' to Banner."},
        {"EmptyText", DataBase::Parse(""), "Could not convert '' to Banner."},
        {"Float", DataBase::Parse(1.0f), "Can not convert Float to Banner."},
        {"Boolean", DataBase::Parse(true), "Can not convert Boolean to Banner."},
        {"Object", LogicData::parse("{}"), "Can not convert Object to Banner."},
        {"JsonNull", DValue::CreateNull(), "Can not convert Null to Banner."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Failure([&] { RecordConvert::ToObject<Banner>(row.record); }), row.message);
    }
    // A number beyond the underlying type fails as that conversion does.
    EXPECT_EQ(Failure([] { RecordConvert::ToObject<Banner>(DataBase::Parse(std::int64_t{1} << 40)); }),
              "Value was either too large or too small for an Int32.");
}

TEST(RecordConvertEnumTest, TheReasonAMemberNameFailedIsNestedInTheError)
{
    try {
        RecordConvert::ToObject<Banner>(DataBase::Parse("PINK"));
        FAIL() << "no exception";
    } catch (const RecordException& error) {
        EXPECT_EQ(error.GetKind(), RecordException::Kind::Argument);
        try {
            // Throws the inner exception if the error carries one and otherwise simply returns,
            // which leads to the FAIL below. The inner handler therefore sees the nested reason
            // and not the outer message.
            std::rethrow_if_nested(error);
            FAIL() << "no inner error";
        } catch (const RecordException& inner) {
            // The reason lists the accepted names in table order, so adding a member to the table
            // changes this text.
            EXPECT_STREQ(inner.what(), "'PINK' names no member of Banner (RED, GREEN, BLUE).");
        }
    }
}

}  // namespace
