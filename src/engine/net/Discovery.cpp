/*
 * Runs local game discovery over two UDP sockets, one that answers requests and one that searches,
 * both kept in a single state object. Starting either role opens its socket, and poll then does
 * the work each frame: it replies to waiting requests, repeats the search request when the
 * interval has passed and raises an event for the answers heard. Datagrams pass one filter,
 * handshake first and then kind, before a handler sees them. A harness may call pump between
 * frames; it only moves datagrams into queues, which the next poll handles ahead of the sockets.
 */
#include "engine/net/Discovery.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetTypes.h"
#include "engine/net/Wire.h"
#include "engine/platform/Platform.h"

#include <asio.hpp>

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace fm {
namespace {
using asio::ip::udp;

enum class DatagramKind : std::uint8_t { Request = 1, Answer = 2 };
constexpr double kSearchInterval = 3.0;

struct DiscoveryState {
    // Declared before the sockets so that it is destroyed after them; a socket must not outlive
    // the context it was made with.
    asio::io_context io;
    std::uint16_t port = net::kDefaultDiscoveryPort;
    std::string searchAddress = "255.255.255.255";
    std::uint64_t handshake = 0x466e6d6f6f724c4eull;
    std::unique_ptr<udp::socket> advertiser;
    std::uint16_t gamePort = 0;
    std::uint64_t serverId = 0;
    std::unique_ptr<udp::socket> searcher;
    double lastRequest = -1e9;
    Event<const DiscoveryAnswer&> found;
    // For a harness stepping peers in rounds (DiscoveryTraffic): datagrams taken off a socket by
    // pump() wait here for the next poll, and what was sent and read is counted by port.
    struct Held {
        std::vector<std::uint8_t> bytes;
        udp::endpoint from;
    };
    // Raw datagrams, not yet checked for handshake or kind. They were counted in readOn when taken
    // off the socket, so handling them later does not count them again.
    std::deque<Held> advertiserHeld, searcherHeld;
    // Successful sends by destination port, and reads by the port of the socket that received
    // them.
    std::map<std::uint16_t, std::uint64_t> sentTo, readOn;
};

DiscoveryState& ds() {
    static DiscoveryState s;
    return s;
}

// Joins two 32-bit draws into one id: the shifted half has its low 32 bits clear, so the XOR loses
// nothing of either draw.
std::uint64_t randomId() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Needs an open searcher socket, which search and poll make sure of. An address that does not
// parse sets ec, which skips both the send and the count and ends in the warning.
void sendRequest() {
    auto& s = ds();
    WireWriter w;
    w.u64(s.handshake);
    w.u8(static_cast<std::uint8_t>(DatagramKind::Request));
    asio::error_code ec;
    udp::endpoint to(asio::ip::make_address_v4(s.searchAddress, ec), s.port);
    if (!ec) s.searcher->send_to(asio::buffer(w.bytes()), to, 0, ec);
    if (!ec) ++s.sentTo[s.port];
    if (ec) log::warn("discovery request to {}:{} failed: {}", s.searchAddress, s.port, ec.message());
    // Set after a failed send too, so a failure is retried and logged once per interval rather
    // than every frame.
    s.lastRequest = Time::unscaledTime();
}

// Replies to the address and port the request came from, which is the searcher's own socket. The
// fields must stay in the order poll reads them: server id, game port, address text.
void answer(const udp::endpoint& asker) {
    auto& s = ds();
    WireWriter w;
    w.u64(s.handshake);
    w.u8(static_cast<std::uint8_t>(DatagramKind::Answer));
    w.u64(s.serverId);
    w.u16(s.gamePort);
    w.text(Discovery::localAddress());
    asio::error_code ec;
    s.advertiser->send_to(asio::buffer(w.bytes()), asker, 0, ec);
    if (!ec) ++s.sentTo[asker.port()];
}

/// Takes one datagram off a socket, counting it; false when none is waiting.
bool receive(udp::socket& socket, std::uint8_t* buffer, std::size_t size, std::size_t& n, udp::endpoint& from) {
    asio::error_code ec;
    // The sockets are non-blocking, so an empty queue comes back as an error; any other error also
    // reads as nothing waiting and ends the caller's loop.
    n = socket.receive_from(asio::buffer(buffer, size), from, 0, ec);
    if (ec) return false;
    asio::error_code local;
    ++ds().readOn[socket.local_endpoint(local).port()];
    return true;
}

/// Reads every waiting datagram on a socket and hands the well-formed ones of the wanted kind on.
template <class F>
void drain(udp::socket& socket, std::deque<DiscoveryState::Held>& held, DatagramKind wanted, F&& handle) {
    std::uint8_t buffer[1500];
    const auto take = [&](const std::uint8_t* bytes, std::size_t n, const udp::endpoint& from) {
        guarded("discovery datagram", [&] {
            WireReader r(bytes, n);
            // The handshake is read first, which leaves the reader at the kind byte and then at
            // the first field for the handler. A searcher thus passes over requests, and an
            // advertiser over answers.
            if (r.u64() != ds().handshake || r.u8() != static_cast<std::uint8_t>(wanted)) return;
            handle(r, from);
        });
    };
    // Held datagrams arrived earlier, so they go first, outside the limit of 64 below. Each is
    // popped after handling because take reads its bytes in place.
    for (; !held.empty(); held.pop_front())
        take(held.front().bytes.data(), held.front().bytes.size(), held.front().from);
    // What is left stays in the socket for the next poll: of 100 waiting, 64 are read now and 36
    // then.
    for (int i = 0; i < 64; ++i) { // a flood of datagrams cannot hold the frame up
        udp::endpoint from;
        std::size_t n = 0;
        if (!receive(socket, buffer, sizeof buffer, n, from)) return;
        take(buffer, n, from);
    }
}

// Accepts null, since pump calls it whether or not a socket is open. The bytes are copied because
// the next receive overwrites the buffer.
void hold(udp::socket* socket, std::deque<DiscoveryState::Held>& held) {
    if (!socket) return;
    std::uint8_t buffer[1500];
    udp::endpoint from;
    std::size_t n = 0;
    while (receive(*socket, buffer, sizeof buffer, n, from)) held.push_back({{buffer, buffer + n}, from});
}
} // namespace

// Requests use the new port from the next send on, but a socket already advertising stays on its
// old port until advertise is called again.
void Discovery::setPort(std::uint16_t port) { ds().port = port; }
std::uint16_t Discovery::port() { return ds().port; }
void Discovery::setSearchAddress(std::string address) { ds().searchAddress = std::move(address); }
void Discovery::setHandshake(std::uint64_t value) { ds().handshake = value; }
std::uint64_t Discovery::handshake() { return ds().handshake; }

bool Discovery::advertise(std::uint16_t gamePort) {
    auto& s = ds();
    // The old socket is closed before the bind, so a failure leaves this peer not advertising even
    // if it was before.
    s.advertiser.reset();
    try {
        auto socket = std::make_unique<udp::socket>(s.io);
        socket->open(udp::v4());
        socket->set_option(udp::socket::reuse_address(true));
        socket->bind(udp::endpoint(udp::v4(), s.port));
        // Without this, a poll with nothing waiting would block the main thread.
        socket->non_blocking(true);
        s.advertiser = std::move(socket);
    } catch (const std::exception& e) {
        log::error("cannot answer discovery on port {}: {}", s.port, e.what());
        return false;
    }
    s.gamePort = gamePort;
    s.serverId = randomId();
    return true;
}

bool Discovery::advertising() { return ds().advertiser != nullptr; }
std::uint64_t Discovery::serverId() { return ds().serverId; }

void Discovery::search() {
    auto& s = ds();
    // Searching again keeps the open socket and just sends another request at once.
    if (!s.searcher) {
        auto socket = std::make_unique<udp::socket>(s.io);
        socket->open(udp::v4());
        socket->set_option(udp::socket::broadcast(true));
        // Port 0 lets the system pick a free port, so several searchers can run on one machine and
        // beside an advertiser.
        socket->bind(udp::endpoint(udp::v4(), 0));
        socket->non_blocking(true);
        s.searcher = std::move(socket);
    }
    sendRequest();
}

bool Discovery::searching() { return ds().searcher != nullptr; }
void Discovery::stopSearch() {
    ds().searcher.reset();
    // Otherwise answers held from this search would be raised in the next one.
    ds().searcherHeld.clear();
}

void Discovery::stop() {
    ds().advertiser.reset();
    ds().advertiserHeld.clear();
    stopSearch();
}

void Discovery::pump() {
    hold(ds().advertiser.get(), ds().advertiserHeld);
    hold(ds().searcher.get(), ds().searcherHeld);
}

DiscoveryTraffic Discovery::traffic() {
    auto& s = ds();
    DiscoveryTraffic t{s.sentTo, s.readOn, {}};
    asio::error_code ec;
    if (s.advertiser) t.bound.push_back(s.advertiser->local_endpoint(ec).port());
    if (s.searcher) t.bound.push_back(s.searcher->local_endpoint(ec).port());
    return t;
}

Event<const DiscoveryAnswer&>& Discovery::found() { return ds().found; }

std::string Discovery::localAddress() {
    auto addresses = Platform::localIPv4Addresses();
    return addresses.empty() ? "127.0.0.1" : addresses.front();
}

void Discovery::poll() {
    auto& s = ds();
    if (s.advertiser)
        drain(*s.advertiser, s.advertiserHeld, DatagramKind::Request,
              [](WireReader&, const udp::endpoint& from) { answer(from); });
    if (!s.searcher) return;
    // With a request sent at 10.0, a poll at 12.9 sends nothing and the first poll at 13.0 or
    // later sends again.
    if (Time::unscaledTime() - s.lastRequest >= kSearchInterval) sendRequest();
    // Answers are gathered first and raised after the drain, because a listener may call
    // stopSearch, which destroys the socket and clears the queue being drained.
    std::vector<DiscoveryAnswer> answers;
    drain(*s.searcher, s.searcherHeld, DatagramKind::Answer, [&](WireReader& r, const udp::endpoint& from) {
        DiscoveryAnswer a;
        a.serverId = r.u64();
        a.port = r.u16();
        r.text(); // the address the host believes it has; the one it answered from is surer
        a.address = from.address().to_string();
        answers.push_back(a);
    });
    for (auto& a : answers) {
        if (!s.searcher) break; // a listener stopped the search: later answers are not heard
        s.found.raise(a);
    }
}

} // namespace fm
