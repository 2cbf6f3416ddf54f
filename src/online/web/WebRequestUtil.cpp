/*
 * Runs HTTP transfers without blocking, on one shared libcurl multi handle. Start tests the URL,
 * fills a Transfer and hands it to Multi, which owns it until Poll finds it finished; no data
 * moves before the next Poll. Poll turns each curl result into a Reply and runs the calls last. A
 * refused URL skips this road: its call runs inside Req or Post, before they return. The shared
 * state has no lock, so one thread has to make these calls.
 */
#include "online/web/WebRequestUtil.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/Format.h"
#include "engine/core/Engine.h"
#include "online/core/OnlineLog.h"

namespace {

// Holds what libcurl keeps pointers to during a transfer: the body, the header list, the error
// buffer and the object itself as Receive's user data. It lives behind a unique_ptr so these
// addresses stay put while ownership moves.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    std::string url;
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};
    WebRequestUtil::Call call;

    ~Transfer()
    {
        if (headers != nullptr) curl_slist_free_all(headers);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

struct Multi {
    CURLM* handle = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    Multi()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    // An easy handle has to leave the multi handle before its Transfer frees it. Without the
    // explicit clear the map would be destroyed after curl_multi_cleanup.
    ~Multi()
    {
        for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(handle, easy);
        transfers.clear();
        curl_multi_cleanup(handle);
    }
};

Multi& TheMulti()
{
    static Multi multi;
    return multi;
}

// Returning less than the byte count makes libcurl end the transfer with a write error; overCap
// tells Poll the cause. A reply of exactly replyCap bytes still passes.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->received.size() + bytes > WebRequestUtil::replyCap) {
        transfer->overCap = true;
        return 0;
    }
    transfer->received.append(data, bytes);
    return bytes;
}

// 127.x.y.z written as four decimal parts, localhost or [::1]; a name that merely starts like a
// loopback address is not one.
bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "[::1]") return true;
    // Counts the parts between dots: "127.1" ends with two and fails, "127.local" fails at
    // "local". A trailing dot leaves an empty part, which fails too.
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        if (++parts == 1 && part != "127") return false;
        start = end + 1;
    }
    return parts == 4;
}

void Finish(std::unique_ptr<Transfer> transfer, WebRequestUtil::Reply reply)
{
    if (transfer->call) transfer->call(reply);
}

void Start(const std::string& url, long timeoutSeconds, const std::string* postBody, WebRequestUtil::Call call)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->call = std::move(call);
    if (const std::string why = WebRequestUtil::Refusal(url); !why.empty()) {
        WebRequestUtil::Reply reply;
        reply.result = WebRequestUtil::Result::ConnectionError;
        reply.error = why;
        Finish(std::move(transfer), reply);
        return;
    }
    // Without a running engine no pump is made, and transfers move only when Poll is called
    // directly.
    if (engine::Engine::Current() != nullptr) WebRequestPump::Instance();
    Multi& multi = TheMulti();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    if (postBody != nullptr) {
        // libcurl does not copy POSTFIELDS, so the text is kept in the Transfer, which outlives
        // the caller's string. The explicit size lets the body hold zero bytes.
        transfer->body = *postBody;
        transfer->headers = curl_slist_append(nullptr, "Content-Type: application/json;charset=utf-8");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
    }
    curl_multi_add_handle(multi.handle, easy);
    multi.transfers.emplace(easy, std::move(transfer));
}

}  // namespace

void WebRequestUtil::Req(const std::string& url, Call call, long timeoutSeconds)
{
    // libcurl takes a timeout of 0 as no limit, so 0 and below become the default of 10 seconds.
    Start(url, timeoutSeconds > 0 ? timeoutSeconds : kGetTimeoutSeconds, nullptr, std::move(call));
}

void WebRequestUtil::Post(const std::string& url, const std::string& jsonData, Call call)
{
    Start(url, kPostTimeoutSeconds, &jsonData, std::move(call));
}

void WebRequestUtil::Poll()
{
    Multi& multi = TheMulti();
    if (multi.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(multi.handle, &running);
    int left = 0;
    // Finished transfers leave the map and wait here, so a call that runs Shutdown does not cancel
    // the others gathered in the same Poll.
    std::vector<std::pair<std::unique_ptr<Transfer>, Reply>> finished;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const auto found = multi.transfers.find(easy);
        if (found == multi.transfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        multi.transfers.erase(found);
        curl_multi_remove_handle(multi.handle, easy);
        Reply reply;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.responseCode);
        const CURLcode code = message->data.result;
        // Tested before the curl code: a stop at the cap is also a write error, which the next
        // branch would report as ConnectionError.
        if (transfer->overCap) {
            reply.result = Result::DataProcessingError;
            reply.error = Format("reply larger than {0} bytes", replyCap);
        } else if (code != CURLE_OK) {
            reply.result = Result::ConnectionError;
            reply.error = transfer->error[0] != '\0' ? transfer->error : curl_easy_strerror(code);
        } else if (reply.responseCode >= 400) {
            reply.result = Result::ProtocolError;
            reply.error = Format("HTTP/1.1 {0}", reply.responseCode);
        } else {
            // A redirect is not followed and its code is below 400, so it ends here with its own
            // text.
            reply.result = Result::Success;
        }
        reply.text = std::move(transfer->received);
        finished.emplace_back(std::move(transfer), std::move(reply));
    }
    // Calls run after the multi handle is settled: a call may start a new transfer.
    for (auto& [transfer, reply] : finished) Finish(std::move(transfer), reply);
}

std::size_t WebRequestUtil::Running()
{
    return TheMulti().transfers.size();
}

// Handles leave the multi handle before clear frees them; the multi handle stays, so new transfers
// can start afterwards.
void WebRequestUtil::Shutdown()
{
    Multi& multi = TheMulti();
    for (auto& [easy, transfer] : multi.transfers) curl_multi_remove_handle(multi.handle, easy);
    multi.transfers.clear();
}

std::string WebRequestUtil::Refusal(std::string_view url)
{
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return "not a URL";
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme == "https") return {};
    if (scheme != "http") return "only http and https are fetched";
    // Cuts the host out in steps: "user@localhost:8080/a" loses "/a", then "user@", then ":8080".
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Has to come before the port is cut, or "localhost:1@other" would be read as "localhost".
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host = rest;
    if (host.starts_with('[')) {
        // The brackets keep IPv6 colons from being taken for a port. Without a closing bracket
        // npos + 1 is 0, so the host is empty and refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopbackHost(host) ? std::string() : "plain http is allowed only to a loopback host; use https";
}

// Works on bytes, not letters: a space becomes "%20" and the UTF-8 pair C3 A9 becomes "%C3%A9".
std::string WebRequestUtil::Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // isalnum is undefined for the negative values a plain char may hold.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

bool WebRequestUtil::ReportUWRException(const Reply& reply, std::string_view url, std::string_view extraLogStr)
{
    if (reply.ok()) return false;
    OnlineLog::Debug(LogLevel::Error, Format("info:{0},error:{1},wydz:{2},result:{3},responseCode:{4}", extraLogStr,
                                             reply.error, url, static_cast<int>(reply.result), reply.responseCode));
    return true;
}
