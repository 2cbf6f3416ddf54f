#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A separate anti-addiction kit, apart from the platform kit's compliance. Nothing in the
// running game starts it.
class IAntiAddictionKit {
public:
    using StatusCallback = std::function<void(std::int32_t code, const std::string& message)>;

    virtual ~IAntiAddictionKit() = default;
    virtual void Configure(bool realNameCheck, bool paymentLimit, bool onlineTimeLimit, bool switchAccountButton) = 0;
    virtual void Init(StatusCallback callback) = 0;
    virtual void Login(const std::string& userId, std::int32_t userType) = 0;
    virtual std::int32_t GetUserType(const std::string& userId) = 0;
};

// Where the real-name user type is kept: the player profile's "SHI_MING_ZHI_USER_TYPE_KEY".
class IRealNameProfile {
public:
    virtual ~IRealNameProfile() = default;
    // 0 until the kit has reported another value.
    virtual std::int32_t GetShiMingZhiUserType() const = 0;
    virtual void SetShiMingZhiUserType(std::int32_t userType) = 0;
};

// The dormant controller around that kit: what it configures, passes and stores. Main thread only.
class AntiAddictionCtrl {
public:
    static constexpr const char* USER_ID = "Veldoran";

    AntiAddictionCtrl(std::shared_ptr<IAntiAddictionKit> kit, std::shared_ptr<IRealNameProfile> profile);

    bool IsLoginSuccess() const { return isLoginSuccess; }

    void Init();
    void Login();
    // 1500: the user type is read and stored (written only when it changed); 500: logged in.
    void OnAntiAddictionCodeHandler(std::int32_t resultCode, const std::string& msg);

private:
    std::shared_ptr<IAntiAddictionKit> kit;
    std::shared_ptr<IRealNameProfile> profile;
    bool isLoginSuccess = false;
};
