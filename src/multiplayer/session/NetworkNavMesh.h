#pragma once
// NetworkNavMesh: every peer's list of the players in the game, kept as four parallel lists (the
// character object, its movement, its network identity and the navigation area's last corner) that
// grow and shrink as player objects start and stop on this peer. Much of the game asks it who is here
// and where. On the host it also keeps who is ready to sleep and shares their number; when everyone
// present is asleep, the host starts the next day.
//
// On the host it also keeps the navigation area that creatures and residents walk on: a square of
// navigation chunks around every player (NetworkNavMeshArea.cpp), laid one a frame as players move,
// taken back when nobody is near, re-read after every tile edit and level change, and handed to the
// navigation-mesh builder, which rebuilds only what changed on a worker.
#include "animals/AnimalManager.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/SyncVar.h"
#include "player/CharMovement.h"

#include <string>
#include <vector>

namespace fm {

class AnimalAI;
struct FarmAnimalDetails;
class Damageable;
class NavChunk;
class NavMeshSourceTag;
class NavSourceList;
class NPCAI;

/// One row of the authored navigation area table: the area's number, name and cost of crossing.
struct NavAreaRow {
    int area = 0;
    std::string name;
    float cost = 1;
    FIELDS(area, name, cost)
};

class NetworkNavMesh : public NetworkBehaviour {
public:
    static NetworkNavMesh* nav;

    /// How near (on the ground plane) a player must be for creatures and shared objects to live:
    /// chunkSize x tile size x (chunkViewDistance + 1) world units.
    float animalDistance = 80;
    /// Half the width of a player's area, in chunks.
    int chunkViewDistance = 3;
    /// Tiles per chunk side.
    int chunkSize = 10;
    /// The names and costs of the navigation areas, and the fixed region the mesh may cover (every
    /// level's map must lie inside it).
    std::vector<NavAreaRow> navigationAreas;
    vec3 meshBoundsCentre{1000, 50, 1000};
    vec3 meshBoundsSize{2100, 300, 2100};
    FIELDS(animalDistance, chunkViewDistance, chunkSize, navigationAreas, meshBoundsCentre, meshBoundsSize)

    std::vector<vec2> lastCharPos;
    std::vector<Ref<Object>> charsConnected;
    std::vector<Ref<CharMovement>> charMovementConnected;
    std::vector<Ref<NetworkIdentity>> charNetConn;
    /// Host: the players who confirmed going to sleep, each once.
    std::vector<Ref<Object>> sleepingChars;

    SyncVar<std::int32_t> totalCharsSleeping{this, 0, &NetworkNavMesh::onSleepingAmountChange};

    // --- The navigation area (host). Positions are tiles unless said otherwise.
    /// Every navigation chunk ever made, active or idle: the pool.
    std::vector<Ref<NavChunk>> navChunks;
    /// The builder the surfaces are handed to.
    NavSourceList* builder = nullptr;
    /// Extra walkable surfaces: building floors and doors, and animal-house floors.
    std::vector<Ref<NavMeshSourceTag>> otherMeshes, animalHouseFloorMeshes;
    /// A rebuild is due at the end of the current pass.
    bool needsRebuild = false;
    /// Main-thread time spent re-reading the area after tile edits, since start.
    double rereadMilliseconds = 0;
    /// Raised just before far chunks are taken back; creatures check whether they are still inside.
    Event<> checkNavMeshEvent;
    RoutineHandle navMeshRoutine;

    /// The host's navigation pass, for as long as the object lives.
    Routine handleNavMesh();
    /// The next pass rebuilds the mesh.
    void forceRebuild() { needsRebuild = true; }
    /// Starts the pass again at once.
    void InstantNavMeshRefresh();
    /// Host: after a tile edit, every active chunk re-reads its tiles and the mesh is rebuilt. Edits of
    /// one frame are read together at its end.
    void updateChunkInUse();
    /// Host, after a level change: every area is laid again from the new level's grids.
    void moveLevels();
    /// Lays a chunk at a chunk corner: an idle one from the pool, else a new one.
    void placeAFreeNavChunk(int x, int y);
    /// Takes back the chunks no player keeps in range.
    void returnChunkNotCloseEnough();
    void returnAChunk(NavChunk& chunk);
    /// Records the player's chunk corner when it changed since last recorded; true then.
    bool hasPositionChanged(int playerIndex);
    /// A corner on the map with no active chunk shown at it.
    bool doesPositionNeedNavChunk(int x, int y) const;
    /// The chunk holding the tile is laid (always true off the map).
    bool doesPositionHaveNavChunk(int x, int y) const;
    bool isMyNavChunkStillActive(int x, int y) const;
    /// The tile lies inside some player's area (creatures and residents ask whether they may stay).
    bool isCloseEnoughToNavChunk(int x, int y) const;
    /// The connected player nearest the world position; the first of equals; none with nobody here.
    CharMovement* GetClosestPlayer(vec3 position) const;
    /// The tile is empty or holds a walkable object.
    static bool IsTileWalkable(int x, int y);
    /// The chunk corner of the player's position.
    ivec2 playerCorner(int playerIndex) const;
    /// Fills a newly laid map chunk with its creatures and farm animals once it is active.
    void placeAnimalDelay(int x, int y);
    /// Host: brings a creature to life on a tile from its code (kind x 10 + variation), with its saved
    /// record when it has one; `damage` is dealt a frame later, credited to the carrier's object.
    AnimalAI* SpawnAnAnimalOnTile(int code, int x, int y, const AnimalsSaved* save = nullptr, int damage = 0,
                                  std::uint32_t carrier = 0);
    /// Host: a chunk's waiting creature, brought to life in a later frame (one a frame, so that a newly laid
    /// area does not stall a frame with all its creatures at once).
    void queueAnimalSpawn(const AnimalsSaved& record);
    /// Host: a creature leaves the world, remembered in its chunk when `saveToMap`, and goes to the pool.
    void UnSpawnAnAnimal(AnimalAI& animal, bool saveToMap);
    /// Host: what got off a fishing line swims free at the point: a fish of that species, or for -2 a shark.
    void spawnAFishBreakFree(int fishOnLine, vec3 position);
    /// Host: an owned animal's live creature made from its record at the record's place; with
    /// `animalGrew` it keeps the record's slot.
    AnimalAI* SpawnFarmAnimal(FarmAnimalDetails& details, bool animalGrew);
    /// Host: an owned animal's live creature put away, its place kept in its record, never in a chunk.
    void UnSpawnFarmAnimal(AnimalAI& animal);

    // --- Residents (NetworkNavMeshResidents.cpp): a map agent becomes a live resident on the network,
    // and goes back to being an agent, with or without its last position.
    void SpawnAnNPCAtPosition(int npcNo, vec3 position);
    void SpawnAnNPCOnTileAndWarp(int npcNo, int x, int y, vec3 position);
    void SpawnAnNPCFromMapToPlaceInBuilding(int npcNo, vec3 position);
    void UnSpawnNPCOnTile(NPCAI& resident);
    void UnSpawnNPCDontSaveToMap(NPCAI& resident);

    void addAPlayer(Object& character);
    void removeAPlayer(Object& character);
    /// Players whose character object still exists.
    int getPlayerCount() const;
    /// -(i + 5) for the i-th listed player, -1 for one not listed.
    int GetMyConnectedId(const CharMovement* character) const;
    /// A walkable spot of the navigation area near a position for a drop, or the zero vector.
    vec3 checkIfPlaceOnNavMeshForDrop(vec3 position) const;
    /// Shows "<name> has joined" once the player's name has arrived.
    Routine waitForNameToChange(Ref<Object> character);

    void addSleepingChar(Object& character);
    void removeSleepingChar(Object& character);
    bool isCharSleeping(const Object& character) const;
    /// Host, each navigation pass: starts the day when everyone still here sleeps.
    void checkSleepingList();
    /// Whether the day may not start now: underground, off the island, or in a building being moved.
    static bool dayChangeHeldBack();
    /// Whether the local player, or another within 25 of the camera rig, is in danger (the music asks).
    static bool isPlayerInDangerNearCamera();

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;
    void onLateFrame() override;

private:
    /// Host: the authored area table and mesh bounds go to the navigation module.
    void applyNavigationSettings();
    /// Every active chunk re-reads its tiles in place; the extra surfaces are handed over; a build.
    void rereadChunksInUse();
    Routine delayMoveLevels();
    Routine fillChunkWhenLaid(int x, int y);
    void spawnOneWaitingAnimal();
    std::vector<AnimalsSaved> animalsToSpawn_;
    Routine delayHealthSet(Ref<Damageable> damageable, int damage, std::uint32_t carrier);
    /// Hands the extra surfaces of other parts of the game to the builder.
    void collectOtherMeshes();
    /// Some chunk made new waits for the next frame to read its tiles.
    bool anyLayPending() const;
    /// Players who moved on while their area was laid: their new corner's area is laid next pass.
    std::vector<Ref<Object>> layAgain_;
    bool rereadWanted_ = false;
    bool startedOnHost_ = false;
    Subscription levelChange_ = 0;
    void onSleepingAmountChange(const std::int32_t& old, const std::int32_t& now);
    int indexOf(const Object& character) const;
    void startNextDay();
};

} // namespace fm
