#pragma once
// FarmAnimalManager: the host's book of owned animals. It holds every record (FarmAnimalDetails) in
// the order the animals came, the table of live animals by slot that the records point into, and
// the records of the animal houses. Clients never see the records: they see each live animal through
// its shared name, hearts, age and pat. The manager runs the records' day check in the night's pass,
// makes new owned animals (a box opened, a creature tamed), brings the live animals back when the
// host returns to the island or a chunk is shown, and puts them away when it leaves.
#include "animals/farm/AnimalHouse.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "engine/core/Event.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"

#include <vector>

namespace fm {

class FarmAnimal;
class KeyValueFile;

/// The save record of the owned animals.
struct FarmAnimalSave {
    std::vector<FarmAnimalDetails> farmAnimalsToSave;
    FIELDS(farmAnimalsToSave)
};

/// The save record of the animal houses.
struct AnimalHouseSave {
    std::vector<AnimalHouse> animalHouses;
    FIELDS(animalHouses)
};

class FarmAnimalManager : public NetworkBehaviour {
public:
    static FarmAnimalManager* manage;

    std::vector<AnimalHouse> animalHouses;
    std::vector<FarmAnimalDetails> farmAnimalDetails;
    /// Live animals by slot; an empty slot holds nothing.
    std::vector<Ref<FarmAnimal>> activeAnimalAgents;
    /// The floors put into the houses.
    std::vector<Ref<FarmAnimalHouseFloor>> houseFloors;

    // --- Records and live animals (FarmAnimalManager.cpp)
    /// The night's pass: every record's day check, in list order (host only).
    void newDayCheck();
    /// Host: a new owned animal at a position, made live at once.
    void spawnNewFarmAnimalWithDetails(int animalId, int variation, const std::string& animalName, vec3 position);
    bool isThereAtleastOneActiveAgent() const;
    /// Host, in the day check: after a fed day the live animal lays its product (unless it has) and
    /// its hand-taken product becomes ready.
    void checkLiveAgentAfterFeed(FarmAnimalDetails& details);
    /// Host: the whistle of a ridden kind brings the nearest free animal of it to the position.
    void specialCallFarmAnimalToYou(int animalId, vec3 position);
    CallToAll<vec3> FM_REMOTE(RpcEmitParticlesAtAnimalPosition, &FarmAnimalManager::onEmitParticlesAtAnimalPosition);
    int addActiveAgentAndReturnIndexId(FarmAnimal& animal);
    /// The live animal in a slot, or null.
    FarmAnimal* agentInSlot(int slot) const;
    /// The record whose live animal is this one, or null.
    FarmAnimalDetails* recordOf(const FarmAnimal& animal);
    /// Host: brings back the live animals of the records that stand in the chunk and have none.
    void bringBackChunk(int chunkX, int chunkY);
    /// Host, every record in order: its live animal is made (the host came to the island).
    void loadAgentsForAllFarmAnimals();
    /// Host: every live animal's place is kept in its record, then the animal is put away.
    void returnAllAgents();
    /// Before any save: each record takes its live animal's place.
    void refreshPositions();
    /// The index of a record in the list, or -1.
    int indexOf(const FarmAnimalDetails& record) const;
    void removeRecord(const FarmAnimalDetails& record);

    // --- Houses (FarmAnimalManagerHouses.cpp)
    /// The first house record at a tile, or null.
    AnimalHouse* findHouseById(int x, int y);
    /// Host, after the object on a tile changed: a house that went is removed, one that came is
    /// registered a frame later.
    static void CheckIfIsFarmAnimalHouse(int x, int y, int oldId, int newId, int rotation);
    /// Host: a newly placed house; one registered again at its tile gets a new floor and keeps its claim.
    void createNewAnimalHouseWithHouseId(int xPos, int yPos, int newHouseId, int rotation);
    /// The floor of the house on a tile (-1 reads the id, and keeps the rotation, from the map).
    void placeNavmeshOnHouseFloor(int xPos, int yPos, int houseId, int rotation);
    /// Host: the house on a tile went; its animal is homeless.
    void removeAnimalHouse(int xPos, int yPos);
    /// Drops house records whose tile holds no animal house any more.
    void checkForInvalidHousesAndRemove();
    /// The floor of an animal's house; one without a house claims the first free house of its kind
    /// within reach of the position. Null for none.
    FarmAnimalHouseFloor* findHouseForAnimal(FarmAnimalDetails& details, vec3 position);
    FarmAnimalHouseFloor* returnFarmAnimalHouseFloor(int xPos, int yPos) const;
    /// Every house record without a floor gets one (after loading).
    void placeFloorsOfLoadedHouses();

    // --- Save (FarmAnimalManagerSave.cpp)
    void fillSave(FarmAnimalSave& save);
    void fillSave(AnimalHouseSave& save) const;
    /// Checked whole against the island's kinds before anything is applied.
    static bool validSave(const FarmAnimalSave& save, std::string& why);
    static bool validSave(const AnimalHouseSave& save, std::string& why);
    void applySave(const FarmAnimalSave& save);
    void applySave(const AnimalHouseSave& save);
    /// Older slots: the two records' ".dat" files, written from the records about to be saved.
    static void saveOlderFiles(const std::string& folder, const KeyValueFile& records);
    /// Older slots: each record from the first of its ".dat", ".es3" and ".bak" files that reads and
    /// checks whole, put into `into` under its key.
    static void loadOlderFiles(const std::string& folder, KeyValueFile& into);
    /// Houses that came from compact bytes are compared with the map when applied (once).
    static bool takeHouseCheckOnApply();
    static bool ownsOlderFile(const std::string& key) { return key == "farmAnimalSave" || key == "animalHouseSave"; }

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;

private:
    void onEmitParticlesAtAnimalPosition(vec3 position);
    void onReturnAgents();
    Routine bringBackOnceHome();
    /// Makes a record's live animal again at the spot the record kept.
    void bringBackAtKeptSpot(FarmAnimalDetails& record);
    Routine callAnimalToPosAfterTeleport(Ref<FarmAnimal> animal, vec3 position);
    void registerSaves();
    Routine registerHouseNextFrame(int x, int y, int houseId, int rotation);
    void removeNavmeshOnHouseRemoval(int xPos, int yPos);
    Subscription returnAgents_ = 0;
    bool loadedAgents_ = false;
};

} // namespace fm
