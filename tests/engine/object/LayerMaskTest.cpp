/*
 * Checks the table that maps layer names to numbers, the masks built from it, and the rules for
 * adding project layers. The table is shared static state, so the fixture has to reset it after
 * each test.
 */
#include "engine/core/object/LayerMask.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using engine::LayerMask;

class LayerMaskTest : public ::testing::Test {
protected:
    // Without the reset, "Units" on layer 8 would survive into whichever test runs next.
    void TearDown() override { LayerMask::ResetForTest(); }
};

TEST_F(LayerMaskTest, BuiltInLayersHaveTheirNames)
{
    struct Case {
        int layer;
        const char* name;
    };
    for (const Case& c :
         {Case{0, "Default"}, Case{1, "TransparentFX"}, Case{2, "Ignore Raycast"}, Case{4, "Water"}, Case{5, "UI"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Layer 3 is in range but has no name, and it answers the same empty string as numbers out of
    // range.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST_F(LayerMaskTest, ProjectLayersAndMasks)
{
    EXPECT_TRUE(LayerMask::Register("Units", 8));
    EXPECT_TRUE(LayerMask::Register("Units", 8)) << "the same registration again";
    EXPECT_TRUE(LayerMask::Register("Terrain", 31));
    EXPECT_EQ(LayerMask::NameToLayer("Units"), 8);
    // An unknown name adds no bit, so the result is 32 + 256 = 288.
    EXPECT_EQ(LayerMask::GetMask("UI", "Units", "Missing"), (1 << 5) | (1 << 8));
    // Bit 31 is the sign bit of an int, so it is shifted as unsigned and then converted.
    EXPECT_EQ(LayerMask::GetMask("Terrain"), static_cast<int>(1u << 31));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("Units")).Contains(8));
    // 40 exceeds the 32 bits of the mask and must be answered without shifting by it.
    EXPECT_FALSE(LayerMask(LayerMask::GetMask("Units")).Contains(40));
}

TEST_F(LayerMaskTest, RegistrationsThatClashAreRefused)
{
    ASSERT_TRUE(LayerMask::Register("Units", 8));
    struct Case {
        const char* why;
        const char* name;
        int layer;
    };
    const Case cases[] = {
        {"built-in layer", "Walls", 5},  {"already named", "Walls", 8}, {"name taken", "Units", 9},
        {"name of a built-in", "UI", 9}, {"below range", "Walls", -1},  {"above range", "Walls", 32},
        {"empty name", "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Created anew for each case, so that each refusal has to log exactly one error of its
        // own.
        LogCapture log;
        EXPECT_FALSE(LayerMask::Register(c.name, c.layer));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(LayerMask::LayerToName(8), "Units");
    // Layer 9 was the target of three refused calls, and none may leave a name behind.
    EXPECT_EQ(LayerMask::LayerToName(9), "");
}

}  // namespace
