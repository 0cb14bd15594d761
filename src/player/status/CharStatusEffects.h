#pragma once
// CharStatusEffects: two small pieces of a player's state that every peer sees. Whether the player is
// wet (drops fall from them on every copy, until six dry seconds have passed) and where their flying
// kite is, so other peers draw it in the same place. The owner's copy decides both and tells the host.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

namespace fm {

class CharMovement;
class CharNetworkAnimator;

class CharStatusEffects : public NetworkBehaviour {
public:
    SyncVar<bool> IsWet{this, false, &CharStatusEffects::OnChangeWet};
    SyncVar<vec3> KiteWorldPos{this, vec3(0)};

    Command<bool> FM_REMOTE(CmdSetWet, &CharStatusEffects::hostSetWet);
    Command<vec3> FM_REMOTE(CmdSetNewKitePos, &CharStatusEffects::hostSetNewKitePos);

    Ref<CharMovement> myChar;
    Ref<CharNetworkAnimator> myCharAnimator;
    bool localWet = false;
    int localWetTimer = 0;
    float emitTimer = 0;

    void onCreate() override;
    void onStartClient() override;
    void onStartLocalPlayer() override;

    void OnChangeWet(const bool& oldValue, const bool& newValue);
    bool IsInRain() const;
    bool ShouldShowWetParticles() const;
    /// A held kite starts flying: its flying part's position is shared while it exists.
    void ConnectKite(Object* flyingKite);
    vec3 GetNetworkKitePosition() const { return KiteWorldPos.get(); }
    /// One half-second step of the owner's wet check.
    void wetStep(bool exposed);

private:
    void hostSetWet(bool newWet) { IsWet = newWet; }
    void hostSetNewKitePos(vec3 newKitePos);
    Routine wetCheck();
    Routine drops();
    Routine kiteRoutine(Ref<Object> kite);
    bool exposed() const;
};

} // namespace fm
