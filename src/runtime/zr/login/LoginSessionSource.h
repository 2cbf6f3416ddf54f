#pragma once

#include <memory>
#include <string>

#include "record/DataRef.h"

namespace zr::login {

// What the runtime's helpers read of the login session. The online layer's LoginManager
// implements it and installs itself with SetCurrent; without one there is no zone login and no
// recommended zone.
class LoginSessionSource {
public:
    virtual ~LoginSessionSource() = default;

    // The zone id of the game login.
    virtual std::string recommendServer() const = 0;
    // The zone-login record: zone id -> {"login_time", optionally "merge_zone"}; none before the
    // zone login has arrived.
    virtual DataRef zone_login() const = 0;

    static std::shared_ptr<LoginSessionSource> Current() { return sCurrent; }
    static void SetCurrent(std::shared_ptr<LoginSessionSource> source) { sCurrent = std::move(source); }

private:
    static inline std::shared_ptr<LoginSessionSource> sCurrent;
};

}  // namespace zr::login
