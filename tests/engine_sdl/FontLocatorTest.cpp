/*
 * Checks how FontLocator chooses a font: the override variable comes first when it holds a value,
 * otherwise another source must supply a path. Both tests change the environment through
 * ScopedEnvironment.
 */
#include "engine/sdl/FontLocator.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"

namespace {

using engine::FontLocator;

TEST(FontLocatorTest, TheOverrideWinsWhenSet)
{
    struct Case {
        const char* name;
        const char* value;  // null: unset
        bool overridden;
    };
    // An empty value must act like an unset one. The path nowhere.ttf must come back as given, so
    // Find may not check that an override exists.
    const std::vector<Case> cases = {
        {"a path", "/opt/fonts/Some Font.otf", true},
        {"a path that need not exist", "nowhere.ttf", true},
        {"empty", "", false},
        {"unset", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment;
        if (c.value != nullptr)
            environment.Set(FontLocator::kOverrideVariable, c.value);
        else
            environment.Unset(FontLocator::kOverrideVariable);
        const FontLocator::Choice choice = FontLocator::Find();
        if (c.overridden) {
            EXPECT_EQ(choice.path, c.value);
            EXPECT_EQ(choice.origin, "VELDORAN_FONT");
        } else {
            EXPECT_NE(choice.origin, "VELDORAN_FONT");
            EXPECT_FALSE(choice.path.empty());
        }
    }
}

// The build machine has fonts-wqy-microhei, so fontconfig knows a font with Chinese glyphs.
TEST(FontLocatorTest, FontconfigFindsAFontWithChineseGlyphs)
{
    const auto found = FontLocator::FromFontconfig();
    // Fatal, because the optional is dereferenced from here on.
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(found->path)) << found->path;
    EXPECT_GE(found->faceIndex, 0);
    EXPECT_EQ(found->origin, "fontconfig");

    ScopedEnvironment environment;
    // An override set on the machine would win over fontconfig and spoil the comparison, so it is
    // removed first.
    environment.Unset(FontLocator::kOverrideVariable);
    EXPECT_EQ(FontLocator::Find().path, found->path);
}

}  // namespace
