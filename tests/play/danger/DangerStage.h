#pragma once
// The openings the fight scenarios share.
#include "../condition/ToysStage.h"
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/PeerGroup.h"

#include <string>

namespace fm::test {

/// The stage's world shared with the navigation area running, so creatures can be spawned and walk,
/// and the player on level ground with `room` clear tiles all round; false when any step fails.
inline bool openGroundForAFight(PlayerStage& stage, int room) {
    if (!stage.ready()) return false;
    stage.shareWorld();
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    return stage.placeInOpen(room);
}

/// The host stands 30 tiles north of `field`, out of the fight's reach; a guest joins and reports it
/// stands on the field's ground. The guest's player as the host sees it, or none when a step fails.
inline CharMovement* guestOnTheField(const Frame& frame, CharMovement& host, PeerGroup& group, ivec2 field) {
    if (!toys::standAt(frame, host, toys::groundOf(field + ivec2(0, 30)), 0)) return nullptr;
    const vec3 fieldAt = toys::groundOf(field);
    group.setSetting("FX", std::to_string(fieldAt.x));
    group.setSetting("FZ", std::to_string(fieldAt.z));
    startGuest(group);
    if (!group.runUntil([&] { return group.reported("guest", "standing"); }, 3000)) return nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != &host) return c;
    return nullptr;
}

} // namespace fm::test
