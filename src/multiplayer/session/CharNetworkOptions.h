#pragma once
// CharNetworkOptions: the per-player choices other players feel, on every player's character. Today
// that is the PvP switch: while it is off, other players cannot hurt this one. The owner asks the host
// to flip it; the host tells everyone in the chat.
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

namespace fm {

class CharNetworkOptions : public NetworkBehaviour {
public:
    SyncVar<bool> pvpOn{this, false, &CharNetworkOptions::onChangePvPOn};

    Command<> FM_REMOTE(CmdSwapPvpOn, &CharNetworkOptions::hostSwapPvpOn);

    void onStartClient() override;

private:
    void hostSwapPvpOn();
    void onChangePvPOn(const bool& oldOn, const bool& newOn);
    Routine applyAfterTwoFrames();
};

} // namespace fm
