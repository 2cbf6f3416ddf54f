/*
 * Drives the login link through a journal that stands in for the real connection, checking which
 * listener hears an opening and when a dropped connection is tried again. The fixture's factory
 * gives the socket journal-backed links, so a test counts attempts in the journal and plays
 * openings and drops by calling its listener. The test advances the hand timer itself, which lets
 * the backoff windows be checked to the millisecond.
 */
#include "online/login/NetSocketLoginLink.h"

#include <gtest/gtest.h>

#include "online/LoginFakes.h"
#include "online/SdkFakes.h"
#include "online/cfg/ConfigServer.h"
#include "online/net/NetSocket.h"
#include "record/DataBase.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "support/LogCapture.h"

namespace {

using namespace login_test;
using zr::net::NetSocket;

class LoginNetSocketLinkTest : public ::testing::Test {
protected:
    LoginNetSocketLinkTest()
    {
        // The lambda holds its own reference to the journal, so a link made later still writes to
        // the object the test reads.
        NetSocket::ResetForTest([journal = journal] { return std::make_unique<JournalLink>(journal); });
        zr::cfg::ServerConfigSource::SetCurrent(std::make_shared<OneZoneConfig>());
        link = NetSocketLoginLink::Create();
        link->SetGaveUpListener([this] { ++gaveUp; });
    }
    ~LoginNetSocketLinkTest() override
    {
        link.reset();
        NetSocket::ResetForTest();
        zr::cfg::ServerConfigSource::SetCurrent(nullptr);
    }
    void Open()
    {
        // The flags change before the callback, so code that looks at them while handling the
        // opening finds them already set.
        journal->connecting = false;
        journal->connected = true;
        journal->listener.onOpen();
    }
    void Drop()
    {
        journal->connected = journal->connecting = false;
        journal->listener.onClose("dropped");
    }

    LogCapture log;
    HandTimer timer;
    std::shared_ptr<LinkJournal> journal = std::make_shared<LinkJournal>();
    std::shared_ptr<NetSocketLoginLink> link;
    int gaveUp = 0;
};

TEST_F(LoginNetSocketLinkTest, ConnectsToTheZonesRecordAndHandsTheFirstOpeningOver)
{
    EXPECT_FALSE(link->ConnectToZone("18002", [] {}));
    EXPECT_TRUE(log.Contains("login zone 18002 has no record")) << log.Dump();
    int firstOpenings = 0;
    ASSERT_TRUE(link->ConnectToZone("18001", [&] { ++firstOpenings; }));
    EXPECT_EQ(journal->connects, (std::vector<std::string>{"enciphered"}));
    Open();
    EXPECT_EQ(firstOpenings, 1);
    int later = 0;
    link->SetOpenedListener([&] { ++later; });
    Drop();
    timer.Advance(1001);
    Open();
    EXPECT_EQ(firstOpenings, 1);
    EXPECT_EQ(later, 1) << "the listener that took over hears the next opening";
}

TEST_F(LoginNetSocketLinkTest, ReconnectsBackOffOnTheGameClockAndTheTenthGivesUp)
{
    ASSERT_TRUE(link->ConnectToZone("18001", [] {}));
    Open();
    Drop();
    EXPECT_EQ(journal->connects.size(), 1u) << "no immediate reconnect";
    timer.Advance(799);
    EXPECT_EQ(journal->connects.size(), 1u) << "at least 0.8 s";
    timer.Advance(500);
    ASSERT_EQ(journal->connects.size(), 2u) << "at most 1.2 s";
    Drop();
    timer.Advance(1200);
    EXPECT_EQ(journal->connects.size(), 2u) << "the second waits 1.6 s, jitter included at least 1.28 s";
    // 1200 + 800 = 2000 ms, past the upper jitter bound of 1.6 s x 1.2 = 1.92 s.
    timer.Advance(800);
    ASSERT_EQ(journal->connects.size(), 3u);
    Open();
    Drop();
    timer.Advance(1201);
    EXPECT_EQ(journal->connects.size(), 4u) << "an opening starts again from 1 s";

    // The reconnect after the last opening was the first of this run; eight more make nine and
    // bring the connects from 4 to 12, so the next drop asks for the tenth.
    for (int i = 0; i < 8; ++i) {
        Drop();
        timer.Advance(30001 * 1.0);
    }
    EXPECT_EQ(journal->connects.size(), 12u);
    EXPECT_EQ(gaveUp, 0);
    Drop();
    EXPECT_EQ(gaveUp, 1) << "the tenth try gives up";
    timer.Advance(60000);
    EXPECT_EQ(journal->connects.size(), 12u);

    link->Reconnect();
    EXPECT_EQ(journal->connects.size(), 13u) << "retry connects again at once";
}

}  // namespace
