// The framed stream on its own: order, size bounds, and peers that flood or stop reading.
#include "engine/net/Transport.h"

#include "engine/core/Fault.h"
#include "engine/net/NetTypes.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// A listening transport and a connected one, polled together.
struct Pair {
    Transport server, client;
    // Zero stands for no link yet, which is what the constructor's loop waits on.
    LinkId serverSide = 0, clientSide = 0;
    // These pile up over polls, so tests compare sizes to see what has come so far.
    std::vector<ReceivedFrame> serverFrames, clientFrames;
    std::vector<ClosedLink> serverClosed, clientClosed;

    // Port 0 lets the system pick a free one, which is then asked for. Connecting takes several
    // polls, so both ends are polled until each sees the link, and the count of 1000 keeps a
    // failure from hanging the run.
    Pair() {
        std::string error;
        EXPECT_TRUE(server.listen(0, error)) << error;
        clientSide = client.connect("127.0.0.1", server.listeningPort());
        for (int i = 0; i < 1000 && (!serverSide || !client.isConnected(clientSide)); ++i) pollBoth();
        EXPECT_NE(serverSide, 0);
    }
    void pollServer() {
        std::vector<LinkId> accepted;
        server.poll(accepted, serverFrames, serverClosed);
        // A poll that accepts nobody must not wipe the link found earlier.
        if (!accepted.empty()) serverSide = accepted.front();
    }
    void pollClient() {
        std::vector<LinkId> accepted;
        client.poll(accepted, clientFrames, clientClosed);
    }
    // Flushing before polling gives bytes queued in this round a chance to arrive in the same
    // round.
    void pollBoth() {
        client.flush();
        server.flush();
        pollServer();
        pollClient();
    }
};

TEST(Transport, FramesArriveWholeAndInOrder) {
    Pair p;
    // The extremes of size: no body at all, a short one, and the largest allowed. One byte more is
    // refused by send itself, as the last check shows.
    std::vector<std::vector<std::uint8_t>> sent = {{}, {1, 2, 3}, std::vector<std::uint8_t>(net::kMaxMessageBytes, 7)};
    for (auto& body : sent) p.client.send(p.clientSide, body);
    for (int i = 0; i < 2000 && p.serverFrames.size() < sent.size(); ++i) p.pollBoth();
    ASSERT_EQ(p.serverFrames.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(p.serverFrames[i].body, sent[i]) << i;
    EXPECT_THROW(p.client.send(p.clientSide, std::vector<std::uint8_t>(net::kMaxMessageBytes + 1)), Fault);
}

TEST(Transport, APeerThatStopsReadingIsDroppedWithABoundedQueue) {
    Pair p;
    std::vector<std::uint8_t> big(net::kMaxMessageBytes / 2, 1);
    // The client never polls again; the server keeps sending and flushing without waiting.
    for (int i = 0; i < 200 && p.server.isOpen(p.serverSide); ++i) {
        p.server.send(p.serverSide, big);
        p.server.flush();
        // Holds after each flush, including the one in which the server gives the link up.
        EXPECT_LE(p.server.queuedBytes(p.serverSide), net::kMaxQueuedBytes);
    }
    // The drop happens while sending, but its reason is only collected by a poll.
    p.pollServer();
    ASSERT_EQ(p.serverClosed.size(), 1u);
    EXPECT_NE(p.serverClosed[0].reason.find("stopped reading"), std::string::npos);
}

TEST(Transport, AFloodIsReadInBoundedSlicesPerPoll) {
    Pair p;
    std::vector<std::uint8_t> body(1000, 3);
    // Three read budgets' worth of bodies, so one poll cannot take them all.
    const std::size_t total = 3 * net::kReadBudgetBytes / body.size();
    for (std::size_t i = 0; i < total; ++i) {
        p.client.send(p.clientSide, body);
        // Flushing now and then hands bytes to the socket while the flood is still being queued.
        if (i % 1000 == 0) p.client.flush();
    }
    std::size_t mostInOnePoll = 0;
    for (int i = 0; i < 5000 && p.serverFrames.size() < total; ++i) {
        std::size_t before = p.serverFrames.size();
        p.client.flush();
        p.pollServer();
        mostInOnePoll = std::max(mostInOnePoll, p.serverFrames.size() - before);
    }
    EXPECT_EQ(p.serverFrames.size(), total);
    // Each frame counts as 1004 bytes, its body and four of framing. The bound leaves one largest
    // message of slack above the budget.
    EXPECT_LE(mostInOnePoll * (body.size() + 4), net::kReadBudgetBytes + net::kMaxMessageBytes);
}

TEST(Transport, AClosedPeerIsReported) {
    Pair p;
    p.client.close(p.clientSide);
    for (int i = 0; i < 1000 && p.serverClosed.empty(); ++i) p.pollServer();
    ASSERT_EQ(p.serverClosed.size(), 1u);
    EXPECT_EQ(p.serverClosed[0].link, p.serverSide);
    // Connecting gives a link even where nothing is expected to listen, and the failure comes
    // later as a closed link. The single entry also shows that the client's own close above is not
    // reported back to it.
    LinkId nowhere = p.client.connect("127.0.0.1", 1);
    for (int i = 0; i < 1000 && p.clientClosed.empty(); ++i) p.pollClient();
    ASSERT_EQ(p.clientClosed.size(), 1u);
    EXPECT_EQ(p.clientClosed[0].link, nowhere);
}

} // namespace
} // namespace fm
