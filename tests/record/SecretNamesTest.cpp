/*
 * Checks SecretNames::IsSecretName against a table of listed names and near misses. Matching is
 * exact: letter case, a prefix, a suffix or a trailing space each make a name not secret.
 */
#include "record/SecretNames.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretNamesTest, OnlyTheListedNamesAreSecret)
{
    struct Row {
        const char* name;
        bool secret;
    };
    // The near misses guard against loosened matching: "tokens" would pass a prefix test,
    // "mytoken" a suffix test and "Token" a case-blind one.
    const Row rows[] = {
        {"sessionId", true},
        {"pwd", true},
        {"password", true},
        {"token", true},
        {"access_token", true},
        {"accesstokenJson", true},
        {"user_code", true},
        {"tel", true},
        {"mac_key", true},
        {"channelInfo", true},
        {"receipt", true},
        // Exact names only: no other spelling, no longer name that ends in a listed one.
        {"telephone", false},
        {"tokens", false},
        {"refresh_token", false},
        {"mytoken", false},
        {"SESSION_ID", false},
        {"sessionid", false},
        {"Token", false},
        {"accessToken", false},
        {"loginPwd", false},
        {"iosReceipt", false},
        {"user_code ", false},
        {"name", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SecretNames::IsSecretName(row.name), row.secret);
    }
}

}  // namespace
