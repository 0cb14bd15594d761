/*
 * Takes a building from one spot on the island to another by way of a deed the player carries. The
 * host picks a building from the window, or asks about the house in conversation, and confirming
 * charges the move, records which building is under way and hands over a deed. Placing it at the
 * new site then copies the building's state across and clears the old tiles through the sharer's
 * Rpc calls. The list of movable buildings holds positions whose building ids are read live from
 * the map, so it is refreshed before it is relied on. One move runs at a time, with -1 standing
 * for none.
 */
#include "town/moving/BuildingManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/live/NPCBuildingDoors.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/houses/HouseManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/buttons/InvButton.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineControls.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

// Null before onCreate and after the owning instance is destroyed, so code that reaches the
// manager through it tests it first.
BuildingManager* BuildingManager::manage = nullptr;

namespace {

// Null without a world, so each lookup built on this has to cope with having no rules.
const TileObjectSettings* rulesOf(int id) {
    const WorldManager* world = WorldManager::instance();
    return world ? world->settingsOf(id) : nullptr;
}

bool isPlayerHouseStage(int id) {
    const TileObjectSettings* rules = rulesOf(id);
    return rules && rules->hasHouseDisplay && rules->houseDisplay.isPlayerHouse;
}

/// The site an item's deed places, or none.
const TileObjectSettings* siteOf(int deedItemId) {
    // The lookup goes from item id to the item's placeable name, from that name to an object id,
    // and from there to the settings. An item that places nothing ends as null, which callers take
    // to mean it is not a deed for a site.
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* deed = catalogue ? catalogue->item(deedItemId) : nullptr;
    return deed && !deed->placeable.empty() ? rulesOf(ObjectTables::objectId(deed->placeable)) : nullptr;
}

// Accepts a null object, and touches the active state only when it really changes.
void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// The replies, by name, of the resident the player is talking to.
constexpr const char* kNotHost = "MoveBuildingNotLocal";
constexpr const char* kAlreadyMoving = "MoveBuildingAlreadyMoving";
constexpr const char* kNoRoom = "MoveBuildingNoRoom";
constexpr const char* kInDebt = "MoveBuildingInDebt";
constexpr const char* kBeingUpgraded = "MoveBuildingBeingUpgraded";
constexpr const char* kHouseBeingUpgraded = "MoveHouseBeingUpgraded";
constexpr const char* kWantToMove = "MoveBuildingConfirm";
constexpr const char* kWantToMoveHouse = "MoveHouseConfirm";
constexpr const char* kHouseNotEnoughMoney = "MoveHouseNotEnoughMoney";

} // namespace

// --- One listed building.

int MoveableBuilding::getBuildingId() const {
    // The record keeps only a position; the id is whatever stands on that tile now. A building
    // that has been taken down therefore shows up as a different or negative id, which is how
    // findMoveableBuildings spots stale entries.
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(xPos, yPos) ? world->onTileMap(xPos, yPos) : -1;
}

// A tile status of 1 is read as an upgrade in progress. A position off the map counts as not
// upgrading.
bool MoveableBuilding::isBeingUpgraded() const {
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(xPos, yPos) && world->onTileStatusMap(xPos, yPos) == 1;
}

bool MoveableBuilding::checkIfBuildingIsPlayerHouse() const { return isPlayerHouseStage(getBuildingId()); }

// Everything about the old tile (id, status, turn) is read before the first Rpc, because the later
// calls empty that tile. The new turn comes from the new tile, so the building takes the rotation
// already set there rather than keeping its own. A missing world, sharer or rule set, or a target
// off the map, returns before anything has changed.
void MoveableBuilding::moveBuildingToNewPos(int newPosX, int newPosY) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world || !sharer || !WorldManager::isPositionOnMap(newPosX, newPosY)) return;
    const int id = getBuildingId();
    const TileObjectSettings* rules = rulesOf(id);
    if (!rules) return;
    const int give = world->onTileStatusMap(xPos, yPos);
    const int oldTurn = world->rotationMap(xPos, yPos), newTurn = world->rotationMap(newPosX, newPosY);
    // A house has exterior and interior records tied to its position. They are carried to the new
    // position before RpcClearHouseForMove is sent for the old one, and the interior gets both
    // turns.
    if (rules->hasHouseDisplay) {
        sharer->RpcMoveHouseExterior(xPos, yPos, newPosX, newPosY);
        sharer->RpcMoveHouseInterior(xPos, yPos, newPosX, newPosY, oldTurn, newTurn);
        sharer->RpcGiveOnTileStatus(give, newPosX, newPosY);
    }
    sharer->RpcClearHouseForMove(xPos, yPos);
    // An object covering several tiles is removed by its id and old turn; one on a single tile is
    // removed by writing -1 there.
    if (rules->isMultiTileObject)
        sharer->RpcRemoveMultiTiledObject(id, xPos, yPos, oldTurn);
    else
        sharer->RpcUpdateOnTileObject(-1, xPos, yPos);
    sharer->RpcSetRotation(newPosX, newPosY, newTurn);
    sharer->RpcUpdateOnTileObject(id, newPosX, newPosY);
    if (rules->hasHouseDisplay) sharer->RpcGiveOnTileStatus(give, newPosX, newPosY);
    world->onTileChunkHasChanged(xPos, yPos);
    world->onTileChunkHasChanged(newPosX, newPosY);
    // Both copies of the moving id go back to -1, the manager's and the sharer's. Until the
    // manager's does, openWindow and the house conversation refuse another move.
    if (BuildingManager::manage) BuildingManager::manage->currentlyMoving = -1;
    sharer->movingBuilding = -1;
    // Updated last, since the calls above still need the old position. From here on getBuildingId
    // finds the building at its new tile.
    xPos = newPosX;
    yPos = newPosY;
}

// --- The manager.

void BuildingManager::onCreate() { manage = this; }

// Each handler captures its row number, not a building, and looks the building up in rowBuildings
// when pressed. The list can thus be refilled without subscribing again, and a press on a row
// beyond its end does nothing.
void BuildingManager::onStart() {
    for (std::size_t i = 0; i < moveButtons.size(); ++i) {
        Object* row = moveButtons[i].get();
        if (!row) continue;
        const auto press = [this, i] {
            if (i < rowBuildings.size()) askToMoveBuilding(rowBuildings[i]);
        };
        if (auto* button = row->get<InvButton>())
            button->onButtonPress.subscribe(this, press);
        else if (auto* plain = row->get<Button>())
            plain->clicked.subscribe(this, press);
    }
    show(moveBuildingWindow.get(), false);
}

void BuildingManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

// Says nothing when there is no conversation partner or no conversation by that name.
void BuildingManager::say(const std::string& conversation) const {
    ConversationManager* talk = ConversationManager::manage;
    const ConversationObject* convo = ConversationAssets::get(conversation);
    if (talk && convo && talk->lastConversationTarget)
        talk->TalkToNPC(talk->lastConversationTarget.get(), convo, false, true);
}

// Writes the id to the manager and the sharer together so that the two stay in step.
void BuildingManager::setMoving(int id) {
    if (manage) manage->currentlyMoving = id;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->movingBuilding = id;
}

// The checks run in order and the first to fail picks the reply, leaving the window shut. Clearing
// movingHouse first makes a later confirmation take the building path, even if a house move was
// talked about and dropped.
void BuildingManager::openWindow() {
    movingHouse = false;
    const Inventory* pockets = Inventory::instance();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!Network::isHost()) return say(kNotHost);
    if (currentlyMoving != -1) return say(kAlreadyMoving);
    // Room is checked before the offer because a confirmed move hands the player a deed.
    if (!pockets || !pockets->checkIfItemCanFit(0, 1)) return say(kNoRoom);
    // Confirming a building's move adds to this same debt, so the next move has to wait until the
    // debt is back below 1.
    if (sharer && sharer->townDebt.get() >= 1) return say(kInDebt);
    // Has to come before fillList, which only reads the list.
    findMoveableBuildings();
    if (TownManager::manage) TownManager::manage->openTownManager(TownManager::Move);
    show(moveBuildingWindow.get(), true);
    windowOpen = true;
    fillList();
    if (DeedManager::manage) DeedManager::manage->closeDeedWindow();
    if (Inventory* own = Inventory::instance()) own->checkIfWindowIsNeeded();
}

// rowBuildings maps a row to an index in moveableBuildings. If entry 0 is a house and entries 1
// and 2 have deeds, it becomes {1, 2} and the first row stands for entry 1. Houses drop out
// because findDeedForBuilding finds no deed for them. Buildings beyond the number of buttons get
// no row.
void BuildingManager::fillList() {
    rowBuildings.clear();
    for (std::size_t i = 0; i < moveableBuildings.size(); ++i) {
        const int deed = findDeedForBuilding(moveableBuildings[i].getBuildingId());
        const TileObjectSettings* site = deed >= 0 ? siteOf(deed) : nullptr;
        if (deed >= 0 && site && !site->hasHouseDisplay) rowBuildings.push_back(static_cast<int>(i));
    }
    // A row per building with a deed to move it by; the rows left over hide.
    for (std::size_t r = 0; r < moveButtons.size(); ++r) {
        Object* row = moveButtons[r].get();
        if (!row) continue;
        const bool used = r < rowBuildings.size();
        show(row, used);
        if (!used) continue;
        const int building = moveableBuildings[static_cast<std::size_t>(rowBuildings[r])].getBuildingId();
        if (Object* label = row->findDeep("Name"))
            if (auto* text = label->get<Text>()) text->setText(getBuildingName(building));
    }
}

// Emptying rowBuildings also disarms the row handlers, which check their row against its size.
void BuildingManager::closeWindow() {
    show(moveBuildingWindow.get(), false);
    windowOpen = false;
    rowBuildings.clear();
}

// Takes an index into moveableBuildings, not a row number. The chosen building's id is remembered
// for confirmWantToMoveBuilding, which acts on it once the player agrees.
void BuildingManager::askToMoveBuilding(int buildingNo) {
    if (buildingNo < 0 || buildingNo >= static_cast<int>(moveableBuildings.size())) return;
    const MoveableBuilding& chosen = moveableBuildings[static_cast<std::size_t>(buildingNo)];
    const char* answer = kBeingUpgraded;
    if (!chosen.isBeingUpgraded()) {
        talkingAboutMovingBuilding = chosen.getBuildingId();
        if (DeedManager::manage) DeedManager::manage->lookingAtDeed = findDeedForBuilding(talkingAboutMovingBuilding);
        answer = kWantToMove;
    }
    if (TownManager::manage) TownManager::manage->closeTownManager();
    say(answer);
}

// The house has its own route because its price comes out of the player's wallet, so the wallet is
// checked here and the town's debt is not. The list is refreshed first so that the upgrade check
// sees the house where it now stands.
void BuildingManager::getWantToMovePlayerHouseConvo() {
    const Inventory* pockets = Inventory::instance();
    findMoveableBuildings();
    const int house = findPlayersHouseNumberInMovableBuildings();
    const bool upgrading = house >= 0 && moveableBuildings[static_cast<std::size_t>(house)].isBeingUpgraded();
    if (upgrading) return say(kHouseBeingUpgraded);
    if (currentlyMoving != -1) return say(kAlreadyMoving);
    if (!pockets || !pockets->checkIfItemCanFit(0, 1)) return say(kNoRoom);
    if (pockets->wallet < kMoveCost) return say(kHouseNotEnoughMoney);
    movingHouse = true;
    say(kWantToMoveHouse);
}

// Settles the move offered in conversation: a house is paid for from the wallet at once, while any
// other building's cost is added to the town's debt.
void BuildingManager::confirmWantToMoveBuilding() {
    Inventory* pockets = Inventory::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!pockets || !sharer || !Network::isHost()) return;
    if (movingHouse) {
        // The house is found before anything is charged: without it there is nothing to move.
        const int house = findPlayersHouseNumberInMovableBuildings();
        // Cleared before the checks, so that a refused house move does not turn the next
        // building's confirmation into one for the house.
        movingHouse = false;
        if (house < 0 || pockets->wallet < kMoveCost) return;
        pockets->changeWallet(-kMoveCost, true);
        // Must run before setMoving, because it is what stores the house's id in
        // talkingAboutMovingBuilding.
        giveDeedForHouseToMove();
        setMoving(talkingAboutMovingBuilding);
        return;
    }
    // A building no deed can rebuild is turned away before the debt grows.
    if (talkingAboutMovingBuilding < 0 || findDeedForBuilding(talkingAboutMovingBuilding) < 0) return;
    sharer->townDebt = sharer->townDebt.get() + kMoveCost;
    setMoving(talkingAboutMovingBuilding);
    giveDeedForBuildingToBeMoved(talkingAboutMovingBuilding);
}

void BuildingManager::giveDeedForBuildingToBeMoved(int movingBuildingId) {
    const int deed = findDeedForBuilding(movingBuildingId);
    GiftedItemWindow* gifts = GiftedItemWindow::gifted;
    if (deed < 0 || !gifts) return;
    gifts->addToListToBeGiven(deed, 1);
    gifts->openWindowAndGiveItems(0.5f, false);
}

void BuildingManager::giveDeedForHouseToMove() {
    const int house = findPlayersHouseNumberInMovableBuildings();
    const Inventory* catalogue = Inventory::instance();
    GiftedItemWindow* gifts = GiftedItemWindow::gifted;
    if (house < 0 || !catalogue) return;
    talkingAboutMovingBuilding = moveableBuildings[static_cast<std::size_t>(house)].getBuildingId();
    // Remembered because the house deed's site does not name its building; grownBuildingOf answers
    // with this id instead.
    houseMoveDeedBuilding = talkingAboutMovingBuilding;
    const int deed = catalogue->idOfKey(houseMoveDeed);
    if (deed < 0 || !gifts) return;
    gifts->addToListToBeGiven(deed, 1);
    gifts->openWindowAndGiveItems(0.5f, false);
}

// Keeps one entry per building id, which lets findBuildingToMoveById search by id alone. The map
// is scanned row by row, so if an unlisted id stood at (10, 4) and (3, 5), the entry would be (10,
// 4), as y = 4 is reached first.
void BuildingManager::addBuildingToMoveList(int xPos, int yPos) {
    const MoveableBuilding added(xPos, yPos);
    const int id = added.getBuildingId();
    if (id < 0) return;
    for (const MoveableBuilding& listed : moveableBuildings)
        if (listed.getBuildingId() == id) return;
    moveableBuildings.push_back(added);
}

// Works out which ids can move, drops entries that no longer qualify, then scans the whole map for
// new ones. Entries that still hold are kept. On a guest the list is left as it was.
void BuildingManager::findMoveableBuildings() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !Network::isHost()) return;
    // What can move: every house, a building whose inside says so, and every building a deed builds.
    std::vector<bool> movable(static_cast<std::size_t>(ObjectTables::objectRows), false);
    // One flag per object id is worked out up front, so the map scan needs only a lookup per tile
    // instead of searching the deeds each time.
    for (int id = 0; id < ObjectTables::objectRows; ++id)
        if (const TileObjectSettings* rules = world->settingsOf(id))
            movable[static_cast<std::size_t>(id)] = rules->hasHouseDisplay || rules->tileObjectLoadInside.isMoveable;
    if (DeedManager::manage)
        for (int deed : DeedManager::manage->allDeeds)
            if (const TileObjectSettings* site = siteOf(deed)) {
                // A lift or an airship's stand belongs to the way it leads; it stays where it was dug.
                if (MineControls::standsIn(site->growth.changeToWhenGrown)) continue;
                const int built = ObjectTables::objectId(site->growth.changeToWhenGrown);
                if (built >= 0 && built < ObjectTables::objectRows) movable[static_cast<std::size_t>(built)] = true;
            }
    // A listed building that has gone (taken down, or moved by an older list) leaves the list.
    std::erase_if(moveableBuildings, [&](const MoveableBuilding& b) {
        const int id = b.getBuildingId();
        return id < 0 || id >= ObjectTables::objectRows || !movable[static_cast<std::size_t>(id)];
    });
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x) {
            const int id = world->onTileMap(x, y);
            if (id >= 0 && id < ObjectTables::objectRows && movable[static_cast<std::size_t>(id)])
                addBuildingToMoveList(x, y);
        }
}

// The pointer leads into the vector, so use it before the list is next refreshed or added to.
MoveableBuilding* BuildingManager::findBuildingToMoveById(int id) {
    for (MoveableBuilding& listed : moveableBuildings)
        if (listed.getBuildingId() == id) return &listed;
    return nullptr;
}

// Searches backwards from a building to the first deed whose site grows into it, or -1. House
// sites are passed over, which is why a house moves by houseMoveDeed instead.
int BuildingManager::findDeedForBuilding(int movingBuildingId) {
    const TileObjectSettings* building = rulesOf(movingBuildingId);
    if (!building || !DeedManager::manage) return -1;
    for (int deed : DeedManager::manage->allDeeds) {
        const TileObjectSettings* site = siteOf(deed);
        if (site && site->growthStages > 0 && !site->hasHouseDisplay &&
            ObjectTables::objectId(site->growth.changeToWhenGrown) == movingBuildingId)
            return deed;
    }
    return -1;
}

// Returns an index, or -1 when no listed building is a player's house; callers test it before
// indexing.
int BuildingManager::findPlayersHouseNumberInMovableBuildings() const {
    for (std::size_t i = 0; i < moveableBuildings.size(); ++i)
        if (moveableBuildings[i].checkIfBuildingIsPlayerHouse()) return static_cast<int>(i);
    return -1;
}

// A house takes the name from the exterior record whose tile holds this id, or "House" if none
// matches. Other buildings try the interior's name, then the building name in their rules, then
// the object's own name.
std::string BuildingManager::getBuildingName(int buildingId) {
    if (buildingId < 0) return "no building";
    const TileObjectSettings* rules = rulesOf(buildingId);
    if (!rules) return "no building";
    if (rules->hasHouseDisplay) {
        const WorldManager* world = WorldManager::instance();
        if (HouseManager::manage && world)
            for (const HouseExterior& e : HouseManager::manage->allExteriors)
                if (WorldManager::isPositionOnMap(e.xPos, e.yPos) && world->onTileMap(e.xPos, e.yPos) == buildingId)
                    return e.houseName;
        return "House";
    }
    if (!rules->tileObjectLoadInside.buildingName.empty()) return rules->tileObjectLoadInside.buildingName;
    return rules->buildingName.empty() ? rules->name : rules->buildingName;
}

int BuildingManager::grownBuildingOf(int siteId) {
    const TileObjectSettings* site = rulesOf(siteId);
    if (!site) return -1;
    // The house-move deed's site grows into whichever house is moving.
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* houseDeed =
        catalogue && manage ? catalogue->item(catalogue->idOfKey(manage->houseMoveDeed)) : nullptr;
    // Tested before the ordinary growth rule, so the site answers with the house under way, or -1
    // when none is.
    if (houseDeed && ObjectTables::objectId(houseDeed->placeable) == siteId) return manage->houseMoveDeedBuilding;
    return ObjectTables::objectId(site->growth.changeToWhenGrown);
}

void BuildingManager::moveBuildingToNewSite(int movingBuildingId, int newXPos, int newYPos) {
    // The building's interior floors go; they are set up again at the new site when next asked for.
    for (auto& floor : TownManager::allShopFloors)
        if (floor && floor->connectedToBuilingId == movingBuildingId) {
            floor->object().destroy();
            // The slot is emptied rather than erased, so the other floors keep their places in the
            // list.
            floor = nullptr;
        }
    // Refreshed here because a loaded game brings back only the moving id, not the list of
    // positions.
    findMoveableBuildings();
    if (MoveableBuilding* moving = findBuildingToMoveById(movingBuildingId))
        moving->moveBuildingToNewPos(newXPos, newYPos);
    // The house has arrived, so its deed's site no longer stands for any building.
    if (movingBuildingId == houseMoveDeedBuilding) houseMoveDeedBuilding = -1;
}

// Restores a move that was under way. For a player's house houseMoveDeedBuilding is set as well,
// or grownBuildingOf could not tell what the carried deed's site grows into.
void BuildingManager::loadCurrentlyMoving(int newCurrentlyMoving) {
    setMoving(newCurrentlyMoving);
    if (isPlayerHouseStage(newCurrentlyMoving)) houseMoveDeedBuilding = newCurrentlyMoving;
}

REGISTER_BEHAVIOUR(BuildingManager)

} // namespace fm
