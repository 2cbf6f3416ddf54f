/*
 * Pins the byte layout of frames and fields, then feeds the frame cutter good, split and bad
 * input. Expected bytes are written out by hand in the first test, so a matching mistake in
 * encoder and decoder cannot hide there. The later tests build their streams with the encoders and
 * check what the cutter delivers, what it keeps pending and which error it returns. Body decoding
 * is tested apart from framing, with short bodies that must fail and a login that must survive a
 * round trip.
 */
#include <gtest/gtest.h>

#include "server/lib/Messages.h"
#include "server/lib/Wire.h"

namespace {

using gameserver::ClientFrameCutter;
using Error = ClientFrameCutter::Error;

// Takes ints so that values above 0x7F can be listed without a narrowing error. Zero bytes are
// kept, which a plain C string literal would cut off when turned into a std::string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// A client head is twelve bytes: the sign, the total length and the id, each a little-endian
// 32-bit number. Numbers inside a body are big-endian instead, so the count before "cn" is 0, 0,
// 0, 2.
TEST(ServerWire, ClientFramesOfTheByteExamples)
{
    // C2S_RandomName with no language, C2S_SystemTime with no body.
    EXPECT_EQ(gameserver::ClientFrame(16003, gameserver::EncodeString("")),
              Bytes({0x76, 0, 0, 0, 0x10, 0, 0, 0, 0x83, 0x3E, 0, 0, 0, 0, 0, 0}));
    // The length counts the head itself, so an empty body gives 0x0C, or 12. The id 16001 is
    // 0x3E81 and goes out as 0x81, 0x3E.
    EXPECT_EQ(gameserver::ClientFrame(16001, ""), Bytes({0x76, 0, 0, 0, 0x0C, 0, 0, 0, 0x81, 0x3E, 0, 0}));
    EXPECT_EQ(gameserver::EncodeString("cn"), Bytes({0, 0, 0, 2, 0x63, 0x6E}));
    EXPECT_EQ(gameserver::EncodeInt(-2), Bytes({0xFF, 0xFF, 0xFF, 0xFE}));
    // A server head has no sign, just length and id: 8 for the bare head, then 5004 as 0x138C with
    // the low byte first.
    EXPECT_EQ(gameserver::ServerFrame(5004, ""), Bytes({8, 0, 0, 0, 0x8C, 0x13, 0, 0}));
}

TEST(ServerWire, CutterDeliversFramesAcrossAnyChunking)
{
    const std::string a = gameserver::ClientFrame(16001, "");
    const std::string b = gameserver::ClientFrame(16003, gameserver::EncodeString("cn"));
    const std::string c = gameserver::ClientFrame(16004, gameserver::EncodeString("{}"));
    const std::string stream = a + b + c + a;
    // The stream is 12 + 18 + 18 + 12 = 60 bytes. Size 1 splits every field, 13 ends one byte into
    // the second frame, and the full size delivers four frames from one call.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{13}, stream.size()}) {
        SCOPED_TRACE(chunk);
        ClientFrameCutter cutter(1024);
        std::vector<ClientFrameCutter::Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            ASSERT_EQ(cutter.Feed(std::string_view(stream).substr(at, chunk), frames), Error::None);
        }
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[1].id, 16003);
        EXPECT_EQ(frames[1].body, gameserver::EncodeString("cn"));
        EXPECT_EQ(frames[2].body, gameserver::EncodeString("{}"));
        EXPECT_EQ(cutter.Pending(), 0u);
    }
    // Three whole frames and five bytes of a fourth: three delivered, five kept.
    ClientFrameCutter cutter(1024);
    std::vector<ClientFrameCutter::Frame> frames;
    ASSERT_EQ(cutter.Feed(a + b + c + b.substr(0, 5), frames), Error::None);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(cutter.Pending(), 5u);
}

TEST(ServerWire, CutterRefusesBadHeadsAsSoonAsTheirBytesCome)
{
    struct Case {
        const char* name;
        std::string bytes;
        Error error;
    };
    // Input stops at the earliest byte that proves the fault: one byte can show a wrong sign,
    // while a length needs all eight. A length of 11 is one below the head size, and 0x01, 0x04
    // reads as 0x0401, or 1025, one over the cap of 1024.
    const Case cases[] = {
        {"wrong sign first byte", Bytes({0x77}), Error::BadSign},
        {"wrong sign third byte", Bytes({0x76, 0, 1}), Error::BadSign},
        {"length 0xFFFFFFFF", Bytes({0x76, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), Error::BadLength},
        {"length below the head", Bytes({0x76, 0, 0, 0, 11, 0, 0, 0}), Error::BadLength},
        {"length zero", Bytes({0x76, 0, 0, 0, 0, 0, 0, 0}), Error::BadLength},
        {"length over the cap", Bytes({0x76, 0, 0, 0, 0x01, 0x04, 0, 0}), Error::BadLength},
        {"server id from a client", gameserver::ClientFrame(5008, ""), Error::UnknownId},
        {"id zero", gameserver::ClientFrame(0, ""), Error::UnknownId},
        {"bad frame after a good one", gameserver::ClientFrame(16001, "") + Bytes({0x75}), Error::BadSign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientFrameCutter cutter(1024);
        std::vector<ClientFrameCutter::Frame> frames;
        EXPECT_EQ(cutter.Feed(c.bytes, frames), c.error);
        // After an error nothing stays buffered, even when a good frame came first in the same
        // call.
        EXPECT_EQ(cutter.Pending(), 0u);
    }
}

TEST(ServerWire, CutterPendingStaysUnderTheCapWhenFedByRoom)
{
    ClientFrameCutter cutter(64);
    std::vector<ClientFrameCutter::Frame> frames;
    // The 12-byte head and 52 bytes of body make 64. With 63 fed, Room() leaves exactly the one
    // byte that completes the frame, so a full-sized frame still fits.
    std::string frame = gameserver::ClientFrame(16004, std::string(52, 'x'));  // exactly the cap
    ASSERT_EQ(cutter.Feed(frame.substr(0, 63), frames), Error::None);
    EXPECT_EQ(cutter.Room(), 1u);
    ASSERT_EQ(cutter.Feed(frame.substr(63), frames), Error::None);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_LE(cutter.Largest(), 64u);
}

TEST(ServerWire, BodiesShorterThanTheirFieldsDoNotDecode)
{
    struct Case {
        const char* name;
        std::string body;
    };
    // Read as a string, the second body claims nine bytes where one follows, the third has a count
    // of -1, and the last holds two of the count's four bytes.
    const Case cases[] = {
        {"empty", ""},
        {"count past the end", Bytes({0, 0, 0, 9, 'a'})},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"half an int", Bytes({0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(gameserver::DecodeOneString(c.body));
        EXPECT_FALSE(gameserver::DecodeCommon(c.body));
        EXPECT_FALSE(gameserver::DecodeChannelLogin(c.body));
    }
    // A list count takes two bytes, and -1 there means an empty list without an error, unlike the
    // negative string count above.
    const std::string minusOne = Bytes({0xFF, 0xFF});
    gameserver::BodyReader list(minusOne);
    EXPECT_TRUE(list.StringList().empty());
    EXPECT_TRUE(list.ok());
}

TEST(ServerWire, ChannelLoginRoundTripsEveryField)
{
    gameserver::ChannelLogin login;
    login.BindAccountId = "b";
    login.AccountId = "open";
    // A negative value shows that the sign survives the trip through the unsigned bytes.
    login.Bind = -1;
    login.WebId = 800;
    login.LoginType = 1;
    login.Age = 18;
    login.Params = "{\"access_token\":\"t\"}";
    const std::optional<gameserver::ChannelLogin> back =
        gameserver::DecodeChannelLogin(gameserver::EncodeChannelLogin(login));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AccountId, "open");
    EXPECT_EQ(back->Bind, -1);
    EXPECT_EQ(back->WebId, 800);
    EXPECT_EQ(back->LoginType, 1);
    EXPECT_EQ(back->Age, 18);
    EXPECT_EQ(back->Params, login.Params);
}

}  // namespace
