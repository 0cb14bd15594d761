/*
 * Runs the moored balloon's flight and the walls around the starting dock, both driven by the
 * dock's tile status. fitTo equips the dock's view; watchMooring then waits for status 1, which
 * FirstConnectAirShip sets on landing, and hands over to flyAway. That raises the walls, waits for
 * talk to end, moves the balloon, and hides the walls once the player has gone far enough. The
 * host alone then puts the status back to 0, which lets watchMooring on each peer wait for another
 * mooring.
 */
#include "town/arrival/BalloonFlyAway.h"

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

namespace {
constexpr const char* kDockKey = "startingDock";
constexpr const char* kWallsName = "InvisibleWallsDissapear";
/// The part of the dock's model that is the moored balloon: shown while the dock's status is 1.
constexpr const char* kBalloonPart = "show1";
/// How tall the walls stand and how thick they are.
constexpr float kWallHeight = 6, kWallThickness = 0.5f;

// Set when walls are enabled and cleared only on destruction, so it can still point at walls that
// are hidden.
InvisibleWallsDissapear* shownWalls = nullptr;

CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

// Gives (-1, -1) while there is no generator, so callers test the tile with isPositionOnMap before
// reading the map.
ivec2 dockTile() {
    const GenerateMap* generator = GenerateMap::instance();
    return generator ? generator->landmarks.startingDockPosition : ivec2(-1);
}

// Centre and rotation are in world space, so a wall stays square to the tile grid even under a
// turned dock view.
void addWall(Object& walls, vec3 centre, vec3 size) {
    Object* wall = Scene::current().create("wall", &walls);
    wall->setPosition(centre);
    wall->setRotation(quat(1, 0, 0, 0));
    wall->add<BoxCollider>()->size = size;
    // Unseen, they stop feet only: the camera and the pointer look through them.
    if (const int unseen = Layers::byName("Ignore Raycast"); unseen >= 0) wall->setLayer(unseen);
}
} // namespace

void BalloonFlyAway::fitTo(Object& view, std::string_view key) {
    if (key != kDockKey) return;
    Object* balloon = view.findDeep(kBalloonPart);
    if (!balloon) return;
    Object* wallsObject = Scene::current().create(kWallsName, &view);
    wallsObject->setLayer(view.layer());
    // Switched off before the behaviour is added, so the walls stay down until flyAway raises
    // them.
    wallsObject->setActive(false);
    auto* walls = wallsObject->add<InvisibleWallsDissapear>();
    auto* flight = view.add<BalloonFlyAway>();
    flight->balloonToFly = balloon;
    flight->invisibleWalls = walls;
}

void BalloonFlyAway::onEnable() { startRoutine(watchMooring(), "watchMooring"); }

bool BalloonFlyAway::moored() {
    const WorldManager* world = WorldManager::instance();
    const ivec2 dock = dockTile();
    return world && WorldManager::isPositionOnMap(dock.x, dock.y) &&
           world->onTileStatusMap(dock.x, dock.y) == kMooredStatus;
}

Routine BalloonFlyAway::watchMooring() {
    // The dock shows the balloon by its status; each mooring, seen while a player is about, flies off once.
    co_await until([this] { return bool(balloonToFly); });
    // A view shown again from its pool starts moored where it was first put.
    if (!moored_) {
        mooredAt_ = balloonToFly->localPosition();
        moored_ = true;
    }
    balloonToFly->setLocalPosition(mooredAt_);
    for (;;) {
        co_await until([] { return moored() && localPlayer(); });
        if (!balloonToFly) co_return;
        balloonToFly->setLocalPosition(mooredAt_);
        co_await flyAway();
        // Without this wait the loop would start another flight at once, as the status can still
        // read 1 on a peer the host's change has not reached.
        co_await until([] { return !moored(); });
    }
}

Routine BalloonFlyAway::flyAway() {
    if (invisibleWalls) {
        const ivec2 dock = dockTile();
        // A build that fails leaves built() false and is tried again at the next flight; a
        // finished one is not repeated, which would double the colliders.
        if (!invisibleWalls->built()) invisibleWalls->buildAround(dock.x, dock.y);
        invisibleWalls->object().setActive(true);
    }
    co_await until([] { return NetworkMapSharer::Instance && localPlayer(); });
    co_await nextFrame();
    co_await until(
        [] { return !ConversationManager::IsConversationActive() && !RealWorldTimeLight::IsLocalPlayerInside(); });
    co_await seconds(2);
    while (balloonToFly && balloonToFly->position().y < kLiftHeight) {
        balloonToFly->setPosition(balloonToFly->position() + vec3(0, Time::delta(), 0));
        co_await nextFrame();
    }
    // Drifts 2 units a second both up and toward -x: from height 5 to 55 takes about 25 seconds
    // and carries it some 50 units inland.
    while (balloonToFly && balloonToFly->position().y < kGoneHeight) {
        balloonToFly->setPosition(balloonToFly->position() + vec3(-1, 1, 0) * 2.f * Time::delta());
        co_await nextFrame();
    }
    if (balloonToFly) balloonToFly->setLocalScale(vec3(0));
    // Distance is measured from the middle of the deck, where buildAround puts the walls' object.
    // A missing player or missing walls ends the wait.
    co_await until([this] {
        CharMovement* player = localPlayer();
        if (!player || !invisibleWalls) return true;
        return glm::distance(player->object().position(), invisibleWalls->object().position()) >= kWallsNear;
    });
    if (invisibleWalls) invisibleWalls->object().setActive(false);
    const ivec2 dock = dockTile();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (sharer && Network::isHost() && WorldManager::isPositionOnMap(dock.x, dock.y))
        sharer->RpcGiveOnTileStatus(0, dock.x, dock.y);
}

InvisibleWallsDissapear* InvisibleWallsDissapear::onDock() { return shownWalls; }

void InvisibleWallsDissapear::lowerOnDock() {
    if (shownWalls) shownWalls->object().setActive(false);
}

void InvisibleWallsDissapear::buildAround(int dockX, int dockY) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(dockX, dockY)) return;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(dockX, dockY));
    if (!rules) return;
    const Footprint size = rules->footprint(world->rotationMap(dockX, dockY));
    // The deck covers its tiles' squares; the walls stand just outside its sea end and both sides,
    // leaving the land end (toward -x, where the landing fences run inland) open.
    const float minX = 2.f * dockX - 1, maxX = 2.f * (dockX + size.xExtent) - 1;
    // Tiles are 2 units wide and centred on twice their index: dockY 10 with an extent of 3 gives
    // z from 19 to 25.
    const float minZ = 2.f * dockY - 1, maxZ = 2.f * (dockY + size.yExtent) - 1;
    // The centre of a wall's height: on ground at 1 it is 3, so the wall spans 0 to 6, starting
    // one unit below the ground.
    const float baseY = static_cast<float>(world->heightMap(dockX, dockY)) - 1 + kWallHeight / 2;
    // The added thickness carries the side walls 0.25 past the deck, so they meet the sea-end wall
    // with no gap at the corners.
    const float half = kWallThickness / 2, lengthX = maxX - minX + kWallThickness, lengthZ = maxZ - minZ;
    // The parent moves first; moving it after the walls were placed would carry them along.
    object().setPosition(vec3((minX + maxX) / 2, baseY, (minZ + maxZ) / 2));
    addWall(object(), vec3((minX + maxX) / 2, baseY, minZ - half), vec3(lengthX, kWallHeight, kWallThickness));
    addWall(object(), vec3((minX + maxX) / 2, baseY, maxZ + half), vec3(lengthX, kWallHeight, kWallThickness));
    addWall(object(), vec3(maxX + half, baseY, (minZ + maxZ) / 2), vec3(kWallThickness, kWallHeight, lengthZ));
    built_ = true;
}

void InvisibleWallsDissapear::onEnable() {
    if (TownManager::journalUnlocked()) {
        object().setActive(false);
        return;
    }
    shownWalls = this;
}

void InvisibleWallsDissapear::onDestroy() {
    // Another dock view's walls may have registered since, and their pointer must survive this
    // one's end.
    if (shownWalls == this) shownWalls = nullptr;
}

REGISTER_BEHAVIOUR(BalloonFlyAway)
REGISTER_BEHAVIOUR(InvisibleWallsDissapear)

} // namespace fm
