#include "online/sdk/TapTapUtil.h"

#include <utility>
#include <vector>

#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"
#include "online/ui/IOnlineUi.h"
#include "record/Caller.h"
#include "record/LogicData.h"
#include "record/runtime/Callback.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"

namespace {

using runtime::utils::Callback;

// The timer keys its entries by caller; the static class has one anchor object.
class TapTapTimerOwner : public Caller {
public:
    std::string ClassName() const override { return "TapTapUtil"; }
};

std::shared_ptr<Caller>& OwnerSlot()
{
    static std::shared_ptr<Caller> owner;
    return owner;
}

// One-shot on the global timer, replacing a pending one of the same name; at once without a timer.
void RunLater(double delayMs, const std::string& name, std::function<void()> action)
{
    const auto timer = runtime::Runtime::timer();
    if (!timer) {
        action();
        return;
    }
    static const int kTarget = 0;
    timer->once(delayMs, OwnerSlot(),
                Callback(
                    name, {},
                    [action = std::move(action)](std::span<const AnyValue>) {
                        action();
                        return AnyValue();
                    },
                    &kTarget));
}

DataRef LoginRecord()
{
    auto record = LogicData::CreateEmpty();
    record->SetString("openid", TapTapUtil::account_id);
    record->SetString("unionid", TapTapUtil::uniontId);
    record->SetString("name", TapTapUtil::account_name);
    return record;
}

}  // namespace

std::shared_ptr<Caller> TapTapUtil::TimerOwner()
{
    auto& owner = OwnerSlot();
    if (!owner) owner = std::make_shared<TapTapTimerOwner>();
    return owner;
}

void TapTapUtil::Init()
{
    TimerOwner();
    OnlineLog::Info("TapTapSDK.Init");
    const auto kit = IPlatformKit::Instance();
    kit->Init(URLTool::client_id, URLTool::client_token);
    kit->RegisterComplianceCallback(&TapTapUtil::OnComplianceCode);
    // The engine has no cloud services; their start is a logged no-op.
    OnlineLog::Info("cloud services: none on this platform (environment production)");
}

void TapTapUtil::checkLogin()
{
    IPlatformKit::Instance()->GetCurrentAccount(
        [](const std::optional<IPlatformKit::Account>& account) {
            if (account)
                loginSucess(account);
            else
                Login();
        },
        [](const std::string& message) {
            OnlineLog::Info("获取用户信息失败 " + message);
            if (onLoginFailed) onLoginFailed();
        });
}

void TapTapUtil::Login()
{
    IPlatformKit::Instance()->LoginWithScopes(
        {"public_profile"},
        [](const std::optional<IPlatformKit::Account>& account) {
            loginSucess(account);
            OnlineLog::Info("登录成功，当前用户 ID：" + uniontId);
        },
        [] {
            OnlineLog::Info("用户取消登录");
            if (onLoginFailed) onLoginFailed();
        },
        [](const std::string& message) {
            OnlineLog::Info(Format("登录失败，出现异常：{0}", message));
            if (onLoginFailed) onLoginFailed();
        });
}

void TapTapUtil::loginSucess(const std::optional<IPlatformKit::Account>& account)
{
    if (ageRange == -1) startAntiAddiction();
    if (!account) {
        OnlineLog::Error("user is null");
        return;
    }
    account_id = account->openId;
    uniontId = account->unionId;
    account_name = account->name;
    if (!account->accessTokenJson) {
        OnlineLog::Error("accesstoken is null");
        return;
    }
    accesstokenJson = *account->accessTokenJson;
    const std::string loginData = FormatTestData()->ToString(Formatting::None);
    RunLater(kHandOverDelayMs, "loginSucess", [loginData] { HandOver(loginData); });
}

void TapTapUtil::HandOver(const std::string& loginData)
{
    // The bridge may replace loginCall while the hand-over waits: the latest one is called.
    if (loginCall) loginCall(loginData);
}

void TapTapUtil::startAntiAddiction()
{
    IPlatformKit::Instance()->GetCurrentAccount(
        [](const std::optional<IPlatformKit::Account>& account) {
            if (!account) return;
            OnlineLog::Info(Format("客户端:{0}请求taptap实名认证", account->unionId));
            IPlatformKit::Instance()->ComplianceStartup(account->unionId);
        },
        [](const std::string& message) { OnlineLog::Info("获取用户信息失败 " + message); });
}

void TapTapUtil::GetUseAge()
{
    IPlatformKit::Instance()->GetAgeRange(
        [](std::int32_t range) {
            ageRange = range;
            OnlineLog::Info(Format("ageRange:{0}", range));
            if (onAgeRangeKnown) onAgeRangeKnown();
        },
        [](const std::string& message) { OnlineLog::Warning("ageRange query failed: " + message); });
}

void TapTapUtil::GetRemainingTime()
{
    IPlatformKit::Instance()->GetRemainingTime([](std::int32_t) {});
}

void TapTapUtil::OnComplianceCode(std::int32_t code, const std::string& message)
{
    antiStatus = static_cast<AntiStatus>(code);
    switch (antiStatus) {
        case AntiStatus::LOGIN_SUCCESS:
        case AntiStatus::PERIOD_RESTRICT:
        case AntiStatus::DURATION_LIMIT:
            GetUseAge();
            break;
        case AntiStatus::AGE_LIMIT:
            CheckInvalidAge();
            break;
        default:
            break;
    }
    OnlineLog::Info(Format("anti code: {0} error Message: {1}", code, message));
}

bool TapTapUtil::CheckInvalidAge()
{
    const auto ui = IOnlineUi::Instance();
    const auto quitNow = [] { IOnlineUi::Instance()->QuitApplication(); };
    const bool ageKnown = ageRange >= 0;
    if (ageKnown && ageRange < 16) {
        ui->ShowQuitConfirmation(kUnder16Text, quitNow);
        return true;
    }
    switch (antiStatus) {
        case AntiStatus::PERIOD_RESTRICT:
            ui->ShowQuitConfirmation(kPeriodText, &TapTapUtil::Logout);
            return true;
        case AntiStatus::DURATION_LIMIT:
            ui->ShowQuitConfirmation(kDurationText, &TapTapUtil::Logout);
            return true;
        case AntiStatus::AGE_LIMIT:
            ui->ShowQuitConfirmation(kUnder16Text, quitNow);
            return true;
        default:
            break;
    }
    // An age not yet reported holds play without a word: an adult whose answer is late must not
    // be told he is under 16. The caller asks again when the age arrives (onAgeRangeKnown).
    return !ageKnown;
}

void TapTapUtil::CheckPaymentLimit(std::int32_t amount, std::function<void()> callBack)
{
    OnlineLog::Debug(LogLevel::Info, Format("CheckPaymentLimit:{0}", amount));
    IPlatformKit::Instance()->CheckPaymentLimit(
        amount,
        [callBack = std::move(callBack)](std::int32_t status) {
            OnlineLog::Debug(LogLevel::Info, Format("checkResult.status:{0}", status));
            if (status == 1 && callBack) callBack();
        },
        [](const std::string& message) {
            OnlineLog::Debug(LogLevel::Info, Format("checkResult.errorMsg:{0}", message));
        });
}

void TapTapUtil::SubmitPayment(std::int64_t amount)
{
    IPlatformKit::Instance()->SubmitPayment(amount);
}

void TapTapUtil::Logout()
{
    const auto kit = IPlatformKit::Instance();
    kit->Logout();
    kit->ComplianceExit();
    RunLater(kQuitDelayMs, "Logout", [] { IOnlineUi::Instance()->QuitApplication(); });
}

DataRef TapTapUtil::FormatTestData()
{
    DataRef record = LoginRecord();
    if (!accesstokenJson.empty()) {
        const DataRef token = zr::cfg::ConfigServer::Parse(accesstokenJson);
        if (token) record->SetDataBase("accesstokenJson", token);
    }
    return record;
}

void TapTapUtil::ResetForTest()
{
    if (const auto timer = runtime::Runtime::timer(); timer && OwnerSlot()) timer->clearAll(OwnerSlot());
    account_id.clear();
    uniontId.clear();
    account_name.clear();
    accesstokenJson.clear();
    loginCall = nullptr;
    onAgeRangeKnown = nullptr;
    onLoginFailed = nullptr;
    antiStatus = AntiStatus::LOGIN_SUCCESS;
    ageRange = -1;
}
