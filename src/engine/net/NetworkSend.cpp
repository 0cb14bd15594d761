// Sending: commands to the host, calls to clients (and queued to the host's own copies), transform
// states, and at the end of each frame every synchronised change.
#include "engine/core/Log.h"
#include "engine/net/CallCount.h"
#include "engine/net/NetworkState.h"

namespace fm {
namespace net {
namespace {
// The order is the one the receiver reads in: behaviourOf takes the net id and index, then its
// caller takes the method and the argument block. Change both ends together.
void writeMethodMessage(WireWriter& w, NetworkBehaviour& from, std::uint32_t method,
                        const std::vector<std::uint8_t>& args) {
    w.u32(from.netId());
    w.u32(static_cast<std::uint32_t>(from.networkIndex()));
    w.u32(method);
    w.block(args);
}

bool spawnedOrWarn(NetworkBehaviour& from, const char* what) {
    if (from.isSpawned()) return true;
    log::warn("{} on {} ignored: the object is not spawned", what, from.typeName());
    return false;
}
} // namespace

void flushChanges() {
    auto& s = state();
    if (s.role != Role::Host) {
        s.marked.clear(); // only the host sends changes
        return;
    }
    // Each object is taken off the list before its changes are written, so that one marked again while
    // they are written waits for the next flush, as one already passed would.
    for (auto next = s.marked.begin(); next != s.marked.end();) {
        const NetId id = *next;
        s.marked.erase(next);
        // Erasing made the iterator invalid, so the walk resumes at the next higher id. With 3 and
        // 7 marked, 3 is removed and next is 7; if 3 is marked again while being written, it lies
        // behind the walk and stays for the next flush.
        next = s.marked.upper_bound(id);
        const auto found = s.spawned.find(id);
        NetworkIdentity* identity = found == s.spawned.end() ? nullptr : found->second.get();
        // The object may have been withdrawn since it was marked.
        if (!identity) continue;
        int index = 0;
        for (NetworkBehaviour* b : identity->networkBehaviours()) {
            if (b->dirtyMask() != 0) {
                WireWriter body;
                b->writeState(body, false);
                auto w = message(MessageKind::State);
                w.u32(id);
                w.u32(static_cast<std::uint32_t>(index));
                w.block(body.bytes());
                sendToObservers(*identity, w.bytes());
                b->clearDirty();
            }
            // Counted for unchanged behaviours as well, because the index is the address on the
            // wire: if only the third of three changed, its state goes out with index 2.
            ++index;
        }
    }
}

} // namespace net

using net::state;

void Network::sendCommand(NetworkBehaviour& from, std::uint32_t method, std::vector<std::uint8_t> args) {
    auto& s = state();
    // The role is tested first, so a host or idle peer returns quietly and only a client gets the
    // warning about an unspawned object.
    if (s.role != net::Role::Client || !net::spawnedOrWarn(from, "command")) return;
    auto w = net::message(net::MessageKind::Command);
    net::writeMethodMessage(w, from, method, args);
    s.transport->send(s.hostLink, w.bytes());
}

namespace {
std::uint64_t callCount = 0;
} // namespace

std::uint64_t net::callsSent() { return callCount; }

void Network::sendCallToAll(NetworkBehaviour& from, std::uint32_t method, std::vector<std::uint8_t> args) {
    if (!isHost() || !net::spawnedOrWarn(from, "call")) return;
    // Counts calls, not recipients: one call seen by five peers adds 1.
    ++callCount;
    NetworkIdentity& identity = *from.identity();
    auto w = net::message(net::MessageKind::Call);
    net::writeMethodMessage(w, from, method, args);
    net::sendToObservers(identity, w.bytes());
    // The host's copy is queued, not run inside the sender; runLocalCalls runs it later and skips
    // it if the behaviour is gone by then. The arguments are moved only now, after the message has
    // been written from them.
    if (identity.observedBy(kHostConnection))
        state().localCalls.push_back({Ref<NetworkBehaviour>(&from), method, std::move(args), kHostConnection});
}

void Network::sendCallTo(ConnectionId to, NetworkBehaviour& from, std::uint32_t method,
                         std::vector<std::uint8_t> args) {
    if (!isHost() || !net::spawnedOrWarn(from, "call")) return;
    ++callCount;
    // Queued without asking observedBy, so a call addressed to the host reaches its copy even when
    // the object is hidden from it.
    if (to == kHostConnection) {
        state().localCalls.push_back({Ref<NetworkBehaviour>(&from), method, std::move(args), kHostConnection});
        return;
    }
    auto w = net::message(net::MessageKind::Call);
    net::writeMethodMessage(w, from, method, args);
    net::sendTo(to, w.bytes());
}

void Network::sendTransform(NetworkBehaviour& from, std::span<const std::uint8_t> body, ConnectionId except) {
    auto& s = state();
    if (s.role == net::Role::Idle || !from.isSpawned()) return;
    auto w = net::message(net::MessageKind::Transform);
    w.u32(from.netId());
    w.u32(static_cast<std::uint32_t>(from.networkIndex()));
    w.block(body);
    // A client sends its pose to the host alone; transformOnHost applies it and calls this again
    // to relay it, with the sender as the exception.
    if (s.role == net::Role::Client)
        s.transport->send(s.hostLink, w.bytes());
    else
        net::sendToObservers(*from.identity(), w.bytes(), except);
}

void Network::flush() {
    auto& s = state();
    if (s.role == net::Role::Idle || !s.transport) return;
    // Changes are written before the transport is flushed, so that those made in this frame leave
    // with it and don't wait for the next.
    net::flushChanges();
    s.transport->flush();
}

} // namespace fm
