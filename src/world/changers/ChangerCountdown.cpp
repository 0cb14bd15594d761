// Item changers on the host and on every peer: the deposit and eject calls each peer applies, the
// host's countdown per busy machine (a second a tick, twice as fast near a wind or solar source, a
// night's worth of seconds at each day change), the repair of a machine left busy without a record,
// and the save record that restarts the countdowns after a load.
#include "engine/core/Log.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "time/RealWorldTimeLight.h"
#include "town/houses/HouseManager.h"
#include "world/changers/CurrentChanger.h"
#include "world/changers/ItemChangeRules.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {
namespace {
// The tile status of a machine that holds nothing; a busy machine's status is the id of the item
// inside it.
constexpr int kEmpty = -2;
constexpr int kWindSource = 16, kSolarSource = 703;
// Tiles searched to each side of the machine, so the wind search covers a square of 29 by 29 tiles
// and the solar one 17 by 17.
constexpr int kWindReach = 14, kSolarReach = 8;

bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround; }
bool offIsland() { return RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland; }
bool hosting() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->serverActive();
}

bool holdsChanger(const WorldManager& world, int x, int y) {
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    const TileObjectSettings* rules = world.settingsOf(world.onTileMap(x, y));
    return rules && rules->hasChanger;
}

// Null when no view is in use for the tile; the callers then change only the grid.
ItemDepositAndChanger* changerShownAt(const WorldManager& world, int x, int y) {
    TileObjectView* view = world.findTileObjectInUse(x, y);
    return view ? view->object().get<ItemDepositAndChanger>() : nullptr;
}
} // namespace

// The house coordinates keep their default of -1, so a record made here counts as an island one.
CurrentChanger::CurrentChanger(int x, int y)
    : xPos(x), yPos(y), startedUnderground(underground()), startedOffIsland(offIsland()) {}

// --- The calls every peer applies.

void WorldManager::depositItemIntoChanger(int itemDeposit, int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1) {
        unlockClientTileHouse(xPos, yPos, houseX, houseY);
        HouseManager::giveOnTileStatusInside(itemDeposit, xPos, yPos, houseX, houseY);
        return;
    }
    if (!isPositionOnMap(xPos, yPos)) return;
    // The unlock comes before the tests below, so a deposit they turn down still reaches it.
    unlockClientTile(xPos, yPos);
    if (!edits::actsAsHost() && !clientHasRequestedChunk(xPos, yPos)) return;
    // Only a machine takes a deposit, and only of an item of the catalogue.
    const Inventory* catalogue = Inventory::instance();
    if (!holdsChanger(*this, xPos, yPos) || !catalogue || !catalogue->isRealItem(itemDeposit)) return;
    // The item id itself becomes the status, and ejectItemOnCycle later reads it back to find the
    // rule. It must be written before playLocalDeposit, which picks the model to show from it.
    onTileStatusMap(xPos, yPos) = itemDeposit;
    onTileChunkHasChanged(xPos, yPos);
    if (ItemDepositAndChanger* changer = changerShownAt(*this, xPos, yPos))
        changer->playLocalDeposit(xPos, yPos, nullptr);
}

void WorldManager::ejectItemFromChanger(int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1) return HouseManager::giveOnTileStatusInside(kEmpty, xPos, yPos, houseX, houseY);
    if (!holdsChanger(*this, xPos, yPos)) return;
    onTileStatusMap(xPos, yPos) = kEmpty;
    onTileChunkHasChanged(xPos, yPos);
    if (ItemDepositAndChanger* changer = changerShownAt(*this, xPos, yPos)) changer->stopLocalProcessing();
}

// --- The host's countdowns.

void WorldManager::startCountDownForTile(int itemId, int xPos, int yPos, const HouseDetails* inside) {
    // A machine inside a house gets no record here, nor does an item without change rules.
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    if (!item || !item->itemChange || inside || !isPositionOnMap(xPos, yPos)) return;
    auto record = std::make_shared<CurrentChanger>(xPos, yPos);
    const int id = onTileMap(xPos, yPos);
    // With no rule for this machine all three lookups give -1. The routine then skips its loop and
    // goes straight to emptying the machine, with nothing made.
    record->counterSeconds = changers::getChangeTime(*item->itemChange, id);
    record->counterDays = changers::getChangeDays(*item->itemChange, id);
    record->cycles = changers::getCycles(*item->itemChange, id);
    // The seconds are used up by the countdown, so the full length is kept apart to refill them
    // for each cycle.
    record->timePerCycles = record->counterSeconds;
    // The list and the routine share one record, which is how updateAllChangers can shorten a
    // countdown that is already running.
    allChangers.push_back(record);
    startRoutine(countDownPos(record));
}

void WorldManager::loadCountDownForTile(const CurrentChanger& thisChanger) {
    // Copying keeps the level flags of the original deposit; the constructor taking a tile would
    // replace them with the present level.
    auto record = std::make_shared<CurrentChanger>(thisChanger);
    allChangers.push_back(record);
    startRoutine(countDownPos(record));
}

// Records of house machines are passed over, so their positions are not mistaken for island tiles.
CurrentChanger* WorldManager::changerAt(int xPos, int yPos) const {
    for (const auto& record : allChangers)
        if (record->xPos == xPos && record->yPos == yPos && record->houseX == -1 && record->houseY == -1)
            return record.get();
    return nullptr;
}

bool WorldManager::changerNearPowerSource(int xPos, int yPos) const {
    const TileObjectSettings* rules = settingsOf(onTileMap(xPos, yPos));
    if (!rules) return false;
    const auto sourceWithin = [&](int source, int reach) {
        for (int i = -reach; i <= reach; ++i)
            for (int j = -reach; j <= reach; ++j) {
                const int x = xPos + i, y = yPos + j;
                if (!isPositionOnMap(x, y)) continue;
                int id = onTileMap(x, y);
                // Ids from -2 down mark the further tiles of a large object, so its origin is
                // looked up for the real id. A large source thus counts as soon as one of its
                // tiles is within reach.
                if (id <= -2) {
                    const vec2 origin = findMultiTileObjectPos(x, y);
                    id = onTileMap(static_cast<int>(origin.x), static_cast<int>(origin.y));
                }
                if (id == source) return true;
            }
        return false;
    };
    // Each source helps only machines whose settings accept it, and having both still gives just
    // the one doubling.
    return (rules->changer.useWindMill && sourceWithin(kWindSource, kWindReach)) ||
           (rules->changer.useSolar && sourceWithin(kSolarSource, kSolarReach));
}

// The pointer is taken by value so the record stays alive for as long as the routine runs,
// whatever happens to the list.
Routine WorldManager::countDownPos(std::shared_ptr<CurrentChanger> changer) {
    const bool island = changer->houseX == -1 && changer->houseY == -1;
    bool doubleSpeed = false;
    if (changer->cycles == 0) changer->cycles = 1;
    while (changer->cycles > 0) {
        // A restored record starts its current cycle again from the full cycle time.
        changer->counterSeconds = changer->timePerCycles;
        // Looked up as each cycle starts, until a source is found: one placed halfway through a
        // cycle counts from the next, and once found it holds for the remaining cycles.
        if (island && !doubleSpeed && isPositionOnMap(changer->xPos, changer->yPos))
            doubleSpeed = changerNearPowerSource(changer->xPos, changer->yPos);
        // Days run out first, and only updateAllChangers lowers them. With 1 day and 5 seconds,
        // the seconds stay at 5 until the day change, then at double speed go 3, 1, -1 and end
        // after three ticks. The days are not refilled, so they delay only the first cycle.
        while (changer->counterSeconds > 0 || changer->counterDays > 0) {
            co_await seconds(1);
            if (changer->counterDays < 1) changer->counterSeconds -= doubleSpeed ? 2 : 1;
        }
        // The grids hold only the level the host is on: a cycle that ends elsewhere waits for its return.
        while (underground() != changer->startedUnderground) co_await seconds(1);
        while (offIsland() != changer->startedOffIsland) co_await seconds(1);
        while (!hosting()) co_await seconds(1);
        if (island && isPositionOnMap(changer->xPos, changer->yPos)) {
            // The tile is read afresh because the machine may have gone during the wait; the cycle
            // is then used up without a drop.
            const TileObjectSettings* rules = settingsOf(onTileMap(changer->xPos, changer->yPos));
            if (onTileMap(changer->xPos, changer->yPos) >= 1 && rules && rules->hasChanger)
                ItemDepositAndChanger::ejectItemOnCycle(changer->xPos, changer->yPos, nullptr);
        }
        --changer->cycles;
    }
    // The machine is emptied once, after the last cycle. Until then its status must keep the item,
    // since each ejectItemOnCycle reads it.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        if (island)
            sharer->RpcEjectItemFromChanger(changer->xPos, changer->yPos);
        else
            sharer->RpcEjectItemFromChangerInside(changer->xPos, changer->yPos, changer->houseX, changer->houseY);
    }
    // An idol of the visiting island that has finished a deposit counts toward quieting them all.
    GenerateVisitingIsland* visit = GenerateVisitingIsland::Instance;
    if (island && offIsland() && visit && isPositionOnMap(changer->xPos, changer->yPos) &&
        onTileMap(changer->xPos, changer->yPos) == visit->sharkStatueId() && visit->sharkStatueId() >= 0)
        visit->UseASharkStatue();
    // The record stays in the list for one more frame, so changerAt still finds it just after the
    // eject call.
    co_await nextFrame();
    std::erase(allChangers, changer);
}

void WorldManager::updateAllChangers() {
    const int hour = RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0;
    // The real seconds from the hour the island went to sleep until seven the next morning.
    const int night = hour == 0 ? 420 : 120 * (31 - hour);
    for (const auto& record : allChangers) {
        // A night takes either a day or seconds, never both. A record with 1 day and 60 seconds
        // keeps its 60 through the first night and falls below zero in the second. The excess is
        // dropped, as the next cycle refills the counter.
        if (record->counterDays != 0)
            --record->counterDays;
        else
            record->counterSeconds -= night;
    }
}

bool WorldManager::checkIfTileHasChanger(int xPos, int yPos, const HouseDetails* house) {
    if (house || !isPositionOnMap(xPos, yPos)) return false;
    const int id = onTileMap(xPos, yPos);
    // Only ids from 0 up are tested as machines; a status below 1 means nothing is being worked
    // on, so there is nothing to repair.
    if (id >= 0) {
        const TileObjectSettings* rules = settingsOf(id);
        if (!rules || !rules->hasChanger) return false;
        if (onTileStatusMap(xPos, yPos) < 1) return false;
    }
    if (changerAt(xPos, yPos)) return true;
    // Without a record no routine would ever finish this tile, so every peer is told that it is
    // empty.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcGiveOnTileStatus(kEmpty, xPos, yPos);
    return false;
}

// --- The save record.

void ChangerSave::saveChangers() {
    // Starting from an empty list keeps repeated saves from piling up records; without a world the
    // list stays empty.
    allChangers.clear();
    if (const WorldManager* world = WorldManager::instance())
        for (const auto& record : world->allChangers) allChangers.push_back(*record);
}

void ChangerSave::loadChangers() const {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    for (const CurrentChanger& record : allChangers) {
        const bool island = record.houseX == -1 && record.houseY == -1;
        // A record is added to the world's list as soon as it is restarted, so changerAt also
        // catches a second saved record for the same tile. A cycle time below 1 is refused because
        // it refills every cycle.
        if (!island || !WorldManager::isPositionOnMap(record.xPos, record.yPos) || record.timePerCycles < 1 ||
            record.cycles < 0 || record.counterDays < 0 || world->changerAt(record.xPos, record.yPos)) {
            log::warn("a saved item changer at {}, {} was damaged and is left out", record.xPos, record.yPos);
            continue;
        }
        world->loadCountDownForTile(record);
    }
}

void registerChangerSave() {
    SaveRecordRegistry::add<ChangerSave>(
        "changers", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](ChangerSave& r) { r.saveChangers(); },
        [](const ChangerSave& r) {
            r.loadChangers();
            if (WorldManager* world = WorldManager::instance()) world->restartSprinklersAfterLoad();
        });
}

} // namespace fm
