// The world-sharing object's life: publishing itself, the host's start of the shared world, every
// peer's client start, and the hooks of the shared variables.
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/TownManager.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "items/catalogue/Inventory.h"
#include "presentation/map/RenderMap.h"
#include "progression/licences/LicenceManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/schedule/Locations.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/ShopManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/salon/HairDresserSeat.h"
#include "world/grid/WorldManager.h"

namespace fm {

NetworkMapSharer* NetworkMapSharer::Instance = nullptr;

namespace {
/// The working teleport tower's tile object.
constexpr int kWorkingTower = 292;
} // namespace

void NetworkMapSharer::onCreate() {
    if (!Instance) Instance = this;
}

void NetworkMapSharer::onEnable() {
    // The map screen rescans its marker highlights through mapPointsChanged from now on.
}

void NetworkMapSharer::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool NetworkMapSharer::serverActive() const { return Network::isHost(); }

void NetworkMapSharer::startOnHost() {
    if (!Instance) fail("there is no world-sharing object in this scene");
    if (!Network::isHost()) fail("only the host can start sharing the world");
    Network::spawn(Instance->object());
}

void NetworkMapSharer::spawnSharedObject(Object& object) {
    if (serverActive()) Network::spawn(object);
}

void NetworkMapSharer::unSpawnSharedObject(Object& object) {
    if (serverActive()) Network::unspawn(object);
}

void NetworkMapSharer::setNonLocalSpawnPos(Object* spawnPoint) {
    nonLocalSpawnPos.reset(spawnPoint);
    if (spawnPoint && serverActive()) personalSpawnPoint = spawnPoint->position();
}

void NetworkMapSharer::checkTeleportsOn() {
    const auto* generator = mapGenerator ? mapGenerator.get() : GenerateMap::instance();
    const auto* world = WorldManager::instance();
    if (!serverActive() || !generator || !world) return;
    const auto& marks = generator->landmarks;
    auto working = [&](ivec2 at) {
        return WorldManager::isPositionOnMap(at.x, at.y) && world->onTileMap(at.x, at.y) == kWorkingTower;
    };
    // A tower found broken stays off until it is mended; none is ever switched off here.
    if (working(marks.northTowerPos)) northOn = true;
    if (working(marks.eastTowerPos)) eastOn = true;
    if (working(marks.southTowerPos)) southOn = true;
    if (working(marks.westTowerPos)) westOn = true;
}

void NetworkMapSharer::syncLicenceLevels() {
    if (!serverActive()) return;
    miningLevel = LicenceManager::currentLevel(1);
    loggingLevel = LicenceManager::currentLevel(2);
}

void NetworkMapSharer::nameIslandDelay() {
    if (!serverActive()) return;
    // A world made before islands had names keeps the default rather than showing a blank.
    if (const auto* inventory = Inventory::instance(); inventory && !inventory->islandName.empty())
        islandName = inventory->islandName;
}

// The harbour house only shelters the newcomers of the island's first arrival; any later start of the
// town goes without it, so that no resident walks to a building nobody can see.
namespace {
void removeHarbourHouseAfterArrival() {
    if (TownManager::firstConnect) return;
    NPCBuildingDoors* harbour = TownManager::shopFloor(static_cast<int>(Locations::Harbour_House));
    if (!harbour) return;
    harbour->removeSelfFromNavMesh();
    harbour->object().root()->destroy();
}
} // namespace

void NetworkMapSharer::onStartServer() {
    if (const auto* generator = mapGenerator ? mapGenerator.get() : GenerateMap::instance()) seed = generator->seed;
    // A new world draws both mine seeds from the clock, not from the island's seed; a loaded one keeps its own.
    GenerateUndergroundMap::setUpMineSeedFirstTime();
    SaveLoad::loadVehicles();
    if (auto* generator = mapGenerator ? mapGenerator.get() : GenerateMap::instance()) generator->placeAllBuildings();
    removeHarbourHouseAfterArrival();
    SaveLoad::loadBulletinBoard();
    checkTeleportsOn();
    syncLicenceLevels();
    invoke(0.5, [this] { nameIslandDelay(); });
    SaveLoad::loadDropsAndCarriedObjects();
    if (glm::dot(privateTowerPos.get(), privateTowerPos.get()) >= 1e-10f)
        privateTowerCheck(privateTowerPos.get(), privateTowerPos.get());
    SaveLoad::loadMapMarkersAndWeather();
}

void NetworkMapSharer::onStartClient() {
    if (Instance != this) {
        // A client's copy from the host takes over from the scene's own, which never takes part. What the
        // scene's managers hooked onto the scene's copy at their start follows, so a guest's night runs them.
        if (Instance && !Instance->isSpawned()) {
            takeDayChangeHooks(*Instance);
            Instance->object().setActive(false);
        }
        Instance = this;
    }
    startRoutine(joinRoutine(), "join");
    if (!serverActive()) BulletinBoard::clearClientPosts();
    if (multiplayerWindow) multiplayerWindow->setActive(false);
    if (farmAnimalChecker) farmAnimalChecker->setActive(true);
    SaveLoad::loadPrivateStash();
}

void NetworkMapSharer::takeDayChangeHooks(NetworkMapSharer& from) {
    beforeNight = std::move(from.beforeNight);
    nightReset = std::move(from.nightReset);
    afterSave = std::move(from.afterSave);
    for (auto& hold : from.dayChangeHolds) dayChangeHolds.push_back(std::move(hold));
    from.beforeNight = {};
    from.nightReset = {};
    from.afterSave = {};
    from.dayChangeHolds.clear();
}

// --- Hooks

void NetworkMapSharer::onMineSeedChange(const std::int32_t&, const std::int32_t&) {}

void NetworkMapSharer::onHairDresserSeatChange(const bool&, const bool& now) {
    if (HairDresserSeat::seat) HairDresserSeat::seat->updateTheSeat(now);
}

void NetworkMapSharer::northCheck(const bool&, const bool& now) {
    if (now) RenderMap::checkMapButtons("north");
}
void NetworkMapSharer::eastCheck(const bool&, const bool& now) {
    if (now) RenderMap::checkMapButtons("east");
}
void NetworkMapSharer::southCheck(const bool&, const bool& now) {
    if (now) RenderMap::checkMapButtons("south");
}
void NetworkMapSharer::westCheck(const bool&, const bool& now) {
    if (now) RenderMap::checkMapButtons("west");
}

void NetworkMapSharer::privateTowerCheck(const vec2&, const vec2& now) {
    if (glm::dot(now, now) >= 1e-10f) RenderMap::checkMapButtons("private", now);
}

void NetworkMapSharer::craftsmanWorkingChange(const bool&, const bool& now) {
    CraftsmanManager::craftsmanWorkingChanged(now);
}

void NetworkMapSharer::mapPointsChanged(ListOp, int) { RenderMap::rescanMarkerHighlights(); }

void NetworkMapSharer::todaysWeatherChanged(ListOp op, int index) {
    // A day has three patterns; the third completes the set.
    if (op == ListOp::Add && index == 2) RealWorldTimeLight::reapplyWeather();
    // Today's patterns replaced during the day (the cup of sunshine): weather and light follow at once.
    if (op == ListOp::Set && index == 2) WeatherManager::applyReplacedToday();
}

void NetworkMapSharer::tomorrowsWeatherChanged(ListOp op, int index) {
    if (op == ListOp::Add && index == 2) RealWorldTimeLight::reapplyWeather();
}

REGISTER_BEHAVIOUR(NetworkMapSharer)

} // namespace fm
