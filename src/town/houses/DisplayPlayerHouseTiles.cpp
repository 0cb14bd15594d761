#include "town/houses/DisplayPlayerHouseTiles.h"

#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "town/doors/EntryExit.h"
#include "town/doors/MatchInteriorWalls.h"
#include "town/doors/MoveInteriorToConsitantY.h"
#include "town/doors/RoomSolids.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/HouseManager.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace fm {
namespace {

constexpr float kWallHeight = 4.2f, kWallThick = 0.4f, kFloorThick = 0.4f, kSill = 0.7f;
/// The gap in the front wall the inside door stands in.
constexpr float kDoorWidth = 2.0f;

/// The colour a covering item gives its surface: the item's own colour, else the plain cream.
vec4 coveringColour(int itemId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    const std::string hex = item && item->equipable ? item->equipable->pathMaterial : std::string();
    return vec4(hex.empty() ? hexColour("f6ead0") : hexColour(hex), 1);
}

/// The wallpaper a covering item hangs: one material per paper, shared by every house and every
/// piece dressed as wall, made from the walls' own material in the paper's colour.
std::shared_ptr<Material> wallpaperMaterial(int itemId, const Material& base) {
    static std::unordered_map<int, std::shared_ptr<Material>> papers;
    std::shared_ptr<Material>& paper = papers[itemId];
    if (!paper) {
        paper = base.instance();
        paper->name = "wallpaper " + std::to_string(itemId);
        paper->setMainColour(coveringColour(itemId));
    }
    return paper;
}

ShapeStyle plain(float shade) { return ShapeStyle{vec4(shade, shade, shade, 1), vec4(1), 0, 0, false}; }

MeshRenderer* addSurface(Object& room, const char* name, const std::shared_ptr<Mesh>& mesh) {
    Object* part = Scene::current().create(name, &room);
    auto* renderer = part->add<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->castShadows = false;
    renderer->setMaterial(0, std::make_shared<Material>(ShaderKind::Lit, std::string(name)));
    return renderer;
}

} // namespace

void DisplayPlayerHouseTiles::fitTo(Object& shown, int xSize, int ySize, int houseLevel, bool isPlayerHouse) {
    auto* display = shown.add<DisplayPlayerHouseTiles>();
    display->xSize = std::clamp(xSize, 1, 25);
    display->ySize = std::clamp(ySize, 1, 25);
    display->houseLevel = houseLevel;
    display->isPlayerHouse = isPlayerHouse;
}

void DisplayPlayerHouseTiles::onCreate() {
    myTileObject = object().get<TileObjectView>();
    if (HouseManager* manager = HouseManager::manage) manager->housesOnDisplay.emplace_back(this);
}

void DisplayPlayerHouseTiles::onFrame() {
    // Only a player found under the island (a game loaded where they saved, in this room) is looked at.
    const CharInteract* local = CharInteract::local();
    if (local && !local->IsInside() && local->object().position().y < -11) adoptLocalPlayerInside();
}

void DisplayPlayerHouseTiles::onDisable() {
    clearHouse();
    if (interior) interior->setActive(false);
}

void DisplayPlayerHouseTiles::onDestroy() {
    clearHouse();
    if (interior) interior->destroy();
    if (HouseManager* manager = HouseManager::manage) {
        auto& list = manager->housesOnDisplay;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const Ref<DisplayPlayerHouseTiles>& d) { return !d || d.get() == this; }),
                   list.end());
    }
}

HouseExterior* DisplayPlayerHouseTiles::exteriorDetails() const {
    return HouseManager::manage ? HouseManager::manage->getHouseExteriorIfItExists(housePosX, housePosY) : nullptr;
}

int DisplayPlayerHouseTiles::getCurrentHouseId() const {
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(housePosX, housePosY) ? world->onTileMap(housePosX, housePosY) : -1;
}

TileObjectView* DisplayPlayerHouseTiles::viewAt(int x, int y) const {
    return tileObjectsInHouse.inBounds(x, y) ? tileObjectsInHouse(x, y).get() : nullptr;
}

void DisplayPlayerHouseTiles::setInteriorPosAndRotation(int xPos, int yPos) {
    HouseManager* manager = HouseManager::manage;
    WorldManager* world = WorldManager::instance();
    if (!manager || !world || !NetworkMapSharer::Instance || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    if (Network::isHost() && !NetworkMapSharer::Instance->serverActive()) return;
    myHouseDetails = &manager->getHouseInfo(xPos, yPos);
    HouseExterior& exterior = manager->getHouseExterior(xPos, yPos);
    exterior.playerHouse = isPlayerHouse;
    exterior.houseLevel = houseLevel;
    rotationNo = std::clamp(world->rotationMap(xPos, yPos), 1, 4);
    housePosX = xPos;
    housePosY = yPos;
    const ivec2 area = HouseDetails::floorArea(xSize, ySize, rotationNo);
    xLength = area.x;
    yLength = area.y;
    // The room lies straight under the house, deep enough that everything in it counts as indoors.
    startingPosition = vec3(2.0f * xPos, kInteriorHeight, 2.0f * yPos);
    // The drawn outside comes first: the door in front of the house stands by its shape.
    updateHouseExterior(false);
    placeOutsideDoor();
    buildRoom();
    adoptLocalPlayerInside();
    // The room is furnished now, hidden, so walking in costs only showing it.
    refreshHouseTiles(true);
}

void DisplayPlayerHouseTiles::adoptLocalPlayerInside() {
    // A player loaded inside this house (its save left them standing in the room) finds the room there.
    CharInteract* local = CharInteract::local();
    if (!local || !interior || interior->activeSelf() || local->IsInside()) return;
    const vec3 p = local->object().position() - startingPosition;
    if (p.y > 2 || p.y < -6 || p.x < -1 || p.z < -1 || p.x > 2.0f * xLength - 1 || p.z > 2.0f * yLength - 1) return;
    if (!outsideDoor) return;
    if (auto* door = outsideDoor->get<EntryExit>()) door->goInsideWhereStanding();
}

void DisplayPlayerHouseTiles::placeOutsideDoor() {
    vec3 at;
    quat facing;
    EntryExit::frontOfBuilding(object(), at, facing);
    if (!outsideDoor) {
        EntryExit& entry = EntryExit::addFrontDoor(object(), kDoorWidth);
        entry.isPlayerHouseDoor = true;
        entry.connectedPlayerHouse = this;
        outsideDoor = &entry.object();
    }
    outsideDoor->setPositionAndRotation(at, facing);
}

void DisplayPlayerHouseTiles::buildRoom() {
    const ivec2 area(xLength, yLength);
    if (interior && builtFor_ == area) {
        interior->setPosition(startingPosition);
        refreshWalls();
        return;
    }
    const bool wasShown = interior && interior->activeSelf();
    if (interior) {
        clearHouse();
        interior->destroy();
    }
    builtFor_ = area;
    Object* room = Scene::current().create("HouseInterior");
    room->setPosition(startingPosition);
    room->add<MoveInteriorToConsitantY>()->yPosToMoveTo = startingPosition.y;
    interior = room;
    const float w = 2.0f * xLength, d = 2.0f * yLength;
    // Cells are centred on even units from the corner cell, so the room spans -1 .. 2n - 1.
    const vec3 mid(w / 2 - 1, 0, d / 2 - 1);
    MeshBuilder floorShape;
    floorShape.bevelBox(glm::translate(mat4(1), mid + vec3(0, -kFloorThick / 2, 0)), vec3(w, kFloorThick, d), 0.05f,
                        plain(0.86f));
    floorMesh = addSurface(*room, "floor", floorShape.finish("houseFloor"));
    addRoomSolid(*room, mid + vec3(0, -kFloorThick / 2, 0), vec3(w + 2 * kWallThick, kFloorThick, d + 2 * kWallThick));

    MeshBuilder wallShape;
    const float h = kWallHeight, y = kWallHeight / 2;
    const vec3 back(mid.x, y, d - 1 + kWallThick / 2), left(-1 - kWallThick / 2, y, mid.z),
        right(w - 1 + kWallThick / 2, y, mid.z);
    const float side = (w - kDoorWidth) / 2;
    const vec3 frontL(-1 + side / 2, y, -1 - kWallThick / 2), frontR(w - 1 - side / 2, y, -1 - kWallThick / 2);
    const std::pair<vec3, vec3> walls[] = {
        {back, vec3(w + 2 * kWallThick, h, kWallThick)},
        {left, vec3(kWallThick, h, d)},
        {right, vec3(kWallThick, h, d)},
        {frontL, vec3(side, h, kWallThick)},
        {frontR, vec3(side, h, kWallThick)},
        {vec3(mid.x, h - 0.6f, -1 - kWallThick / 2), vec3(kDoorWidth, 1.2f, kWallThick)}};
    // The front wall, on the camera's side, is drawn as a low sill so the room can be seen; it still
    // stands full height for walking, the part above the sill (and the undrawn lintel) for feet only.
    // The walls are solids of the room, not of the island, which a player standing in is eased out of.
    for (std::size_t i = 0; i < std::size(walls); ++i) {
        const auto& [at, size] = walls[i];
        if (i >= 3)
            addCutAwayWall(*room, at, size, kSill);
        else
            addRoomSolid(*room, at, size);
        if (i == 5) continue;
        if (i >= 3) {
            wallShape.bevelBox(glm::translate(mat4(1), vec3(at.x, kSill / 2, at.z)), vec3(size.x, kSill, size.z), 0.04f,
                               plain(0.8f));
            continue;
        }
        wallShape.bevelBox(glm::translate(mat4(1), at), size, 0.04f, plain(0.8f));
    }
    // A skirting board of wood along the walls gives the room an edge to read by.
    const ShapeStyle wood{vec4(hexColour("7a5236"), 1), vec4(hexColour("a87b52"), 1), 0, 0, false};
    MeshBuilder trim;
    trim.bevelBox(glm::translate(mat4(1), vec3(mid.x, 0.15f, d - 1 - 0.05f)), vec3(w, 0.3f, 0.12f), 0.03f, wood);
    trim.bevelBox(glm::translate(mat4(1), vec3(-1 + 0.05f, 0.15f, mid.z)), vec3(0.12f, 0.3f, d), 0.03f, wood);
    trim.bevelBox(glm::translate(mat4(1), vec3(w - 1 - 0.05f, 0.15f, mid.z)), vec3(0.12f, 0.3f, d), 0.03f, wood);
    // A doormat marks the way out.
    trim.bevelBox(glm::translate(mat4(1), vec3(mid.x, 0.03f, -0.4f)), vec3(1.6f, 0.06f, 0.9f), 0.03f,
                  ShapeStyle{vec4(hexColour("e8654f"), 1), vec4(hexColour("f6c945"), 1), 0, 0, false});
    wallMesh = addSurface(*room, "walls", wallShape.finish("houseWalls"));
    auto* dressed = wallMesh->object().add<MatchInteriorWalls>();
    dressed->myRens = {Ref<MeshRenderer>(wallMesh.get())};
    if (!wallMesh->sharedMaterials.empty()) dressed->defaultMat = wallMesh->sharedMaterials[0];
    Object* trimPart = Scene::current().create("trim", room);
    trimPart->add<MeshRenderer>()->mesh = trim.finish("houseTrim");

    // A warm lamp under the ceiling lights the room whatever the hour.
    Object* lamp = Scene::current().create("RoomLight", room);
    lamp->setLocalPosition(vec3(mid.x, kWallHeight - 0.5f, mid.z));
    auto* light = lamp->add<Light>();
    light->kind = LightKind::Point;
    light->colour = vec3(1.0f, 0.86f, 0.66f);
    light->intensity = 1.6f;
    light->range = std::max(w, d) * 0.9f;
    light->shadows = false;

    // The way out: a door in the gap of the front wall, facing into the room.
    Object* inside = Scene::current().create("InsideDoor", room);
    inside->setLocalPosition(vec3(mid.x, 1.0f, -1.6f));
    auto* trigger = inside->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(kDoorWidth, 2.0f, 0.6f);
    auto* exit = inside->add<EntryExit>();
    exit->isEntry = false;
    exit->isPlayerHouseDoor = true;
    exit->interiorToTurnOnOrOff = room;
    if (outsideDoor) {
        exit->linkedTo = outsideDoor;
        if (auto* entry = outsideDoor->get<EntryExit>()) {
            entry->linkedTo = inside;
            entry->interiorToTurnOnOrOff = room;
        }
    }
    room->setActive(wasShown);
    refreshWalls();
}

void DisplayPlayerHouseTiles::refreshWalls() {
    if (!myHouseDetails) return;
    if (floorMesh) floorMesh->material(0).setMainColour(coveringColour(myHouseDetails->floor));
    if (!interior || !wallMesh || wallMesh->sharedMaterials.empty()) return;
    // The walls and every piece of furniture dressed as wall hang the house's paper.
    const std::shared_ptr<Material> paper = wallpaperMaterial(myHouseDetails->wall, *wallMesh->sharedMaterials[0]);
    std::vector<MatchInteriorWalls*> dressed;
    interior->getAllInChildren(dressed, true);
    for (MatchInteriorWalls* part : dressed) part->ChangeMaterialInside(paper);
}

void DisplayPlayerHouseTiles::updateHouseExterior(bool isCustomisation) {
    const HouseExterior* record = exteriorDetails();
    if (auto* drawn = object().get<PlayerHouseExterior>()) {
        // A house whose look the host has not sent yet shows the default look until it comes.
        drawn->setExterior(record ? *record : HouseExterior::defaults(), houseLevel);
        if (isCustomisation && outsideDoor) placeOutsideDoor();
    }
    if (!record || !isCustomisation) return;
    // A change made in the editor flourishes.
    const vec3 at = myTileObject ? myTileObject->object().position() : vec3(2.0f * housePosX, 0, 2.0f * housePosY);
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.paintSound)
        sounds->playASoundAtPoint(sounds->sounds.paintSound.get(), at);
    if (auto* particles = ParticleManager::manage; particles && particles->paintVehicle)
        particles->emitParticleAtPosition(particles->paintVehicle, at + vec3(0, 2, 0), 60);
}

void DisplayPlayerHouseTiles::giveBackView(Ref<TileObjectView>& view) {
    if (!view) return;
    // Views stand in the room while shown there; the pool keeps them loose for the island.
    view->object().setParent(nullptr, true);
    TileObjectView::giveBack(view.get());
    view = {};
}

void DisplayPlayerHouseTiles::clearHouse() {
    for (int y = 0; y < tileObjectsInHouse.height(); ++y)
        for (int x = 0; x < tileObjectsInHouse.width(); ++x) giveBackView(tileObjectsInHouse(x, y));
}

void DisplayPlayerHouseTiles::clearForUpgrade() {
    clearHouse();
    myHouseDetails = nullptr;
}

bool DisplayPlayerHouseTiles::checkIfNeedsUpgrade() const {
    if (!myHouseDetails) return false;
    for (int y = 0; y < yLength; ++y)
        for (int x = 0; x < xLength; ++x)
            if (myHouseDetails->houseMapOnTile(x, y) == HouseDetails::beyondFloor) return true;
    return false;
}

void DisplayPlayerHouseTiles::refreshHouseTiles(bool firstTime) {
    if (!myHouseDetails) return;
    const ivec2 area = HouseDetails::floorArea(xSize, ySize, rotationNo);
    xLength = area.x;
    yLength = area.y;
    refreshWalls();
    if (!interior) return;
    for (int y = 0; y < HouseDetails::size; ++y)
        for (int x = 0; x < HouseDetails::size; ++x) {
            if (HouseDetails::onFloor(area, x, y)) {
                showCell(x, y, firstTime);
            } else {
                giveBackView(tileObjectsInHouse(x, y));
            }
        }
}

void DisplayPlayerHouseTiles::showCell(int x, int y, bool firstTime) {
    const WorldManager* world = WorldManager::instance();
    Ref<TileObjectView>& shown = tileObjectsInHouse(x, y);
    const int id = myHouseDetails->houseMapOnTile(x, y);
    if (id < 0) {
        if (shown && interior->activeInHierarchy()) shown->onDeath();
        giveBackView(shown);
        return;
    }
    const TileObjectSettings* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules) return;
    const bool fresh = !shown || shown->tileObjectId != id;
    if (fresh) {
        giveBackView(shown);
        shown = TileObjectView::take(id);
        if (!shown) return;
        shown->object().setParent(interior.get(), true);
    }
    TileObjectView& view = *shown;
    const int turn = myHouseDetails->houseMapRotation(x, y);
    vec3 at = cellPosition(x, y);
    quat yaw(1, 0, 0, 0);
    if (turn >= 1 && turn <= 4 && (rules->getRotationFromMap || rules->isMultiTileObject)) {
        yaw = math::euler(0, 90.0f * static_cast<float>(turn - 1), 0);
        if (rules->isMultiTileObject) {
            const float along = 2.0f * rules->xSize - 2.0f, across = 2.0f * rules->ySize - 2.0f;
            at += turn == 2   ? vec3(0, 0, along)
                  : turn == 3 ? vec3(along, 0, across)
                  : turn == 4 ? vec3(across, 0, 0)
                              : vec3(0);
        }
    }
    view.xPos = x;
    view.yPos = y;
    view.object().setPositionAndRotation(at, yaw);
    if (fresh && !firstTime) view.placeDown();
    if (auto* connect = view.object().get<TileObjectConnect>())
        connect->connectToTilesInside(x, y, myHouseDetails->houseMapOnTile, xSize, ySize);
    if (auto* changer = view.object().get<ItemDepositAndChanger>()) changer->mapUpdatePos(x, y, myHouseDetails);
    if (rules->canBePlacedOn() && ItemOnTopManager::manage) {
        auto* onTop = view.object().get<ShowObjectOnTop>();
        if (!onTop) {
            onTop = view.object().add<ShowObjectOnTop>();
            onTop->setUp(rules->placedPositions);
        }
        onTop->updateItemsOnTopOfMe(ItemOnTopManager::manage->getAllItemsOnTop(x, y, housePosX, housePosY));
    }
}

REGISTER_BEHAVIOUR(DisplayPlayerHouseTiles)

} // namespace fm
