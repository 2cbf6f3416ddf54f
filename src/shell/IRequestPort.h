#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "record/DataRef.h"

// How one attempt of a request ended; the port tells it exactly once per attempt.
struct RequestOutcome {
    enum class Kind {
        // The server answered: code 0 is success; data is the reply's parameters (an empty object
        // when it carries none).
        Answered,
        TimedOut,
        // Never went out; why says which rule held it back.
        NotSent,
        // An answer came that could not be read.
        Unparseable,
    };
    enum class Why { None, NoConnection, InFlight, SendPause };

    Kind kind = Kind::NotSent;
    Why why = Why::None;
    std::int32_t code = 0;
    DataRef data;
};

// What the shell needs of the server connection and the login layer's user record. The online layer
// implements it; the offline port answers every request "not sent". Main thread only.
class IRequestPort {
public:
    using Done = std::function<void(const RequestOutcome&)>;

    virtual ~IRequestPort() = default;

    // The user record's "minigame_records": null until a login fills it. A login, or a reply whose
    // "user" carries it, replaces it with another object.
    virtual DataRef Records() const = 0;
    virtual void SetRecords(const DataRef& records) = 0;
    // The user record's gold ("coin", both stores).
    virtual std::int64_t Coin() const = 0;

    // One attempt; done is called exactly once, possibly inside this call.
    virtual void Send(std::string_view method, const DataRef& data, Done done) = 0;
    // Merges a reply's member "user" into the user record.
    virtual void UpdateData(const DataRef& reply) = 0;
    // Called whenever the connection, or the login on it, is back.
    virtual void SetBackListener(std::function<void()> onBack) = 0;
};

// No server: every request is "not sent" for lack of a connection; the record lives here.
class OfflineRequestPort : public IRequestPort {
public:
    DataRef Records() const override { return mRecords; }
    void SetRecords(const DataRef& records) override { mRecords = records; }
    std::int64_t Coin() const override { return 0; }
    void Send(std::string_view, const DataRef&, Done done) override
    {
        if (done) done({RequestOutcome::Kind::NotSent, RequestOutcome::Why::NoConnection, 0, {}});
    }
    void UpdateData(const DataRef&) override {}
    void SetBackListener(std::function<void()>) override {}

private:
    DataRef mRecords;
};
