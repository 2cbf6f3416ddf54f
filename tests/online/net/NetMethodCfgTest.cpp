/*
 * Checks the size of the method table and a few of its names, then expands the same table with
 * counting macros to find values that were entered twice.
 */
#include "online/net/NetMethodCfg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using zr::net::NetMethodCfg;

TEST(NetMethodCfgTest, TableHoldsTheWebAndSocketMethods)
{
    EXPECT_EQ(NetMethodCfg::kWebMethodCount, 15U);
    EXPECT_EQ(NetMethodCfg::kSocketMethodCount, 167U);
    EXPECT_EQ(NetMethodCfg::HTTP_USER_LOGIN, "user_zone.login");
    EXPECT_EQ(NetMethodCfg::WS_SR_LOGIN, "login");
    EXPECT_EQ(NetMethodCfg::WS_SR_GET_COIN, "get_coin");
    EXPECT_EQ(NetMethodCfg::WS_SR_BUILDING_LV_UP, "building_lvup");

    // Values repeat only where the table means it: two constants name "w_get_info".
    std::map<std::string, int> uses;
// Both macros must exist before the table is included: each row written with them becomes one
// increment here, so a value used by two constants ends with a count of 2.
#define NET_WEB_METHOD(constant, value) ++uses[value];
#define NET_SOCKET_METHOD(constant, value) ++uses[value];
#include "online/net/NetMethodCfg.def"
#undef NET_WEB_METHOD
#undef NET_SOCKET_METHOD
    for (const auto& [value, count] : uses) {
        SCOPED_TRACE(value);
        EXPECT_EQ(count, value == "w_get_info" ? 2 : 1);
    }
}

}  // namespace
