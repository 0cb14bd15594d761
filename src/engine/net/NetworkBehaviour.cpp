/*
 * Keeps a networked behaviour's synchronised members and remote methods, and turns member changes
 * into state messages. Members and methods register with their owner as they are constructed, so
 * declaration order decides each member's bit and its place in the data. A change sets a bit and
 * marks the object's net id; writeState sends the marked members, readState applies them on the
 * other side, and clearDirty starts afresh. Writer and reader must therefore declare the same
 * members in the same order.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/net/Wire.h"

namespace fm {
namespace {
/// Synchronised members live inside their behaviour. When the behaviour is copied (a template
/// instantiated), each member is copied at the same offset inside the new behaviour, so the new
/// owner is found by applying the source member's offset to the copy.
NetworkBehaviour* ownerOfCopy(const void* source, const NetworkBehaviour* sourceOwner, const void* copy) {
    // With a behaviour at 1000 and its member at 1040 the offset is 40, so a copied member at 5040
    // belongs to the behaviour at 5000.
    auto offset = static_cast<const char*>(source) - reinterpret_cast<const char*>(sourceOwner);
    return reinterpret_cast<NetworkBehaviour*>(const_cast<char*>(static_cast<const char*>(copy)) - offset);
}

// 32-bit FNV-1a: XOR in a byte, then multiply, wrapping on overflow. The id depends on the name
// alone, so peers agree on it without exchanging a table; renaming a method changes its id.
std::uint32_t hashName(const char* name) {
    std::uint32_t h = 2166136261u;
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<std::uint8_t>(*c)) * 16777619u;
    return h;
}
} // namespace

// --- Synchronised members

SyncField::SyncField(NetworkBehaviour* owner) : owner_(owner) {
    // The dirty mask has 64 bits: the 64th member gets bit 63, and a 65th is refused.
    if (owner_->syncFields_.size() >= 64) fail("a networked behaviour holds at most 64 synchronised members");
    bit_ = static_cast<int>(owner_->syncFields_.size());
    owner_->syncFields_.push_back(this);
}

// Registers the copy with its new owner rather than sharing the source's registration.
SyncField::SyncField(const SyncField& other) : SyncField(ownerOfCopy(&other, other.owner_, this)) {}

RemoteMethod::RemoteMethod(NetworkBehaviour* owner, const char* name)
    : owner_(owner), name_(name), id_(hashName(name)) {
    // Calls are looked up by id alone, so a second method with the same id could never be found.
    for (auto* m : owner_->methods_)
        if (m->id_ == id_) fail("two remote methods share the name (or hash of) {}", name);
    owner_->methods_.push_back(this);
}

RemoteMethod::RemoteMethod(const RemoteMethod& other)
    : RemoteMethod(ownerOfCopy(&other, other.owner_, this), other.name_) {}

// --- The behaviour

NetworkIdentity* NetworkBehaviour::identity() const { return objectPtr() ? get<NetworkIdentity>() : nullptr; }
NetId NetworkBehaviour::netId() const {
    auto* id = identity();
    return id ? id->netId() : 0;
}
bool NetworkBehaviour::isServer() const {
    auto* id = identity();
    return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
    auto* id = identity();
    return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
    auto* id = identity();
    return id && id->isLocalPlayer();
}
bool NetworkBehaviour::hasAuthority() const {
    auto* id = identity();
    return id && id->hasAuthority();
}

// The position in the identity's list, or -1 without an identity or when not listed.
int NetworkBehaviour::networkIndex() const {
    auto* id = identity();
    if (!id) return -1;
    auto all = id->networkBehaviours();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == this) return static_cast<int>(i);
    return -1;
}

RemoteMethod* NetworkBehaviour::findMethod(std::uint32_t id) const {
    for (auto* m : methods_)
        if (m->id() == id) return m;
    return nullptr;
}

// Before spawning nothing is recorded, as the first full state carries the values. Bit 3 adds 8 to
// the mask; marking it twice changes nothing more.
void NetworkBehaviour::markDirty(int bit) {
    if (!isSpawned()) return;
    dirty_ |= std::uint64_t{1} << bit;
    net::state().marked.insert(netId());
}

// Belongs after writeState, which reads both the mask and the members' pending changes.
void NetworkBehaviour::clearDirty() {
    dirty_ = 0;
    for (auto* f : syncFields_) f->clearChanges();
}

// True on a client's spawned copy; false on the host and before spawning.
bool NetworkBehaviour::writesStayLocal() const { return isSpawned() && !Network::isHost(); }

void NetworkBehaviour::writeState(WireWriter& w, bool full) const {
    if (full) {
        for (auto* f : syncFields_) f->writeFull(w);
        return;
    }
    // The mask goes first to tell the reader what follows: 5 means members 0 and 2, in that order.
    w.u64(dirty_);
    for (std::size_t i = 0; i < syncFields_.size(); ++i)
        if (dirty_ & (std::uint64_t{1} << i)) syncFields_[i]->writeChanges(w);
}

void NetworkBehaviour::readState(WireReader& r, bool full) {
    if (full) {
        for (auto* f : syncFields_) f->read(r, true);
        return;
    }
    std::uint64_t mask = r.u64();
    // With 3 members, mask 10 shifted right by 3 leaves 1 and is refused before any member is
    // read, while 5 leaves 0 and passes. With 64 members every bit is valid, and a shift by 64
    // would be undefined.
    if (syncFields_.size() < 64 && (mask >> syncFields_.size()) != 0)
        fail("{} has {} synchronised members but the change names more", typeName(), syncFields_.size());
    for (std::size_t i = 0; i < syncFields_.size(); ++i)
        if (mask & (std::uint64_t{1} << i)) syncFields_[i]->read(r, false);
}

} // namespace fm
