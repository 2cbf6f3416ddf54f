#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/IWarRequest.h"

// A request layer for tests: keeps every request it is handed and answers only when told.
// autoNotSent makes it report NOT_SENT at once, inside Send, as an offline layer does.
class RecordingWarRequest : public IWarRequest {
public:
    struct Sent {
        std::string name;
        nlohmann::ordered_json record;
        ReplyHandler onReply;
        bool answered = false;
    };

    void Send(const std::string& name, const nlohmann::ordered_json& record, ReplyHandler onReply) override
    {
        sent.push_back({name, record, std::move(onReply), false});
        if (autoNotSent) Answer(sent.size() - 1, WarRequestReply::Outcome::NOT_SENT);
    }

    // Ends request index with that outcome (once; a second answer is ignored).
    void Answer(std::size_t index, WarRequestReply::Outcome outcome, std::int32_t code = 0,
                nlohmann::ordered_json data = nlohmann::ordered_json::object())
    {
        if (index >= sent.size() || sent[index].answered) return;
        sent[index].answered = true;
        WarRequestReply reply;
        reply.outcome = outcome;
        reply.Code = code;
        reply.Data = std::move(data);
        // A copy: the handler may send the next request, which grows the list.
        const ReplyHandler handler = sent[index].onReply;
        if (handler) handler(reply);
    }
    void Accept(std::size_t index, nlohmann::ordered_json data = nlohmann::ordered_json::object())
    {
        Answer(index, WarRequestReply::Outcome::ANSWERED, 0, std::move(data));
    }

    int Unanswered() const
    {
        int count = 0;
        for (const Sent& entry : sent) count += entry.answered ? 0 : 1;
        return count;
    }

    std::vector<Sent> sent;
    bool autoNotSent = false;
};
