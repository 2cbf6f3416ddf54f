#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The member names whose values never reach the log: the session and password of the zone login,
// tokens and the account's access token, the user code, the phone number, the signing key, the
// login data record and purchase receipts. Names match exactly (case-sensitive, whole name), as
// the server spells them: "tel" is secret, "telephone" is not.
//
// The record masks such members in its own messages (SecretScope); a log writer that redacts
// request bodies asks the same list.
class SecretNames {
public:
    SecretNames() = delete;

    static constexpr std::array<std::string_view, 11> kNames = {
        "sessionId", "pwd", "password", "token",       "access_token", "accesstokenJson",
        "user_code", "tel", "mac_key",  "channelInfo", "receipt",
    };

    static constexpr bool IsSecretName(std::string_view name) noexcept
    {
        return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
    }
};
