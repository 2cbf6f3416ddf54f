#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "record/DataRef.h"

// The login flow's one entry to the platform account: the bridge hands the request to the
// platform kit's glue (TapTapUtil) and turns its login data back into a record. Main thread only.
class Platform {
public:
    // Status 0 is success; data is the login data record ("openid", "unionid", "name",
    // "accesstokenJson"). A login that fails or is cancelled never calls back.
    using LoginCallback = std::function<void(std::int32_t status, const DataRef& data)>;

    Platform() = delete;

    // The login data of the last platform login; kept for the run, read by nobody.
    static inline DataRef pf_login_data;

    // ext is not used.
    static void login(LoginCallback callback, const std::string& ext);
};

class ToJava {
public:
    ToJava() = delete;

    // Starts the platform login for platform id pf; always false.
    static bool login(const std::string& pf, Platform::LoginCallback callback);
    // Only "login" is known: it makes call the kit's login callback and starts the login.
    static void sTools(const std::string& methord, std::function<void(const std::string&)> call,
                       const std::string& info);
};
