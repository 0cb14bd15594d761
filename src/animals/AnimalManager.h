#pragma once
// AnimalManager: the creatures of the island, the mine and the visiting island. Wild creatures live as
// objects only near the players; everywhere else each is a small record in its chunk's list. The host
// fills a chunk the first time the navigation area reaches it (AnimalManagerChunks.cpp), turns its
// records into live creatures, writes them back when the area leaves, refreshes far chunks at the day
// change, and keeps a pool of idle creature objects for reuse. Every peer keeps the kinds' templates.
// Traps, hunting posts and deliveries of caught creatures are operations of their own.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "items/loot/LootTimeWeatherMaster.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fm {

class AnimalAI;
class RenderTarget;
class GenerateMap;
struct InventoryItem;

/// One creature waiting in its chunk while no player is near.
struct AnimalsSaved {
    /// The creature code: kind x 10 + variation.
    std::int32_t animalId = -1;
    std::int32_t xPos = 0, yPos = 0;
    /// Where it sleeps; the zero vector stands for its own tile.
    vec3 sleepPos{0};
    /// Days left for an alpha; 1 for every other record.
    std::int32_t daysRemaining = 1;
    FIELDS(animalId, xPos, yPos, sleepPos, daysRemaining)

    /// Brings the record to life through the navigation area.
    void spawnAnimal() const;
};

/// A kept creature: one penned on a fenced-off tile, or an alpha with its days left.
struct FencedOffAnimal {
    /// The creature code: kind x 10 + variation.
    std::int32_t animalId = 0;
    std::int32_t xPos = 0, yPos = 0;
    /// Days left for an alpha; 0 for a penned creature.
    std::int32_t daysRemaining = 0;
    FIELDS(animalId, xPos, yPos, daysRemaining)
};

/// The save record of the kept creatures.
struct FencedOffAnimalSave {
    std::vector<FencedOffAnimal> fencedOffAnimals, alphas;
    FIELDS(fencedOffAnimals, alphas)

    /// Fills the record; the save that ends a day change passes true, as that change has just gathered.
    void saveAnimals(bool endOfDaySave);
    void loadAnimals() const;
};

/// A nest of the nesting grounds, which lays in month 4.
struct Nest {
    std::int32_t xPos = 0, yPos = 0;
    /// Days since the nest last laid; a new nest starts at 5.
    std::int32_t daysSinceEgg = 5;
    FIELDS(xPos, yPos, daysSinceEgg)

    bool check(int x, int y) const { return xPos == x && yPos == y; }
    bool canHaveEgg() const { return daysSinceEgg > 3; }
    void addDaySinceEgg() { ++daysSinceEgg; }
    void giveEgg() { daysSinceEgg = 0; }
    bool isEggNearby() const;
};

/// The records of one chunk that has been needed on the current level.
struct AnimalChunk {
    std::int32_t chunkX = 0, chunkY = 0;
    std::vector<AnimalsSaved> thisChunk{};
    bool needsNewDayRefresh = false;

    void addAnimalToChunk(int code, int x, int y);
    void addAnimalToChunkWithSleepPos(int code, int x, int y, vec3 sleepPos, int days);
    /// Records whose code lies in [code, code + 9].
    int checkAmountAlreadyInChunk(int code) const;
    /// Spawns every record in order, then empties the list.
    void spawnAnimalsInChunk();

    /// A kind kept when penned, standing on a fenced-off tile.
    static bool isFencedOff(int code, int x, int y);
    static bool isAlpha(int code);
    /// Adds the chunk's kept records to the manager's two lists (an alpha only to the alphas).
    void fillFencedOffAnimalArray() const;
    /// The day refresh of a far island chunk: only kept records stay, and the next visit fills it again.
    void clearNonActiveChunk();
};

/// A weighted table of the kinds of one biome; an empty kind ("") is the chance of none.
struct AnimalBiomeTable {
    std::vector<std::string> animalsInBiome;
    std::vector<float> rarityPercentage;
    FIELDS(animalsInBiome, rarityPercentage)

    /// A creature code drawn by weight, or -1 for none.
    int getBiomeAnimal(GenerateMap* generator = nullptr) const;
};

class AnimalManager : public Behaviour {
public:
    static AnimalManager* manage;

    /// Creature templates by kind number ("" for a kind not on this island).
    std::vector<std::string> allAnimals;
    AnimalBiomeTable tropicalAnimals, billabongAnimals, bushlandAnimals, desertAnimals, pineForestAnimals,
        plainsAnimals, undergroundAnimals;
    /// Physics layers creatures test to stand on and to swim in.
    unsigned swimLayerCheck = 0, animalGroundedLayer = 0;
    /// The placed bait boxes, by tile object key: each draws its own hunter when its chunk fills.
    std::string crocoBerleyBox, devilBerleyBox, sharkBerleyBox;
    /// Raises the odds of the still-water hunter in deep water.
    bool crocDay = false;
    /// The catch tables: which fish, bug or sea creature can be met at a place by season and hour. Only
    /// the place names are authored; the rest is built from the catalogue on every peer at start.
    LootTimeWeatherMaster northernOceanFish, southernOceanFish, riverFish, mangroveFish, billabongFish, undergroundFish,
        reefIslandFish;
    LootTimeWeatherMaster bushlandBugs, topicalBugs, pineLandBugs, plainsBugs, desertBugs, underGroundBugs,
        reefIslandBugs;
    LootTimeWeatherMaster underWaterOceanCreatures, underWaterRiverCreatures, offIslandUnderWaterCreatures;
    FIELDS(allAnimals, tropicalAnimals, billabongAnimals, bushlandAnimals, desertAnimals, pineForestAnimals,
           plainsAnimals, undergroundAnimals, swimLayerCheck, animalGroundedLayer, crocoBerleyBox, devilBerleyBox,
           sharkBerleyBox, crocDay, northernOceanFish, southernOceanFish, riverFish, mangroveFish, billabongFish,
           undergroundFish, reefIslandFish, bushlandBugs, topicalBugs, pineLandBugs, plainsBugs, desertBugs,
           underGroundBugs, reefIslandBugs, underWaterOceanCreatures, underWaterRiverCreatures,
           offIslandUnderWaterCreatures)

    /// Creatures' pictures drawn for the interface, by model address (CreaturePicture.h).
    std::unordered_map<std::string, std::shared_ptr<RenderTarget>> drawnPictures;

    /// The bug and fish books held open on this peer; each event is raised as its book opens or closes,
    /// and the bugs or fish about then show or hide their names.
    bool bugBookOpen = false, fishBookOpen = false;
    Event<> lookAtBugBook, lookAtFishBook;
    /// Idle creature objects, ready for reuse.
    std::vector<Ref<AnimalAI>> animalPool;
    std::vector<AnimalChunk> loadedChunks, loadedUndergroundChunks, loadedOffIslandChunks;
    std::vector<Nest> allNests;
    /// Kept creatures, gathered at the day change and for saving.
    std::vector<FencedOffAnimal> fencedOffAnimals, alphaAnimals;
    /// Raised as the kept creatures are gathered: each live kept creature adds itself, or leaves.
    Event<> saveFencedOffAnimalsEvent;
    /// Set by the day change's gathering, for the save that ends it.
    bool gatheredForDayChange = false;
    /// Set when the peaceful wish changed at the day change.
    bool changeOverNight = false;
    /// Per kind: the authored prey mask of its attack component, and the same without the players'
    /// layer for the peaceful wish (empty for kinds that never attack).
    std::vector<unsigned> defaultLayerMasks, easyLayerMasks;
    /// Main-thread time (its own clock) of the last chunk fill, milliseconds, and fills so far.
    double lastChunkFillMilliseconds = 0;
    int chunkFills = 0;

    /// A live creature of a kind at a position (from the pool, else made), or none for an unknown kind.
    AnimalAI* spawnFreeAnimal(int species, vec3 position);
    /// Records the creature in the chunk of the tile it stands on and pools it.
    void returnAnimalAndSaveToMap(AnimalAI& animal);
    void returnAnimalAndDoNotSaveToMap(AnimalAI& animal);
    void safeSaveAnimalOnMap(AnimalAI& animal, int x, int y);
    void saveAnimalToChunk(int code, int x, int y, vec3 sleepPos, int days);
    /// The navigation area has laid the chunk: its creatures come to life, filled first when new.
    void checkChunkForAnimals(int chunkX, int chunkY);
    void createNewChunkAndPopulateAndSpawn(int chunkX, int chunkY);
    void populateChunk(AnimalChunk& chunk, int chunkX, int chunkY);
    void populateChunkOffIsland(AnimalChunk& chunk, int chunkX, int chunkY);
    void populateChunkNormalUnderground(AnimalChunk& chunk, int chunkX, int chunkY);
    void populateChunkForestUnderground(AnimalChunk& chunk, int chunkX, int chunkY);
    /// The mine's rule for a new chunk: empty near the entrance, else by the floor being played.
    void populateMineChunk(AnimalChunk& chunk, int chunkX, int chunkY);
    /// The holiday rule: in the festive season, now and then, the holiday creature.
    void checkForWhiteBoomer(AnimalChunk& chunk, int x, int y);
    /// The creature code a bait box draws, or -1 for an object that is no bait box.
    int baitBoxCreature(int tileObject) const;
    bool canSpawnOnTile(int x, int y) const;
    static bool checkIfTileIsWalkable(int x, int y);
    /// The host's creature step of the day change: far chunks are filled again on their next visit.
    void nextDayAnimalChunks();
    void refreshNonActiveChunksOnNewDay();
    // --- Kept creatures and nests (AnimalManagerKept.cpp)
    void getAllFencedOffAnimals();
    void placeFencedOffAnimalIntoChunk(const FencedOffAnimal& animal);
    /// Places an alpha: at once where players are near, else into its chunk.
    void placeHuntingTargetOnMap(int code, int x, int y, int days);
    void addNestToList(int x, int y);
    /// The nests' step of the day change (month 4 only).
    void addEggsToNests();
    /// Nests lay through the day change alone; these stay for the world-sharing start.
    void loadEggsIntoNests() {}
    void loadEggs() {}
    /// A kind this island knows, by its code.
    bool knowsCode(int code) const;
    /// The list of chunks of the level being played.
    std::vector<AnimalChunk>& levelChunks();
    /// The kind's template, or null for a number outside the table or a gap.
    const Object* templateOf(int species) const;
    /// Creatures alive now (active and spawned).
    int liveCount() const;
    // --- The peaceful wish's prey masks (AnimalManagerDifficulty.cpp)
    void CreateEasyLayerMask();
    /// No creature hunts players: templates and pooled creatures take the easy masks.
    void MakeAnimalsEasy();
    /// The authored masks again; with `activeAnimals` the live creatures too.
    void MakeAnimalsNormal(bool activeAnimals);
    unsigned GetCurrentDifficultyLayer(int species);
    bool WasDifficultyChangedOverNight() const { return changeOverNight; }
    void SetChangedOverNight(bool changed) { changeOverNight = changed; }

    // --- Catch tables (fish/AnimalManagerCatchTables.cpp)
    /// Sorts every fish, bug and sea creature of the catalogue into the seventeen tables by its places.
    void populateFishingTables();
    /// The place name of the table holding a fish or bug, for letters; "unknown location" otherwise.
    std::string fillAnimalLocation(const InventoryItem& item) const;
    /// When a fish or bug is about ("all day", "after dark" ...), for letters.
    std::string fillAnimalTimeOfDay(const InventoryItem& item) const;
    /// The surface lands a bug lives on, as the field guide shows them ("Everywhere", or names joined
    /// by " & "); empty for a bug of none of them.
    std::string bugPediaPlaces(const InventoryItem& item) const;
    /// Writes `bugPediaPlaces` into the field guide's place line.
    void fillBugPediaEntry(const InventoryItem& item) const;
    /// The place line of the field guide for any creature: a fish's or sea creature's water, a bug's lands.
    std::string pediaPlaces(const InventoryItem& item) const;
    /// The translation when there is one, else the text with its first letter raised.
    static std::string capitaliseFirstLetter(const std::string& text);
    /// The fish table of a world point: the mine's lake, the visiting island, mangrove ground, else the
    /// tile's biome (the shallows split at z 1002 between the southern and northern ocean).
    LootTimeWeatherMaster& fishTableAt(vec3 position);
    /// Whether a world point's fish come from the ocean shallows, the only water where today's
    /// competition fish can be drawn.
    bool fishInShallows(vec3 position) const;
    /// The bug table of a world point: the visiting island, the mine, else the tile's biome.
    LootTimeWeatherMaster& bugTableAt(vec3 position);
    /// The sea-creature table of a world point: the visiting island, the sea, else the inland waters.
    LootTimeWeatherMaster& underWaterTableAt(vec3 position);
    /// A species drawn from a table for the island's month and hour now; -1 for an empty draw.
    static int drawSpecies(LootTimeWeatherMaster& table);
    /// The tables in their fill order: seven of bugs, seven of fish, three of sea creatures.
    std::vector<LootTimeWeatherMaster*> catchTables();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Play the trapper's whistle near the camera.
    static void playTrapperSound(vec3 trapperWhistlePos);
    /// Play the fish-feeding sound.
    static void feedFishSound(vec3 fishPos);
    /// Take a sprung trap off its tile.
    static void activateTrap(int xPos, int yPos);
    /// Give hunting experience and the hunting task.
    static void giveHuntingXp(int animalId, int variation);
    /// Test board hunting posts against a kill.
    static void checkHuntingTaskCompletion(int animalId, vec3 killPos);
    /// Announce a delivered creature and reward its deliverer.
    static void deliverAnimal(std::uint32_t deliveredBy, int animalDelivered, int variationDelivered, int rewardToSend,
                              int trapType);
    /// At least one farm animal is active on the island.
    static bool anyFarmAnimalActive();

private:
    void registerKeptRecords();
    void populateTile(AnimalChunk& chunk, int x, int y, int fishLevel, int bugLevel, bool dingoDen, bool bunyipDen);
    void populateDeepWater(AnimalChunk& chunk, int x, int y, int fishLevel, int biome);
    int denDwellerCode() const;
    void drawToBaitBox(AnimalChunk& chunk, ivec2 box, int code);
    AnimalChunk* findChunk(std::vector<AnimalChunk>& list, int chunkX, int chunkY);
};

} // namespace fm
