/*
 * Turns the houses held by HouseManager into save records and back. Saving flattens each
 * interior's grids into plain lists and copies the exteriors; loading empties the manager and
 * refills it record by record, leaving out interiors that are damaged or repeated. Object ids and
 * tiles are checked against the world while loading, so the record is registered to load together
 * with it.
 */
#include "town/houses/HouseSave.h"

#include "engine/core/Log.h"
#include "items/catalogue/Inventory.h"
#include "presentation/map/RenderMap.h"
#include "save/SaveRecordRegistry.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {
namespace {

constexpr std::size_t kCells = HouseDetails::size * HouseDetails::size;
/// The longest house name kept from a file; the editor allows far less.
constexpr std::size_t kNameBytes = 200;

bool knownItem(int id) {
    const Inventory* catalogue = Inventory::instance();
    return catalogue && catalogue->item(id) != nullptr;
}

// Accepts the codes from -4 to -1, which stand for no object of their own, and otherwise only ids
// the world has settings for. Without a world, a list with any object in it is refused.
bool cellsAreObjects(const std::vector<std::int32_t>& cells) {
    const WorldManager* world = WorldManager::instance();
    for (std::int32_t id : cells)
        if (id < -4 || (id >= 0 && (!world || !world->settingsOf(id)))) return false;
    return true;
}

} // namespace

void HouseSave::saveDetails(const HouseDetails& house) {
    xPos = house.xPos;
    yPos = house.yPos;
    isPlayerHouse = house.isThePlayersHouse;
    houseMapOnTile = WorldManager::getHouseDetailsArray(house.houseMapOnTile);
    houseMapRotation = WorldManager::getHouseDetailsArray(house.houseMapRotation);
    houseMapOnTileStatus = WorldManager::getHouseDetailsArray(house.houseMapOnTileStatus);
    // Filled with zeros only to give the record a list of full length; loadDetails does not read
    // it.
    houseMapOnTop.assign(kCells, 0);
    wall = house.wall;
    floor = house.floor;
}

void HouseSave::correctStatusOfChangers() {
    const WorldManager* world = WorldManager::instance();
    if (!world || houseMapOnTile.size() != kCells || houseMapOnTileStatus.size() != kCells) return;
    for (std::size_t i = 0; i < kCells; ++i) {
        const TileObjectSettings* rules = houseMapOnTile[i] > 0 ? world->settingsOf(houseMapOnTile[i]) : nullptr;
        // A changer saved with status 0 is loaded as -2, the status of an emptied machine. Other
        // statuses stay, so a machine that held an item still holds it after loading.
        if (rules && rules->hasChanger && houseMapOnTileStatus[i] == 0) houseMapOnTileStatus[i] = -2;
    }
}

bool HouseSave::loadDetails(HouseDetails& house) {
    // Everything is checked before the first write to the house, so false leaves it untouched. The
    // exact list length also matters for the fillHouseDetailsArray calls below, whose results are
    // dereferenced without a further check.
    if (!WorldManager::isPositionOnMap(xPos, yPos) || houseMapOnTile.size() != kCells ||
        houseMapRotation.size() != kCells || houseMapOnTileStatus.size() != kCells || !cellsAreObjects(houseMapOnTile))
        return false;
    for (std::int32_t turn : houseMapRotation)
        if (turn < 0 || turn > 4) return false;
    correctStatusOfChangers();
    house.xPos = xPos;
    house.yPos = yPos;
    house.isThePlayersHouse = isPlayerHouse;
    house.houseMapOnTile = *WorldManager::fillHouseDetailsArray(houseMapOnTile);
    house.houseMapRotation = *WorldManager::fillHouseDetailsArray(houseMapRotation);
    house.houseMapOnTileStatus = *WorldManager::fillHouseDetailsArray(houseMapOnTileStatus);
    // A covering the catalogue no longer knows falls back to the plain one a new house gets.
    house.wall = knownItem(wall) ? wall : HouseDetails::defaultWall;
    house.floor = knownItem(floor) ? floor : HouseDetails::defaultFloor;
    return true;
}

void HouseListSave::save() {
    HouseManager* manager = HouseManager::manage;
    if (!manager) return;
    // Has to run before the interiors are copied, or a seat in use at the moment of saving would
    // be written as taken and load with nobody on it.
    manager->clearAllFurnitureStatus();
    houseExteriorList = manager->allExteriors;
    houseList.clear();
    for (const auto& house : manager->allHouses) houseList.emplace_back().saveDetails(*house);
}

void HouseListSave::load() const {
    HouseManager* manager = HouseManager::manage;
    if (!manager) return;
    manager->allHouses.clear();
    manager->allExteriors.clear();
    // Taken by value because loadDetails may correct statuses in the record, while load is const
    // and must leave the saved list as it is.
    for (HouseSave record : houseList) {
        // Each interior is read into a fresh object that joins the manager only once accepted. The
        // check for repeats uses the lookup that does not create; of two records for one tile the
        // first is kept.
        auto house = std::make_shared<HouseDetails>();
        // A damaged record, or a second one for a house already loaded, is left out.
        if (!record.loadDetails(*house) || manager->getHouseInfoIfExists(house->xPos, house->yPos)) {
            log::warn("houseSave: an interior at ({}, {}) is damaged or repeated and is left out", record.xPos,
                      record.yPos);
            continue;
        }
        manager->allHouses.push_back(std::move(house));
    }
    for (HouseExterior exterior : houseExteriorList) {
        if (!WorldManager::isPositionOnMap(exterior.xPos, exterior.yPos) ||
            manager->getHouseExteriorIfItExists(exterior.xPos, exterior.yPos))
            continue;
        if (exterior.houseName.size() > kNameBytes) exterior.houseName.resize(kNameBytes);
        // The tile on the island decides whether this is the player's house, so the map must be in
        // place by now. A nameless guest house stays nameless. The map icon is updated last, to
        // show the name after it has been shortened or filled in.
        if (exterior.houseName.empty() && HouseManager::checkIfHouseIsPlayersHouse(exterior.xPos, exterior.yPos))
            exterior.houseName = "House";
        manager->allExteriors.push_back(exterior);
        if (RenderMap::Instance) RenderMap::Instance->UpdateIconName(exterior.xPos, exterior.yPos, exterior.houseName);
    }
}

void HouseListSave::registerRecord() {
    // Registered for the host only, in line with the host holding the reference copy; guests fill
    // their houses from what it sends.
    SaveRecordRegistry::add<HouseListSave>(
        "houseSave", SaveFile::Player, SaveScope::Host, LoadMoment::WithWorld,
        [](HouseListSave& record) { record.save(); }, [](const HouseListSave& record) { record.load(); });
}

} // namespace fm
