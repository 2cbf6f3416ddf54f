/*
 * Drives a TcpConnect against a loopback peer and checks the bytes it sends, the frames it
 * delivers and the one report that ends each connection. Two threads run the io_context, and
 * completions reach the recording owner on them, so the test thread waits with WaitFor and looks
 * at results through Read. A report reads as type, colon, text, underscore and code, for example
 * "NetDie:Initiative Disconnect._0". The same TcpConnect object is connected again after each end,
 * so several tests check that nothing of the old connection leaks into the next.
 */
#include "online/net/TcpConnect.h"

#include <gtest/gtest.h>

#include <thread>

#include "LoopbackPeer.h"
#include "online/net/Messages.h"
#include "online/net/protobuf.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two I/O threads, as the game runs them, so completions may meet on different threads.
class TcpConnectTest : public ::testing::Test {
protected:
    // Without the work guard run() would return at once, as no operation is pending when the
    // threads start.
    TcpConnectTest() : mWork(asio::make_work_guard(mIo))
    {
        for (int i = 0; i < 2; ++i) mThreads.emplace_back([this] { mIo.run(); });
        connection = TcpConnect::Create(mIo, owner);
    }
    // The threads must be joined before the members go: destroying a joinable std::thread ends the
    // program, and running handlers could still use the owner.
    ~TcpConnectTest() override
    {
        connection->OnRemove();
        mWork.reset();
        mIo.stop();
        for (std::thread& thread : mThreads) thread.join();
    }

    // May be called several times in one test, so it waits for one connect more than before. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void ConnectToPeer()
    {
        const int before = owner.Read([this] { return owner.connects; });
        connection->SendConnect("127.0.0.1", peer.port(), owner.Listener());
        peer.Accept();
        ASSERT_TRUE(owner.WaitFor([this, before] { return owner.connects == before + 1; }));
        ASSERT_TRUE(connection->IsConnect());
    }
    // The count is the total since the list was last cleared, not the number of new reports.
    bool WaitForReports(std::size_t count)
    {
        return owner.WaitFor([this, count] { return owner.reports.size() >= count; });
    }
    std::vector<std::string> Reports()
    {
        return owner.Read([this] { return owner.reports; });
    }

    asio::io_context mIo;
    asio::executor_work_guard<asio::io_context::executor_type> mWork;
    std::vector<std::thread> mThreads;
    LoopbackPeer peer;
    RecordingOwner owner;
    std::shared_ptr<TcpConnect> connection;
};

TEST_F(TcpConnectTest, ClientFramesHaveTheSignedLittleEndianHead)
{
    // 16003 is 0x3E83, sent low byte first as 83 3E. The length counts the whole frame: 4 bytes of
    // sign, 4 of length, 4 of id and the 4 zero bytes of the default message make 0x10.
    GameCore::Message::C2S_RandomName randomName;
    EXPECT_EQ(connection->ReadyForSend(16003, protobuf::encode(randomName)),
              (Bytes{0x76, 0, 0, 0, 0x10, 0, 0, 0, 0x83, 0x3E, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(connection->ReadyForSend(16001, {}), (Bytes{0x76, 0, 0, 0, 0x0C, 0, 0, 0, 0x81, 0x3E, 0, 0}));
    // Id 0 gives no frame at all, even with a body.
    EXPECT_TRUE(connection->ReadyForSend(0, Bytes{1}).empty());
}

TEST_F(TcpConnectTest, SendsFramesAndReceivesThemOneBytePerChunk)
{
    ConnectToPeer();
    EXPECT_TRUE(connection->NoDelay());
    // Already connected: the socket stays as it is.
    connection->StartConnect();
    EXPECT_TRUE(connection->IsConnect());
    connection->SendMessage(16001, "C2S_SystemTime", {});
    connection->SendMessage(16003, "C2S_RandomName", Bytes{0, 0, 0, 2, 'c', 'n'});
    EXPECT_EQ(peer.Read(12), (Bytes{0x76, 0, 0, 0, 0x0C, 0, 0, 0, 0x81, 0x3E, 0, 0}));
    // Six body bytes after the 12-byte head give the length 0x12, which is 18.
    EXPECT_EQ(peer.Read(18), (Bytes{0x76, 0, 0, 0, 0x12, 0, 0, 0, 0x83, 0x3E, 0, 0, 0, 0, 0, 2, 'c', 'n'}));

    Bytes stream = ServerFrame(5006, {0, 0, 0, 9});
    const Bytes second = ServerFrame(5004, {});
    stream.insert(stream.end(), second.begin(), second.end());
    // With one byte per chunk, both the heads and the bodies are split across receives.
    peer.SendOneByOne(stream);
    ASSERT_TRUE(owner.WaitFor([this] { return owner.frames.size() == 2; }));
    owner.Read([this] {
        EXPECT_EQ(owner.frames[0].id, 5006);
        EXPECT_EQ(owner.frames[0].body, (Bytes{0, 0, 0, 9}));
        EXPECT_EQ(owner.frames[1].id, 5004);
        EXPECT_TRUE(owner.frames[1].body.empty());
        return 0;
    });
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TcpConnectTest, EndsAreReportedOnceWithTheirReason)
{
    ConnectToPeer();
    peer.CloseConnection();
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(Reports(), std::vector<std::string>{"ConnException:服务器主动断开链接!_8"});
    EXPECT_EQ(connection->CurNetState(), NetState::Disconnected);

    ConnectToPeer();
    connection->Close(DisType::NetDie, "Initiative Disconnect.");
    // The second Close finds the connection already ended and must not report again.
    connection->Close(DisType::NetDie, "Initiative Disconnect.");
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(Reports().back(), "NetDie:Initiative Disconnect._0");
    // Leaves time for a wrong second report to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Reports().size(), 2U);
}

TEST_F(TcpConnectTest, FailedConnectsReportTheirCode)
{
    // A port nobody listens on: the one the peer had, once it is gone.
    std::int32_t freePort = 0;
    {
        // The inner scope destroys this peer, which frees its port before the connect below.
        LoopbackPeer gone;
        freePort = gone.port();
    }
    connection->SendConnect("127.0.0.1", freePort, owner.Listener());
    ASSERT_TRUE(WaitForReports(1));
    // Only the start and the code are compared, because the text between them comes from the
    // system. rfind with position 0 tests for a prefix.
    EXPECT_EQ(Reports()[0].rfind("Exception:", 0), 0U) << Reports()[0];
    EXPECT_TRUE(Reports()[0].ends_with("_4")) << Reports()[0];

    // This host text fails at the decoding step with code 1, before any connect that could be
    // refused with code 4.
    connection->SendConnect("undecipherable", peer.port(), owner.Listener());
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(Reports()[1], "Exception:Not a Base64 text_1");
}

TEST_F(TcpConnectTest, AConnectThatDoesNotCompleteTimesOut)
{
    // A listener that never accepts, its queue filled: further handshakes go unanswered.
    asio::io_context io;
    asio::ip::tcp::acceptor full(io);
    const asio::ip::tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
    full.open(loopback.protocol());
    full.bind(loopback);
    full.listen(0);
    // The sockets must live until the end of the test, since closing them could free places in the
    // queue.
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<asio::ip::tcp::socket>(io));
        fillers.back()->async_connect(full.local_endpoint(), [](const std::error_code&) {});
    }
    // The connects are only started above; running the context for 200 ms gets them under way and
    // fills the queue.
    io.run_for(std::chrono::milliseconds(200));

    connection->SendConnect("127.0.0.1", full.local_endpoint().port(), owner.Listener());
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(Reports()[0], "ConnTimeout:Tcp connect timeout!_2");
    EXPECT_EQ(owner.Read([this] { return owner.connects; }), 0);
}

TEST_F(TcpConnectTest, ASilentServerIsLeftAfterTheIdleLimit)
{
    connection->SetReceiveIdleLimit(std::chrono::milliseconds(500));
    ConnectToPeer();
    // Frames keep the connection; then the peer goes silent without closing.
    for (int i = 0; i < 4; ++i) {
        // The gaps of 100 ms stay well below the limit of 500 ms, so no report may come during the
        // loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        peer.Send(ServerFrame(5006, {0, 0, 0, 1}));
    }
    EXPECT_TRUE(Reports().empty());
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(Reports()[0], "RecvError:Nothing received for 500 ms_13");
    EXPECT_EQ(owner.Read([this] { return owner.frames.size(); }), 4U);

    // A limit of 0 turns the check off: 700 ms of silence, more than the earlier limit, leave the
    // connection up.
    connection->SetReceiveIdleLimit(std::chrono::milliseconds(0));
    ConnectToPeer();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(connection->IsConnect());
    EXPECT_EQ(Reports().size(), 1U);
}

TEST_F(TcpConnectTest, SendingWhileNotConnectedIsLoggedAndDropped)
{
    LogCapture log;
    connection->SendMessage(16000, "C2S_Common", Bytes{0, 0, 0, 0});
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Send message 16000 failed, tcp not connected!"));
}

TEST_F(TcpConnectTest, HeadLengthOutOfRangeDropsTheConnection)
{
    // The lengths are the largest 32-bit value, one shorter than the 8-byte head, and 16 MiB plus
    // one byte.
    for (std::uint32_t length : {0xFFFFFFFFU, 4U, 16U * 1024 * 1024 + 1}) {
        SCOPED_TRACE(length);
        // Clearing lets each round wait for one report and read it at index 0.
        owner.Read([this] {
            owner.reports.clear();
            return 0;
        });
        ConnectToPeer();
        Bytes head = ServerFrame(5006, {});
        // Overwrites the length low byte first: 16777217 is 0x01000001 and becomes 01 00 00 01.
        for (int i = 0; i < 4; ++i) head[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
        peer.Send(head);
        ASSERT_TRUE(WaitForReports(1));
        EXPECT_EQ(Reports()[0].rfind("RecvError:Bad frame length", 0), 0U) << Reports()[0];
        EXPECT_TRUE(Reports()[0].ends_with("_12")) << Reports()[0];
        EXPECT_FALSE(connection->IsConnect());
        peer.CloseConnection();
    }
}

TEST_F(TcpConnectTest, AnOwnerThatThrowsDropsTheConnectionNotTheIoThread)
{
    ConnectToPeer();
    // The owner throws on this id; the exception's text becomes the report's text, under code 6.
    peer.Send(ServerFrame(RecordingOwner::kBrokenId, {}));
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(Reports()[0], "RecvError:owner broke_6");
    peer.CloseConnection();

    // Both I/O threads still serve the next connection.
    for (int i = 0; i < 2; ++i) {
        ConnectToPeer();
        peer.Send(ServerFrame(5006, {0, 0, 0, 1}));
        // The frame that made the owner throw was not recorded, so the count starts from zero
        // here.
        ASSERT_TRUE(owner.WaitFor([this, i] { return owner.frames.size() == static_cast<std::size_t>(i + 1); }));
        connection->Close(DisType::ClearNet, "next");
        peer.CloseConnection();
    }
}

TEST_F(TcpConnectTest, ANewConnectStartsWithAnEmptyStream)
{
    ConnectToPeer();
    // Half a frame, then the server goes away.
    peer.Send(Bytes{0x0C, 0, 0, 0, 0x8E, 0x13});
    // Gives the six bytes time to be received before the close, so that there is a partial frame
    // to discard.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    peer.CloseConnection();
    ASSERT_TRUE(WaitForReports(1));

    ConnectToPeer();
    // If the old six bytes were kept, they would join this frame's first two: the length would
    // still be 12, but the id would read 8E 13 0C 00, which is 791438 instead of 5006.
    peer.Send(ServerFrame(5006, {0, 0, 0, 1}));
    ASSERT_TRUE(owner.WaitFor([this] { return !owner.frames.empty(); }));
    owner.Read([this] {
        EXPECT_EQ(owner.frames.size(), 1U);
        EXPECT_EQ(owner.frames[0].id, 5006);
        EXPECT_EQ(owner.frames[0].body, (Bytes{0, 0, 0, 1}));
        return 0;
    });
}

TEST_F(TcpConnectTest, LateCompletionsOfAClosedSocketAreIgnored)
{
    ConnectToPeer();
    // The old socket's pending receive completes (aborted) after the new connect has begun.
    connection->Close(DisType::ClearNet, "again");
    ConnectToPeer();
    // Leaves time for the aborted receive to complete while the new socket is in use.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peer.Send(ServerFrame(5003, {0, 0, 0, 1, 'n'}));
    ASSERT_TRUE(owner.WaitFor([this] { return !owner.frames.empty(); }));
    EXPECT_TRUE(connection->IsConnect());
    // The one report comes from Close itself; the aborted receive adds none and does not end the
    // new connection.
    EXPECT_EQ(Reports(), std::vector<std::string>{"ClearNet:again_0"});
}

}  // namespace
