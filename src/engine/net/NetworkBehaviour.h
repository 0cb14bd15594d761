#pragma once
// NetworkBehaviour: the base of a behaviour that takes part in networked play. Its object needs a
// NetworkIdentity; an object may carry several networked behaviours. It answers who this peer is for
// the object (host, client, local player, authority), receives the network's start and stop
// callbacks, and owns the synchronised variables, lists, commands and calls declared in it (see
// SyncVar.h, SyncList.h and RemoteCall.h). Declaration order fixes each variable's dirty bit.
#include "engine/net/NetTypes.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fm {

class NetworkIdentity;
class WireReader;
class WireWriter;
class NetworkBehaviour;

/// A synchronised member (variable or list). It lives inside its behaviour and finds it again when
/// the behaviour is copied, so template copies get their own.
class SyncField {
public:
    explicit SyncField(NetworkBehaviour* owner);
    SyncField(const SyncField& other);
    SyncField& operator=(const SyncField&) { return *this; }
    virtual ~SyncField() = default;

    /// The whole value.
    virtual void writeFull(WireWriter& w) const = 0;
    /// What changed since the last send (a variable sends its value, a list its operations).
    virtual void writeChanges(WireWriter& w) const { writeFull(w); }
    /// Applies a received value, running hooks where it differs.
    virtual void read(WireReader& r, bool full) = 0;
    /// Forgets what was sent.
    virtual void clearChanges() {}

protected:
    NetworkBehaviour& owner() const { return *owner_; }
    int bit() const { return bit_; }

private:
    friend class NetworkBehaviour;
    NetworkBehaviour* owner_;
    int bit_ = 0;
};

/// A command or call declared in a behaviour, found by the hash of its name.
class RemoteMethod {
public:
    RemoteMethod(NetworkBehaviour* owner, const char* name);
    RemoteMethod(const RemoteMethod& other);
    RemoteMethod& operator=(const RemoteMethod&) { return *this; }
    virtual ~RemoteMethod() = default;

    std::string_view name() const { return name_; }
    std::uint32_t id() const { return id_; }
    /// Decodes the arguments (all before the body runs) and runs the body.
    virtual void invoke(WireReader& args, ConnectionId connection) = 0;
    /// A command (client to host); otherwise a call, which only the host may send.
    virtual bool isCommand() const { return false; }

protected:
    NetworkBehaviour& owner() const { return *owner_; }

private:
    NetworkBehaviour* owner_;
    const char* name_;
    std::uint32_t id_;
};

class NetworkBehaviour : public Behaviour {
public:
    NetworkBehaviour() = default;
    NetworkBehaviour(const NetworkBehaviour& other) : Behaviour(other) {}

    NetworkIdentity* identity() const;
    NetId netId() const;
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;
    bool isSpawned() const { return netId() != 0; }
    /// The connection that sent the command now running (the host's own for its own commands).
    ConnectionId sender() const { return sender_; }
    /// This behaviour's index among its object's networked behaviours.
    int networkIndex() const;

    // Network callbacks, delivered by the network layer.
    /// On the host, when the object is spawned.
    virtual void onStartServer() {}
    /// On every peer that shows the object, the host included, after its first state.
    virtual void onStartClient() {}
    /// On the peer whose player this object is, after onStartClient.
    virtual void onStartLocalPlayer() {}
    /// When the object is withdrawn or destroyed, or the network stops; state is still readable.
    virtual void onStopNetwork() {}
    virtual void onAuthorityGained() {}
    virtual void onAuthorityLost() {}

    // --- Used by synchronised members and the network layer.
    const std::vector<SyncField*>& syncFields() const { return syncFields_; }
    const std::vector<RemoteMethod*>& remoteMethods() const { return methods_; }
    RemoteMethod* findMethod(std::uint32_t id) const;
    std::uint64_t dirtyMask() const { return dirty_; }
    void markDirty(int bit);
    void clearDirty();
    /// True where a synchronised write must stay local: a client's copy of a spawned object.
    bool writesStayLocal() const;
    void writeState(WireWriter& w, bool full) const;
    void readState(WireReader& r, bool full);
    void setSender(ConnectionId c) { sender_ = c; }

private:
    friend class SyncField;
    friend class RemoteMethod;
    std::vector<SyncField*> syncFields_;
    std::vector<RemoteMethod*> methods_;
    std::uint64_t dirty_ = 0;
    ConnectionId sender_ = kNoConnection;
};

} // namespace fm
