/*
 * Turns message bodies into structs and back, one field after another through BodyReader and
 * BodyWriter. The order of the calls is the wire format, so a decoder and its encoder must change
 * together. The decoders read all their fields first and ask the reader for failure once, at the
 * end, through Checked.
 */
#include "server/lib/Messages.h"

#include "server/lib/Wire.h"

namespace gameserver {

namespace {

// Drops a value built from a failed read, so the caller gets none rather than a half-filled
// struct. Callers pass an rvalue: T is then the plain type, while an lvalue would make T a
// reference, which std::optional cannot hold here.
template <typename T>
std::optional<T> Checked(const BodyReader& reader, T&& value)
{
    if (!reader.ok()) return std::nullopt;
    return std::optional<T>(std::move(value));
}

}  // namespace

std::optional<ChannelLogin> DecodeChannelLogin(std::string_view body)
{
    BodyReader r(body);
    ChannelLogin m;
    // One statement per field fixes the order of the reads; as arguments of a single call they
    // could run in another order.
    m.BindAccountId = r.String();
    m.AccountId = r.String();
    m.AccountName = r.String();
    m.ServerKey = r.String();
    m.Bind = r.Int();
    m.WebId = r.Int();
    m.Channel = r.String();
    m.ChannelType = r.Int();
    m.LoginType = r.Int();
    m.Age = r.Int();
    m.Lan = r.String();
    m.PhoneInfo = r.String();
    m.SessionId = r.String();
    m.Params = r.String();
    return Checked(r, std::move(m));
}

std::optional<CommonRequest> DecodeCommon(std::string_view body)
{
    BodyReader r(body);
    CommonRequest m;
    // The list holds pointers so that the loop fills the members themselves. EncodeCommon repeats
    // the same eleven names in the same order; a change to one list needs the same change in the
    // other.
    for (std::string* field : {&m.Pid, &m.Lan, &m.Method, &m.Params, &m.Guide, &m.CfgVersionVersion,
                               &m.AppVersionVersion, &m.PlatformType, &m.PhoneIdId, &m.AppIdId, &m.Other}) {
        *field = r.String();
    }
    return Checked(r, std::move(m));
}

std::optional<std::string> DecodeOneString(std::string_view body)
{
    BodyReader r(body);
    std::string text = r.String();
    return Checked(r, std::move(text));
}

std::string EncodeChannelLogin(const ChannelLogin& m)
{
    return BodyWriter()
        .String(m.BindAccountId)
        .String(m.AccountId)
        .String(m.AccountName)
        .String(m.ServerKey)
        .Int(m.Bind)
        .Int(m.WebId)
        .String(m.Channel)
        .Int(m.ChannelType)
        .Int(m.LoginType)
        .Int(m.Age)
        .String(m.Lan)
        .String(m.PhoneInfo)
        .String(m.SessionId)
        .String(m.Params)
        .Take();
}

std::string EncodeCommon(const CommonRequest& m)
{
    BodyWriter w;
    for (const std::string* field : {&m.Pid, &m.Lan, &m.Method, &m.Params, &m.Guide, &m.CfgVersionVersion,
                                     &m.AppVersionVersion, &m.PlatformType, &m.PhoneIdId, &m.AppIdId, &m.Other}) {
        w.String(*field);
    }
    return w.Take();
}

std::string EncodeAccountLoginSuccess(const AccountLoginSuccess& m)
{
    BodyWriter w;
    // An initializer list holds one type, so a field that is not std::int32_t cannot simply be
    // added here.
    for (std::int32_t v : {m.ServerCurTime, m.ServerVer, m.MsgVer, m.ErorCode, m.ServerStartTime, m.ServerOpenZoneTime,
                           m.ServerCombineTime, m.IsNewAccount, m.MergeCount, m.MergeDay}) {
        w.Int(v);
    }
    return w.Take();
}

// The four arguments share one type, so the compiler does not notice two of them swapped.
std::string EncodeS2CCommon(std::string_view pid, std::string_view method, std::string_view params,
                            std::string_view code)
{
    return BodyWriter().String(pid).String(method).String(params).String(code).Take();
}

std::string EncodeString(std::string_view text)
{
    return BodyWriter().String(text).Take();
}

std::string EncodeInt(std::int32_t value)
{
    return BodyWriter().Int(value).Take();
}

// The map id goes first, then the player id.
std::string EncodeEnterGame(std::int32_t mapId, std::string_view playerId)
{
    return BodyWriter().Int(mapId).String(playerId).Take();
}

}  // namespace gameserver
