/*
 * Checks that SecretScope::Shown masks values while a secret member's scope is alive, and shows
 * them again once it ends.
 */
#include "record/SecretScope.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretScopeTest, ValuesAreMaskedWhileASecretMemberIsInScope)
{
    EXPECT_EQ(SecretScope::Shown("v"), "v");
    {
        const SecretScope outer("token");
        EXPECT_EQ(SecretScope::Shown("v"), "***");
        // A plain name nested inside a secret one must not lift the mask.
        const SecretScope inner("name");
        EXPECT_EQ(SecretScope::Shown("v"), "***");
    }
    {
        const SecretScope plain("name");
        EXPECT_EQ(SecretScope::Shown("v"), "v");
    }
    EXPECT_FALSE(SecretScope::Active());
}

}  // namespace
