#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "record/LogicData.h"
#include "shell/IRequestPort.h"

// The shell's request port as a test drives it: every attempt is kept with its method and its data's
// text, unanswered until the test answers it (or answered at once by a scripted outcome). The record
// lives here; UpdateData merges a reply's "user" the way the login layer does for the member
// "minigame_records" (replaced whole).
class RecordingRequestPort : public IRequestPort {
public:
    struct Attempt {
        std::string method;
        std::string data;
        Done done;
        bool ended = false;
    };

    DataRef Records() const override { return records; }
    void SetRecords(const DataRef& value) override { records = value; }
    std::int64_t Coin() const override { return coin; }
    void Send(std::string_view method, const DataRef& data, Done done) override
    {
        attempts.push_back({std::string(method), data ? data->ToString(Formatting::None) : "none", std::move(done)});
        if (autoOutcome) End(attempts.size() - 1, *autoOutcome);
    }
    void UpdateData(const DataRef& reply) override
    {
        ++updates;
        if (!reply) return;
        const DataRef user = reply->GetDataBase("user");
        if (!user) return;
        const DataRef replaced = user->GetDataBase("minigame_records");
        if (replaced) records = replaced;
        if (user->ContainsKey("coin")) coin = user->GetInt("coin", 0);
    }
    void SetBackListener(std::function<void()> listener) override { onBack = std::move(listener); }

    // --- the test's side ---
    void End(std::size_t index, const RequestOutcome& outcome)
    {
        Attempt& attempt = attempts.at(index);
        attempt.ended = true;
        Done done = attempt.done;
        if (done) done(outcome);
    }
    void Answer(std::size_t index, std::int32_t code = 0, std::string_view json = "{}")
    {
        End(index, {RequestOutcome::Kind::Answered, RequestOutcome::Why::None, code, Parse(json)});
    }
    // The open attempts, oldest first, as "method data".
    std::vector<std::string> Open() const
    {
        std::vector<std::string> open;
        for (const Attempt& attempt : attempts)
            if (!attempt.ended) open.push_back(attempt.method + " " + attempt.data);
        return open;
    }
    // Every attempt, as "method data".
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> sent;
        for (const Attempt& attempt : attempts) sent.push_back(attempt.method + " " + attempt.data);
        return sent;
    }
    // Answers every open attempt with success until none is left (replies let the next one out).
    void AnswerAll()
    {
        for (std::size_t i = 0; i < attempts.size(); ++i)
            if (!attempts[i].ended) Answer(i);
    }
    void Back()
    {
        if (onBack) onBack();
    }
    std::string RecordsText() const { return records ? records->ToString(Formatting::None) : "none"; }
    static DataRef Parse(std::string_view json) { return DataBase::Parse(json, nullptr); }

    DataRef records;
    std::int64_t coin = 0;
    std::vector<Attempt> attempts;
    std::optional<RequestOutcome> autoOutcome;
    std::function<void()> onBack;
    int updates = 0;
};
