#pragma once
// WorldManager: the world model of one peer. It holds the tile layers of the level the peer is on,
// the per-chunk change flags that decide what a joining client is sent, what the map-delta file
// stores and what the overnight pass visits, the tile object and ground tables, the calendar date and
// the client's tiles awaiting the host. Other systems read and write the layers in place through
// `WorldManager::instance()`; whoever changes a cell marks its chunk with the matching flag setter.
// Layers are whole shared grids: level switches and fresh generations replace them, so code reads
// them through the manager again after every wait.
#include "engine/core/Event.h"
#include "engine/core/Grid.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fm {

struct HouseDetails;
struct DateSave;
struct CurrentChanger;
class DroppedItem;
class PickUpAndCarry;
struct ItemOnTop;
class TileObjectView;

/// A tile locked by this client while its request is with the host; house tiles also name the house.
struct TileLock {
    int x = 0, y = 0, houseX = -1, houseY = -1;
    bool operator==(const TileLock&) const = default;
};

class WorldManager : public Behaviour {
public:
    static constexpr int mapSize = 1000;
    static constexpr int chunkSize = 10;
    static constexpr int tileSize = 2;
    static constexpr int chunksPerSide = mapSize / chunkSize;
    static constexpr int houseSize = 25;
    static constexpr int masterVersionNumber = 4;

    /// Which integer layer a chunk array carries.
    enum class MapType { OnTileMap = 0, TileTypeMap = 1, HeightMap = 2 };

    static WorldManager* instance();

    int versionNumber = 1;
    FIELDS(versionNumber)

    // --- Tile layers, mapSize x mapSize, indexed [x, y].
    Grid<std::int32_t> heightMap, tileTypeMap, onTileMap, onTileStatusMap, tileTypeStatusMap, rotationMap, fencedOffMap;
    Grid<bool> waterMap;

    // --- Chunk flags, 100 x 100, indexed [x / 10, y / 10].
    Grid<bool> clientRequestedMap, chunkChangedMap, changedMapOnTile, changedMapHeight, changedMapWater,
        changedMapTileType, chunkHasChangedToday, chunkWithFenceInIt;

    // --- Tables, indexed by id; filled from data when the manager is created.
    List<TileObjectSettings> allObjectSettings;
    List<TileTypes> tileTypes;

    vec3 spawnPos{1000, 2, 1000};
    List<ivec2> chunksToRefresh;
    List<TileLock> clientLock, clientLockHouse;
    Event<> changeDayEvent;
    int day = 1, week = 1, month = 1, year = 1;
    bool chunkRefreshCompleted = true;

    // --- Position and content queries (tile coordinates unless a world position is named).
    static bool isPositionOnMap(int x, int y) { return x >= 0 && y >= 0 && x < mapSize && y < mapSize; }
    static bool isPositionOnMap(vec3 world);
    /// World position to tile: truncate toward zero, then halve dropping the remainder.
    static ivec2 tileOf(vec3 world);
    static bool checkIfOnMap(int value, bool inside) { return value >= 0 && value < (inside ? houseSize : mapSize); }
    bool isPositionInWater(vec3 world) const;
    /// A swimmer at this position is below the surface of deep water on the map.
    bool checkIfUnderWater(vec3 world) const;

    // --- Searches round a position (WorldManagerSearches.cpp): a square of 2d x 2d tiles from the
    // position truncated and halved; the zero vector when nothing is found.
    /// Any tile holding one of the objects (a gate only while open): the first with the pen test, else the last.
    vec3 findTileObjectAround(vec3 position, const std::vector<int>& lookingFor, int distance,
                              bool checkIfFencedOff) const;
    /// The nearest such tile, a later one winning a tie.
    vec3 findClosestTileObjectToPosition(vec3 position, const std::vector<int>& lookingFor, int distance,
                                         bool checkIfFencedOff) const;
    /// The nearest for a resident: a crop not yet watered, or a seat not wholly taken.
    vec3 findClosestTileObjectAround(vec3 position, const std::vector<int>& lookingFor, int distance,
                                     bool checkIfWatered, bool checkIfSeatEmpty) const;
    /// The nearest water no higher than `depth`.
    vec3 findClosestWaterTile(vec3 position, int distance, bool checkIfFencedOff, int depth) const;
    /// The nearest drop of one of the items within `distance`.
    vec3 findDroppedObjectAround(vec3 position, const std::vector<int>& lookingFor, float distance,
                                 bool checkIfFencedOff) const;
    /// A trap may be let go at that height on an empty, mound or walkable tile.
    bool canReleaseTrapHere(int xPos, int yPos, float height) const;
    /// Seat `desiredPos` (1, 2, or -1 for all) of the furniture at a world position is taken.
    bool isSeatTaken(vec3 seatPos, int desiredPos) const;
    /// Where a body sits on place `seat` (1 or 2) of the furniture on (x, y), turned with the object.
    vec3 seatPointPosition(int x, int y, int seat) const;
    /// The way a sitter faces there: away from the furniture's back (its models' +z side).
    quat seatFacing(int x, int y) const;
    /// How many places the furniture on (x, y) has: 0, 1 or 2.
    int seatPlaces(int x, int y) const;
    /// The shown furniture on (x, y) shows which of its seats are taken now.
    void showSeatsTaken(int xPos, int yPos);
    /// Island tile (x, y) holds furniture that can be sat on.
    bool holdsSeat(int xPos, int yPos) const;
    bool holdsWanted(int x, int y, const std::vector<int>& lookingFor) const;
    bool isPositionChest(int x, int y) const;
    bool isOnTileEmpty(int x, int y) const { return onTileMap(x, y) == -1; }
    /// The rules of the object on the tile, or none for empty tiles and cover codes.
    const TileObjectSettings* getTileObjectSettings(int x, int y) const;
    /// The rules of an id, or none when the id is not in the table.
    const TileObjectSettings* settingsOf(int id) const;
    bool validObjectId(int id) const { return id >= 0 && id < static_cast<int>(allObjectSettings.size()); }
    bool validGroundId(int id) const { return id >= 0 && id < static_cast<int>(tileTypes.size()); }
    /// The pooled view shown on a tile, or none when its chunk is not shown or the tile shows nothing.
    TileObjectView* findTileObjectInUse(int x, int y) const;
    /// The origin of the multi-tile object covering a tile; the tile itself when it holds no cover code.
    vec2 findMultiTileObjectPos(int x, int y, const Grid<std::int32_t>* houseObjects = nullptr) const;

    // --- Chunk flags.
    void onTileChunkHasChanged(int x, int y);
    void tileTypeChunkHasChanged(int x, int y);
    void heightChunkHasChanged(int x, int y);
    void waterChunkHasChanged(int x, int y);
    void setChunkHasChangedToday(int x, int y);
    bool clientHasRequestedChunk(int x, int y) const;
    void resetAllChunkChangedMaps();
    static bool chunkNeedsFenceCheck(const Grid<bool>& hadMapCheck, int x, int y);

    // --- Pens (src/world/edits/WorldManagerFences.cpp).
    /// Writes the blocking code of one tile from the object on it; every peer, after each change.
    void placeFenceInChunk(int changeXPos, int changeYPos);
    /// The codes of every tile of the chunk with origin tile (chunkX, chunkY), after a load or a join.
    void fillFenceCodesOfChunk(int chunkX, int chunkY);
    /// Host: works out open and shut-in tiles over the chunks with blocking tiles, then labels the pens.
    Routine fenceCheck();
    Routine labelFencedOffAreas();
    /// The tile blocks (a fence, a wall, anything standing that is not walked over).
    bool isAFence(int xPos, int yPos) const;
    /// Both world positions lie on the map in the same pen, or both outside every pen.
    bool isPositionInSameFencedArea(vec3 pos1, vec3 pos2) const;
    /// The highest pen label given by the last labelling pass.
    int fenceGroup = 3;
    void addToChunksToRefreshList(int x, int y);

    // --- The night: regrowth, growth, drying (WorldManagerNextDay.cpp).
    /// Crops that reached their last stage overnight; the daily tasks read it.
    int completedCropChecker = 0;
    /// While a peer's own night pass has yet to run or runs, the ground and object changes the host
    /// decided alone in its pass (tilled ground going back, a plant sprouting) wait here, so that no
    /// peer's pass meets them early and draws differently; they are applied after the pass.
    struct HeldNightChange {
        bool ground = false;
        int value = -1, x = 0, y = 0;
    };
    bool holdNightChanges = false;
    bool wetWhenNightChangesRelease = false;
    std::vector<HeldNightChange> heldNightChanges;
    void releaseHeldNightChanges();
    void addToCropChecker() { ++completedCropChecker; }
    int getNoOfCompletedCrops() const { return completedCropChecker; }
    /// True when the four neighbours (clamped onto the map) are empty.
    bool checkAllNeighboursAreEmpty(int x, int y) const;
    /// The pass over the changed chunks, the same on every peer: each chunk re-seeds the global generator
    /// from the seed and its indices. Waits a frame after every eleventh changed chunk.
    /// `rainedToday` says whether any of the ending day's patterns was rainy, as the peer saw the day
    /// when its night began; absent, the pass asks today's forecast itself.
    Routine nextDayChanges(bool raining, int mineSeed, std::optional<bool> rainedToday = std::nullopt);
    /// Runs the pass alone on a dry night with a drawn seed.
    void doNextDayChange();
    /// Refreshes, one per frame, the shown chunks that changed overnight.
    Routine refreshAllChunksNewDay();

    /// Rain starts: every tilled ground of the changed chunks turns to its wet kind, and the shown
    /// chunks redraw (every peer does the same).
    void WetTilledTilesWhenRainStarts();
    /// Every ground of the changed chunks that has a wet kind takes it, without redrawing anything.
    void wetChangedChunks();

    // --- Water running into dug ground (WorldManagerWater.cpp). Host only.
    /// Seconds between one ring of a flood and the next.
    float waterSec = 0.25f;
    /// A tile was dug below height 1: starts a flood step there, which floods it when it touches water.
    void doWaterCheckOnHeightChange(int xPos, int yPos);
    /// One flood step: waits, then floods a low dry tile beside water and starts a step on each low
    /// dry neighbour. Tiles of the map's outermost ring are never flooded.
    Routine checkWaterAndFlow(int xPos, int yPos);
    /// Water lies on one of the four neighbours; the caller keeps the tile off the map's outer ring.
    bool checkNeighbourIsWater(int xPos, int yPos) const;

    // --- Chunk views after a change of the grids (WorldManagerRefresh.cpp).
    /// Terrain and objects around a changed tile: its own chunk view fully, then the border tiles of the
    /// shown views of it and its eight neighbours, so fences, cliffs and ground edges across a chunk edge
    /// follow. `networkRefresh` changes nothing; it says who asked.
    void refreshAllChunksInUse(int changeXPos, int changeYPos, bool networkRefresh = false);
    /// Only the object views around a changed tile, the same way (a placement that left the ground alone).
    void refreshTileObjectsOnChunksInUse(int changeXPos, int changeYPos, bool networkRefresh = false);
    /// Refreshes the objects around every queued position in list order, then empties the list.
    void refreshChunksInChunksToRefreshList();
    /// Recounts the water shown near the chunk with origin (changeXPos, changeYPos) into the chunk loader's
    /// sums: river water of that chunk, water within two chunks, ocean within three.
    void getNoOfWaterTilesClose(int changeXPos, int changeYPos);

    // --- Chunk views after a level switch or a join (WorldManagerRefresh.cpp).
    /// Shows every chunk again: the arrival's chunk at once, its four neighbours a frame apart, then the
    /// rest four a frame; `chunkRefreshCompleted` is false meanwhile.
    void refreshAllChunksForSwitch(vec3 mineEntranceExitPos);
    /// Gives back every shown chunk view and lets the loader fill its square again.
    void refreshAllChunksForConnect();

    // --- Client tile locks.
    bool checkTileClientLock(int x, int y) const;
    void lockTileClient(int x, int y);
    void unlockClientTile(int x, int y);
    bool checkTileClientLockHouse(int x, int y, int houseX, int houseY) const;
    void lockTileHouseClient(int x, int y, int houseX, int houseY);
    void unlockClientTileHouse(int x, int y, int houseX, int houseY);

    // --- Chunk transfer arrays (origin tile of the chunk, both multiples of 10).
    /// True for an on-map chunk origin; everything a peer sends is tested with it first.
    static bool isChunkOrigin(int chunkX, int chunkY);
    std::optional<std::vector<std::int32_t>> getChunkDetails(int chunkX, int chunkY, MapType fromMap) const;
    std::vector<std::int32_t> getChunkStatusDetails(int chunkX, int chunkY) const;
    std::vector<bool> getWaterChunkDetails(int chunkX, int chunkY) const;
    /// The writers refuse (false, nothing written) a bad origin, a wrong length or an unknown id.
    bool fillTileTypeChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& details);
    bool fillHeightChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& details);
    bool fillWaterChunkDetails(int chunkX, int chunkY, const std::vector<bool>& details);
    bool fillOnTileChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& onTile,
                                const std::vector<std::int32_t>& other);
    /// The status a tile holds when its object keeps none of its own (nothing there, a mound, a plain
    /// object): -1, or 0 for a chest. A joining guest is sent no status for such a tile and writes this.
    int unsharedStatus(int id) const;
    /// Gives every tile whose object keeps no status of its own the unshared status, so that a fresh
    /// level holds on every peer exactly what a joining guest will be able to rebuild from the host.
    void settleUnsharedStatuses();
    /// Items lying on objects of a chunk's island tiles that take items on top, in tile order (dy outer).
    bool chunkHasItemsOnTop(int chunkX, int chunkY) const;
    std::vector<ItemOnTop> getItemsOnTopInChunk(int chunkX, int chunkY) const;
    static std::vector<std::int32_t> getHouseDetailsArray(const Grid<std::int32_t>& houseGrid);
    /// A new 25 x 25 grid, or none when the array is not 625 values long.
    static std::optional<Grid<std::int32_t>> fillHouseDetailsArray(const std::vector<std::int32_t>& values);

    // --- Applying the host's tile calls on this peer (houseX, houseY -1 -1: the island itself).
    void updateOnTileObject(int newTileType, int xPos, int yPos);
    void updateTileType(int newType, int xPos, int yPos);
    void updateTileHeight(int tileHeightDif, int xPos, int yPos);
    /// Makes the loose thing a dying object leaves (a felled trunk) at the tile, turned and sized as the
    /// object's view was; none when the object leaves nothing. Local to this peer.
    Object* spawnTileObjectDrop(int tileObjectToSpawnFrom, int xPos, int yPos, int tileStatus);
    void depositItemIntoChanger(int itemDeposit, int xPos, int yPos, int houseX, int houseY);
    void placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY);
    void sitDown(int newSitPosition, int xPos, int yPos, int houseX, int houseY);
    void getUp(int sitPosition, int xPos, int yPos, int houseX, int houseY);
    void ejectItemFromChanger(int xPos, int yPos, int houseX, int houseY);
    void openCloseTile(int xPos, int yPos, int newOpenClose);
    void npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId);
    void harvestObject(int newStatus, int xPos, int yPos, bool spawnDrop);
    void digUpBuriedItemNoise(int xPos, int yPos);
    void clearOnTileObjectNoDrop(int xPos, int yPos);
    void changeOnTileObjectNoDrop(int newId, int xPos, int yPos);
    void updateOnTileObjectForDesync(int currentTileObject, int currentTileStatus, int xPos, int yPos);
    void placeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation);
    void placeBridgeTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation, int length);
    void setRotation(int xPos, int yPos, int rotation);
    void takeRotationForTile(int xPos, int yPos, int rotation);
    void pickUpContainerObject(int xPos, int yPos, int houseX, int houseY);
    void removeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotationRemove);
    void placeItemOnToTileObject(int give, int xPos, int yPos);
    /// The object on (x, y) can take `give` as the status of an item set into it: one of the items it
    /// names, when it names any.
    bool canTakeItemInto(int give, int xPos, int yPos) const;
    void giveOnTileStatus(int give, int xPos, int yPos, int houseX, int houseY);
    void useInstagrow(int xPos, int yPos);
    void fillWithWater(int xPos, int yPos);
    void changeTileObjectToColourVariant(int newItemId, int colourId, int xPos, int yPos, int houseX, int houseY);

    // --- Items on the ground (items/drops/WorldManagerDrops.cpp). Host, unless said otherwise.
    /// Every drop of every level, in creation order.
    std::vector<Ref<DroppedItem>> itemsOnGround;
    /// Every live carryable with a place in the carryable table, in creation order (interaction/carry/).
    std::vector<Ref<PickUpAndCarry>> allCarriables;
    /// Makes a drop at a safe spot near the position, or adds the amount to a like drop lying on its
    /// tile (then none is made). The caller spawns what it returns.
    DroppedItem* dropAnItem(int itemId, int stackAmount, vec3 positionToDrop, const HouseDetails* inside,
                            bool tryNotToStack);
    bool tryAndStackItem(int itemId, int stack, int xPos, int yPos, const HouseDetails* inside);
    /// The drop a new amount of the item on the tile would be added to, or none.
    DroppedItem* dropToStackOnto(int itemId, int xPos, int yPos, const HouseDetails* inside) const;
    /// The drops of the current level, outdoors, on a tile, in list order.
    std::vector<DroppedItem*> getAllDropsOnTile(int xPos, int yPos) const;
    /// The live drops of the current level that are to be saved, in list order.
    std::vector<DroppedItem*> getDropsToSave() const;
    /// After a height change: every drop on the tile rests at the tile's new height.
    void updateDropsOnTileHeight(int xPos, int yPos);
    /// After an object is placed: every drop on the tile moves to a free spot near it.
    void findSpaceForDropAfterTileObjectChange(int xPos, int yPos);
    bool checkIfDropIsTooCloseToEachOther(vec3 positionToCheck) const;
    /// The local player may drop this item here (any peer).
    bool checkIfDropCanFitOnGround(int itemId, int stackAmount, vec3 positionToDrop, const HouseDetails* inside) const;
    bool checkIfFishCanBeDropped(vec3 positionToDrop) const;
    bool IsFishPondInPos(vec3 positionToDrop) const;
    vec3 getClosestTileToDropPos(vec3 startingPos) const;
    bool spaceCanBeDroppedOn(vec3 pos) const;
    vec3 moveDropPosToSafeOutside(vec3 pos, bool useNavMesh) const;
    /// Forgets drops that are gone (removed by a level load or the scene).
    void forgetDroppedItem(const DroppedItem* drop);

    /// After a tile rose: the local player standing just under its new top is put on it, now and on the
    /// next two frames.
    void liftLocalPlayerOutOfTile(int xPos, int yPos);

    /// Fresh zeroed layers and flag grids of the right sizes.
    void allocateLayers();

    /// Host: every player sleeps; draws tomorrow's mine seed and starts the day change everywhere.
    void nextDay();
    /// The name of the conversation a bed asks with: in the mine, away from the island, while a building
    /// is being moved, or at home.
    static const char* GetSleepText();
    /// Every item changer (furnace, press, kiln) counts its work down by a day.
    void updateAllChangers();

    // --- Item changers on the host (src/world/changers/).
    /// The busy machines, in the order they were started or restored.
    std::vector<std::shared_ptr<CurrentChanger>> allChangers;
    /// Host: starts the countdown of a deposit at an island tile (`inside` none) or in a house.
    void startCountDownForTile(int itemId, int xPos, int yPos, const HouseDetails* inside);
    /// Host: lists a restored record and starts its countdown, its fields as stored.
    void loadCountDownForTile(const CurrentChanger& thisChanger);
    /// Host: true when the busy machine on the tile has a record; a busy machine without one is told
    /// empty on every peer.
    bool checkIfTileHasChanger(int xPos, int yPos, const HouseDetails* house);
    /// The host's record of the machine at an island tile, or none.
    CurrentChanger* changerAt(int xPos, int yPos) const;
    /// The machine on the tile works at double speed: it uses the wind or the sun, and a source of
    /// it stands within reach (14 tiles for wind, 8 for sun, on each axis).
    bool changerNearPowerSource(int xPos, int yPos) const;

    // --- Sprinklers (src/world/sprinklers/).
    /// Host: keeps the sprinkler's area wet through the morning.
    void sprinkerContinuesToWater(int xPos, int yPos);
    /// Host, after a load: the morning watering of every sprinkler of the changed chunks starts again.
    void restartSprinklersAfterLoad();
    /// Whether the ground under a world position is watered tilled ground.
    bool hasSquareBeenWatered(vec3 cropPos) const;
    /// The night's sprinklers and tanks, met by the overnight pass in walk order.
    std::vector<ivec2> sprinklerPos, waterTankPos;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine countDownPos(std::shared_ptr<CurrentChanger> changer);
    Routine continueWateringSprinkler(int xPos, int yPos);
    Routine refreshChunkDelay(vec3 arrival);
    void nextDayTile(int x, int y, bool raining, ivec2 chunk);
    void regrowEmptyTile(int x, int y, bool raining, ivec2 chunk);
    void growObjectTile(int x, int y, ivec2 chunk);
    void wetOrDryTile(int x, int y, bool raining, ivec2 chunk);
    void autumnMushroomTile(int x, int y, ivec2 chunk);
    void markChunk(Grid<bool>& layerFlag, int x, int y);
    void clearShutInRun(int x, int y, int dx, int dy);
    void spreadOpening(int tx, int ty);
    void sweepChunkForFences(int chunkX, int chunkY);
    void labelChunkAreas(int chunkX, int chunkY);
    bool objectCarriesRotation(int id) const;
    bool objectCarriesStatus(int id) const;
};

} // namespace fm
