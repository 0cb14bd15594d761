#pragma once
// The opening the single-player fight scenarios share.
#include "../player/PlayerStage.h"
#include "engine/net/Network.h"
#include "multiplayer/session/NetworkNavMesh.h"

namespace fm::test {

/// The stage's world shared with the navigation area running, so creatures can be spawned and walk,
/// and the player on level ground with `room` clear tiles all round; false when any step fails.
inline bool openGroundForAFight(PlayerStage& stage, int room) {
    if (!stage.ready()) return false;
    stage.shareWorld();
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    return stage.placeInOpen(room);
}

} // namespace fm::test
