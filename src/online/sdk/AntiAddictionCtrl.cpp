#include "online/sdk/AntiAddictionCtrl.h"

#include <utility>

AntiAddictionCtrl::AntiAddictionCtrl(std::shared_ptr<IAntiAddictionKit> kit, std::shared_ptr<IRealNameProfile> profile)
    : kit(std::move(kit)), profile(std::move(profile))
{
}

void AntiAddictionCtrl::Init()
{
    isLoginSuccess = false;
    if (!kit) return;
    kit->Configure(true, true, true, false);
    kit->Init([this](std::int32_t code, const std::string& msg) { OnAntiAddictionCodeHandler(code, msg); });
}

void AntiAddictionCtrl::Login()
{
    if (!kit) return;
    kit->Login(USER_ID, profile ? profile->GetShiMingZhiUserType() : 0);
}

void AntiAddictionCtrl::OnAntiAddictionCodeHandler(std::int32_t resultCode, const std::string&)
{
    if (resultCode == 1500) {
        if (!kit || !profile) return;
        const std::int32_t userType = kit->GetUserType(USER_ID);
        // The profile is saved to the server on every write, so an unchanged type is not written.
        if (userType != profile->GetShiMingZhiUserType()) profile->SetShiMingZhiUserType(userType);
    } else if (resultCode == 500) {
        isLoginSuccess = true;
    }
}
