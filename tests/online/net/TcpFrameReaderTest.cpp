/*
 * Feeds byte streams to TcpFrameReader in different cuts and checks which frames come out. A
 * server frame is a 4-byte length, a 4-byte id and the body, all counted in the length, so 8 is
 * the smallest valid value. The reader keeps an unfinished frame between OnData calls and hands
 * finished ones to the callback built by Into, which stores them in a Cut.
 */
#include "online/net/TcpFrameReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "LoopbackPeer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The two lists run in parallel: bodies[i] belongs to ids[i].
struct Cut {
    std::vector<std::int32_t> ids;
    std::vector<Bytes> bodies;
};

// The callback holds a reference, so the Cut must outlive each OnData call that uses it.
TcpFrameReader::Deliver Into(Cut& cut)
{
    return [&cut](std::int32_t id, Bytes body) {
        cut.ids.push_back(id);
        cut.bodies.push_back(std::move(body));
    };
}

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(TcpFrameReaderTest, FramesSpanAnyChunksAndComeOutInOrder)
{
    const Bytes stream = Join({ServerFrame(5006, {0, 0, 0, 1}), ServerFrame(5004, {}),
                               ServerFrame(5001, {0, 0, 0, 1, 'x'}), ServerFrame(5003, {0, 0, 0, 2, 'a', 'b'})});
    // The frames take 12, 8, 13 and 14 bytes, 47 together, so the fourth starts at 33. The first
    // call below gets 38 bytes, which leaves 5 pending.
    const std::size_t fourth = stream.size() - 14;

    TcpFrameReader reader;
    Cut cut;
    std::string error;
    ASSERT_TRUE(reader.OnData(std::span(stream).first(fourth + 5), Into(cut), error));
    EXPECT_EQ(cut.ids, (std::vector<std::int32_t>{5006, 5004, 5001}));
    EXPECT_EQ(cut.bodies[1], Bytes{});
    EXPECT_EQ(reader.pending(), 5U);
    for (std::size_t i = fourth + 5; i < stream.size(); ++i) {
        ASSERT_TRUE(reader.OnData(std::span(stream).subspan(i, 1), Into(cut), error));
    }
    EXPECT_EQ(cut.ids.back(), 5003);
    EXPECT_EQ(cut.bodies.back(), (Bytes{0, 0, 0, 2, 'a', 'b'}));
    EXPECT_EQ(reader.pending(), 0U);

    // The whole stream one byte at a time gives the same frames.
    TcpFrameReader bytewise;
    Cut again;
    // The span points at the loop variable, so the reader has to copy the byte before the call
    // returns.
    for (std::uint8_t byte : stream) ASSERT_TRUE(bytewise.OnData(std::span(&byte, 1), Into(again), error));
    EXPECT_EQ(again.ids, cut.ids);
    EXPECT_EQ(again.bodies, cut.bodies);
}

TEST(TcpFrameReaderTest, LengthsOutsideHeadAndCapAreRefused)
{
    struct Case {
        const char* name;
        std::uint32_t length;
        bool sane;
    };
    const Case cases[] = {
        {"zero", 0, false},
        {"seven, shorter than the head", 7, false},
        {"0xFFFFFFFF", 0xFFFFFFFF, false},
        {"0x80000000", 0x80000000, false},
        {"one past the cap", 65, false},
        {"head only", 8, true},
        {"at the cap", 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a cap of 64 the accepted lengths run from 8 to 64, both included.
        TcpFrameReader reader(64);
        Bytes head = ServerFrame(5006, {});
        for (int i = 0; i < 4; ++i) head[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.length >> (8 * i));
        Cut cut;
        std::string error;
        EXPECT_EQ(reader.OnData(head, Into(cut), error), c.sane);
        EXPECT_EQ(error.empty(), c.sane) << error;
        // Length 8 completes a frame at once, while 64 is accepted but still waits for 56 more
        // bytes.
        EXPECT_TRUE(cut.ids.size() <= 1);
        if (!c.sane) {
            EXPECT_EQ(reader.pending(), 0U);
        }
    }
}

TEST(TcpFrameReaderTest, BadLengthBehindGoodFramesStillDeliversThem)
{
    TcpFrameReader reader;
    Cut cut;
    std::string error;
    // The second head claims 4 bytes, less than the head itself, and is met only after the first
    // frame was delivered.
    const Bytes stream = Join({ServerFrame(5006, {0, 0, 0, 1}), Bytes{4, 0, 0, 0, 0x8E, 0x13, 0, 0}});
    EXPECT_FALSE(reader.OnData(stream, Into(cut), error));
    EXPECT_EQ(cut.ids, std::vector<std::int32_t>{5006});
    EXPECT_NE(error.find("Bad frame length 4"), std::string::npos) << error;
}

}  // namespace
