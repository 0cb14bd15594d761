#pragma once
// Transport: the TCP side of the network layer. It listens, connects and moves length-prefixed
// frames (a 32-bit little-endian length, then the body) over one reliable ordered stream per link.
// Everything runs on the main thread: sockets are non-blocking, polled at the start of each frame
// and flushed at its end. Each link reads at most a budget per frame and queues a bounded number of
// bytes to send; a link that floods, sends an oversized frame or stops reading is closed, and the
// others never wait for it. A listener may also guard itself against strangers: links it accepted
// stay untrusted until their owner trusts them (the game does once a peer said hello), and while
// untrusted they are few, arrive at a bounded rate, may buffer only a little and must be trusted in
// time. On every link a frame once begun must be finished in time.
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

/// How a guarded listener treats the links it accepted until they are trusted. The rate and the
/// share are counted for each remote address, so one machine's crowd cannot shut out another's peer.
struct StrangerLimits {
    /// Untrusted links at once, and from one address: when a newer one arrives the oldest gives way
    /// (from its own address first), so a crowd of silent connections cannot keep a real peer out.
    std::size_t maxLinks = 64;
    std::size_t maxLinksPerAddress = 8;
    /// Accepts per second from one address beyond its burst; connections over it are closed at once.
    double acceptsPerSecond = 16;
    std::size_t acceptBurst = 16;
    /// Largest frame, and most bytes held, for an untrusted link.
    std::size_t maxFrameBytes = 256;
    std::size_t maxBufferedBytes = 1024;
    /// Seconds an untrusted link has to be trusted before it is closed.
    double trustSeconds = 5;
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
    /// From now on, links this listener accepts are untrusted until `trust`, and held to `limits`.
    void guardStrangers(const StrangerLimits& limits);
    /// The peer on this link has shown itself: the stranger limits no longer apply to it.
    void trust(LinkId link);
    /// Seconds within which a frame, once its first bytes have arrived, must arrive whole.
    void setFrameDeadline(double seconds);
    /// Untrusted links now open (guarded listeners only).
    std::size_t strangerCount() const;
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

    bool isOpen(LinkId link) const;
    /// True once a connect has completed.
    bool isConnected(LinkId link) const;
    std::size_t queuedBytes(LinkId link) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace fm
