#pragma once
// Networked behaviours and templates the network tests share, in the parent and in child peers.
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncList.h"
#include "engine/net/SyncVar.h"

#include <string>
#include <vector>

namespace fm::test {

/// Writes down, in order, everything that happens to a networked object on this peer.
class Journalled : public NetworkBehaviour {
public:
    std::vector<std::string> journal;
    int creates = 0;
    void onCreate() override { ++creates; }
    void note(std::string entry) { journal.push_back(std::move(entry)); }
    /// The entries joined by spaces, those starting with `prefix` only.
    std::string entries(const std::string& prefix = "") const;

    void onStartServer() override { note("startServer"); }
    void onStartClient() override { note("startClient"); }
    void onStartLocalPlayer() override { note("localPlayer"); }
    /// Each object's journal as it stopped, as the journal itself may die with its object.
    static std::vector<std::string>& obituaries();
    void onStopNetwork() override;
    void onAuthorityGained() override { note("authorityGained"); }
    void onAuthorityLost() override { note("authorityLost"); }
};

/// A player: a score and a title with hooks, a bag list, a command and both kinds of call.
class Pawn : public Journalled {
public:
    SyncVar<int> score{this, 0, &Pawn::scoreChanged};
    SyncVar<std::string> title{this, std::string(), &Pawn::titleChanged};
    SyncList<int> bag{this, &Pawn::bagChanged};
    Command<int> FM_REMOTE(say, &Pawn::onSay);
    CallToAll<int, std::string> FM_REMOTE(announce, &Pawn::onAnnounce);
    CallToOne<int> FM_REMOTE(whisper, &Pawn::onWhisper);

    void scoreChanged(const int& old, const int& now);
    void titleChanged(const std::string& old, const std::string& now);
    void bagChanged(ListOp op, int index);
    void onSay(int amount);
    void onAnnounce(int amount, std::string text);
    void onWhisper(ConnectionId self, int secret);
    /// A leaving player still reads its state and says goodbye to everyone.
    void onStopNetwork() override;
};

/// A carryable thing: a weight with a hook and a command only its owner may send.
class Crate : public Journalled {
public:
    SyncVar<int> weight{this, 0, &Crate::weightChanged};
    Command<int> FM_REMOTE(push, &Crate::onPush);

    void weightChanged(const int& old, const int& now);
    void onPush(int amount);
};

/// Clears the scene and makes the "Pawn" (with a transform synchroniser) and "Crate" templates,
/// registered for the network.
void setUpNetScene();

} // namespace fm::test
