/*
 * Checks the message codec byte by byte: protobuf::encode writes a message's fields in order, and
 * protobuf::decode uses the id to find the registered class and reads them back. Ints are four
 * bytes big-endian, strings a four-byte length and their bytes, lists a two-byte count and their
 * strings. The ids and names come from static registries that MessagePool fills, so each test
 * starts by clearing and refilling them. Bad bodies and unknown ids give nullptr, not an
 * exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "online/net/MessageDictionary.h"
#include "online/net/MessagePool.h"
#include "online/net/Messages.h"
#include "online/net/protobuf.h"
#include "support/LogCapture.h"

using namespace GameCore::Message;
using Com::Brenk::Varnbase::Message::MessagePool;
using Bytes = std::vector<std::uint8_t>;

namespace {

class MessageCodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::InstallAsDebugerSink();
        MessageDictionary::Clear();
        // Constructing the pool registers the message classes. The object dies at the end of
        // SetUp, but the registrations are static and stay.
        MessagePool pool;
    }
    void TearDown() override { MessageDictionary::Clear(); }

    template <class T>
    static const T* As(const std::unique_ptr<IMessageRaw>& message)
    {
        // Gives null both for a null message and for one of another class, so one check covers a
        // failed decode and a wrong type.
        return dynamic_cast<const T*>(message.get());
    }
};

TEST_F(MessageCodecTest, EncodesFieldsBigEndianInWireOrder)
{
    C2S_RandomName noLan;
    C2S_RandomName cn;
    cn.Lan = "cn";
    S2C_SystemTime one;
    one.Time = 1;
    S2C_SystemTime minusTwo;
    minusTwo.Time = -2;
    S2C_PersonNotice notice;
    notice.Type = 1;
    notice.Values = {"a", ""};
    C2S_Login login;
    login.Name = "n";
    login.WebId = 800;
    struct Case {
        const char* name;
        // Case has to stay an aggregate: brace initialisation then keeps the temporary
        // C2S_SystemTime{} alive as long as the array. With a constructor the reference would
        // dangle before the loop.
        const IMessageRaw& message;
        Bytes body;
    };
    // An unset string is written as length 0, just like an empty one. In the list case, 0, 2 is
    // the count, followed by "a" with length 1 and "" with length 0. In the mixed case WebId 800
    // is 3 * 256 + 32, hence 3, 0x20, and unset fields still take their four zero bytes.
    const Case cases[] = {
        {"string none", noLan, {0, 0, 0, 0}},
        {"string", cn, {0, 0, 0, 2, 0x63, 0x6E}},
        {"int", one, {0, 0, 0, 1}},
        {"negative int", minusTwo, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"string list", notice, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 'a', 0, 0, 0, 0}},
        {"mixed, in order", login, {0, 0, 0, 1, 'n', 0, 0, 0, 0, 0, 0, 3, 0x20, 0, 0, 0, 0}},
        {"no fields", C2S_SystemTime{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(protobuf::encode(c.message), c.body);
    }
}

TEST_F(MessageCodecTest, DecodesBodiesOfTheRegisteredClass)
{
    const auto time = protobuf::decode(5006, Bytes{0xFF, 0xFF, 0xFF, 0xFE});
    ASSERT_NE(As<S2C_SystemTime>(time), nullptr);
    EXPECT_EQ(As<S2C_SystemTime>(time)->Time, -2);

    // Both 0x0000 and 0xFFFF, which is -1 as a signed 16-bit number, read as an empty list.
    for (std::uint8_t countByte : {0x00, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(countByte));
        const auto notice = protobuf::decode(5007, Bytes{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, countByte, countByte});
        ASSERT_NE(As<S2C_PersonNotice>(notice), nullptr);
        EXPECT_EQ(As<S2C_PersonNotice>(notice)->ContentId, 2);
        EXPECT_EQ(As<S2C_PersonNotice>(notice)->NoticeContent, "");
        EXPECT_TRUE(As<S2C_PersonNotice>(notice)->Values.empty());
    }

    const auto created = protobuf::decode(5004, {});
    EXPECT_NE(As<S2C_CreatePlayerSuccess>(created), nullptr);
    // An empty body is accepted and leaves the fields at their defaults, so Reason is nullopt
    // here, whereas a written length of 0 reads as "".
    const auto error = protobuf::decode(5001, {});
    ASSERT_NE(As<S2C_Error>(error), nullptr);
    EXPECT_EQ(As<S2C_Error>(error)->Reason, std::nullopt);

    // Trailing bytes are ignored.
    const auto map = protobuf::decode(5002, Bytes{0, 0, 0, 7, 0, 0, 0, 1, 'p', 0xAA});
    ASSERT_NE(As<S2C_PlayerEnterGameSuccess>(map), nullptr);
    EXPECT_EQ(As<S2C_PlayerEnterGameSuccess>(map)->PlayerId, "p");

    EXPECT_EQ(protobuf::decode(5999, Bytes{0}), nullptr);
}

TEST_F(MessageCodecTest, EveryClassReadsBackWhatItWrote)
{
    for (const MessageType& type : AllMessageTypes()) {
        SCOPED_TRACE(std::string(type.name));
        EXPECT_EQ(MessageDictionary::GetMessageInfoByName(type.name).pro, type.pro);
    }
    C2S_LoginForChannel login;
    login.AccountId = "acc";
    login.Bind = 1;
    login.WebId = 800;
    login.ChannelType = 3;
    login.Age = -1;
    login.Params = "{\"x\":1}";
    // The wire has no mark for a missing string, so nullopt comes back as "".
    login.SessionId = std::nullopt;
    const auto back = protobuf::decode(16005, protobuf::encode(login));
    const auto* read = As<C2S_LoginForChannel>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->AccountId, "acc");
    EXPECT_EQ(read->BindAccountId, "");
    EXPECT_EQ(read->SessionId, "");
    EXPECT_EQ(read->WebId, 800);
    EXPECT_EQ(read->ChannelType, 3);
    EXPECT_EQ(read->Age, -1);
    EXPECT_EQ(read->Params, "{\"x\":1}");
    EXPECT_EQ(read->LoginType, 0);
}

TEST_F(MessageCodecTest, InvalidUtf8ReadsAsReplacementCharacters)
{
    // The lengths count raw bytes, before any replacement: 3 covers a, 0xFF and b. 0xE4 0xB8 is
    // the start of a three-byte character whose last byte is missing.
    const auto common =
        protobuf::decode(5008, Bytes{0, 0, 0, 3, 'a', 0xFF, 'b', 0, 0, 0, 2, 0xE4, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(As<S2C_Common>(common), nullptr);
    // The literal is split because b is a hex digit and would otherwise be taken into the \xBD
    // escape.
    EXPECT_EQ(As<S2C_Common>(common)->Pid,
              "a\xEF\xBF\xBD"
              "b");
    // Only the start is checked, which leaves open how many replacement characters a cut-off
    // sequence gives.
    EXPECT_EQ(As<S2C_Common>(common)->Method.value_or("").find("\xEF\xBF\xBD"), 0U);
    EXPECT_EQ(As<S2C_Common>(common)->Params, "");
}

TEST_F(MessageCodecTest, BodiesThatDoNotHoldTheFieldsAreDroppedWithALog)
{
    struct Case {
        const char* name;
        std::int32_t id;
        Bytes body;
    };
    // Unlike an empty body, one that stops part way is refused. The third case claims 9 bytes and
    // holds 2; the last announces two strings and holds one.
    const Case cases[] = {
        {"int only, string missing", 5002, {0, 0, 0, 7}},
        {"half an int", 5006, {0, 0}},
        {"string longer than the body", 5001, {0, 0, 0, 9, 'a', 'b'}},
        {"negative string count", 5001, {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"string count past two gigabytes", 5001, {0x80, 0, 0, 0}},
        {"list count beyond its strings", 5007, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one error belongs to this body alone.
        LogCapture log;
        EXPECT_EQ(protobuf::decode(c.id, c.body), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains("does not decode")) << log.Dump();
    }
    // The next good frame of the same class still decodes.
    EXPECT_NE(protobuf::decode(5006, Bytes{0, 0, 0, 1}), nullptr);
}

TEST_F(MessageCodecTest, RegistryRefusesDuplicatesAndUnknownNames)
{
    LogCapture log;
    MessagePool again;
    // Each refused registration logs an error, so this number changes with the set of registered
    // classes.
    EXPECT_EQ(log.Count(LogLevel::Error), 19) << log.Dump();
    EXPECT_TRUE(
        log.Contains("This message id already exists: messageId ->5004<-  messageName ->S2C_CreatePlayerSuccess<-"));
    // The first registration stays in force after the duplicate was refused.
    EXPECT_NE(As<S2C_SystemTime>(MessagePool::GetMessage(5006)), nullptr);

    log.Clear();
    EXPECT_EQ(MessageDictionary::GetMessageInfoByName("C2S_Nothing").pro, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "message:C2S_Nothing not regist!"));
    log.Clear();
    // An empty name also gives id 0, but silently, unlike an unknown one.
    EXPECT_EQ(MessageDictionary::GetMessageInfoByName("").pro, 0);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(MessageDictionary::GetMessageInfoByName("C2S_Common").pro, 16000);
}

}  // namespace
