/*
 * Lets the player use a placed tripod as a camera. The static methods find a tripod tile in front
 * of the player and work out its lens point; useAhead moves the one shared lens object there and
 * opens the viewfinder. From then on onFrame watches the distance and closes the view. A flag
 * records whether this lens opened the viewfinder, so a view opened elsewhere is left alone.
 */
#include "presentation/tripod/CamerTripod.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/tripod/Viewfinder.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

REGISTER_BEHAVIOUR(CamerTripod)

namespace {
CamerTripod* theLens = nullptr;

int tripodId() {
    // Looked up once, on the first call; ahead treats a negative id as no tripod.
    static const int id = ObjectTables::objectId(CamerTripod::kTileObjectKey);
    return id;
}

const Object* localBody() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? &sharer->localChar->object() : nullptr;
}
} // namespace

CamerTripod& CamerTripod::lens() {
    // The lens object carries this behaviour and is its own cameraPos, so moving it moves the
    // viewpoint. After onDestroy clears the pointer, the next call makes a new one.
    if (!theLens) {
        Object* made = Scene::current().create("TripodLens");
        theLens = made->add<CamerTripod>();
        theLens->cameraPos = made;
    }
    return *theLens;
}

void CamerTripod::onDestroy() {
    if (theLens == this) theLens = nullptr;
}

vec3 CamerTripod::lensAt(ivec2 tile) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) return vec3(0);
    // Turn 1 is unrotated and each further step adds 90 degrees, so 3 gives 180; a stored 0 counts
    // as 1.
    const int turn = std::max(1, world->rotationMap(tile.x, tile.y));
    const quat facing = math::euler(0, 90.0f * static_cast<float>(turn - 1), 0);
    // Tiles are 2 units wide. Tile (10, 5) at height 3 has its base at (20, 3, 10), and its
    // unturned lens at (20, 4.6, 10.3).
    const vec3 base(2.0f * tile.x, static_cast<float>(world->heightMap(tile.x, tile.y)), 2.0f * tile.y);
    return base + facing * kLensOffset;
}

ivec2 CamerTripod::ahead(const Object& player) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || tripodId() < 0) return {-1, -1};
    vec3 forward = player.forward();
    forward.y = 0;
    // The farther point is tried first, so with tripods at both reaches the one 2 units away wins.
    // Points off the map are skipped before the tile map is read.
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = player.position() + forward * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        if (world->onTileMap(tile.x, tile.y) == tripodId()) return tile;
    }
    return {-1, -1};
}

void CamerTripod::useTripod() {
    if (!viewfinder::isOpen()) {
        viewfinder::open(cameraPos.get(), false);
        if (Inventory* pockets = Inventory::instance()) pockets->quickBarIsLocked = true;
        // Set only when the view was opened here; with a viewfinder already open, just the camera
        // is turned.
        viewOpenHere_ = true;
    }
    // The tripod looks back the way the player came, so the player can step in front of it.
    if (const Object* body = localBody(); body && CameraController::control) {
        const quat turned = math::euler(0, 180, 0) * body->rotation();
        CameraController::control->object().setRotation(turned);
        if (cameraPos) cameraPos->setRotation(turned);
    }
}

bool CamerTripod::useAhead(const Object& player) {
    const ivec2 tile = ahead(player);
    if (tile.x < 0) return false;
    CamerTripod& tripod = lens();
    // The lens must be moved before useTripod runs, because it is handed to the viewfinder and
    // onFrame measures the range from it.
    if (tripod.cameraPos) tripod.cameraPos->setPosition(lensAt(tile));
    tripod.useTripod();
    return true;
}

bool CamerTripod::promptAhead(const Object& player, NotificationManager& notices) {
    const ivec2 tile = ahead(player);
    if (tile.x < 0) return false;
    notices.showButtonPrompt(TransLoaderHalper::ToTrans("Use Camera"), "B", lensAt(tile) + vec3(0, 0.6f, 0));
    return true;
}

void CamerTripod::onFrame() {
    if (!viewOpenHere_) return;
    // Something else closed the view. Dropping the flag keeps onFrame from closing a viewfinder
    // that is later opened elsewhere.
    if (!viewfinder::isOpen()) {
        viewOpenHere_ = false;
        return;
    }
    const Object* body = localBody();
    if (body && cameraPos && glm::distance(body->position(), cameraPos->position()) > kRange) {
        viewfinder::close();
        viewOpenHere_ = false;
    }
}

} // namespace fm
