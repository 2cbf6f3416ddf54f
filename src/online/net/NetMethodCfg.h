#pragma once

#include <cstddef>
#include <string_view>

namespace zr::net {

// The game server's method vocabulary as constants (NetMethodCfg.def): WS_SR_LOGIN is "login".
// Fixed at compile time, so reading one never fails.
class NetMethodCfg {
public:
    NetMethodCfg() = delete;

#define NET_WEB_METHOD(constant, value) static constexpr std::string_view constant = value;
#define NET_SOCKET_METHOD(constant, value) static constexpr std::string_view constant = value;
#include "online/net/NetMethodCfg.def"
#undef NET_WEB_METHOD
#undef NET_SOCKET_METHOD

#define NET_WEB_METHOD(constant, value) +1
#define NET_SOCKET_METHOD(constant, value)
    static constexpr std::size_t kWebMethodCount = 0
#include "online/net/NetMethodCfg.def"
        ;
#undef NET_WEB_METHOD
#undef NET_SOCKET_METHOD

#define NET_WEB_METHOD(constant, value)
#define NET_SOCKET_METHOD(constant, value) +1
    static constexpr std::size_t kSocketMethodCount = 0
#include "online/net/NetMethodCfg.def"
        ;
#undef NET_WEB_METHOD
#undef NET_SOCKET_METHOD
};

}  // namespace zr::net
