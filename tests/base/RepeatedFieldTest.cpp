/*
 * Tests appending one RepeatedField to another through Add, with empty lists on either side and
 * with the field as its own source.
 */
#include "base/RepeatedField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameCore::ProtoCollections::RepeatedField;

TEST(RepeatedFieldTest, AddAppendsAnotherListInOrder)
{
    struct AddCase {
        const char* name;
        std::vector<std::string> start;
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    const AddCase cases[] = {
        {"empty list adds nothing", {"a"}, {}, {"a"}},
        {"three strings after the existing ones", {"a", "b"}, {"x", "y", "z"}, {"a", "b", "x", "y", "z"}},
        {"into an empty list", {}, {"x"}, {"x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatedField<std::string> field(c.start.begin(), c.start.end());
        const RepeatedField<std::string> other(c.added.begin(), c.added.end());
        field.Add(other);
        EXPECT_EQ(std::vector<std::string>(field.begin(), field.end()), c.expected);
    }
}

TEST(RepeatedFieldTest, AddingAListToItselfDoublesIt)
{
    RepeatedField<int> field{1, 2, 3};
    // The source grows while it is read, so Add must not run to a moving end or hold iterators
    // across a reallocation: three elements have to become exactly six.
    field.Add(field);
    EXPECT_EQ(std::vector<int>(field.begin(), field.end()), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
