#pragma once
// NetworkMapSharer: the one networked object of the main scene, on every peer for the life of the
// scene, with the host as its authority. It holds the shared world variables (seeds, level flags,
// teleport towers, licence levels, craftsman, island name, next-day readiness, the building being
// moved, town debt), the shared map markers and weather, and every call by which the host tells the
// peers about a change of shared state. It starts the shared world on the host, runs the join
// transfer on clients and answers their chunk requests. Client-to-host requests are not here: they
// are commands on the player's own object. Other code reaches it through `Instance`, reads its
// variables directly and changes them only through their setters (a client's change stays local).
//
// Declaration order below is the wire order: 18 variables, then the three lists, then the calls. The
// calls are plain member functions here; the call objects behind them are made in MapSharerCalls.cpp,
// in the order they are declared, so that most files which send a call or read a variable do not
// build the machinery of every call.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncList.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/records/BoardRecords.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/records/TownRecords.h"
#include "multiplayer/records/WeatherData.h"
#include "multiplayer/sharing/ChunkUpdateDelay.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class CharMovement;
class PickUpAndCarry;
struct HouseDetails;

using IntArray = std::vector<std::int32_t>;
using BoolArray = std::vector<bool>;
using ByteBlock = std::vector<std::uint8_t>;

class NetworkMapSharer : public NetworkBehaviour {
public:
    static NetworkMapSharer* Instance;

    // --- Authored (scene data)
    Ref<Object> stickTrapObject, trapObject, projectile, cassowaryEgg, vehicleBox, vehicleBoxPreview;
    Ref<GenerateMap> mapGenerator;
    std::int32_t trapInvItem = -1;
    Ref<Object> fadeToBlack, farmAnimalChecker, multiplayerWindow;
    vec3 personalSpawnPoint{0, 0, 0};
    FIELDS(stickTrapObject, trapObject, projectile, cassowaryEgg, vehicleBox, vehicleBoxPreview, mapGenerator,
           trapInvItem, fadeToBlack, farmAnimalChecker, multiplayerWindow, personalSpawnPoint)

    /// Template of the projectile that every peer flies on its own.
    std::string projectileTemplate = "Projectile";
    /// Local spawns of one projectile (tools/ranged/MapSharerProjectiles.cpp). From a shooter: a
    /// player fires from its hands, a creature from its "FireFrom" child.
    void fireProjectile(int projectileId, Object& firedBy, vec3 dir);
    /// From a point, at strength 4, never hurting friends (a weapon's area attack).
    void fireProjectile(int projectileId, Object& firedBy, vec3 startPos, vec3 dir);
    /// Host: makes the shower's falling meteor far above the island and shares it; the meteor picks
    /// where it lands by itself (world/hazards/MeteorMoves.cpp).
    void SpawnMeteor();

    // --- Local state
    /// The local player's character, set when the local player starts; empty until then.
    Ref<CharMovement> localChar;
    /// Local lock on the lift and airship controls while a trip runs.
    bool canUseMineControls = true;
    /// The active level was swapped (host: travel routines; client: the level store).
    Event<> onChangeMaps;
    /// Host: a new level was loaded, before onChangeMaps; creatures and residents go home.
    Event<> returnAgents;
    /// Host only: tomorrow's mine seed, saved with the date.
    std::int32_t tomorrowsMineSeed = 0;
    /// Where players who join appear; set by building doors.
    Ref<Object> nonLocalSpawnPos;
    /// Client: chunks asked of the host whose layers are still awaited, in request order.
    std::vector<ChunkUpdateDelay> chunkRequested;
    /// True while the day change runs on this peer; the local player cannot move meanwhile.
    bool sleeping = false;
    /// Whether the night now passing is a rainy one, taken from the shared forecast when it began.
    bool nightIsRainy = false;
    /// Whether any pattern of the ending day was rainy, taken when the night began: the host rolls the
    /// new day's weather during its own day change, which a slower peer must not read in its place.
    bool dayWasRainy = false;
    /// Day changes finished on this peer since the scene started.
    int daysChanged = 0;
    // Hooks of the day change (docs/days.md): the end-of-day window opens (step 2), the players'
    // condition is reset (step 3), and the save is done (step 31). Anything in `dayChangeHolds` that
    // answers true holds the save back (step 26), for ten minutes at most.
    Event<> beforeNight, nightReset, afterSave;
    std::vector<std::function<bool()>> dayChangeHolds;
    bool dayChangeHeld() const;
    /// Moves the day-change hooks of another copy (the scene's own, on a client) onto this one.
    void takeDayChangeHooks(NetworkMapSharer& from);
    /// Client: chunks whose host layers have all arrived and been drawn since the level was made.
    int chunksReceived = 0;
    /// Set once the join routine has found ground under the local character.
    bool joinFinished = false;
    /// Client: the level the host is on has been rebuilt here, so chunks may be asked for.
    bool levelRebuilt = false;

    // --- Shared variables, in wire order
    SyncVar<std::int32_t> seed{this, 0};
    SyncVar<std::int32_t> mineSeed{this, 0, &NetworkMapSharer::onMineSeedChange};
    SyncVar<bool> hairDresserSeatOccupied{this, false, &NetworkMapSharer::onHairDresserSeatChange};
    SyncVar<bool> serverUndergroundIsLoaded{this, false};
    SyncVar<bool> serverOffIslandIsLoaded{this, false};
    SyncVar<bool> northOn{this, false, &NetworkMapSharer::northCheck};
    SyncVar<bool> eastOn{this, false, &NetworkMapSharer::eastCheck};
    SyncVar<bool> southOn{this, false, &NetworkMapSharer::southCheck};
    SyncVar<bool> westOn{this, false, &NetworkMapSharer::westCheck};
    SyncVar<vec2> privateTowerPos{this, vec2(0, 0), &NetworkMapSharer::privateTowerCheck};
    SyncVar<std::int32_t> miningLevel{this, 0};
    SyncVar<std::int32_t> loggingLevel{this, 0};
    SyncVar<bool> craftsmanWorking{this, false, &NetworkMapSharer::craftsmanWorkingChange};
    SyncVar<bool> craftsmanHasBerkonium{this, false};
    SyncVar<std::string> islandName{this, std::string(kDefaultIslandName)};
    SyncVar<bool> nextDayIsReady{this, true};
    SyncVar<std::int32_t> movingBuilding{this, -1};
    SyncVar<std::int32_t> townDebt{this, 0};
    /// The island's first arrival is under way on the host: a guest joining now waits for the landing.
    SyncVar<bool> firstConnect{this, false};

    // --- Shared lists
    SyncList<MapPoint> mapPoints{this, &NetworkMapSharer::mapPointsChanged};
    SyncList<WeatherData> todaysWeather{this, &NetworkMapSharer::todaysWeatherChanged};
    SyncList<WeatherData> tomorrowsWeather{this, &NetworkMapSharer::tomorrowsWeatherChanged};

    static constexpr const char* kDefaultIslandName = "Fenmoor Island";

    // --- Own operations
    /// True while this peer hosts the game.
    bool serverActive() const;
    /// Host: starts sharing the world. Spawns this scene object, which runs the host start and then
    /// the host's own client start. Called once the host is listening.
    static void startOnHost();
    /// Host: makes an object known to, or withdraws it from, every peer.
    void spawnSharedObject(Object& object);
    void unSpawnSharedObject(Object& object);
    void setNonLocalSpawnPos(Object* spawnPoint);
    void checkTeleportsOn();
    void syncLicenceLevels();
    void nameIslandDelay();
    // --- Map markers only the host keeps (presentation/map/RenderMapSharing.cpp)
    /// Host: a player marker at a map position (the world point is eight times it), on every peer.
    void ServerPlaceMarkerOnMap(vec2 position, int iconSpriteIndex);
    /// Host: a read treasure map buries a mound on a random dry, empty tile and marks it on every
    /// peer's map (world/edits/TreasureSpot.cpp). The tile chosen, or none when no tile could be found.
    std::optional<ivec2> MarkTreasureOnMapAndSpawn();
    /// Host: the special visitor's marker placed or moved, and taken away.
    void PlaceNickMarker(vec3 pos);
    void RemoveNickMarker();

    // --- Join-time transfer
    /// Client: the chunk view has been filled for a chunk; asks the host for it once per level.
    void requestChunk(int chunkX, int chunkY);
    /// Host: answers one chunk request with the changed layers (or a not-needed answer).
    void callRequest(ConnectionId connection, int chunkX, int chunkY);
    /// Host: answers a client's question for the items standing on furniture in a chunk.
    void sendItemsOnTop(ConnectionId connection, int chunkX, int chunkY);
    void addChunkRequestedDelay(int chunkX, int chunkY);
    /// Client: a shown object turns by the tile's rotation, which this peer does not know yet; asks the
    /// host for it. Nothing on the host, whose own grid is the truth.
    void requestTileRotation(int xPos, int yPos);
    // --- Host spawns of drops, creatures, bugs and carryables (MapSharerSpawns.cpp).
    void spawnAServerDrop(int itemId, int stackAmount, vec3 position, const HouseDetails* inside, bool tryNotToStack,
                          int xpType);
    /// As spawnAServerDrop, and the drop is kept in the save (items/drops/MapSharerDrops.cpp).
    void spawnAServerDropToSave(int itemId, int stackAmount, vec3 position, const HouseDetails* inside,
                                bool tryNotToStack, int xpType);
    /// A drop made at `position` that comes to rest near `restingPosition`; nothing calls it.
    void spawnAServerDrop(int itemId, int stackAmount, vec3 position, vec3 restingPosition, const HouseDetails* inside,
                          bool tryNotToStack, int xpType);
    /// A player's drop: merges first into a like drop at the resting position, then at the position.
    void CharDropsAServerDrop(int itemId, int stackAmount, vec3 position, vec3 restingPosition,
                              const HouseDetails* inside, bool tryNotToStack, int xpType);
    void spawnAnAnimalOnTile(int animalCode, int xPos, int yPos);
    void spawnSpecificBug(int bugId, vec3 position);
    /// Host: a carryable of the template table at a position (on the ground of its column when asked);
    /// none on a client or for a number outside the table (interaction/carry/CarrySpawn.cpp).
    PickUpAndCarry* spawnACarryable(int carryableId, vec3 position, bool moveToGroundLevel = true);
    /// Host: a set trap on a tile caught the creature with this network id: the creature goes into a
    /// crate on the tile and the trap leaves it (animals/traps/MapSharerTraps.cpp).
    void ActivateTrap(std::uint32_t animalToTrapId, int xPos, int yPos);
    /// Host: the crate with this network id reached the trapper's drop-off: its deliverer is told and
    /// rewarded, and the crate goes.
    void placeAnimalInCollectionPoint(std::uint32_t animalTrapPlaced);
    /// Host: one dig (below 0) or raise of a tile turned into the calls that apply it everywhere.
    void changeTileHeight(int heightDif, int xPos, int yPos, ConnectionId con);
    /// Host, digging a mound: drops what was buried there, or makes a find (world/grid/BuriedDigging.cpp).
    void digUpMound(int xPos, int yPos, ConnectionId con);
    /// Host, raising a tile: a single item lying there is buried under a mound or planted.
    void buryDropOnTile(int xPos, int yPos, ConnectionId con);
    /// Host: sets up the interior and keeper of the building on a tile, once per tile.
    void requestInterior(int xPos, int yPos);
    ChunkUpdateDelay* getDelayForChunk(int chunkX, int chunkY);
    void delayRefresh(int chunkX, int chunkY);
    /// Host, on the visiting island: every awake tide idol left at the given tiles goes quiet on all peers.
    void TurnOffAllSharkStatues(const std::vector<vec2>& statuePositions);

    // --- Level travel (src/world/levels/LevelTravel.cpp) and the day change
    /// The four trips between levels, run on every peer when the host's travel call arrives.
    Routine moveDownMines();
    Routine moveUpMines(bool needsMineEntry);
    Routine MoveOffIslandRoutine();
    Routine ReturnFromOffIsland(bool needsMineEntry);
    /// The part both trips home share, once the doors have begun to close: the island comes back in
    /// place of the mine (or the visiting island) and the views come round to it from `leaving`.
    Routine bringIslandBack(bool fromMine, vec3 leaving);
    /// Host: shows the drops of the active level to every peer and withdraws the others.
    void showDroppedItemsForLevel();
    /// Host-side lift controls with their own checks and notices; nothing in the game calls them.
    void tryAndMoveUnderGround();
    void tryAndMoveAboveGround();
    /// Brings a lone player up from the mine behind a black fade; nothing in the game starts it.
    Routine moveAboveGroundOnSinglePlayerDeath();
    /// True on a peer from the arrival of a travel call until its player stands on the new level.
    bool tripUnderWay = false;
    /// Where players revive on the island: its spawn point when the players last left it.
    vec3 islandSpawn() const;
    /// Away from the island, where players arrive on the level the clock says they are on: the mine
    /// lift's floor or the landed airship's deck, read from the grids (no view needs to be shown).
    std::optional<vec3> awayArrivalPoint() const;
    void nextDayDelay(std::int32_t newMineSeed);
    /// The day change itself, on every peer (MapSharerNextDay.cpp).
    Routine dayChange(std::int32_t newMineSeed);

    // ===== Calls from the host. Applied by this object (join transfer, travel, day change, paintings).
private:
    struct Calls;
    /// The call objects, made with this object right after the lists (MapSharerCalls.cpp). A copy of
    /// this object, as a template is copied, gets calls of its own, as the synchronised members do.
    class CallTable {
    public:
        explicit CallTable(NetworkMapSharer* owner);
        CallTable(const CallTable& other);
        CallTable& operator=(const CallTable&) { return *this; }
        ~CallTable();
        Calls* operator->() const { return calls_.get(); }

    private:
        std::unique_ptr<Calls> calls_;
    };
    CallTable calls_{this};

public:
    void TargetGiveChunkTileTypeDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                        const IntArray& details);
    void TargetGiveChunkOnTileDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY, const IntArray& onTile,
                                      const IntArray& other);
    void TargetGiveSignDetailsForChunk(ConnectionId to, const std::vector<SignDetails>& signs);
    void TargetGiveChunkHeightDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                      const IntArray& details);
    void TargetGiveChunkWaterDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                     const BoolArray& details);
    void TargetRefreshChunkAfterSent(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY, bool waitForOnTile,
                                     bool waitForType, bool waitForHeight, bool waitForWater);
    void TargetRefreshNotNeeded(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY);
    void TargetGiveChunkOnTopDetails(ConnectionId to, const std::vector<ItemOnTop>& items);
    void RpcMoveUnderGround();
    void RpcMoveAboveGround();
    void RpcMoveOffIsland();
    void RpcReturnHomeFromOffIsland();
    void RpcCharEmotes(std::int32_t no, NetId netId);
    void RpcMakeChatBubble(const std::string& message, NetId netId);
    void RpcSyncDate(std::int32_t day, std::int32_t week, std::int32_t month, std::int32_t year);
    void RpcAddADay(std::int32_t newMineSeed);
    void RpcSendPhotoDetails(std::int32_t photoSlot, const ByteBlock& package);
    void RpcSendFinalChunk(std::int32_t photoSlot, const ByteBlock& package);
    void TargetSendPhotoDetails(ConnectionId to, std::int32_t photoSlot, const ByteBlock& package);
    void TargetSendFinalChunk(ConnectionId to, std::int32_t photoSlot, const ByteBlock& package);

#include "multiplayer/sharing/MapSharerOtherCalls.inl"
#include "multiplayer/sharing/MapSharerTownCalls.inl"
#include "multiplayer/sharing/MapSharerWorldCalls.inl"

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    // Hooks of the shared variables and lists.
    void onMineSeedChange(const std::int32_t& old, const std::int32_t& now);
    void onHairDresserSeatChange(const bool& old, const bool& now);
    void northCheck(const bool& old, const bool& now);
    void eastCheck(const bool& old, const bool& now);
    void southCheck(const bool& old, const bool& now);
    void westCheck(const bool& old, const bool& now);
    void privateTowerCheck(const vec2& old, const vec2& now);
    void craftsmanWorkingChange(const bool& old, const bool& now);
    void mapPointsChanged(ListOp op, int index);
    void todaysWeatherChanged(ListOp op, int index);
    void tomorrowsWeatherChanged(ListOp op, int index);

    Routine joinRoutine();
    /// Client: rebuilds the level the host is on from the shared seeds.
    Routine regenerateLevel();
    /// Holds until a ray finds ground under the local character, lifting it onto its tile after a while.
    Routine waitForGround();
    std::optional<vec3> islandSpawnPoint_;

    // Bodies of this object's own calls.
    void onGiveChunkTileTypeDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, IntArray details);
    void onGiveChunkOnTileDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, IntArray onTile,
                                  IntArray other);
    void onGiveSignDetailsForChunk(ConnectionId, std::vector<SignDetails> signs);
    void onGiveChunkHeightDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, IntArray details);
    void onGiveChunkWaterDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, BoolArray details);
    void onRefreshChunkAfterSent(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, bool waitForOnTile,
                                 bool waitForType, bool waitForHeight, bool waitForWater);
    void onRefreshNotNeeded(ConnectionId, std::int32_t chunkX, std::int32_t chunkY);
    void onGiveChunkOnTopDetails(ConnectionId, std::vector<ItemOnTop> items);
    void onMoveUnderGround();
    void onMoveAboveGround();
    void onMoveOffIsland();
    void onReturnHomeFromOffIsland();
    void onCharEmotes(std::int32_t no, NetId netId);
    void onMakeChatBubble(std::string message, NetId netId);
    void onSyncDate(std::int32_t day, std::int32_t week, std::int32_t month, std::int32_t year);
    void onAddADay(std::int32_t newMineSeed);
    void onSendPhotoDetails(std::int32_t photoSlot, ByteBlock package);
    void onSendFinalChunk(std::int32_t photoSlot, ByteBlock package);
    void onTargetSendPhotoDetails(ConnectionId, std::int32_t photoSlot, ByteBlock package);
    void onTargetSendFinalChunk(ConnectionId, std::int32_t photoSlot, ByteBlock package);

    /// A received layer arrived: flags set, the pending record told, the chunk refreshed when done.
    void layerArrived(int chunkX, int chunkY, bool ChunkUpdateDelay::*need);
    void refreshChunkFromHost(int chunkX, int chunkY);
    /// Every awaited layer is in: the chunk is redrawn and its record dropped.
    void finishChunk(int chunkX, int chunkY);
    void sendChunkRequest(int chunkX, int chunkY);
    void requestItemsOnTop(int chunkX, int chunkY);
};

} // namespace fm
