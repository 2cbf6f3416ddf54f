#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// How a request to the game server ended. Every request ends exactly once.
struct WarRequestReply {
    enum class Outcome {
        // The server answered; Code 0 means accepted (Data is the reply's data), any other code is
        // its refusal, whose Message the request layer has shown.
        ANSWERED,
        // The request reached the server and failed there.
        SERVER_ERROR,
        // The request layer did not send it (no connection, or the same request still unanswered).
        NOT_SENT,
        // Sent, but no answer came in time.
        TIMED_OUT,
    };

    Outcome outcome = Outcome::NOT_SENT;
    std::int32_t Code = -1;
    nlohmann::ordered_json Data;
    std::string Message;

    bool IsAccepted() const { return outcome == Outcome::ANSWERED && Code == 0; }
};

// The battle's requests to the game server (the spell stock changes and the profile's saves), as
// the online layer carries them. Main thread only: the handler runs on the main thread, in a later
// frame for a sent request; a request that is not sent may be reported inside Send itself.
class IWarRequest {
public:
    using ReplyHandler = std::function<void(const WarRequestReply& reply)>;

    static constexpr const char* MINI_GAME_BUY_SKILL = "mini_game_buy_skill";

    virtual ~IWarRequest() = default;

    // The request layer in use; never null (the offline one until the online layer installs its own).
    static std::shared_ptr<IWarRequest> Instance();
    static void Install(std::shared_ptr<IWarRequest> request);

    // Sends the request name with the record; the handler learns the outcome exactly once.
    virtual void Send(const std::string& name, const nlohmann::ordered_json& record, ReplyHandler onReply) = 0;
};

// Offline: nothing is ever sent, and every request says so at once.
class NullWarRequest : public IWarRequest {
public:
    void Send(const std::string&, const nlohmann::ordered_json&, ReplyHandler onReply) override
    {
        if (!onReply) return;
        WarRequestReply reply;
        reply.outcome = WarRequestReply::Outcome::NOT_SENT;
        onReply(reply);
    }
};

inline std::shared_ptr<IWarRequest> IWarRequest::Instance()
{
    return InterfaceSlot<IWarRequest, NullWarRequest>::Get();
}

inline void IWarRequest::Install(std::shared_ptr<IWarRequest> request)
{
    InterfaceSlot<IWarRequest, NullWarRequest>::Install(std::move(request));
}
