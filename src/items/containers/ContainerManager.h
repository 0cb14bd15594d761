#pragma once
// ContainerManager: the contents of every container, held by the host. Chests, crates, coolers and
// auto-sorters on the island and in house interiors live in `activeChests` and are saved with the
// world; those of the mine and the visiting island live in `nonSavedChests` and go when their level
// is made anew. A client sees a container's contents only after opening it (or drawing on it for
// crafting) and then keeps a copy that every change refreshes. Clients ask by commands on their
// player (CharPickUp); the host checks each request, changes its record and tells the peers by the
// calls below. The two private stashes of each peer stay on that peer and are never sent.
//
// The manager sits on the world-sharing object, so it is spawned with it on every peer. Its
// operations spread over files by topic: opening and changing (ContainerManager.cpp), generated
// crates (ContainerManagerGenerated.cpp), carrying, houses and crafting draws
// (ContainerManagerMoves.cpp), vehicle storage (ContainerVehicleStorage.cpp), the older per-container
// files (ChestFiles.cpp) and the auto-sorter (AutoSorter.cpp).
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "items/containers/Chest.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace fm {

class VehicleStorage;

using ChestArray = std::vector<std::int32_t>;

/// What kind of container part an object on a tile carries.
struct ContainerKind {
    bool container = false, autoSorter = false, stash = false, fishPond = false;
};

/// The fish ponds that the night's pass meets, which breed and lay roe once the pass is over. Only
/// the host keeps the list; on clients both calls do nothing.
///
/// A pond is a container whose slots have fixed roles: 0..4 hold one fish each, 22 the food put in,
/// 23 the nursery of roe. Fifteen roe become one more fish; a fed pond lays new roe each night.
class FishPondManager {
public:
    /// The roe item, by key.
    std::string fishRoe = "fishRoe";
    /// The ponds met by the current night's pass; empty between nights.
    std::vector<ivec2> fishPondPositions;

    void AddToPondToEndOfDayList(int xPos, int yPos);
    void DoFishPondNextDay();

    static constexpr int kFishSlots = 5, kFoodSlot = 22, kRoeSlot = 23;
    /// Roe spent on one new fish, and the most the nursery holds.
    static constexpr int kRoePerFish = 15;
};

class ContainerManager : public NetworkBehaviour {
public:
    static ContainerManager* manage;
    FishPondManager fishPondManager;

    // --- Authored
    /// Loot tables by key that the generators of crates and chests pass on; every generated
    /// container also gets one draw from `paintTable`.
    std::string undergroundCrateTable = "supplyCrateLoot", undergroundForestChestTable = "forestChestLoot",
                reefIslandChestTable = "reefChestLoot", paintTable;
    /// Keys of tile objects whose container part sorts into its neighbours, opens the stash, or is a pond.
    std::vector<std::string> autoSorterObjects, stashObjects, fishPondObjects;
    /// Template of the item that flies from an auto-sorter, and the sorter's firing sound.
    std::string autoStackerPrefab, autoStackerFire;
    FIELDS(undergroundCrateTable, undergroundForestChestTable, reefIslandChestTable, paintTable, autoSorterObjects,
           stashObjects, fishPondObjects, autoStackerPrefab, autoStackerFire)

    // --- Records. std::list keeps every record in place while others come and go, so a record found
    // before a wait (the auto-sorter's) is still the same record after it.
    std::list<Chest> activeChests, nonSavedChests;
    std::vector<Chest> privateStashes;

    // --- Calls from the host. Houses travel as (-1, -1) outdoors.
    CallToAll<int, int, int, int> FM_REMOTE(RpcClearChest, &ContainerManager::onClearChest);
    CallToAll<int, int, int, int, int, int, int> FM_REMOTE(RpcRefreshOpenedChest,
                                                           &ContainerManager::onRefreshOpenedChest);
    /// A sign text changed on the host: a pond's fish after each change to them.
    CallToAll<int, int, std::string> FM_REMOTE(RpcUpdateSignDetails, &ContainerManager::onUpdateSignDetails);
    CallToAll<std::uint32_t, int, int, int> FM_REMOTE(RpcRefreshOpenedVehicleStorage,
                                                      &ContainerManager::onRefreshOpenedVehicleStorage);
    CallToAll<int, int, int, int, int, int, int> FM_REMOTE(RpcShowObjectGettingSorted,
                                                           &ContainerManager::onShowObjectGettingSorted);
    CallToOne<std::uint32_t, ChestArray, ChestArray> FM_REMOTE(TargetOpenVehicleStorage,
                                                               &ContainerManager::onTargetOpenVehicleStorage);
    CallToOne<int, int, ChestArray, ChestArray> FM_REMOTE(TargetOpenChest, &ContainerManager::onTargetOpenChest);
    CallToOne<int, int, ChestArray, ChestArray> FM_REMOTE(TargetUpdateChestForCrafting,
                                                          &ContainerManager::onTargetUpdateChestForCrafting);
    /// A slot change the sender made over contents it no longer had: the slot's real content and the
    /// change refused (the content it saw, the content it wrote), so the sender can take its move back.
    CallToOne<int, int, int, int, int, int, int, int, int> FM_REMOTE(TargetRefuseChestChange,
                                                                     &ContainerManager::onTargetRefuseChestChange);

    // --- Finding records
    /// True when no house is given, the record stands outdoors, or it stands in exactly that house.
    static bool checkIfChestIsInsideAndInThisHouse(int houseX, int houseY, const Chest& chest);
    /// The record at a place for a house, level-aware; null when there is none.
    Chest* findChest(int x, int y, int houseX, int houseY);
    /// A new unlisted record for a place: read from an older per-container file when one exists and
    /// the mine is not active, else empty.
    Chest getChestSaveOrCreateNewOne(int x, int y, int houseX, int houseY);
    /// Found, or made and listed for the active level.
    Chest& findOrMake(int x, int y, int houseX, int houseY);
    /// The record the chest window shows (never makes one).
    Chest* getChestForWindow(int x, int y, int houseX, int houseY) { return findChest(x, y, houseX, houseY); }
    /// The island's record at a place, whatever level is active (the town's recycling box).
    Chest& getChestForRecycling(int x, int y, int houseX, int houseY);
    /// What the object at a place is, by its tile object's key; nothing off the grid.
    ContainerKind containerKindAt(int x, int y, int houseX, int houseY) const;
    /// A request may name this place: on the grid and holding a container.
    bool isContainerPlace(int x, int y, int houseX, int houseY) const;

    // --- Host operations (ContainerManager.cpp)
    void openChestFromServer(ConnectionId connection, int x, int y, int houseX, int houseY);
    void playerOpenedChest(int x, int y, int houseX, int houseY);
    void playerCloseChest(int x, int y, int houseX, int houseY);
    /// A player's close: its own open container at that place, once.
    void playerCloseChestBy(ConnectionId connection, int x, int y, int houseX, int houseY);
    /// Writes one slot and tells every peer. Returns false (and changes nothing) for a slot or content
    /// no container can hold.
    bool changeSlotInChest(int x, int y, int slot, int id, int amount, int houseX, int houseY);
    /// A player's slot change: applied only over the content the player saw, else refused to that
    /// player alone.
    void changeSlotFromPlayer(ConnectionId connection, int x, int y, int slot, int id, int amount, int seenId,
                              int seenAmount, int houseX, int houseY);
    void clearWholeContainer(int x, int y, int houseX, int houseY);
    bool checkIfEmpty(int x, int y, int houseX, int houseY);
    void SyncChestFromServerForCrafting(ConnectionId connection, int x, int y, int houseX, int houseY);
    /// Any peer: opens a stash in the chest window, reading the stashes first when none are loaded.
    void openStash(int stashId);

    // --- Generated containers (ContainerManagerGenerated.cpp)
    /// Host: a crate of the mine or the visiting island, filled from a loot table and the paint table.
    void generateUndergroundChest(int x, int y, const std::string& lootTable, bool isOffIsland);
    /// A level made anew forgets the containers it had.
    void forgetLevel(ChestLevel level);

    // --- Fish ponds (FishPonds.cpp), all on the host. A pond record stands outdoors.
    /// Puts a fish in the first empty fish place, making the record when there is none; false when
    /// all five are taken.
    bool AddFishToPond(int fishId, int x, int y);
    /// Takes the fish of the highest filled slot among 0..4; -1 when there is none.
    int GetFirstFishFromPond(int x, int y);
    /// Filled slots among 0..4; 0 without a record.
    int GetAmountOfFishInPond(int x, int y);
    /// Fifteen roe in the nursery become a copy of one of the pond's fish.
    void DoFishBreeding(int roeId, int x, int y);
    /// A fed pond eats its food and lays roe by its fish's rarity, up to the nursery's cap.
    void DoFishPondRoe(int roeId, int x, int y);
    /// What a player may put in a pond's slot through its window: the food place takes a sea creature,
    /// the nursery roe, either may be emptied; no other slot is the window's.
    bool pondSlotTakes(int slot, int id) const;
    /// The text the pond's display reads: "<id> " for each of slots 0..4, -1 for an empty one.
    static std::string pondSignText(const Chest& pond);

    // --- Carrying, houses, crafting draws (ContainerManagerMoves.cpp)
    Chest ReturnChestAndRemoveFromListForChestMovement(int x, int y, int houseX, int houseY);
    void PlaceChestBackIntoListAfterMove(Chest record);
    void moveHousePosForChest(int x, int y, int houseX, int houseY, int newHouseX, int newHouseY);
    void moveChestInsideHousePositon(int houseX, int houseY, int x, int y, int newX, int newY);
    bool CheckIfClientNeedsToRequestChest(int x, int y) const;
    int GetAmountOfItemsInChestForTable(int itemId, int x, int y) const;
    void RemoveAmountOfItemsInChestForTable(int itemId, int removeAmount, int x, int y, int houseX, int houseY);
    /// Containers being carried: out of both lists, but saved with the world all the same.
    std::vector<const Chest*> carriedChests() const;
    void holdCarried(const Chest* record);
    void releaseCarried(const Chest* record);

    // --- Vehicle storage (ContainerVehicleStorage.cpp)
    void openVehicleStorage(ConnectionId connection, std::uint32_t vehicleNetId);
    void changeSlotInVehicleStorage(std::uint32_t vehicleNetId, int slot, int id, int amount);
    static VehicleStorage* findVehicleStorage(std::uint32_t vehicleNetId);

    // --- Saving (ChestFiles.cpp)
    /// The island's containers as the container file stores them, carried ones included.
    AllChestSaves saveAllChests() const;
    /// Replaces the island's containers by a stored set; unsound entries are skipped and counted.
    int loadAllChests(const AllChestSaves& saved);
    /// Older per-container files of the current slot.
    void saveChest(const Chest& chest);
    void saveStashes();
    void loadStashes();
    void deleteOldChestSaveIfFound(int houseX, int houseY, int x, int y);
    bool checkForBackUpChest(const std::string& datPath, ChestSave& out) const;
    void OpenChestFromMapForSaveConversion(int x, int y);
    void OpenChestFromHouseForSaveConversion(int x, int y, int houseX, int houseY);
    /// The ".dat" path of a place's older file.
    static std::string oldChestPath(int x, int y, int houseX, int houseY);
    /// The folder of the slot being played (the save system's), unless set here in its place.
    static std::string saveSlotFolder;
    static std::string slotFolder();
    /// Reads a place's older files into a record, in their fallback order.
    void readOldChestFiles(Chest& record, int houseX, int houseY) const;

    // --- Auto-sorter (AutoSorter.cpp)
    Routine AutoSortItemsIntoNearbyChests(Chest* sorter);
    void FireProjectileFromSorter(int itemId, vec3 startPos, vec3 endPos);

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStopNetwork() override;

private:
    void onClearChest(int x, int y, int houseX, int houseY);
    void onRefreshOpenedChest(int x, int y, int slot, int id, int amount, int houseX, int houseY);
    void onRefreshOpenedVehicleStorage(std::uint32_t vehicleNetId, int slot, int id, int amount);
    void onUpdateSignDetails(int x, int y, std::string message);
    /// Rebuilds a pond's sign text and tells every peer.
    void sendPondSign(const Chest& pond);
    void onShowObjectGettingSorted(int itemId, int startX, int startY, int endX, int endY, int houseX, int houseY);
    void onTargetOpenVehicleStorage(ConnectionId self, std::uint32_t vehicleId, ChestArray ids, ChestArray stacks);
    void onTargetOpenChest(ConnectionId self, int x, int y, ChestArray ids, ChestArray stacks);
    void onTargetUpdateChestForCrafting(ConnectionId self, int x, int y, ChestArray ids, ChestArray stacks);
    void onTargetRefuseChestChange(ConnectionId self, int x, int y, int slot, int realId, int realAmount, int seenId,
                                   int seenAmount, int wroteId, int wroteAmount);
    /// A client stores the host's contents in its copy, making the copy when it has none.
    Chest* takeCopy(int x, int y, const ChestArray& ids, const ChestArray& stacks);
    std::list<Chest>& listForActiveLevel();
    Chest& islandRecordAt(int x, int y, int houseX, int houseY);
    std::vector<const Chest*> carried_;
    /// Host: the containers each connection has open, so a player who leaves closes them.
    struct OpenedBy {
        ConnectionId connection;
        int x, y, houseX, houseY;
    };
    std::vector<OpenedBy> openedBy_;
    Subscription leaving_ = 0;
    void closeAllOpenedBy(ConnectionId connection);
};

/// The content a slot change may write: an empty slot, or a catalogue item with an amount of at least 0.
bool validSlotContent(int id, int amount);

} // namespace fm
