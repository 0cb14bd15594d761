#include "engine/net/Transport.h"

#include "engine/core/Fault.h"
#include "engine/net/NetTypes.h"

#include <asio.hpp>

#include <limits>
#include <map>

namespace fm {
namespace {
using asio::ip::tcp;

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

void Transport::State::acceptAll(std::vector<LinkId>& accepted) {
    if (!acceptor) return;
    for (;;) {
        auto link = std::make_unique<Link>(io);
        asio::error_code ec;
        acceptor->accept(link->socket, ec);
        if (ec) return; // would block, or a transient failure: try again next frame
        link->connected = true;
        link->socket.non_blocking(true);
        link->socket.set_option(tcp::no_delay(true), ec);
        accepted.push_back(adopt(std::move(link)));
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

void Transport::State::read(Link& link, std::vector<ReceivedFrame>& frames, LinkId id) {
    take(link, net::kReadBudgetBytes);
    std::size_t at = 0;
    while (link.in.size() - at >= 4) {
        std::uint32_t length = readLength(link.in.data() + at);
        if (length > net::kMaxMessageBytes) {
            link.closing = fmt::format("sent a frame of {} bytes, over the limit of {}", length, net::kMaxMessageBytes);
            link.in.clear();
            return;
        }
        if (link.in.size() - at - 4 < length) break;
        auto begin = link.in.begin() + static_cast<std::ptrdiff_t>(at + 4);
        frames.push_back({id, std::vector<std::uint8_t>(begin, begin + length)});
        at += 4 + length;
    }
    link.in.erase(link.in.begin(), link.in.begin() + static_cast<std::ptrdiff_t>(at));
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
        if (link->connected) state_->take(*link, std::numeric_limits<std::size_t>::max());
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
