#pragma once
// Transport: the TCP side of the network layer. It listens, connects and moves length-prefixed
// frames (a 32-bit little-endian length, then the body) over one reliable ordered stream per link.
// Everything runs on the main thread: sockets are non-blocking, polled at the start of each frame
// and flushed at its end. Each link reads at most a budget per frame and queues a bounded number of
// bytes to send; a link that floods, sends an oversized frame or stops reading is closed, and the
// others never wait for it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fm {

using LinkId = std::int32_t;

struct ReceivedFrame {
    LinkId link;
    std::vector<std::uint8_t> body;
};

struct ClosedLink {
    LinkId link;
    std::string reason;
};

/// What one link has carried so far, for a harness that steps peers in rounds and waits until every
/// byte sent in a round has reached its recipient. A link is named by its two loopback ports.
struct LinkTraffic {
    std::uint16_t localPort = 0, remotePort = 0;
    /// Bytes handed to send (length prefixes included), and bytes taken off the socket.
    std::uint64_t queued = 0, read = 0;
    /// Still connecting, or about to close (the other side has gone).
    bool connecting = false, closing = false;
};

class Transport {
public:
    Transport();
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    /// Listens on every IPv4 address at `port` (0 picks a free one). False, with `error`, when busy.
    bool listen(std::uint16_t port, std::string& error);
    /// The port actually listened on.
    std::uint16_t listeningPort() const;
    /// Starts connecting; the link opens (or closes with a reason) during later polls.
    LinkId connect(const std::string& address, std::uint16_t port);

    /// Accepts, finishes connects, and reads. New links, frames and closed links are appended.
    void poll(std::vector<LinkId>& accepted, std::vector<ReceivedFrame>& frames, std::vector<ClosedLink>& closed);
    /// Queues one frame; a link whose queue passes the bound is closed at the next poll.
    void send(LinkId link, std::span<const std::uint8_t> body);
    /// Writes as much of every queue as the sockets take, without waiting.
    void flush();
    void close(LinkId link);
    /// Closes every link and the listener.
    void closeAll();

    /// Completes connects, accepts waiting links (handed out by the next poll), writes every queue and
    /// takes whatever has arrived into the links' buffers, handing nothing on: the next poll frames it
    /// all. Only a test harness calls this, between frames.
    void pump();
    /// Every link's counters and the port listened on (0: none).
    std::vector<LinkTraffic> traffic() const;

    bool isOpen(LinkId link) const;
    /// True once a connect has completed.
    bool isConnected(LinkId link) const;
    std::size_t queuedBytes(LinkId link) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace fm
