#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Callback.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// What the head bar reads of the login session: the account's name, the two balances and the
// callbacks run after every update of the player's data. A window that adds a callback removes it
// when it is cleared, so the session never calls into a destroyed window.
class IHeadLogin {
public:
    using UpdateAttrCall = Callback<void()>;

    virtual ~IHeadLogin() = default;

    // The session in use; never null (the fake until the login layer installs its own).
    static std::shared_ptr<IHeadLogin> Instance();
    static void Install(std::shared_ptr<IHeadLogin> login);

    virtual std::string uname() const = 0;
    // "coin" or "voucher": type 0 the sum of both stored amounts, 1 the first, others the second;
    // any other key 0.
    virtual std::int64_t GetMaterial(std::string_view key, int type = 0) const = 0;
    // An equal callback already in the list is not added twice.
    virtual void AddUpdateAttrCall(UpdateAttrCall call) = 0;
    virtual void RemoveUpdateAttrCall(const UpdateAttrCall& call) = 0;
};

// Fixed balances and a name; RunUpdateAttrCalls plays an update of the player's data.
class FakeHeadLogin : public IHeadLogin {
public:
    std::string uname() const override { return name; }
    std::int64_t GetMaterial(std::string_view key, int type = 0) const override
    {
        const std::int64_t* amounts = key == "coin" ? coin : key == "voucher" ? voucher : nullptr;
        if (amounts == nullptr) return 0;
        if (type == 0) return amounts[0] + amounts[1];
        return type == 1 ? amounts[0] : amounts[1];
    }
    void AddUpdateAttrCall(UpdateAttrCall call) override
    {
        if (!call || std::find(calls.begin(), calls.end(), call) != calls.end()) return;
        calls.push_back(std::move(call));
    }
    void RemoveUpdateAttrCall(const UpdateAttrCall& call) override
    {
        calls.erase(std::remove(calls.begin(), calls.end(), call), calls.end());
    }
    void RunUpdateAttrCalls() const
    {
        const std::vector<UpdateAttrCall> copy = calls;
        for (const UpdateAttrCall& call : copy) call();
    }

    std::string name = "Veldor";
    std::int64_t coin[2] = {120, 30};
    std::int64_t voucher[2] = {5, 0};
    std::vector<UpdateAttrCall> calls;
};

inline std::shared_ptr<IHeadLogin> IHeadLogin::Instance()
{
    return InterfaceSlot<IHeadLogin, FakeHeadLogin>::Get();
}

inline void IHeadLogin::Install(std::shared_ptr<IHeadLogin> login)
{
    InterfaceSlot<IHeadLogin, FakeHeadLogin>::Install(std::move(login));
}
