#pragma once
// What the toy scenarios share: the shipped main scene hosted or joined over loopback, a toy put in
// the local player's hand, and a player set down at a chosen spot of the generated island with the
// ground under it built and solid.
#include "../reshape/ReshapeStage.h"

#include "engine/math/Vec.h"
#include "support/Game.h"

#include <functional>
#include <string>

namespace fm {
class CharMovement;
}

namespace fm::test {

class PeerChild;

namespace toys {

/// Boots the main scene, waits for the island and hosts it; the host's own player, or null.
CharMovement* hostIsland();
/// The same in a game the scenario boots itself (to draw it): waits for its main scene, then hosts.
CharMovement* hostIslandIn(Game& game);
/// A drawn game of the main scene, hosted, for the scenarios that take pictures; it stops the
/// network when it goes.
struct DrawnIsland {
    DrawnIsland();
    ~DrawnIsland();
    /// Stands the player, stepping unseen, on the tile nearest the dock for which `fits` holds, facing
    /// `yaw` degrees; false when there is no player or no such tile.
    bool standNearDock(const std::function<bool(ivec2)>& fits, float yaw);
    Game game;
    CharMovement* player = nullptr;
};
/// Boots the main scene and joins the parent's game (setting PORT); the guest's player, or null.
CharMovement* joinIsland(PeerChild& me);
void closeIsland();
/// The guest's part is over: it tells its parent so and leaves the island.
void leaveIsland(PeerChild& me);

/// Sets the player down at a world point facing `yaw` degrees and waits for the ground to hold.
bool standAt(const Frame& frame, CharMovement& player, vec3 at, float yaw);
/// Sets the player down on the tile nearest the dock for which `fits` holds, facing `yaw` degrees, and
/// waits for the ground to hold; false when no tile fits.
bool standNearDock(const Frame& frame, CharMovement& player, const std::function<bool(ivec2)>& fits, float yaw);
/// The world point on the ground at a tile's centre.
vec3 groundOf(ivec2 tile);
/// The nearest tile to `from` for which `fits` holds, searched ring by ring.
ivec2 nearestTile(ivec2 from, const std::function<bool(ivec2)>& fits);
/// Open land with five free tiles all round, the nearest to the dock: the field a scenario plays on;
/// (-1, -1) when the island has none.
ivec2 openFieldNearDock();
/// A cliff top to run north (+z, up the screen) off: level ground behind, a drop of at least three
/// ahead, and low land or sea running on for a long way past the foot of the cliff.
ivec2 cliffTopNorth(ivec2 from);
/// Dry, level land with nothing on it but grass: the tile and every tile within `room` of it.
bool openLand(ivec2 tile, int room);

} // namespace toys
} // namespace fm::test
