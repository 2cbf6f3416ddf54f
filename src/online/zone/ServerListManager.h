#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace zr::zone {

// The server list: the web API's "serverList" answer is Base64 of the zone table enciphered with
// the key texts dp1/dp2 (p1/p2 when either is empty). A copy in the cache is applied first where
// one exists; the download then replaces it. A list that does not decode, decipher or parse as
// an object leaves the installed one as it was. Main thread.
class ServerListManager : public runtime::events::EventDispatcher {
public:
    static constexpr std::string_view kCacheName = "Cache/server_list_Cache_temp";

    std::string ClassName() const override { return "ServerListManager"; }

    static ServerListManager& Instance();
    static void ResetForTest();

    void Init() { DownloadServerList(); }
    void DownloadServerList();
    // The deciphered table installed as the zone table; false (logged) when nothing changed.
    bool SetServerList(const std::optional<std::vector<std::uint8_t>>& tempBytes, bool cached);
    // The text the web layer delivers for "serverList"; false when nothing was installed.
    bool OnServerListText(const std::string& text);

    bool isServerListOk = false;
    // Runs after each installed list; the loading window's platform login (set by the login flow).
    std::function<void()> onListInstalled;
    // Runs when the download failed for good; the login flow shows its retry dialog.
    std::function<void()> onListFailed;

private:
    static inline std::shared_ptr<ServerListManager> sInstance;
};

}  // namespace zr::zone
