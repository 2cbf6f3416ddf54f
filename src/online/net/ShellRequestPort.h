#pragma once

#include "shell/IRequestPort.h"

namespace zr::net {

// The shell's request port over the request layer (NetSocket, no cooldown test) and the login
// manager's user record: its "minigame_records", its gold, its merge of a reply's "user", and the
// notice that the login is back.
class ShellRequestPort : public IRequestPort {
public:
    DataRef Records() const override;
    void SetRecords(const DataRef& records) override;
    std::int64_t Coin() const override;
    void Send(std::string_view method, const DataRef& data, Done done) override;
    void UpdateData(const DataRef& reply) override;
    void SetBackListener(std::function<void()> onBack) override;
};

}  // namespace zr::net
