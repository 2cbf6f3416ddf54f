/*
 * Checks that GetParam returns the passed argument if there is one, else the declared default, and
 * none when both are absent.
 */
#include "record/ConvertTool.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertToolTest, GetParamFallsBackToTheDeclaredDefault)
{
    runtime::utils::CallbackParam withDefault;
    withDefault.defaultValue = AnyValue(5);
    const runtime::utils::CallbackParam without;
    EXPECT_EQ(ConvertTool::GetParam(withDefault), AnyValue(5));
    EXPECT_EQ(ConvertTool::GetParam(withDefault, AnyValue(std::string("x"))), AnyValue(std::string("x")));
    EXPECT_TRUE(ConvertTool::GetParam(without).IsNone());
}

}  // namespace
