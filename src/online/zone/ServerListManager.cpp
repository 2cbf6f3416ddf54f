/*
 * Brings the zone table into ConfigServer twice over: first from the cached bytes, then from the
 * web reply. Both roads meet in SetServerList, which deciphers, parses and installs; the web text
 * passes through OnServerListText first to lose its Base64. Any step that fails returns false
 * before the installed table is touched.
 */
#include "online/zone/ServerListManager.h"

#include <exception>

#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/Base64Tool.h"
#include "online/core/Encryption.h"
#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"
#include "online/web/NetHttp.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "services/Global.h"
#include "services/JsonUtil.h"

namespace zr::zone {

ServerListManager& ServerListManager::Instance()
{
    if (!sInstance) sInstance = std::make_shared<ServerListManager>();
    return *sInstance;
}

void ServerListManager::ResetForTest()
{
    sInstance.reset();
}

void ServerListManager::DownloadServerList()
{
    // With a cached copy, onListInstalled can run here and again after the download, so its
    // handler may see two runs for one call.
    SetServerList(JsonUtil::LoadBytes(kCacheName, ".txt"), false);
    auto params = LogicData::CreateEmpty();
    params->SetInt("zp", Global::serverPlatfom());
    // A weak pointer lets a reply that arrives after ResetForTest find no manager and do nothing.
    std::weak_ptr<ServerListManager> self = std::static_pointer_cast<ServerListManager>(shared_from_this());
    net::NetHttp::instance().req("serverList", params, [self](const net::WebOutcome& outcome) {
        // outcome.ok is not asked: a failed GET may still carry a packaged reply, which is
        // installed like a fresh one. onListFailed runs when nothing could be installed, even if
        // the cached list was.
        const auto manager = self.lock();
        if (manager && !manager->OnServerListText(outcome.data) && manager->onListFailed) manager->onListFailed();
    });
}

bool ServerListManager::OnServerListText(const std::string& text)
{
    if (text.empty()) return false;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = Base64Tool::decodeEx(text);
    } catch (const std::exception& error) {
        OnlineLog::Debug(LogLevel::Error, Format("server list is not Base64: {0}", error.what()));
        return false;
    }
    return SetServerList(bytes, true);
}

// cached means "store these bytes", not "they came from the cache", so the cached copy is passed
// with false. Missing or empty bytes return false without a log line.
bool ServerListManager::SetServerList(const std::optional<std::vector<std::uint8_t>>& tempBytes, bool cached)
{
    if (!tempBytes || tempBytes->empty()) return false;
    const bool useFallback = URLTool::dp1.empty() || URLTool::dp2.empty();
    std::vector<std::uint8_t> plain;
    try {
        plain = Encryption::Decrypt(*tempBytes, useFallback ? URLTool::p1 : URLTool::dp1,
                                    useFallback ? URLTool::p2 : URLTool::dp2);
    } catch (const std::exception& error) {
        OnlineLog::Debug(LogLevel::Error, Format("error:{0}", error.what()));
        return false;
    }
    if (plain.empty()) return false;
    const DataRef table = cfg::ConfigServer::Parse(
        std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), {}, "serverList");
    if (!MathUtil::IsObject(table)) {
        if (table) OnlineLog::Debug(LogLevel::Error, "server list is not an object; the earlier list stays");
        return false;
    }
    // The cache store keeps nothing; the call stays for the shape of the road.
    if (cached) JsonUtil::SaveBytes(kCacheName, *tempBytes, ".txt");
    // The table goes in before the flag and the callback, so a handler that reads the registry
    // finds the new list.
    cfg::ConfigServer::SetHttpZone(table);
    isServerListOk = true;
    if (onListInstalled) onListInstalled();
    return true;
}

}  // namespace zr::zone
