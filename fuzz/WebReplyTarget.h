#pragma once

// One input through the web reply and server-list road: as a web API reply (envelope, code,
// server clock, "data"), its data as the Base64 server list, and the input itself enciphered with
// the list's keys, so that arbitrary text reaches the zone table, the visible list and the zone
// choice. Nothing may crash or throw; a bad list leaves the installed one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "online/cfg/ConfigServer.h"
#include "online/core/Base64Tool.h"
#include "online/core/Encryption.h"
#include "online/core/URLTool.h"
#include "online/web/NetHttp.h"
#include "online/zone/ServerListManager.h"
#include "online/zone/ZoneLogin.h"

namespace webfuzz {

// The list's key and IV texts of the seeds (fuzz/corpus-web was enciphered with them).
inline constexpr const char* kListKey = "fuzz-list-key-16";
inline constexpr const char* kListIv = "fuzz-list-iv-16!";

inline void RunOne(const std::uint8_t* data, std::size_t size)
{
    URLTool::dp1 = kListKey;
    URLTool::dp2 = kListIv;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& manager = zr::zone::ServerListManager::Instance();

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    manager.SetServerList(Encryption::Encrypt(std::span(bytes, text.size()), kListKey, kListIv), false);
    zr::net::WebOutcome outcome;
    bool retry = false;
    if (zr::net::NetHttp::FormatReply("serverList", text, zr::net::ReceiveDataType::Json, outcome, retry)) {
        manager.OnServerListText(outcome.data);
    }
    manager.OnServerListText(text);

    zr::cfg::ConfigServer::getAllZonesData(size % 2 == 0);
    zr::zone::ChooseZone(text.substr(0, 64));
    zr::zone::ZoneLoginReply reply;
    zr::zone::ZoneLoginReply::Apply(zr::cfg::ConfigServer::Parse(text), reply);
}

}  // namespace webfuzz
