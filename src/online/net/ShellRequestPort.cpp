/*
 * Forwards the shell's record, coin and request calls to LoginManager and NetSocket, and holds no
 * state of its own. Reads go to the login manager's user at each call. The result of a request
 * arrives as a SendReport, which ToOutcome turns into the shell's RequestOutcome before the
 * caller's callback gets it.
 */
#include "online/net/ShellRequestPort.h"

#include <memory>

#include "online/login/LoginManager.h"
#include "online/net/NetSocket.h"
#include "record/DataBase.h"

namespace zr::net {

namespace {

// Copies code and data whatever the outcome, failures included, and maps the two enums value by
// value. Cooldown becomes SendPause, the one name that differs.
RequestOutcome ToOutcome(const SendReport& report)
{
    RequestOutcome outcome;
    outcome.code = report.code;
    outcome.data = report.record;
    switch (report.outcome) {
        case SendReport::Outcome::Answered:
            outcome.kind = RequestOutcome::Kind::Answered;
            break;
        case SendReport::Outcome::TimedOut:
            outcome.kind = RequestOutcome::Kind::TimedOut;
            break;
        case SendReport::Outcome::Unparseable:
            outcome.kind = RequestOutcome::Kind::Unparseable;
            break;
        case SendReport::Outcome::NotSent:
            outcome.kind = RequestOutcome::Kind::NotSent;
            break;
    }
    switch (report.why) {
        case SendReport::Why::None:
            outcome.why = RequestOutcome::Why::None;
            break;
        case SendReport::Why::NoConnection:
            outcome.why = RequestOutcome::Why::NoConnection;
            break;
        case SendReport::Why::InFlight:
            outcome.why = RequestOutcome::Why::InFlight;
            break;
        case SendReport::Why::Cooldown:
            outcome.why = RequestOutcome::Why::SendPause;
            break;
    }
    return outcome;
}

}  // namespace

DataRef ShellRequestPort::Records() const
{
    return LoginManager::Instance()->user.minigame_records;
}

void ShellRequestPort::SetRecords(const DataRef& records)
{
    // The records are held twice, as a field and inside the user's data object, so both are
    // written to stay in step. Without a data object only the field is set.
    LoginUser& user = LoginManager::Instance()->user;
    user.minigame_records = records;
    if (user.data) user.data->SetValue("minigame_records", records);
}

std::int64_t ShellRequestPort::Coin() const
{
    return LoginManager::Instance()->GetMaterial("coin", 0);
}

void ShellRequestPort::Send(std::string_view method, const DataRef& data, Done done)
{
    NetSocket::instance().send(method, data, {}, std::nullopt, -1, [done = std::move(done)](const SendReport& report) {
        // An empty callback is allowed; the outcome is then discarded.
        if (done) done(ToOutcome(report));
    });
}

void ShellRequestPort::UpdateData(const DataRef& reply)
{
    LoginManager::Instance()->updateData(reply);
}

// There is one slot, so a new listener replaces the former one.
void ShellRequestPort::SetBackListener(std::function<void()> onBack)
{
    LoginManager::Instance()->onLoginBack = std::move(onBack);
}

}  // namespace zr::net
