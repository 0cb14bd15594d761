#include "engine/net/Transport.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/net/NetTypes.h"

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <optional>

namespace fm {
namespace {
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// Connections taken off the listener per poll, so a burst of them cannot hold up a frame.
constexpr std::size_t kMaxAcceptsPerPoll = 256;
/// The most one gap between polls counts toward a deadline: while this peer's own frame stalls
/// (a save, a level being built) nothing is read, and no peer should be blamed for that.
constexpr double kMostCountedGapSeconds = 0.5;

double secondsSince(Clock::time_point then, Clock::time_point now) {
    return std::max(0.0, std::chrono::duration<double>(now - then).count());
}

/// The clock deadlines and accept rates are counted by. Under a stepped clock it is the frames' time:
/// a test's peers, stepped in rounds, then give a joining guest the same frames on a busy machine,
/// whose rounds take longer, as on an idle one.
Clock::time_point deadlineNow() {
    if (!Time::stepped()) return Clock::now();
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::realtimeSinceStartup())));
}

/// One stream: its socket, what has arrived but not yet formed a frame, and what waits to be sent.
struct Link {
    explicit Link(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    bool connected = false;
    std::string closing; // non-empty: close at the next poll, with this reason
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
    std::size_t outSent = 0;
    std::uint64_t queuedTotal = 0, readTotal = 0; // for LinkTraffic
    /// Accepted by a guarded listener and not yet trusted by its owner: held to the stranger limits.
    bool trusted = true;
    std::string address; // the remote address of an accepted link
    /// Seconds, as counted by polls, since the link was accepted untrusted, and since the first
    /// bytes of the frame still unfinished in `in` arrived.
    double untrustedSeconds = 0;
    bool partial = false;
    double partialSeconds = 0;
};

std::uint32_t readLength(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
} // namespace

struct Transport::State {
    asio::io_context io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::map<LinkId, std::unique_ptr<Link>> links;
    LinkId nextId = 1;
    std::vector<LinkId> acceptedEarly; // accepted by pump(), handed out by the next poll
    std::optional<StrangerLimits> strangers;
    /// Accepts left to each remote address, and when they were last counted.
    struct Allowance {
        double tokens = 0;
        Clock::time_point at{};
    };
    std::map<std::string, Allowance, std::less<>> allowances;
    double frameSeconds = 0; // 0: a frame may take as long as it likes
    std::optional<Clock::time_point> lastDeadlineCheck;

    Link* find(LinkId id) const {
        auto it = links.find(id);
        return it == links.end() ? nullptr : it->second.get();
    }
    LinkId adopt(std::unique_ptr<Link> link) {
        LinkId id = nextId++;
        links.emplace(id, std::move(link));
        return id;
    }
    void acceptAll(std::vector<LinkId>& accepted);
    bool takeAcceptToken(const std::string& address, Clock::time_point now);
    void makeRoomForStranger(const std::string& address);
    void enforceDeadlines(Clock::time_point now);
    void read(Link& link, std::vector<ReceivedFrame>& frames, LinkId id);
    /// Takes what the socket holds into the link's buffer; false when nothing more came.
    bool take(Link& link, std::size_t budget);
    void write(Link& link);
};

Transport::Transport() : state_(std::make_unique<State>()) {}
Transport::~Transport() { closeAll(); }

bool Transport::listen(std::uint16_t port, std::string& error) {
    try {
        auto acceptor = std::make_unique<tcp::acceptor>(state_->io);
        tcp::endpoint endpoint(tcp::v4(), port);
        acceptor->open(endpoint.protocol());
        acceptor->set_option(tcp::acceptor::reuse_address(true));
        acceptor->bind(endpoint);
        acceptor->listen();
        acceptor->non_blocking(true);
        state_->acceptor = std::move(acceptor);
        return true;
    } catch (const std::exception& e) {
        error = fmt::format("cannot listen on port {}: {}", port, e.what());
        return false;
    }
}

std::uint16_t Transport::listeningPort() const {
    return state_->acceptor ? state_->acceptor->local_endpoint().port() : 0;
}

LinkId Transport::connect(const std::string& address, std::uint16_t port) {
    auto link = std::make_unique<Link>(state_->io);
    Link* raw = link.get();
    LinkId id = state_->adopt(std::move(link));
    asio::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    tcp::endpoint endpoint;
    if (!ec) {
        endpoint = tcp::endpoint(ip, port);
    } else {
        tcp::resolver resolver(state_->io);
        auto found = resolver.resolve(tcp::v4(), address, std::to_string(port), ec);
        if (ec || found.empty()) {
            raw->closing = fmt::format("cannot find host {}: {}", address, ec.message());
            return id;
        }
        endpoint = *found.begin();
    }
    raw->socket.async_connect(endpoint, [this, id](const asio::error_code& error) {
        Link* l = state_->find(id);
        if (!l) return;
        if (error) {
            l->closing = fmt::format("cannot connect: {}", error.message());
            return;
        }
        l->connected = true;
        l->socket.non_blocking(true);
        l->socket.set_option(tcp::no_delay(true));
    });
    return id;
}

bool Transport::State::takeAcceptToken(const std::string& address, Clock::time_point now) {
    const StrangerLimits& limits = *strangers;
    const auto burst = static_cast<double>(limits.acceptBurst);
    auto refill = [&](Allowance& a) {
        a.tokens = std::min(burst, a.tokens + secondsSince(a.at, now) * limits.acceptsPerSecond);
        a.at = now;
    };
    // Addresses whose allowance is whole again are forgotten, so many addresses cost little for long.
    if (allowances.size() > 1024)
        for (auto it = allowances.begin(); it != allowances.end();) {
            refill(it->second);
            it = it->second.tokens >= burst ? allowances.erase(it) : std::next(it);
        }
    auto [it, added] = allowances.try_emplace(address, Allowance{burst, now});
    refill(it->second);
    if (it->second.tokens < 1) return false;
    it->second.tokens -= 1;
    return true;
}

void Transport::State::makeRoomForStranger(const std::string& address) {
    // Links are kept by id, so the first untrusted one met is the one that has waited longest.
    std::size_t count = 0, fromAddress = 0;
    Link *oldest = nullptr, *oldestFromAddress = nullptr;
    for (auto& [id, link] : links) {
        if (link->trusted || !link->closing.empty()) continue;
        if (!oldest) oldest = link.get();
        ++count;
        if (link->address != address) continue;
        if (!oldestFromAddress) oldestFromAddress = link.get();
        ++fromAddress;
    }
    Link* leaving = fromAddress >= strangers->maxLinksPerAddress ? oldestFromAddress
                    : count >= strangers->maxLinks               ? oldest
                                                                 : nullptr;
    if (leaving) leaving->closing = "gave way to a newer connection before it finished joining";
}

void Transport::State::acceptAll(std::vector<LinkId>& accepted) {
    if (!acceptor) return;
    const Clock::time_point now = deadlineNow();
    for (std::size_t taken = 0; taken < kMaxAcceptsPerPoll; ++taken) {
        auto link = std::make_unique<Link>(io);
        asio::error_code ec;
        acceptor->accept(link->socket, ec);
        if (ec) return; // would block, or a transient failure: try again next frame
        if (strangers) {
            auto remote = link->socket.remote_endpoint(ec);
            if (ec) continue; // gone already
            link->address = remote.address().to_string();
            if (!takeAcceptToken(link->address, now)) {
                // Over the rate: turned away at once, before it costs a buffer or a frame's work.
                link->socket.close(ec);
                continue;
            }
            makeRoomForStranger(link->address);
            link->trusted = false;
        }
        link->connected = true;
        link->socket.non_blocking(true);
        link->socket.set_option(tcp::no_delay(true), ec);
        accepted.push_back(adopt(std::move(link)));
    }
}

void Transport::State::enforceDeadlines(Clock::time_point now) {
    const double gap =
        lastDeadlineCheck ? std::min(secondsSince(*lastDeadlineCheck, now), kMostCountedGapSeconds) : 0.0;
    lastDeadlineCheck = now;
    for (auto& [id, link] : links) {
        if (!link->closing.empty()) continue;
        if (!link->trusted) link->untrustedSeconds += gap;
        if (link->partial) link->partialSeconds += gap;
        if (!link->trusted && link->untrustedSeconds > strangers->trustSeconds)
            link->closing = fmt::format("did not finish joining within {} s", strangers->trustSeconds);
        else if (frameSeconds > 0 && link->partial && link->partialSeconds > frameSeconds)
            link->closing = fmt::format("left a message unfinished for over {} s", frameSeconds);
    }
}

bool Transport::State::take(Link& link, std::size_t budget) {
    std::uint8_t chunk[65536];
    bool any = false;
    while (budget > 0 && link.closing.empty()) {
        asio::error_code ec;
        std::size_t n = link.socket.read_some(asio::buffer(chunk, std::min(sizeof chunk, budget)), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) break;
        if (ec) {
            link.closing = ec == asio::error::eof ? "closed by the other side" : ec.message();
            break;
        }
        budget -= n;
        any = true;
        link.readTotal += n;
        link.in.insert(link.in.end(), chunk, chunk + n);
    }
    return any;
}

/// What a link may take off its socket now: a stranger holds at most a few hello-sized frames; the
/// rest waits in the socket, or is never read.
static std::size_t readBudget(const Link& link, const std::optional<StrangerLimits>& strangers) {
    if (link.trusted) return net::kReadBudgetBytes;
    return strangers->maxBufferedBytes > link.in.size() ? strangers->maxBufferedBytes - link.in.size() : 0;
}

void Transport::State::read(Link& link, std::vector<ReceivedFrame>& frames, LinkId id) {
    const bool stranger = !link.trusted;
    const std::size_t maxFrame = stranger ? strangers->maxFrameBytes : net::kMaxMessageBytes;
    take(link, readBudget(link, strangers));
    std::size_t at = 0;
    while (link.in.size() - at >= 4) {
        std::uint32_t length = readLength(link.in.data() + at);
        if (length > maxFrame) {
            link.closing = fmt::format("sent a frame of {} bytes, over the limit of {}{}", length, maxFrame,
                                       stranger ? " before it finished joining" : "");
            link.in.clear();
            link.in.shrink_to_fit();
            return;
        }
        if (link.in.size() - at - 4 < length) break;
        auto begin = link.in.begin() + static_cast<std::ptrdiff_t>(at + 4);
        frames.push_back({id, std::vector<std::uint8_t>(begin, begin + length)});
        at += 4 + length;
    }
    link.in.erase(link.in.begin(), link.in.begin() + static_cast<std::ptrdiff_t>(at));
    // The clock of an unfinished frame starts with its first bytes, and again with each new frame.
    if (link.in.empty() || at > 0) link.partialSeconds = 0;
    link.partial = !link.in.empty();
    // A parked large frame once finished must not keep its megabyte for the rest of the game.
    if (link.in.empty() && link.in.capacity() > (64u << 10)) link.in.shrink_to_fit();
}

void Transport::State::write(Link& link) {
    while (link.connected && link.closing.empty() && link.outSent < link.out.size()) {
        asio::error_code ec;
        std::size_t n =
            link.socket.write_some(asio::buffer(link.out.data() + link.outSent, link.out.size() - link.outSent), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) break;
        if (ec) {
            link.closing = ec.message();
            break;
        }
        link.outSent += n;
    }
    if (link.outSent == link.out.size()) {
        link.out.clear();
        link.outSent = 0;
    }
}

void Transport::poll(std::vector<LinkId>& accepted, std::vector<ReceivedFrame>& frames,
                     std::vector<ClosedLink>& closed) {
    state_->io.poll();
    state_->io.restart();
    accepted.insert(accepted.end(), state_->acceptedEarly.begin(), state_->acceptedEarly.end());
    state_->acceptedEarly.clear();
    state_->acceptAll(accepted);
    for (auto& [id, link] : state_->links)
        if (link->connected) state_->read(*link, frames, id);
    if (state_->strangers || state_->frameSeconds > 0) state_->enforceDeadlines(deadlineNow());
    for (auto it = state_->links.begin(); it != state_->links.end();) {
        if (it->second->closing.empty()) {
            ++it;
            continue;
        }
        closed.push_back({it->first, it->second->closing});
        asio::error_code ec;
        it->second->socket.close(ec);
        it = state_->links.erase(it);
    }
}

void Transport::guardStrangers(const StrangerLimits& limits) {
    state_->strangers = limits;
    state_->allowances.clear();
}

void Transport::trust(LinkId id) {
    if (Link* link = state_->find(id)) link->trusted = true;
}

void Transport::setFrameDeadline(double seconds) { state_->frameSeconds = seconds; }

std::size_t Transport::strangerCount() const {
    std::size_t count = 0;
    for (auto& [id, link] : state_->links) count += !link->trusted && link->closing.empty();
    return count;
}

void Transport::send(LinkId id, std::span<const std::uint8_t> body) {
    Link* link = state_->find(id);
    if (!link || !link->closing.empty()) return;
    if (body.size() > net::kMaxMessageBytes)
        fail("a message of {} bytes is over the limit of {}", body.size(), net::kMaxMessageBytes);
    if (link->out.size() - link->outSent + body.size() + 4 > net::kMaxQueuedBytes) {
        link->closing = "stopped reading: its send queue is full";
        return;
    }
    auto length = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) link->out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    link->out.insert(link->out.end(), body.begin(), body.end());
    link->queuedTotal += body.size() + 4;
}

void Transport::pump() {
    state_->io.poll();
    state_->io.restart();
    state_->acceptAll(state_->acceptedEarly);
    for (auto& [id, link] : state_->links) {
        state_->write(*link);
        if (link->connected)
            state_->take(*link, link->trusted ? std::numeric_limits<std::size_t>::max()
                                              : readBudget(*link, state_->strangers));
    }
}

std::vector<LinkTraffic> Transport::traffic() const {
    std::vector<LinkTraffic> out;
    for (auto& [id, link] : state_->links) {
        LinkTraffic t;
        asio::error_code ec;
        if (link->connected) {
            t.localPort = link->socket.local_endpoint(ec).port();
            t.remotePort = link->socket.remote_endpoint(ec).port();
        }
        t.queued = link->queuedTotal;
        t.read = link->readTotal;
        t.connecting = !link->connected && link->closing.empty();
        t.closing = !link->closing.empty();
        out.push_back(t);
    }
    return out;
}

void Transport::flush() {
    for (auto& [id, link] : state_->links) state_->write(*link);
}

void Transport::close(LinkId id) {
    if (Link* link = state_->find(id)) {
        state_->write(*link); // a last goodbye may still be queued
        asio::error_code ec;
        link->socket.shutdown(tcp::socket::shutdown_both, ec);
        link->socket.close(ec);
        state_->links.erase(id);
    }
}

void Transport::closeAll() {
    for (auto& [id, link] : state_->links) {
        asio::error_code ec;
        link->socket.close(ec);
    }
    state_->links.clear();
    if (state_->acceptor) {
        asio::error_code ec;
        state_->acceptor->close(ec);
        state_->acceptor.reset();
    }
    state_->io.poll();
    state_->io.restart();
}

bool Transport::isOpen(LinkId id) const {
    Link* link = state_->find(id);
    return link && link->closing.empty();
}
bool Transport::isConnected(LinkId id) const {
    Link* link = state_->find(id);
    return link && link->closing.empty() && link->connected;
}
std::size_t Transport::queuedBytes(LinkId id) const {
    Link* link = state_->find(id);
    return link ? link->out.size() - link->outSent : 0;
}

} // namespace fm
