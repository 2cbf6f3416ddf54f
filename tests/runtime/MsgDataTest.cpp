// The request layer's record of one request and its reply.
#include "runtime/MsgData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "record/LogicData.h"
#include "record/SArray.h"

namespace {

TEST(MsgDataTest, ANewRecordHasEveryFieldUnset)
{
    const MsgData msg;
    EXPECT_FALSE(msg.receiveData);
    EXPECT_FALSE(msg.sendData);
    // The method names are unset rather than empty, so a record without a request differs from one
    // with an empty name.
    EXPECT_EQ(msg.receiveMethod, std::nullopt);
    EXPECT_EQ(msg.sendMethod, std::nullopt);
    EXPECT_EQ(msg.guideData, nullptr);
    EXPECT_EQ(msg.sendTime, 0.0);
    EXPECT_EQ(msg.reTime, 0.0);
    EXPECT_EQ(msg.otherData, std::nullopt);
}

TEST(MsgDataTest, AResetRecordKeepsNoReplyAliveAndTakesTheNextRequest)
{
    auto reply = LogicData::parse(R"({"code":0})");
    auto params = SArray::parse("[1,2,3]");
    auto guide = LogicData::parse(R"({"step":4})");
    // The weak pointers watch the three objects. Below, the strong ones are moved into the record,
    // which leaves it as their only owner; once Reset has run, an expired pointer proves that the
    // record let go.
    const std::weak_ptr<LogicData> replySeen = reply;
    const std::weak_ptr<SArray> paramsSeen = params;
    const std::weak_ptr<LogicData> guideSeen = guide;
    // Designated initialisers only compile in declaration order, so this also pins the fields' order.
    MsgData msg{
        .receiveData = std::move(reply),
        .sendData = std::move(params),
        .receiveMethod = "login",
        .sendMethod = "login",
        .guideData = std::move(guide),
        .sendTime = 1000.0,
        .reTime = 1250.0,
        .otherData = std::vector<AnyValue>{AnyValue(7), AnyValue(std::string("tag"))},
    };

    // Drops the data, the times and the extra values but leaves both method names, so a name found
    // in a reset record does not mean that a request is pending.
    msg.Reset();
    EXPECT_TRUE(replySeen.expired());
    EXPECT_TRUE(paramsSeen.expired());
    EXPECT_TRUE(guideSeen.expired());
    EXPECT_EQ(msg.otherData, std::nullopt);
    EXPECT_EQ(msg.sendTime, 0.0);
    EXPECT_EQ(msg.reTime, 0.0);
    EXPECT_EQ(msg.sendMethod, "login") << "the names stay until the next request sets them";
    EXPECT_EQ(msg.receiveMethod, "login");

    msg.sendMethod = "exchange_coin";
    // The same field held an array before and takes a keyed record now, so its type covers both.
    msg.sendData = LogicData::parse(R"({"num":5})");
    msg.sendTime = 2000.0;
    EXPECT_EQ(msg.sendData->GetInt("num", 0), 5);
    // Setting the request fields must not bring back a reply; the field stays empty until a new
    // one arrives.
    EXPECT_FALSE(msg.receiveData) << "no reply of the earlier request is left to read";
}

}  // namespace
