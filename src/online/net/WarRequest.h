#pragma once

#include "battle/WarSystem/Interfaces/IWarRequest.h"

namespace zr::net {

// The battle's requests over the request layer, each ended exactly once: ANSWERED with the code,
// the reply's record (64-bit integers and doubles kept) and the warning text; TIMED_OUT;
// NOT_SENT inside Send; SERVER_ERROR for a reply that does not parse. The cooldown is skipped:
// the battle paces its own requests on battle time.
class WarRequest : public IWarRequest {
public:
    // Makes it the battle's request layer.
    static void Install();

    void Send(const std::string& name, const nlohmann::ordered_json& record, ReplyHandler onReply) override;
};

}  // namespace zr::net
