#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "online/web/WebRequestUtil.h"
#include "record/Caller.h"
#include "record/DataRef.h"
#include "runtime/events/EventDispatcher.h"

namespace zr::net {

enum class ReceiveDataType { Normal = 0, Json = 1, Xml = 2 };

// How a web call ended, told to its caller once, after the call has ended (so the caller may
// start it again from here).
struct WebOutcome {
    // The reply's "data" as text (a text unchanged, anything else as JSON text), or for a GET that
    // failed, the method's cached reply when one is packaged.
    std::string data;
    bool ok = false;
    // Why it failed: the refused code, "not JSON", the transport's error after the last attempt.
    std::string why;
};

// One call with its attempts.
class NetVo : public Caller {
public:
    using Callback = std::function<void(const WebOutcome& outcome)>;

    std::string ClassName() const override { return "NetVo"; }
    bool destroyed() const override { return false; }

    std::string method;
    DataRef data;
    Callback callback;
    std::string fullUrl;
    ReceiveDataType dataType = ReceiveDataType::Json;
    bool isPost = false;
    int failedCount = 0;
    bool _isSuccess = false;
};

// The web API client: calls by method name, one at a time per method; at most 4 attempts,
// each retry 1000 ms of game clock after the previous attempt failed; "code" "0000" is success
// and "server_now" sets the server clock. A reply that is not JSON is a failed attempt. POST
// calls never fall back to a cached reply. Main thread.
class NetHttp : public runtime::events::EventDispatcher {
public:
    using Callback = NetVo::Callback;

    static constexpr int kAttempts = 4;
    static constexpr double kRetryDelayMs = 1000.0;

    std::string ClassName() const override { return "NetHttp"; }

    static NetHttp& instance();
    static void ResetForTest();

    // POST of the envelope; refused silently while a call of method runs.
    void sendIml(const std::string& method, const DataRef& data, Callback callback);
    // GET with the percent-encoded query; refused with "method:{0} in req" while one runs.
    void req(const std::string& method, const DataRef& data, Callback callback, const std::string& fullUrl = {},
             ReceiveDataType dataType = ReceiveDataType::Json);
    bool InProgress(std::string_view method) const { return mSendListDic.contains(method); }

    // The web API's request URL: the web root (or the custom one) + "api/admin/ops/client".
    static std::string HTTP_URL();
    // "method=NAME&k=v...&ramdon=N", values percent-encoded.
    static std::string Query(const std::string& method, const DataRef& data, std::int64_t cacheBuster);
    // The POST body: the envelope of lan, method, params (JSON text), versions, phone and app id.
    static std::string Envelope(const std::string& method, const DataRef& data);
    // Reads one attempt's reply text; false when the attempt failed (not JSON, refused code).
    static bool FormatReply(const std::string& method, const std::string& text, ReceiveDataType dataType,
                            WebOutcome& outcome, bool& retry);

private:
    void Attempt(const std::shared_ptr<NetVo>& vo);
    void webReturn(const std::shared_ptr<NetVo>& vo, const WebRequestUtil::Reply& reply);
    void Complete(const std::shared_ptr<NetVo>& vo, WebOutcome outcome);

    static inline std::shared_ptr<NetHttp> _instance;
    std::map<std::string, std::shared_ptr<NetVo>, std::less<>> mSendListDic;
};

}  // namespace zr::net
