#pragma once
// NPCIdentity: which resident a live resident is. Its number is synchronised; each peer turns the
// number (and for a generated villager its looks record) into the body's name, voice, looks and the
// keeper's work place. The looks themselves are dressed by the looks code.
#include "engine/net/SyncVar.h"

namespace fm {

class NPCIdentity : public NetworkBehaviour {
public:
    SyncVar<std::int32_t> NPCNo{this, -1};

    /// Rebuilds the resident's identity for a number (-1 does nothing).
    void changeNPCAndEquip(int newId);
    void onStartServer() override;
    void onStartClient() override;
    /// Dresses the body from the definition's looks; a stand-in until the looks code dresses it.
    void setUpNPCLooks();
};

} // namespace fm
