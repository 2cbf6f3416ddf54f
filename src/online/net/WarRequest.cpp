/*
 * Carries battle requests to NetSocket and turns each SendReport into a WarRequestReply. Send
 * converts the record to a DataRef on the way out. Its callback maps the outcome, code, message
 * and record on the way back.
 */
#include "online/net/WarRequest.h"

#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/net/NetSocket.h"
#include "record/DataBase.h"

namespace zr::net {

namespace {

// The fallback after the switch covers a value outside the four cases, also as SERVER_ERROR.
WarRequestReply::Outcome OutcomeOf(SendReport::Outcome outcome)
{
    switch (outcome) {
        case SendReport::Outcome::Answered:
            return WarRequestReply::Outcome::ANSWERED;
        case SendReport::Outcome::NotSent:
            return WarRequestReply::Outcome::NOT_SENT;
        case SendReport::Outcome::TimedOut:
            return WarRequestReply::Outcome::TIMED_OUT;
        case SendReport::Outcome::Unparseable:
            return WarRequestReply::Outcome::SERVER_ERROR;
    }
    return WarRequestReply::Outcome::SERVER_ERROR;
}

}  // namespace

void WarRequest::Install()
{
    IWarRequest::Install(std::make_shared<WarRequest>());
}

void WarRequest::Send(const std::string& name, const nlohmann::ordered_json& record, ReplyHandler onReply)
{
    // A record that is not a JSON object, null included, goes out as an empty DataRef.
    const DataRef params = record.is_object() ? cfg::ConfigServer::Parse(record.dump()) : DataRef();
    NetSocket::instance().send(name, params, {}, std::nullopt, -1, [onReply](const SendReport& report) {
        WarRequestReply reply;
        reply.outcome = OutcomeOf(report.outcome);
        // Only an answered request has a server code; the others carry -1.
        reply.Code = report.outcome == SendReport::Outcome::Answered ? report.code : -1;
        reply.Message = report.message;
        if (report.record) {
            // The record's own text keeps 64-bit integers and doubles as written.
            reply.Data = nlohmann::ordered_json::parse(report.record->ToString(Formatting::None), nullptr, false);
            // With exceptions turned off, parse marks bad text as discarded; Data then becomes
            // null, while the outcome and code stay as set.
            if (reply.Data.is_discarded()) {
                OnlineLog::Debug(LogLevel::Error, "a reply record did not convert for the battle");
                reply.Data = nullptr;
            }
        }
        if (onReply) onReply(reply);
    });
}

}  // namespace zr::net
