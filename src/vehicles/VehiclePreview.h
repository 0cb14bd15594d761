#pragma once
// VehiclePreview: the ghost of a vehicle's crate that follows a player holding a vehicle item. It is
// green while the crate's box overlaps nothing solid and red while something stands in its way, and
// only a green ghost lets the vehicle be put down.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/ASound.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Material;

class VehiclePreview : public Behaviour {
public:
    /// What blocks the crate.
    unsigned checkForCollision = 0;
    /// Half the size of the room a vehicle needs, about its centre (which stands this far above the
    /// ground, so grass and pebbles under the box never block it).
    vec3 halfExtents{1.5f, 1.0f, 2.0f};
    float centreHeight = 1.5f;
    FIELDS(checkForCollision, halfExtents, centreHeight)

    bool canBePlaced = false;

    /// Tests the place now and colours the ghost.
    void check();
    void onFrame() override;

private:
    bool coloured_ = false;
};

/// SpawnVehicleOnOpen: the host's side of a vehicle's crate. A second after it lands it opens with a
/// puff and leaves the vehicle, painted and owned by the player who put it down, so that player can
/// drive it at once; a second later the crate is gone.
class SpawnVehicleOnOpen : public NetworkBehaviour {
public:
    /// The crate's sides, where the puffs appear.
    std::vector<Ref<Object>> boxSides;
    Ref<ASound> openBoxSounds, openBoxQuick;
    /// The lid and walls that fall open (their local turn animates over the opening).
    Ref<Object> lid, frontWall, backWall, leftWall, rightWall;
    FIELDS(boxSides, openBoxSounds, openBoxQuick, lid, frontWall, backWall, leftWall, rightWall)

    std::string vehicleToSpawn;
    int variation = 0;
    ConnectionId ownerConn = kNoConnection;

    void fillDetails(std::string vehicleSpawning, int variationToSend, ConnectionId ownerConnToSpawn);
    void playSmokeParticles();
    void playPlacedDownSound();
    void openBoxSound();

    void onStartServer() override;
    void onStartClient() override;

private:
    Routine openAfterLanding();
    Routine fallOpen();
};

} // namespace fm
