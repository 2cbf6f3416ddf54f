/*
 * Checks that byte arrays, time spans and dates survive the trip through their text forms. The
 * byte and time span tests start from a value, write it and read it back; the date test starts
 * from the text and expects the same text again. The last checks cover ticks beyond the years a
 * date text can show.
 */
#include "record/RecordValueText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RecordValueTextTest, Base64RoundTripsEveryTailLength)
{
    const RecordBytes all = {0x00, 0xFF, 0x10, 0x80, 0x7F, 0x01};
    // Indexed by byte count, so it has one entry more than there are bytes. Size 2 takes 00 FF and
    // needs one padding sign, size 3 fills its group and needs none.
    const char* expected[] = {"", "AA==", "AP8=", "AP8Q", "AP8QgA==", "AP8QgH8=", "AP8QgH8B"};
    for (std::size_t size = 0; size <= all.size(); ++size) {
        SCOPED_TRACE(size);
        const RecordBytes bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
        const std::string text = RecordValueText::ToBase64(bytes);
        EXPECT_EQ(text, expected[size]);
        std::string error;
        EXPECT_EQ(RecordValueText::FromBase64(text, error), bytes);
    }
}

TEST(RecordValueTextTest, TimeSpansAndDatesRoundTripThroughTheirText)
{
    const std::int64_t spans[] = {0,
                                  1,
                                  -1,
                                  864'000'000'000,
                                  5'000'000,
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min() + 1};
    for (std::int64_t ticks : spans) {
        SCOPED_TRACE(ticks);
        std::string error;
        const std::string text = RecordValueText::FormatTimeSpan(RecordTicks(ticks));
        EXPECT_EQ(RecordValueText::ParseTimeSpan(text, error), RecordTicks(ticks)) << text << " " << error;
    }
    const char* dates[] = {"0001-01-01T00:00:00Z", "1969-07-20T20:17:40.5Z", "2000-02-29T12:00:00Z",
                           "9999-12-31T23:59:59.9999999Z"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        std::string error;
        const std::optional<RecordDate> parsed = RecordValueText::ParseDate(date, error);
        ASSERT_TRUE(parsed) << error;
        // Compared as exact text, so the fraction .5 must come back without added zeros and a
        // whole second without a fraction.
        EXPECT_EQ(RecordValueText::FormatDate(*parsed), date);
    }
    // The tick range reaches far past the years the text form has.
    EXPECT_EQ(RecordValueText::FormatDate(RecordDate(RecordTicks(std::numeric_limits<std::int64_t>::min()))),
              "0001-01-01T00:00:00Z");
    EXPECT_EQ(RecordValueText::FormatDate(RecordDate(RecordTicks(std::numeric_limits<std::int64_t>::max()))),
              "9999-12-31T23:59:59.9999999Z");
}

}  // namespace
