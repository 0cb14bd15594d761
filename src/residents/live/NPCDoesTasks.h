#pragma once
// NPCDoesTasks: a live resident's idle tasks (walking to a seat, a chat, a bench; fleeing). What the
// rest of the resident reads of it is here; the tasks themselves come with the residents' tasks.
#include "engine/net/SyncVar.h"

namespace fm {

class NPCDoesTasks : public NetworkBehaviour {
public:
    /// Fleeing; shared with every peer.
    SyncVar<bool> isScared{this, false};

    /// Busy walking to or doing a task.
    bool hasTask = false;
    bool inWater = false;
    bool IsFlyingKite() const { return false; }
    /// The resident follows a player (its id) or stops (0).
    void setFollowing(std::uint32_t followingId);
    /// The day starts: tasks begin afresh.
    void npcStartNewDay();
};

} // namespace fm
