#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/sdk/IPlatformKit.h"
#include "record/DataRef.h"

class Caller;

// The game's one caller of the platform kit's login and compliance: it obtains the account and
// keeps its ids and access token for the game-server login, records the compliance status and
// age range the kit reports, blocks play with a dialog when they forbid it, and checks and reports
// payments. Main thread only; the account, status and age range live in memory for the run.
class TapTapUtil {
public:
    // The kit's compliance codes; others are stored and have no effect of their own.
    enum class AntiStatus : std::int32_t {
        LOGIN_SUCCESS = 500,
        EXITED = 1000,
        SWITCH_ACCOUNT = 1001,
        PERIOD_RESTRICT = 1030,
        DURATION_LIMIT = 1050,
        AGE_LIMIT = 1100,
        INVALID_CLIENT_OR_NETWORK_ERROR = 1200,
        REAL_NAME_STOP = 9002,
    };

    static constexpr const char* kUnder16Text = "该游戏不为未满 16 的玩家提供服务，点击退出关闭游戏进程。";
    static constexpr const char* kPeriodText = "用户当前时间无法进行游戏，此时用户只能退出游戏或切换账号";
    static constexpr const char* kDurationText = "用户无可玩时长，此时用户只能退出游戏或切换账号";
    static constexpr double kHandOverDelayMs = 1000.0;
    static constexpr double kQuitDelayMs = 500.0;

    TapTapUtil() = delete;

    static inline std::string account_id;
    static inline std::string uniontId;
    static inline std::string account_name;
    // Never logged: it is the proof of the account.
    static inline std::string accesstokenJson;
    // Where the login data's JSON text goes; set by the login bridge before each login.
    static inline std::function<void(const std::string&)> loginCall;
    // Told when a login ends without an account (cancelled, failed, the query failed), so the
    // player is offered to try again instead of waiting on an unchanged screen.
    static inline std::function<void()> onLoginFailed;
    // Told after each age-range answer, so a held gate can be asked again.
    static inline std::function<void()> onAgeRangeKnown;
    static inline AntiStatus antiStatus = AntiStatus::LOGIN_SUCCESS;
    static inline std::int32_t ageRange = -1;

    static const std::string& sessionId() { return account_id; }

    static void Init();
    static void checkLogin();
    static void Login();
    static void loginSucess(const std::optional<IPlatformKit::Account>& account);
    static void startAntiAddiction();
    static void GetUseAge();
    static void GetRemainingTime();
    // True when play may not go on now: a dialog that forbids play is showing, or the age range is
    // still unknown (no dialog; ask again once onAgeRangeKnown fires).
    static bool CheckInvalidAge();
    // Amount in fen; callBack runs only when the kit allows the payment.
    static void CheckPaymentLimit(std::int32_t amount, std::function<void()> callBack);
    static void SubmitPayment(std::int64_t amount);
    // Logs out of the kit, ends the compliance check and quits the application 500 ms later.
    static void Logout();

    // The compliance callback the kit is given.
    static void OnComplianceCode(std::int32_t code, const std::string& message);
    // The login data record: "openid", "unionid", "name" and "accesstokenJson" (parsed).
    static DataRef FormatTestData();

    // Back to the state of a fresh start (tests); pending timers are dropped.
    static void ResetForTest();

private:
    static std::shared_ptr<Caller> TimerOwner();
    static void HandOver(const std::string& loginData);
};
