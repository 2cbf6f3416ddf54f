#include "record/SecretScope.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretScopeTest, SecretNamesInAnySpelling)
{
    for (const char* name :
         {"sessionId", "SESSION_ID", "pwd", "loginPwd", "password", "token", "access token", "access_token",
          "accessToken", "refresh-token", "user_code", "userCode", "receipt", "iosReceipt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SecretScope::IsSecretName(name));
    }
    for (const char* name : {"name", "tokens", "pw", "codeUser", "", "sessionIdx"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SecretScope::IsSecretName(name));
    }
}

TEST(SecretScopeTest, ValuesAreMaskedWhileASecretMemberIsInScope)
{
    EXPECT_EQ(SecretScope::Shown("v"), "v");
    {
        const SecretScope outer("token");
        EXPECT_EQ(SecretScope::Shown("v"), "***");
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
