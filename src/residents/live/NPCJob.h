#pragma once
// NPCJob: a live resident's work: whether it is at its work place now and which place it keeps, both
// shared with every peer. A keeper registers itself in the roster under its place.
#include "engine/net/SyncVar.h"

namespace fm {

class NPCAI;

class NPCJob : public NetworkBehaviour {
public:
    SyncVar<bool> atWork{this, false};
    SyncVar<std::int32_t> vendorId{this, 0, &NPCJob::onVendorChange};

    NPCAI* myAi = nullptr;
    /// Running late to its work place (never at work, for resident 6 or for a visitor).
    bool isRunningLate() const;
    void onCreate() override;
    void onStartServer() override;
    void onStartClient() override;
    void onDisable() override;

private:
    void onVendorChange(const std::int32_t& old, const std::int32_t& now);
};

} // namespace fm
