/*
 * Sends calls to the game server by method name and hands each accepted call's caller one outcome,
 * after retries where they make sense. sendIml (POST) and req (GET) enter a NetVo in mSendListDic
 * and start Attempt; the reply comes to webReturn, which has FormatReply judge it and then either
 * plans another Attempt or ends the call in Complete. The entry stays in mSendListDic across the
 * retries, so there is one call per method at a time.
 */
#include "online/web/NetHttp.h"

#include "base/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"
#include "runtime/zr/login/LoginSessionSource.h"
#include "runtime/zr/utils/Tools.h"
#include "services/Global.h"
#include "services/JsonUtil.h"

namespace zr::net {

namespace {

// A value's text form in the query: a text unchanged, anything else as JSON text.
std::string ValueText(const DataRef& value)
{
    if (!value) return {};
    if (MathUtil::IsString(value)) return value->StringValue().value_or("");
    return value->ToString(Formatting::None);
}

}  // namespace

NetHttp& NetHttp::instance()
{
    // Has to be owned by a shared_ptr, because Attempt and webReturn call shared_from_this.
    if (!_instance) _instance = std::make_shared<NetHttp>();
    return *_instance;
}

void NetHttp::ResetForTest()
{
    WebRequestUtil::Shutdown();
    _instance.reset();
}

std::string NetHttp::HTTP_URL()
{
    // A custom address is used as it stands and "client" is appended without a separator, so it
    // has to bring its own closing slash.
    const std::string root = !Global::customGameVersionUrl.empty() ? Global::customGameVersionUrl
                                                                   : URLTool::mainland_root + "api/admin/ops/";
    return root + "client";
}

// Builds the query in the order of the data's keys. Method "a" with {"id":5,"name":"x"} and a
// cacheBuster of 42 gives method=a&id=5&name=x&ramdon=42. Names and values are both escaped;
// nested objects travel as JSON text.
std::string NetHttp::Query(const std::string& method, const DataRef& data, std::int64_t cacheBuster)
{
    std::string query = "method=" + WebRequestUtil::Escape(method);
    const auto keys = MathUtil::IsObject(data) ? data->Keys() : nullptr;
    if (keys) {
        for (const std::string& key : *keys) {
            query +=
                "&" + WebRequestUtil::Escape(key) + "=" + WebRequestUtil::Escape(ValueText(data->GetDataBase(key)));
        }
    }
    return query + "&ramdon=" + std::to_string(cacheBuster);
}

std::string NetHttp::Envelope(const std::string& method, const DataRef& data)
{
    auto envelope = LogicData::CreateEmpty();
    envelope->SetString("lan", "cn");
    envelope->SetString("method", method);
    // The parameters go in as a text that itself contains JSON, not as a nested object, so the
    // receiver has to parse twice.
    envelope->SetString("params", data ? data->ToString(Formatting::Indented) : "{}");
    envelope->SetInt("cfgVersion", 1);
    envelope->SetInt("appVersion", 1);
    envelope->SetString("phoneId", "1_2");
    envelope->SetString("app_id", "yurb");
    return envelope->ToString(Formatting::Indented);
}

void NetHttp::sendIml(const std::string& method, const DataRef& data, Callback callback)
{
    // A second call of a method still in progress is dropped and its callback is not run. req does
    // the same but logs it.
    if (mSendListDic.contains(method)) return;
    auto vo = std::make_shared<NetVo>();
    vo->method = method;
    vo->data = data ? data : DataRef(LogicData::CreateEmpty());
    vo->callback = std::move(callback);
    vo->isPost = true;
    // Entered before the attempt starts: Complete erases the entry, and one added after a reply
    // had already come would stay and block the method.
    mSendListDic.emplace(method, vo);
    Attempt(vo);
}

void NetHttp::req(const std::string& method, const DataRef& data, Callback callback, const std::string& fullUrl,
                  ReceiveDataType dataType)
{
    if (mSendListDic.contains(method)) {
        OnlineLog::Debug(LogLevel::Error, Format("method:{0} in req", method));
        return;
    }
    auto vo = std::make_shared<NetVo>();
    vo->method = method;
    vo->data = data ? data : DataRef(LogicData::CreateEmpty());
    vo->callback = std::move(callback);
    vo->fullUrl = fullUrl;
    // Without an address of its own the call goes to the game server, whose replies are JSON
    // envelopes, so the caller's dataType counts only together with fullUrl.
    vo->dataType = fullUrl.empty() ? ReceiveDataType::Json : dataType;
    mSendListDic.emplace(method, vo);
    Attempt(vo);
}

void NetHttp::Attempt(const std::shared_ptr<NetVo>& vo)
{
    // The reply handler holds the call strongly but this object weakly, so a reply that arrives
    // after the instance is gone is ignored.
    std::weak_ptr<NetHttp> self = std::static_pointer_cast<NetHttp>(shared_from_this());
    const auto done = [self, vo](const WebRequestUtil::Reply& reply) {
        if (const auto http = self.lock()) http->webReturn(vo, reply);
    };
    if (vo->isPost) {
        // Written anew at each attempt, so a retry carries the server that the session recommends
        // at that moment. Without a session the serverId is empty.
        vo->data->SetInt("webId", Global::serverPlatfom());
        const auto session = zr::login::LoginSessionSource::Current();
        vo->data->SetString("serverId", session ? session->recommendServer() : std::string());
        WebRequestUtil::Post(HTTP_URL(), Envelope(vo->method, vo->data), done);
        return;
    }
    std::string url = vo->fullUrl;
    // A full address is requested exactly as given: neither the call's data nor the cache buster
    // is added to it. For the built address the buster is drawn per attempt, which makes it likely
    // that a retry has a different URL.
    if (url.empty()) {
        const std::int64_t buster =
            engine::Random::Range(0, 10000) + static_cast<std::int64_t>(engine::Time::realtimeSinceStartup());
        url = HTTP_URL() + "?" + Query(vo->method, vo->data, buster);
    }
    WebRequestUtil::Req(url, done, WebRequestUtil::kGetTimeoutSeconds);
}

// Returns whether the reply counts as a success, and sets retry where another attempt may help. An
// empty or malformed reply may be a passing fault; a refusal with a code is the server's answer,
// so it ends the call at once.
bool NetHttp::FormatReply(const std::string& method, const std::string& text, ReceiveDataType dataType,
                          WebOutcome& outcome, bool& retry)
{
    retry = false;
    if (text.empty()) {
        outcome.why = "empty reply";
        retry = true;
        return false;
    }
    if (dataType != ReceiveDataType::Json) {
        outcome.data = text;
        return true;
    }
    const DataRef reply = cfg::ConfigServer::Parse(text, {}, method);
    if (!MathUtil::IsObject(reply)) {
        outcome.why = "reply is not a JSON object";
        retry = true;
        return false;
    }
    // Only a code held as text counts. A numeric code is treated like a missing one and refused,
    // with nothing after "refused with code".
    const NullableText code =
        MathUtil::IsString(reply->GetDataBase("code")) ? reply->GetString("code") : NullableText();
    if (code.value_or("") != "0000") {
        OnlineLog::Debug(LogLevel::Error,
                         Format("<<<<==== Http返回format格式化后code异常:{0}", reply->ToString(Formatting::None)));
        outcome.why = "refused with code " + code.value_or(std::string());
        return false;
    }
    // The clock is set from accepted replies only, since refused ones have returned above.
    if (reply->ContainsKey("server_now")) {
        cfg::ConfigServer::checkServerTime(zr::utils::Tools::getTimeStamp(reply->GetDataBase("server_now")));
    }
    const DataRef data = reply->ContainsKey("data") ? reply->GetDataBase("data") : DataRef();
    // Missing or null data is still a success with empty outcome.data, which Complete then tries
    // to fill for a GET.
    if (!data || MathUtil::IsNull(data)) {
        OnlineLog::Write(LogLevel::Error, Format("method:{0} reData not contains data key", method));
        return true;
    }
    outcome.data = ValueText(data);
    return true;
}

void NetHttp::webReturn(const std::shared_ptr<NetVo>& vo, const WebRequestUtil::Reply& reply)
{
    // Counts every reply, good ones too, so at the check below it equals the attempts made. If
    // kAttempts were 3, the first and second failures would be retried and the third would end the
    // call.
    ++vo->failedCount;
    WebOutcome outcome;
    // Starts as true because a transport error skips FormatReply and should be retried.
    bool retry = true;
    bool ok = false;
    if (WebRequestUtil::ReportUWRException(reply, vo->fullUrl.empty() ? vo->method : vo->fullUrl, vo->method)) {
        outcome.why = reply.error;
    } else {
        ok = FormatReply(vo->method, reply.text, vo->dataType, outcome, retry);
    }
    if (!ok && retry && vo->failedCount < kAttempts) {
        std::weak_ptr<NetHttp> self = std::static_pointer_cast<NetHttp>(shared_from_this());
        const auto again = [self, vo] {
            if (const auto http = self.lock(); http && !vo->_isSuccess) http->Attempt(vo);
        };
        // Without a timer the next attempt starts at once instead of after kRetryDelayMs. Either
        // way the method stays in mSendListDic, so no second call can slip in between.
        if (const auto timer = runtime::Runtime::timer()) {
            timer->once(kRetryDelayMs, vo, runtime::utils::Callback::Typed<>("NetVo.again", vo.get(), again));
        } else {
            again();
        }
        return;
    }
    outcome.ok = ok;
    vo->_isSuccess = ok;
    Complete(vo, std::move(outcome));
}

void NetHttp::Complete(const std::shared_ptr<NetVo>& vo, WebOutcome outcome)
{
    // A GET that got no data hands on the packaged reply of its method; a POST never does.
    if (outcome.data.empty() && !vo->isPost) {
        // Only the data is filled in; ok stays as it was. A GET that failed for good therefore
        // reports failure and may still carry packaged text, so callers have to look at ok to tell
        // the two apart.
        outcome.data = JsonUtil::LoadTextFile("Cache/" + vo->method, ".txt");
    }
    // Taken out of the call first, so the call no longer keeps alive what the callback captured
    // once this function ends.
    const Callback callback = std::move(vo->callback);
    vo->callback = nullptr;
    vo->data = nullptr;
    if (outcome.ok) {
        // Still in progress while its callback runs, so the callback cannot start it again.
        if (callback) callback(outcome);
        mSendListDic.erase(vo->method);
        return;
    }
    // A failed call has ended before its caller hears of it, so the caller may retry at once.
    mSendListDic.erase(vo->method);
    if (callback) callback(outcome);
}

}  // namespace zr::net
