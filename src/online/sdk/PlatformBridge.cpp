#include "online/sdk/PlatformBridge.h"

#include <utility>

#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/sdk/TapTapUtil.h"

void Platform::login(LoginCallback callback, const std::string&)
{
    // There is no editor run in this system, so the kit's road is the only one.
    ToJava::login(zr::cfg::ConfigApp::pf, std::move(callback));
}

bool ToJava::login(const std::string& pf, Platform::LoginCallback callback)
{
    OnlineLog::Info("login pf:" + pf);
    sTools(
        "login",
        [callback = std::move(callback)](const std::string& loginData) {
            // The login data hold the access token: parsed, never logged.
            const DataRef record = zr::cfg::ConfigServer::Parse(loginData);
            if (callback) callback(0, record);
        },
        pf);
    return false;
}

void ToJava::sTools(const std::string& methord, std::function<void(const std::string&)> call, const std::string& info)
{
    if (methord != "login") return;
    OnlineLog::Info("call login info:" + info);
    TapTapUtil::loginCall = std::move(call);
    TapTapUtil::checkLogin();
}
