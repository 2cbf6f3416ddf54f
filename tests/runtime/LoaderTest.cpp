// The resource loader asks the engine for configuration paths without ".json".
#include "runtime/net/Loader.h"

#include <gtest/gtest.h>

namespace {

using runtime::net::Loader;

TEST(LoaderTest, ResourcePathDropsEveryJsonSuffix)
{
    EXPECT_EQ(Loader::ResourcePath("Config/zone.json"), "Config/zone");
    EXPECT_EQ(Loader::ResourcePath("Config/a.json.json"), "Config/a");
    EXPECT_EQ(Loader::ResourcePath("Config/plain"), "Config/plain");
}

TEST(LoaderTest, AMissingResourceGivesNone)
{
    EXPECT_FALSE(Loader::Load("Config/no_such_table_here.json").has_value());
}

}  // namespace
