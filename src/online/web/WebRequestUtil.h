#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "services/Singleton.h"

// GET and POST over libcurl's multi interface, polled once a frame on the main thread, where
// the finished transfers call back. HTTPS is verified against the system's certificates; plain
// http is taken only to a loopback host (the local game server); redirects are not followed; a
// reply past the cap fails its transfer.
class WebRequestUtil {
public:
    // How a transfer ended.
    enum class Result { Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

    struct Reply {
        Result result = Result::ConnectionError;
        long responseCode = 0;
        std::string text;
        std::string error;
        bool ok() const { return result == Result::Success && error.empty(); }
    };
    using Call = std::function<void(const Reply& reply)>;

    static constexpr std::size_t kDefaultReplyCap = 1024 * 1024;
    static constexpr long kPostTimeoutSeconds = 5;
    static constexpr long kGetTimeoutSeconds = 10;

    WebRequestUtil() = delete;

    static void Req(const std::string& url, Call call, long timeoutSeconds = kGetTimeoutSeconds);
    static void Post(const std::string& url, const std::string& jsonData, Call call);
    // Once a frame: moves the transfers on and calls back the finished ones.
    static void Poll();
    // Transfers under way; for tests.
    static std::size_t Running();
    // Drops every transfer without a call (shutdown, tests).
    static void Shutdown();

    // Why url may not be fetched (empty when it may): http to a host that is not loopback,
    // another scheme.
    static std::string Refusal(std::string_view url);
    // Percent-encoding of everything but the unreserved characters.
    static std::string Escape(std::string_view text);

    // Logs a failed transfer ("info:{0},error:{1},wydz:{2},result:{3},responseCode:{4}").
    static bool ReportUWRException(const Reply& reply, std::string_view url, std::string_view extraLogStr);

    static inline std::size_t replyCap = kDefaultReplyCap;
};

// Polls the transfers once a frame; made by the first transfer in a running engine.
class WebRequestPump : public Singleton<WebRequestPump> {
public:
    void Update() override { WebRequestUtil::Poll(); }
};
