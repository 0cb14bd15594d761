// The town's two save records, kept by the host with the world: "townSave" (first-day flags, the
// building being moved, where the local player stood, slept and went inside, the view, the market's
// last visitor, the day's mine level) and "townStatus" (beauty totals, money spent in town, the debt,
// the island's wish).
#include "engine/core/Fields.h"
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveRecordRegistry.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/market/MarketPlaceManager.h"
#include "town/moving/BuildingManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

// An empty list also counts as zero, because all_of holds for no elements; load checks the size
// before asking.
bool isZero(const std::vector<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float f) { return f == 0; });
}

// Elements past the third are ignored, so the four-element savedPos fits too; a shorter list gives
// the zero vector instead of reading past its end.
vec3 toVec(const std::vector<float>& v) { return v.size() >= 3 ? vec3(v[0], v[1], v[2]) : vec3(0); }

// One NaN or infinity rejects the whole list, which keeps a damaged number out of positions and
// camera angles.
bool finite(const std::vector<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float f) { return std::isfinite(f); });
}

/// A tile pair from a file: both on the map, or (-1, -1) for none.
std::array<int, 2> tileOrNone(const std::vector<int>& v) {
    if (v.size() != 2 || !WorldManager::isPositionOnMap(v[0], v[1])) return {-1, -1};
    return {v[0], v[1]};
}

// saveTown copies the live managers' state into these fields and load hands it back, after range
// and finiteness checks on the numbers. A position, view or tower whose manager is missing at save
// time keeps the value the field already had.
struct TownManagerSave {
    bool hasBaseTentBeenPlaced = false;
    bool firstConnect = true;
    bool journalUnlock = false;
    std::int32_t movingBuilding = -1;
    bool freeCamOn = false;
    std::vector<int> privateTowerPos{0, 0};
    std::vector<float> lastSleptPos{0, 0, 0};
    // x, y, z and a fourth element written as 0. All zeros means no position was saved, and load
    // then does not take the spawn point from it.
    std::vector<float> savedPos{0, 0, 0, 0};
    // Element 0 is the player's yaw, 1 the camera's yaw, and 2 to 4 the x, y and z angles of the
    // camera's Camera_Y pivot. The camera's angles are restored only from a list of exactly five.
    std::vector<float> savedRotation{0, 0, 0, 0, 0};
    std::vector<int> savedInside{-1, -1};
    std::int32_t lastSleptHouseX = -1, lastSleptHouseY = -1;
    std::int32_t lastMarketplaceVisitor = 0;
    std::int32_t mineLevelSaved = -1;
    FIELDS(hasBaseTentBeenPlaced, firstConnect, journalUnlock, movingBuilding, freeCamOn, privateTowerPos, lastSleptPos,
           savedPos, savedRotation, savedInside, lastSleptHouseX, lastSleptHouseY, lastMarketplaceVisitor,
           mineLevelSaved)

    void saveTown() {
        TownManager& town = *TownManager::manage;
        NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        hasBaseTentBeenPlaced = town.baseTentFirstPlace;
        firstConnect = TownManager::firstConnect;
        journalUnlock = TownManager::journalUnlocked();
        movingBuilding = sharer ? sharer->movingBuilding.get() : -1;
        lastSleptPos = {town.lastSleptPosition.x, town.lastSleptPosition.y, town.lastSleptPosition.z};
        // With no local character the position and yaw stay as they are in the record.
        if (CharMovement* local = sharer ? sharer->localChar.get() : nullptr) {
            const vec3 at = local->object().position();
            savedPos = {at.x, at.y, at.z, 0};
            savedRotation[0] = local->object().eulerAngles().y;
        }
        if (CameraController* camera = CameraController::control) {
            freeCamOn = camera->isFreeCamOn();
            savedRotation[1] = camera->object().eulerAngles().y;
            if (camera->Camera_Y) {
                const vec3 pivot = camera->Camera_Y->localEulerAngles();
                savedRotation[2] = pivot.x;
                savedRotation[3] = pivot.y;
                savedRotation[4] = pivot.z;
            }
        }
        savedInside = {town.savedInside[0], town.savedInside[1]};
        if (sharer) {
            const vec2 tower = sharer->privateTowerPos.get();
            privateTowerPos = {static_cast<int>(tower.x), static_cast<int>(tower.y)};
        }
        lastSleptHouseX = town.sleepInsideHouse[0];
        lastSleptHouseY = town.sleepInsideHouse[1];
        lastMarketplaceVisitor = MarketPlaceManager::lastVisitor;
        mineLevelSaved = RealWorldTimeLight::time ? RealWorldTimeLight::time->mineLevel.get() : -1;
    }

    // Restores the record piece by piece, so one damaged field costs only itself. The saved
    // position has to be handled before the sleeping place, because the second looks at the result
    // of the first to choose the spawn point.
    void load() const {
        TownManager& town = *TownManager::manage;
        NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        WorldManager* world = WorldManager::instance();
        town.baseTentFirstPlace = hasBaseTentBeenPlaced;
        // A loaded island's arrival is over whatever the record says (an island saved in mid-flight
        // lands at once, its guide moved in): the record keeps the flag for what it was.
        // A moving building the object table does not know (a damaged file) moves nothing.
        const bool known = movingBuilding >= 1 && world && world->settingsOf(movingBuilding);
        // Ids below 1 and unknown ids become -1 here and in the call to BuildingManager alike, so
        // both are told the same thing.
        if (sharer) sharer->movingBuilding = known ? movingBuilding : -1;
        if (BuildingManager* moves = BuildingManager::manage) moves->loadCurrentlyMoving(known ? movingBuilding : -1);
        if (savedPos.size() >= 3 && finite(savedPos)) {
            town.lastSavedPosition = toVec(savedPos);
            if (world && !isZero(savedPos)) world->spawnPos = town.lastSavedPosition;
        }
        // The sleeping place is the fallback spawn point. With savedPos all zero and lastSleptPos
        // {12, 3, 40} the world spawns at (12, 3, 40); with savedPos {5, 1, 9, 0} the spawn stays
        // at (5, 1, 9).
        if (lastSleptPos.size() >= 3 && finite(lastSleptPos)) {
            town.lastSleptPosition = toVec(lastSleptPos);
            if (world && town.lastSavedPosition == vec3(0) && !isZero(lastSleptPos))
                world->spawnPos = town.lastSleptPosition;
        }
        if (sharer && privateTowerPos.size() == 2 &&
            WorldManager::isPositionOnMap(privateTowerPos[0], privateTowerPos[1]))
            sharer->privateTowerPos =
                vec2(static_cast<float>(privateTowerPos[0]), static_cast<float>(privateTowerPos[1]));
        town.sleepInsideHouse = tileOrNone({lastSleptHouseX, lastSleptHouseY});
        town.savedInside = tileOrNone(savedInside);
        if (CameraController* camera = CameraController::control) {
            // The swap happens only when the record has the free camera on and the live one is
            // off; a record with it off leaves the camera as it stands.
            if (freeCamOn && !camera->isFreeCamOn()) camera->swapFreeCam();
            if (savedRotation.size() == 5 && finite(savedRotation)) {
                camera->object().setLocalEulerAngles(vec3(0, savedRotation[1], 0));
                if (camera->Camera_Y)
                    camera->Camera_Y->setLocalEulerAngles(vec3(savedRotation[2], savedRotation[3], savedRotation[4]));
            }
        }
        // Tested apart from the camera's angles, so the player's facing survives a missing camera
        // or a damaged angle in elements 1 to 4.
        if (savedRotation.size() == 5 && std::isfinite(savedRotation[0])) town.savedRot = savedRotation[0];
        MarketPlaceManager::lastVisitor = std::max(0, lastMarketplaceVisitor);
        // A level of 0 or below becomes -1, while 3 stays 3.
        if (RealWorldTimeLight* clock = RealWorldTimeLight::time)
            clock->mineLevel = mineLevelSaved < 1 ? -1 : mineLevelSaved;
    }
};

struct TownStatusSave {
    std::vector<float> beautyLevels = std::vector<float>(TownManager::kBeautyTypes, 0.0f);
    std::int64_t moneySpentInTownTotal = 0;
    std::int32_t townDebt = 0;
    std::int32_t paidDebt = 0;
    /// The island's wish in effect, and one made today that comes true at the next day change (-1 none).
    std::int32_t currentWish = 0;
    std::int32_t pendingWish = -1;
    FIELDS(beautyLevels, moneySpentInTownTotal, townDebt, paidDebt, currentWish, pendingWish)

    void saveTownStatus() {
        TownManager& town = *TownManager::manage;
        beautyLevels.assign(town.beautyLevels.begin(), town.beautyLevels.end());
        moneySpentInTownTotal = town.moneySpentInTownTotal;
        townDebt = TownManager::townDebt();
        // Without a WishManager the two wish fields keep their values, by default 0 and -1.
        if (const WishManager* wishes = WishManager::manage) {
            currentWish = wishes->currentWishType.get();
            pendingWish = wishes->pendingWishToSave();
        }
    }

    void loadTownStatus() const {
        TownManager& town = *TownManager::manage;
        // A file with fewer kinds keeps what it has; a damaged total counts as none.
        town.beautyLevels.fill(0);
        // The loop stops at the shorter of the two lists. A file holding {12, -3} gives 12 and 0,
        // with the remaining kinds left at the 0 just filled in. The isfinite test is needed
        // because max alone would let infinity through.
        for (std::size_t i = 0; i < std::min(beautyLevels.size(), town.beautyLevels.size()); ++i)
            town.beautyLevels[i] = std::isfinite(beautyLevels[i]) ? std::max(0.0f, beautyLevels[i]) : 0.0f;
        town.moneySpentInTownTotal = std::max<std::int64_t>(0, moneySpentInTownTotal);
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->townDebt = std::max(0, townDebt);
        if (WishManager* wishes = WishManager::manage) wishes->loadWishes(currentWish, pendingWish);
    }
};

// The constructor does the registering. Each callback tests TownManager::manage first, because the
// record methods dereference it unchecked; without a town, saving and loading do nothing.
struct Registration {
    Registration() {
        SaveRecordRegistry::add<TownManagerSave>(
            "townSave", SaveFile::Player, SaveScope::Host, LoadMoment::WithWorld,
            [](TownManagerSave& record) {
                if (TownManager::manage) record.saveTown();
            },
            [](const TownManagerSave& record) {
                if (TownManager::manage) record.load();
            });
        SaveRecordRegistry::add<TownStatusSave>(
            "townStatus", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
            [](TownStatusSave& record) {
                if (TownManager::manage) record.saveTownStatus();
            },
            [](const TownStatusSave& record) {
                if (TownManager::manage) record.loadTownStatus();
            });
    }
};

} // namespace

// The function-local static is built on the first call only, so calling this again does not add
// the records twice.
void registerTownSaves() { static Registration once; }

} // namespace fm
