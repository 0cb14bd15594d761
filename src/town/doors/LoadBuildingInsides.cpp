#include "town/doors/LoadBuildingInsides.h"
#include "town/doors/MoveInteriorToConsitantY.h"

#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "residents/live/NPCBuildingDoors.h"
#include "town/TownManager.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/DoorOpen.h"
#include "town/doors/EntryExit.h"
#include "town/doors/OpenStand.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "townlife/museum/MuseumManager.h"
#include "trade/LiveInKeepers.h"
#include "trade/ShopManager.h"
#include "trade/weight/AnimalDropOffSpot.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {

struct PlacedInterior {
    ivec2 tile;
    std::string templateName;
    Ref<BuildingInterior> room;
};

std::vector<PlacedInterior>& placed() {
    static std::vector<PlacedInterior> list;
    return list;
}

/// The bell rung by a shop's door as it opens.
constexpr const char* kShopBell = "shopBell";

ShapeStyle tone(const char* hex, float shadeBelow) {
    const vec3 c = hexColour(hex);
    return ShapeStyle{vec4(c * shadeBelow, 1), vec4(c, 1), 0, 0, false};
}

void addMesh(Object& parent, const char* name, const std::shared_ptr<Mesh>& mesh, vec3 at) {
    Object* part = Scene::current().create(name, &parent);
    part->setLocalPosition(at);
    auto* renderer = part->add<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->castShadows = false;
}

/// The leaf: a plank door with a knob, turning about its left edge.
std::shared_ptr<Mesh> leafMesh() {
    static std::shared_ptr<Mesh> mesh;
    if (mesh) return mesh;
    MeshBuilder b;
    b.bevelBox(glm::translate(mat4(1), vec3(0.7f, 0, 0)), vec3(1.4f, 2.2f, 0.12f), 0.03f, tone("8a5a3a", 0.8f));
    for (float y : {-0.7f, 0.7f})
        b.bevelBox(glm::translate(mat4(1), vec3(0.7f, y, -0.07f)), vec3(1.3f, 0.12f, 0.04f), 0.01f,
                   tone("6b4128", 0.9f));
    b.bevelBox(glm::translate(mat4(1), vec3(1.22f, 0, -0.1f)), vec3(0.1f, 0.1f, 0.08f), 0.02f, tone("f6c945", 0.9f));
    mesh = b.finish("doorLeaf");
    return mesh;
}

/// The closed board: a red plate with a white bar, hung on the shut door.
std::shared_ptr<Mesh> closedBoardMesh() {
    static std::shared_ptr<Mesh> mesh;
    if (mesh) return mesh;
    MeshBuilder b;
    b.bevelBox(mat4(1), vec3(0.9f, 0.55f, 0.06f), 0.03f, tone("c8402f", 0.85f));
    b.bevelBox(glm::translate(mat4(1), vec3(0, 0, -0.04f)), vec3(0.66f, 0.12f, 0.03f), 0.01f, tone("fff8ec", 0.95f));
    b.bevelBox(glm::translate(mat4(1), vec3(0, 0.38f, 0)), vec3(0.04f, 0.22f, 0.02f), 0.0f, tone("3a2a20", 1.0f));
    mesh = b.finish("closedBoard");
    return mesh;
}

} // namespace

void LoadBuildingInsides::fitTo(Object& shown, const LoadInsideRules& rules) {
    auto* inside = shown.add<LoadBuildingInsides>();
    inside->shopFloor = rules.shopFloor;
    inside->buildingName = rules.buildingName;
    inside->isMarketPlace = rules.isMarketPlace;
    inside->isMoveable = rules.isMoveable;
    if (const OpenStand* stand = OpenStand::standTemplate(rules.shopFloor)) OpenStand::fitShapes(shown, *stand);
}

vec3 LoadBuildingInsides::interiorPosition(int xPos, int yPos) {
    return vec3(2.0f * xPos, DisplayPlayerHouseTiles::kInteriorHeight, 2.0f * yPos);
}

BuildingInterior* LoadBuildingInsides::interiorFor(int xPos, int yPos, const std::string& templateName, vec3 at,
                                                   bool atGiven) {
    auto& list = placed();
    std::erase_if(list, [](const PlacedInterior& p) { return !p.room; });
    for (PlacedInterior& p : list) {
        if (p.tile != ivec2(xPos, yPos)) continue;
        if (p.templateName == templateName) return p.room.get();
        // Another building stands on the tile now (a site built, a shop replaced): its room goes.
        p.room->object().destroy();
        p.room = {};
    }
    std::erase_if(list, [](const PlacedInterior& p) { return !p.room; });
    const Object* source = Scene::current().findTemplate(templateName);
    if (!source) {
        log::error("LoadBuildingInsides: no interior template '{}'", templateName);
        return nullptr;
    }
    Object* made = Scene::current().instantiate(*source, atGiven ? at : interiorPosition(xPos, yPos), quat(1, 0, 0, 0));
    auto* room = made->get<BuildingInterior>();
    if (!room) {
        log::error("LoadBuildingInsides: template '{}' has no BuildingInterior", templateName);
        made->destroy();
        return nullptr;
    }
    // Rooms stand at the height of the town's insides whatever the ground of the spot given.
    auto* level = made->get<MoveInteriorToConsitantY>();
    if (!level) {
        level = made->add<MoveInteriorToConsitantY>();
        level->yPosToMoveTo = interiorPosition(xPos, yPos).y;
        level->toHeight();
    }
    list.push_back({ivec2(xPos, yPos), templateName, room});
    if (const auto* doors = made->get<NPCBuildingDoors>())
        ShopManager::furnishInterior(*room, static_cast<int>(doors->myLocation));
    return room;
}

void LoadBuildingInsides::checkForInterior(int xPos, int yPos) {
    tile_ = ivec2(xPos, yPos);
    if (OpenStand::standTemplate(shopFloor)) {
        // A place in the open has no room and no door: it is laid over the building on every peer,
        // and the host makes it the town's place for residents at once.
        if (OpenStand* stand = OpenStand::standFor(xPos, yPos, shopFloor);
            stand && (Network::isHost() || !Network::isActive()))
            registerFloor(stand->object(), xPos, yPos);
    } else if (BuildingInterior* room = interiorFor(xPos, yPos, shopFloor)) {
        placeDoors(*room);
        AnimalDropOffSpot::placeBeside(object(), shopFloor);
        adoptLocalPlayerInside(*room);
    }
    stopRoutines("ask");
    startRoutine(askWhenReady(xPos, yPos), "ask");
}

Routine LoadBuildingInsides::askWhenReady(int xPos, int yPos) {
    // The host is asked through the local player's connection, which a view shown while the world
    // loads does not have yet.
    while (!NetworkMapSharer::Instance || !NetworkMapSharer::Instance->localChar) co_await nextFrame();
    askForInterior(xPos, yPos);
}

void LoadBuildingInsides::askForInterior(int xPos, int yPos) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    if (!local) return;
    ShopManager::requestSoldFlagsOnce();
    TownManager* town = TownManager::manage;
    if (town && town->checkIfBuildingInteriorHasBeenRequested(xPos, yPos)) return;
    RenderMap::updateMapOnPlaced();
    local->CmdRequestInterior(xPos, yPos);
    // The host's own request is recorded by its handler; a guest asks only once.
    if (town && !Network::isHost()) town->buildingsRequested.push_back({xPos, yPos});
}

void LoadBuildingInsides::serverSpawnsInteriorAndKeeper(const std::string& shopFloor, vec3 spawnFloorAt, int xPos,
                                                        int yPos) {
    if (OpenStand::standTemplate(shopFloor)) {
        if (OpenStand* stand = OpenStand::standFor(xPos, yPos, shopFloor)) registerFloor(stand->object(), xPos, yPos);
        return;
    }
    if (BuildingInterior* room = interiorFor(xPos, yPos, shopFloor, spawnFloorAt, true))
        registerFloor(room->object(), xPos, yPos);
}

void LoadBuildingInsides::registerFloor(Object& floor, int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    auto* doors = floor.get<NPCBuildingDoors>();
    // Asked again for a place already in the town's table, the host keeps it as it is.
    if (!world || !doors || TownManager::shopFloor(static_cast<int>(doors->myLocation)) == doors) return;
    doors->setConnectedToBuildingId(world->onTileMap(xPos, yPos));
    doors->addMeshesToNavMesh();
    // The museum's and the bank's keepers have no house in town: their building standing is what
    // brings them to work.
    if (doors->myLocation == Locations::Museum) MuseumManager::bringKeeperToWork();
    if (doors->myLocation == Locations::Bank) liveinkeepers::bringToWork(Locations::Bank);
}

void LoadBuildingInsides::placeDoors(BuildingInterior& room) {
    vec3 at;
    quat facing;
    EntryExit::frontOfBuilding(object(), at, facing);
    if (!outsideDoor) {
        Object* door = &EntryExit::addFrontDoor(object(), BuildingInterior::kDoorWidth).object();
        // The leaf stands against the building's face, a step behind the doorway; its trigger reaches
        // out far enough that it swings open before anyone walks through, but not as far as where
        // a player coming out arrives, so it shuts behind them.
        Object* leafRoot = Scene::current().create("DoorLeaf", door);
        leafRoot->setLocalPosition(vec3(0, 0.1f, -0.45f));
        auto* reach = leafRoot->add<BoxCollider>();
        reach->isTrigger = true;
        reach->size = vec3(2.6f, 2.4f, 2.4f);
        reach->center = vec3(0, 0, 0.6f);
        Object* hinge = Scene::current().create("Hinge", leafRoot);
        hinge->setLocalPosition(vec3(-0.7f, 0, 0));
        addMesh(*hinge, "Leaf", leafMesh(), vec3(0));
        Object* board = Scene::current().create("ClosedBoard", leafRoot);
        addMesh(*board, "Board", closedBoardMesh(), vec3(0, 0.85f, 0.12f));
        board->setActive(false);
        auto* leaf = leafRoot->add<DoorOpen>();
        leaf->leafToSwing = hinge;
        leaf->signToShowOnClose = board;
        leaf->closeOnly = true;
        outsideDoor = door;
    }
    outsideDoor->setPositionAndRotation(at, facing);
    auto* entry = outsideDoor->get<EntryExit>();
    auto* leaf = outsideDoor->getInChildren<DoorOpen>(true);
    EntryExit* exit = room.insideDoor();
    if (!entry || !leaf || !exit) return;
    entry->myMusic = room.music;
    entry->noMusic = room.noMusic;
    entry->isMuseumDoor = room.museum;
    entry->thisBuilding = get<TileObjectView>();
    entry->interiorToTurnOnOrOff = room.room();
    entry->linkedTo = &exit->object();
    entry->leaf = leaf;
    exit->linkedTo = outsideDoor;
    exit->thisBuilding = entry->thisBuilding;
    leaf->connectedToEntryExit = entry;
    leaf->openOnlyOnNPCId = room.keeper;
    leaf->playOtherSoundToo = room.bell ? kShopBell : "";
    entry->feedInNPCId(room.keeper);
    leaf->checkStillOpen(false);
    // Residents come and go by the same front.
    if (auto* doors = room.object().get<NPCBuildingDoors>(); doors && doors->outside)
        doors->outside->setPosition(at + facing * vec3(0, -1, 1.2f));
}

void LoadBuildingInsides::adoptLocalPlayerInside(BuildingInterior& room) {
    // A player loaded inside this building (its save left them standing in the room) finds it there.
    CharInteract* local = CharInteract::local();
    const ChunkLoader* chunks = ChunkLoader::instance();
    if (!local || (chunks && chunks->inside) || EntryExit::savedInside() != tile_ || !outsideDoor) return;
    const vec3 p = local->object().position() - room.object().position();
    if (p.y > 3 || p.y < -6 || std::abs(p.x) > room.width / 2 + 1 || p.z < -2 || p.z > room.depth + 1) return;
    if (auto* door = outsideDoor->get<EntryExit>()) door->goInsideWhereStanding();
}

void LoadBuildingInsides::onFrame() {
    // Only a player found under the island (a game loaded where they saved, in this room) is looked at.
    const CharInteract* local = CharInteract::local();
    if (!local || local->object().position().y > -11 || EntryExit::savedInside() != tile_) return;
    const ChunkLoader* chunks = ChunkLoader::instance();
    if (chunks && chunks->inside) return;
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    for (const PlacedInterior& p : placed())
        if (p.tile == tile_ && p.room) adoptLocalPlayerInside(*p.room);
}

void LoadBuildingInsides::onDisable() {
    // The room outlives its view; only the local player inside keeps it shown.
    stopRoutines("ask");
}

REGISTER_BEHAVIOUR(LoadBuildingInsides)

} // namespace fm
