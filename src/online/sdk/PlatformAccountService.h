#pragma once

#include <optional>
#include <string>

#include "online/sdk/LocalPlatformKit.h"

// The platform account's back end at the web root (the game server's platform routes): POST
// "api/platform/account/issue" {"name"} gives a new account, POST "api/platform/account/verify"
// {"open_id", "access_token"} says whether the server still knows one.
class PlatformAccountService {
public:
    static constexpr const char* kIssuePath = "api/platform/account/issue";
    static constexpr const char* kVerifyPath = "api/platform/account/verify";

    PlatformAccountService() = delete;

    // Over the web root of the settings; an empty service (accounts made on this machine) while
    // there is no web root. A failed check keeps the stored account (the login then tells).
    static LocalPlatformKit::AccountService OverWeb();

    // An issue reply {"code":"0000","data":{"open_id","union_id","name","access_token":{...}}}:
    // the account, or none with why.
    static std::optional<IPlatformKit::Account> ParseIssued(const std::string& text, std::string& why);
    // A verify reply: true for "0000", false for a refusal code, none when it is not a reply.
    static std::optional<bool> ParseVerified(const std::string& text);
};
