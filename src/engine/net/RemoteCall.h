#pragma once
// Commands and calls, each made by one declaration in a networked behaviour:
//
//     class Bank : public NetworkBehaviour {
//     public:
//         Command<int> FM_REMOTE(payDebt, &Bank::onPayDebt);                  // client -> host
//         CallToAll<int, std::string> FM_REMOTE(showNotice, &Bank::onShowNotice);
//         CallToOne<std::vector<int>> FM_REMOTE(sendLedger, &Bank::onSendLedger);
//         void onPayDebt(int amount);
//         void onShowNotice(int kind, std::string text);
//         void onSendLedger(ConnectionId self, std::vector<int> entries);
//     };
//
//     payDebt(500);                // on the owner's peer
//     showNotice(2, "Paid");       // on the host
//     sendLedger(connection, {1, 2});
//
// The member's own name is the name that travels: hashed, it finds the body on the other side, and
// a refusal or a log names the call by `payDebt.name()`, so the name is written once. Arguments
// travel in their wire form by type.
// A command is accepted only from the object's owner: elsewhere sending it does nothing. The host's
// own player's command runs at once. Calls are sent by the host only (a client's attempt is refused
// and logged); the host's own copy receives them queued, after the sender has returned.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/Wire.h"

#include <tuple>
#include <type_traits>

/// Declares the command or call `member`, named on the wire by its own name, with its handler.
#define FM_REMOTE(member, handler)                                                                                     \
    member { this, #member, handler }
/// The same for a member of a helper object that holds calls on behalf of the behaviour `owner`.
#define FM_REMOTE_OF(owner, member, handler)                                                                           \
    member { owner, #member, handler }

namespace fm {

namespace detail {
template <class... A> std::vector<std::uint8_t> encodeArgs(const A&... args) {
    WireWriter w;
    (wireWrite(w, args), ...);
    return w.take();
}
template <class... A> std::tuple<std::decay_t<A>...> decodeArgs(WireReader& r) {
    std::tuple<std::decay_t<A>...> args;
    std::apply([&](auto&... a) { (wireRead(r, a), ...); }, args);
    return args;
}
} // namespace detail

template <class... A> class Command final : public RemoteMethod {
public:
    template <class D, class... P>
    requires(std::is_same_v<std::decay_t<P>, std::decay_t<A>>&&...)
        Command(D* owner, const char* name, void (D::*body)(P...))
        : RemoteMethod(owner, name),
          body_([body](NetworkBehaviour& b, std::decay_t<A>&... a) { (static_cast<D&>(b).*body)(a...); }) {}

    void operator()(const std::decay_t<A>&... args) {
        NetworkBehaviour& b = owner();
        if (!b.hasAuthority()) return; // only the owner's peer may send it
        if (Network::isHost()) {
            auto copies = std::make_tuple(args...);
            runBody(copies, kHostConnection);
            return;
        }
        Network::sendCommand(b, id(), detail::encodeArgs(args...));
    }

    void invoke(WireReader& r, ConnectionId from) override {
        auto args = detail::decodeArgs<A...>(r);
        runBody(args, from);
    }
    bool isCommand() const override { return true; }

private:
    template <class Tuple> void runBody(Tuple& args, ConnectionId from) {
        NetworkBehaviour& b = owner();
        ConnectionId before = b.sender();
        b.setSender(from);
        struct Restore {
            NetworkBehaviour& b;
            ConnectionId c;
            ~Restore() { b.setSender(c); }
        } restore{b, before};
        std::apply([&](auto&... a) { body_(b, a...); }, args);
    }
    std::function<void(NetworkBehaviour&, std::decay_t<A>&...)> body_;
};

template <class... A> class CallToAll final : public RemoteMethod {
public:
    template <class D, class... P>
    requires(std::is_same_v<std::decay_t<P>, std::decay_t<A>>&&...)
        CallToAll(D* owner, const char* name, void (D::*body)(P...))
        : RemoteMethod(owner, name),
          body_([body](NetworkBehaviour& b, std::decay_t<A>&... a) { (static_cast<D&>(b).*body)(a...); }) {}

    void operator()(const std::decay_t<A>&... args) {
        if (!Network::isHost()) {
            log::error("{}.{} refused: only the host sends calls", owner().typeName(), name());
            return;
        }
        Network::sendCallToAll(owner(), id(), detail::encodeArgs(args...));
    }

    void invoke(WireReader& r, ConnectionId) override {
        auto args = detail::decodeArgs<A...>(r);
        std::apply([&](auto&... a) { body_(owner(), a...); }, args);
    }

private:
    std::function<void(NetworkBehaviour&, std::decay_t<A>&...)> body_;
};

template <class... A> class CallToOne final : public RemoteMethod {
public:
    template <class D, class... P>
    requires(std::is_same_v<std::decay_t<P>, std::decay_t<A>>&&...)
        CallToOne(D* owner, const char* name, void (D::*body)(ConnectionId, P...))
        : RemoteMethod(owner, name), body_([body](NetworkBehaviour& b, ConnectionId self, std::decay_t<A>&... a) {
              (static_cast<D&>(b).*body)(self, a...);
          }) {}

    void operator()(ConnectionId to, const std::decay_t<A>&... args) {
        if (!Network::isHost()) {
            log::error("{}.{} refused: only the host sends calls", owner().typeName(), name());
            return;
        }
        Network::sendCallTo(to, owner(), id(), detail::encodeArgs(args...));
    }

    void invoke(WireReader& r, ConnectionId self) override {
        auto args = detail::decodeArgs<A...>(r);
        std::apply([&](auto&... a) { body_(owner(), self, a...); }, args);
    }

private:
    std::function<void(NetworkBehaviour&, ConnectionId, std::decay_t<A>&...)> body_;
};

} // namespace fm
