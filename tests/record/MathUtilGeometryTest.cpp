/*
 * Exercises the MathUtil helpers for text, lists, angles, distances, projectiles, rectangles and
 * times with fixed inputs and known results. Where a helper reports bad input, a RecordLog alive
 * in the test collects the lines, which are then compared as a whole, so the order of the calls
 * matters. The projectile test is a round trip: the gravity and launch velocity solved by one
 * helper are fed to the other. Floating results are compared with a tolerance unless the value is
 * expected to be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RecordLog.h"
#include "record/MathUtil.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Texts = std::vector<std::string>;

TEST(MathUtilScriptTest, TextOperationsCountUtf16Units)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::join({"a", "b", "c"}, "-"), "a-b-c");
    EXPECT_EQ(MathUtil::join({}, "-"), "");
    // The range is half-open, from the start position up to but not including the end: 1 to 3
    // takes the units at 1 and 2.
    EXPECT_EQ(MathUtil::sub("abcdef", 1, 3), "bc");
    EXPECT_EQ(MathUtil::sub("中文字符", 1, 3), "文字");
    EXPECT_EQ(MathUtil::sub(std::nullopt, 0, 1), "");
    EXPECT_EQ(MathUtil::len(std::nullopt), 0);
    EXPECT_EQ(MathUtil::len("中文"), 2);
    // These four UTF-8 bytes are one code point above U+FFFF, which UTF-16 stores as a surrogate
    // pair, hence a length of 2.
    EXPECT_EQ(MathUtil::len("\xF0\x9F\x98\x80"), 2);
    EXPECT_TRUE(MathUtil::find("hello", "ell"));
    EXPECT_FALSE(MathUtil::find("hello", "Ell"));
    EXPECT_EQ(MathUtil::gsub("a", "a", "b"), "");
    EXPECT_EQ(MathUtil::FormatFloat(2.0f), "2.0");
    EXPECT_EQ(MathUtil::FormatFloat(2.5f), "2.5");
    EXPECT_EQ(MathUtil::Split("a,b;;c", {',', ';'}), (Texts{"a", "b", "", "c"}));
    EXPECT_EQ(MathUtil::ForceToString(AnyValue()), "");
    EXPECT_EQ(MathUtil::ForceToInt("12"), 0);
    // Everything above must be quiet. The same log goes on collecting below, so a stray line here
    // would also upset the full list compared at the end.
    EXPECT_EQ(log.Count(), 0) << log.Dump();

    // Positions outside the text are clamped with a log instead of reading past it.
    EXPECT_EQ(MathUtil::sub("abc", 2, 10), "c");
    // An end before the start gives empty text and is logged just like an end past the text.
    EXPECT_EQ(MathUtil::sub("abc", 2, 1), "");
    EXPECT_EQ(MathUtil::tostring(AnyValue()), "");
    EXPECT_EQ(MathUtil::byte_lua("a"), 0);
    EXPECT_EQ(MathUtil::ascii("a"), 0);
    EXPECT_EQ(MathUtil::unpack(static_cast<const std::vector<std::string>*>(nullptr)).size(), 0u);
    EXPECT_EQ(log.Lines(), (Texts{"Invalid sub:2,10 len:3", "Invalid sub:2,1 len:3", "null target", "error byte_lua",
                                  "111", "null value"}));
}

TEST(MathUtilScriptTest, ListHelpers)
{
    RecordLog log;
    std::vector<int> src{1, 2};
    const std::vector<int> more{2, 3, 3};
    // With the flag set, a value already in the target is skipped, including one added a moment
    // ago: {1, 2} with {2, 3, 3} gains a single 3. The return value is the target pointer itself.
    EXPECT_EQ(MathUtil::array_merge(&src, &more, true), &src);
    EXPECT_EQ(src, (std::vector<int>{1, 2, 3}));
    MathUtil::array_merge(&src, &more);
    EXPECT_EQ(src, (std::vector<int>{1, 2, 3, 2, 3, 3}));
    // The list is source and target at once, and 6 elements become 12. A loop up to the live size
    // would not end, and growth can move the storage under an iterator.
    MathUtil::array_merge(&src, &src);
    EXPECT_EQ(src.size(), 12u);
    EXPECT_EQ(MathUtil::array_merge<int>(nullptr, &more), nullptr);
    EXPECT_EQ(MathUtil::array_merge<int>(&src, nullptr), &src);
    EXPECT_EQ(log.Lines(), (Texts{"src is null", "newList is null"}));

    const std::vector<int> zeros{0, 0, 7};
    const std::vector<int> empty;
    // The two leading zeros are passed over to reach 7. For an empty or a null list the second
    // argument comes back.
    EXPECT_EQ(MathUtil::next(&zeros, 0), 7);
    EXPECT_EQ(MathUtil::next(&empty, 4), 4);
    EXPECT_EQ(MathUtil::next<int>(nullptr, 4), 4);
    EXPECT_EQ(MathUtil::array_find(zeros, [](int v) { return v > 5; }), 2);
    EXPECT_EQ(MathUtil::array_find(zeros, [](int v) { return v > 9; }), -1);
    EXPECT_EQ(MathUtil::CopyTable(zeros), zeros);
    // The first operand wins unless it is empty or zero; then the second is returned.
    EXPECT_EQ(MathUtil::Or(std::string(), std::string("b")), "b");
    EXPECT_EQ(MathUtil::Or(AnyValue(), AnyValue(3)), AnyValue(3));
    EXPECT_EQ(MathUtil::Or(AnyValue(std::string("x")), AnyValue(3)), AnyValue(std::string("x")));
    EXPECT_EQ(MathUtil::Or(0, 5), 5);
    EXPECT_TRUE(
        MathUtil::table_equal({AnyValue(1), AnyValue(std::string("a"))}, {AnyValue(1), AnyValue(std::string("a"))}));
    EXPECT_FALSE(MathUtil::table_equal({AnyValue(1)}, {AnyValue(2)}));
    EXPECT_TRUE(MathUtil::table_equal({}, {}));
    EXPECT_FALSE(MathUtil::table_equal({AnyValue(1)}, {}));
}

TEST(MathUtilGeometryTest, AnglesBetweenDirections)
{
    // The same pair of directions in two conventions: the turn from +x to -y is 270 degrees
    // counted counterclockwise, or -90 as a signed angle.
    EXPECT_NEAR(MathUtil::V2_Angle360(Vector2(1, 0), Vector2(0, -1)), 270.0f, 1e-3f);
    EXPECT_NEAR(MathUtil::V2_Angle180s(Vector2(1, 0), Vector2(0, -1)), -90.0f, 1e-3f);
    EXPECT_NEAR(MathUtil::V2_Angle180u(Vector2(2, 0), Vector2(-5, 0)), 180.0f, 1e-3f);
    // A zero vector has no direction; the result is exactly 0 rather than the NaN that dividing by
    // its length would give.
    EXPECT_EQ(MathUtil::V2_Angle180u(Vector2(0, 0), Vector2(1, 0)), 0.0f);
    // The angle is a heading in the x-z plane, measured from +z towards +x, so the offset (-1, 0,
    // -1) gives -135. A difference in y alone leaves no heading and gives 0.
    EXPECT_NEAR(MathUtil::GetAngle(Vector3(0, 0, 0), Vector3(1, 0, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::GetAngle(Vector3(0, 0, 0), Vector3(0, 0, -1)), 180.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::GetAngle(Vector3(0, 0, 0), Vector3(-1, 0, -1)), -135.0f, 1e-4f);
    EXPECT_EQ(MathUtil::GetAngle(Vector3(1, 2, 3), Vector3(1, 5, 3)), 0.0f);
    EXPECT_NEAR(MathUtil::SignedAngle(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)), -90.0f, 1e-3f);
    EXPECT_NEAR(MathUtil::getRotation(0, 0, 0, 1), 90.0, 1e-9);
}

// With 4 parts a sector is 90 degrees wide and centred on its direction. Sector 0 therefore runs
// from 315 through 0 to 45, which is why 316 wraps back to 0, while 269 lies between 225 and 315
// and is sector 3.
TEST(MathUtilGeometryTest, FacingSectors)
{
    struct Case {
        float angle;
        std::int32_t expected;
    };
    for (const Case& row :
         std::vector<Case>{{44.0f, 0}, {46.0f, 1}, {316.0f, 0}, {0.0f, 0}, {180.0f, 2}, {269.0f, 3}}) {
        SCOPED_TRACE(row.angle);
        EXPECT_EQ(MathUtil::V2_Face360To(row.angle, 4), row.expected);
    }
    EXPECT_EQ(MathUtil::V2_Face360To(Vector2(0, 1), 4), 1);
    EXPECT_EQ(MathUtil::V2_Face360To(Vector2(1, 0), Vector2(0, -1), 4), 3);
    // Zero parts would mean a division by zero when the sector width is worked out; the expected
    // answer is sector 0.
    EXPECT_EQ(MathUtil::V2_Face360To(10.0f, 0), 0);
    // The unsigned form wraps at 2 x part_ half-sectors, as the 360 form does.
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(1, 1), 4), 0);
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(-1, 0.01f), 4), 2);
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(1, 0.01f), 2), 0);
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(1, 2), 1), 0);
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(-1, 0.1f), 1), 0);
    // 3 degrees in 2-degree half-sectors is k = 2: sector 1. Comparing k with the width (2) instead
    // would have wrapped it to sector 0.
    const float rad = 3.0f / 57.29578f;
    EXPECT_EQ(MathUtil::V2_Face180To(Vector2(1, 0), Vector2(std::cos(rad), std::sin(rad)), 90), 1);
}

TEST(MathUtilGeometryTest, DistancesToLinesAndSegments)
{
    const Vector3 a(0, 0, 0);
    const Vector3 b(4, 0, 0);
    // Past b the z offset counts: (5, 1, 3) is 1, 1 and 3 away from b, so 1 + 1 + 9 = 11 under the
    // root. Over the segment and before a, the expected values use x and y only: (-3, 4, 9) gives
    // the root of 9 + 16, which is 5.
    EXPECT_FLOAT_EQ(MathUtil::SegmentDistance(Vector3(5, 1, 3), a, b), std::sqrt(11.0f));
    EXPECT_FLOAT_EQ(MathUtil::SegmentDistance(Vector3(2, 1, 3), a, b), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::SegmentDistance(Vector3(-3, 4, 9), a, b), 5.0f);
    // Despite its name this form returns the squared distance, 11 where the form above returns the
    // root of 11.
    EXPECT_FLOAT_EQ(MathUtil::SegmentSqrtDistance(Vector3(5, 1, 3), a, b), 11.0f);
    // The line has no ends: x = 9 lies beyond b, yet only the offset of 2 across the line counts.
    EXPECT_FLOAT_EQ(MathUtil::LineDistance(Vector3(9, -2, 0), a, b), 2.0f);
    EXPECT_FLOAT_EQ(MathUtil::SqrtLineDistance(Vector3(9, -2, 0), a, b), 4.0f);
}

TEST(MathUtilGeometryTest, ProjectileAndQuaternions)
{
    float gravity = 0.0f;
    Vector3 launch;
    // A peak of 5 reached in a flight of 2 seconds needs gravity 8 * 5 / 2^2 = 10 and an upward
    // speed of 10. Halfway, at 1 second, the height is 10 - 5 = 5 and the vertical speed is 0, as
    // checked below.
    MathUtil::ProjArg(Vector3(0, 0, 0), Vector3(10, 0, 0), 5.0f, 2.0f, gravity, launch);
    EXPECT_FLOAT_EQ(gravity, 10.0f);
    Vector3 position;
    Vector3 direction;
    MathUtil::ProjPos(Vector3(0, 0, 0), launch, gravity, 2.0f, position, direction);
    EXPECT_NEAR(position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    MathUtil::ProjPos(Vector3(0, 0, 0), launch, gravity, 1.0f, position, direction);
    EXPECT_NEAR(position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(direction.y, 0.0f, 1e-4f);

    const std::vector<float> q1{0, 0, 0, 1};
    // The leading 9 is padding: the quaternion starts at offset 1, so a reader that ignored the
    // offset would pick up the 9.
    const std::vector<float> q2{9, 0, 0, 0.7071068f, 0.7071068f};
    std::vector<float> out(4, 0.0f);
    MathUtil::slerpQuaternionArray(q1, 0, q2, 1, 0.0f, out, 0);
    EXPECT_EQ(out, q1);
    MathUtil::slerpQuaternionArray(q1, 0, q2, 1, 1.0f, out, 0);
    EXPECT_NEAR(out[2], 0.7071068f, 1e-5f);
    RecordLog log;
    // Offset 1 leaves only three floats of the four in q1, so the call must be refused and logged.
    MathUtil::slerpQuaternionArray(q1, 1, q2, 0, 0.5f, out, 0);
    EXPECT_EQ(log.Lines(), Texts{"Invalid quaternion index"});
}

TEST(MathUtilGeometryTest, RectanglesAndTimes)
{
    // Only the size of the limit matters, not its corner at (7, 7): x rises from -5 to 0, and the
    // height shrinks to 10 - 2 = 8 so that the bottom edge stays inside.
    const engine::Rect clamped = MathUtil::ClampRect(engine::Rect(-5, 2, 20, 30), engine::Rect(7, 7, 10, 10));
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 2.0f);
    EXPECT_EQ(clamped.width, 10.0f);
    EXPECT_EQ(clamped.height, 8.0f);
    const engine::Rect tiny = MathUtil::ClampRect(engine::Rect(3, 3, 1, 1), engine::Rect(0, 0, 0.5f, 0.5f));
    EXPECT_TRUE(std::isfinite(tiny.width));
    // A negative size means the corner given is the far one: 5 - 2 = 3 becomes x, and the width
    // turns positive.
    const engine::Rect ordered = MathUtil::OrderMinMax(engine::Rect(5, 5, -2, -3));
    EXPECT_EQ(ordered.x, 3.0f);
    EXPECT_EQ(ordered.y, 2.0f);
    EXPECT_EQ(ordered.width, 2.0f);
    EXPECT_EQ(ordered.height, 3.0f);

    struct Case {
        double seconds;
        const char* text;
    };
    // Units that are zero are left out, except that zero seconds still prints 0s. Fractions are
    // cut off, not rounded: 59.9 gives 59s.
    for (const Case& row : std::vector<Case>{{0, "0s"},
                                             {60, "1m"},
                                             {3600, "1h"},
                                             {3661, "1h1m1s"},
                                             {86400, "1d"},
                                             {90061, "1d1h1m1s"},
                                             {59.9, "59s"}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(MathUtil::TimeFormat(row.seconds), row.text);
    }
    EXPECT_EQ(MathUtil::TimerNow(MathUtil::Timer() - 100.0, false), -1.0);
    // The clock advances between the two calls, so the bound of 50 is far below 100 to leave room
    // for a slow run.
    EXPECT_GT(MathUtil::TimerNow(MathUtil::Timer() + 100.0, false), 50.0);
}

}  // namespace
