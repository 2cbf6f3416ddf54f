/*
 * Names the message ids and the plain structs that carry decoded fields between byte bodies and
 * the rest of the server. ChannelLogin and CommonRequest have both a decoder and an encoder, so a
 * body can be built and read back through the same struct, while AccountLoginSuccess is only
 * encoded.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The messages the server reads and writes, field by field in wire order (ids 16000-16007 from the
// client, 5000-5010 to it). A body shorter than its fields decodes to none.
namespace gameserver {

// The values are written out, so a new name in the middle does not shift the others; 5007 has no
// name. The enum is unscoped, and its values convert to int without a cast.
enum MessageId : int {
    kS2C_Substiute = 5000,
    kS2C_Error = 5001,
    kS2C_PlayerEnterGameSuccess = 5002,
    kS2C_RandomName = 5003,
    kS2C_CreatePlayerSuccess = 5004,
    kS2C_AccountLoginSuccess = 5005,
    kS2C_SystemTime = 5006,
    kS2C_Common = 5008,
    kS2C_CreatePlayer = 5009,
    kC2S_Common = 16000,
    kC2S_SystemTime = 16001,
    kC2S_QuitToGame = 16002,
    kC2S_RandomName = 16003,
    kC2S_CreatePlayer = 16004,
    kC2S_LoginForChannel = 16005,
    kC2S_Login = 16006,
    kC2S_LoginForChannelTest = 16007,
};

// A field added here is neither read nor sent until DecodeChannelLogin and EncodeChannelLogin name
// it too, at the same place in their order.
struct ChannelLogin {
    std::string BindAccountId, AccountId, AccountName, ServerKey;
    std::int32_t Bind = 0, WebId = 0;
    std::string Channel;
    std::int32_t ChannelType = 0, LoginType = 0, Age = 0;
    std::string Lan, PhoneInfo, SessionId, Params;
};

struct CommonRequest {
    std::string Pid, Lan, Method, Params, Guide, CfgVersionVersion, AppVersionVersion, PlatformType, PhoneIdId, AppIdId,
        Other;
};

// The two versions start at 1 and the rest at 0, so a sender sets just the fields that differ.
struct AccountLoginSuccess {
    std::int32_t ServerCurTime = 0, ServerVer = 1, MsgVer = 1, ErorCode = 0, ServerStartTime = 0,
                 ServerOpenZoneTime = 0, ServerCombineTime = 0, IsNewAccount = 0, MergeCount = 0, MergeDay = 0;
};

std::optional<ChannelLogin> DecodeChannelLogin(std::string_view body);
std::optional<CommonRequest> DecodeCommon(std::string_view body);
// C2S_CreatePlayer's Params, C2S_RandomName's Lan: one string.
std::optional<std::string> DecodeOneString(std::string_view body);

std::string EncodeChannelLogin(const ChannelLogin& m);
std::string EncodeCommon(const CommonRequest& m);
std::string EncodeAccountLoginSuccess(const AccountLoginSuccess& m);
// S2C_Common: Pid, Method, Params, Code.
std::string EncodeS2CCommon(std::string_view pid, std::string_view method, std::string_view params,
                            std::string_view code);
std::string EncodeString(std::string_view text);
std::string EncodeInt(std::int32_t value);
std::string EncodeEnterGame(std::int32_t mapId, std::string_view playerId);

}  // namespace gameserver
