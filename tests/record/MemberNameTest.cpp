/*
 * Checks that a MemberName returns exactly the bytes it was built from after copy, move and
 * assignment, for short and long texts alike.
 */
#include "record/MemberName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Names on both sides of the inside limit keep their bytes through copies and moves.
TEST(MemberNameTest, NamesInsideAndOutsideKeepTheirBytesThroughCopiesAndMoves)
{
    // Lengths 14, 15 and 16 step across the limit one at a time. The explicit length 10 keeps the
    // embedded nul, so code that stops at a nul would lose "inside".
    const std::string names[] = {"",
                                 "a",
                                 std::string(14, 'n'),
                                 std::string(15, 'n'),
                                 std::string(16, 'n'),
                                 std::string("nul\0inside", 10),
                                 "profile_background_image_url"};
    for (const std::string& text : names) {
        SCOPED_TRACE(text.size());
        const MemberName name(text);
        EXPECT_EQ(name.View(), text);
        MemberName copy(name);
        EXPECT_EQ(copy.View(), text);
        MemberName moved(std::move(copy));
        EXPECT_EQ(moved.View(), text);
        EXPECT_EQ(copy.View(), "");  // NOLINT(bugprone-use-after-move): a moved-from name is empty
        MemberName assigned("something else entirely, outside");
        assigned = name;
        EXPECT_EQ(assigned.View(), text);
        // Self-assignment must not release the bytes before reading them.
        assigned = assigned;
        EXPECT_EQ(assigned.View(), text);
    }
    static_assert(sizeof(MemberName) == 16);
}

}  // namespace
