// The count-down record keeps its callbacks repeatable.
#include "runtime/zr/utils/CountDownParam.h"

#include <gtest/gtest.h>

namespace {

using runtime::utils::Callback;
using runtime::utils::Handler;
using zr::utils::CountDownParam;

TEST(CountDownParamTest, CallbacksAreStoredRepeatable)
{
    CountDownParam param;
    const auto update =
        Handler::create(nullptr, Callback("u", {}, [](std::span<const AnyValue>) { return AnyValue(); }));
    // Handlers start as one-shot; this is asserted first so that the false below can only come
    // from the setter.
    ASSERT_TRUE(update->once);
    param.update(update);
    EXPECT_FALSE(update->once);
    const auto complete =
        Handler::create(nullptr, Callback("c", {}, [](std::span<const AnyValue>) { return AnyValue(); }));
    param.complete(complete);
    EXPECT_FALSE(complete->once);
    // Set back by hand to see whether the setter acts again: storing the handler it already holds
    // must leave the flag alone.
    complete->once = true;
    param.complete(complete);  // the same value is ignored
    EXPECT_TRUE(complete->once);
    // Null is accepted and clears the stored callback.
    param.update(nullptr);
    EXPECT_EQ(param.update(), nullptr);
}

}  // namespace
