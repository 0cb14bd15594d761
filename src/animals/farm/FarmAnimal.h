#pragma once
// FarmAnimal: the part of a creature template that makes it an owned farm animal or pet. The usual
// creature component moves, feeds and beds it; this part ties the live creature to its record on
// the host, shows the record's name, hearts, age and pat on every peer, answers a pat at once with a
// hop, a call and hearts, and carries the kind's price and growth for the other farm parts to read.
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "presentation/audio/ASound.h"

#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class AnimalAI_Sleep;
struct FarmAnimalDetails;

class FarmAnimal : public NetworkBehaviour {
public:
    /// Price in the shop, and the base of what it sells for.
    int baseValue = 5000;
    Ref<ASound> animalPatSound;
    /// Age in days at which a young animal becomes its adult kind (`growsInto`, a template name).
    int growUpAge = 5;
    std::string growsInto;
    /// Where the pat's hearts rise; the animal itself when unset.
    Ref<Object> patParticlePos;
    int patParticleAmount = 15;
    /// Licence level of animal handling needed to buy the kind.
    int animalHandlingLevelToBuy = 1;
    /// Key of the tile object of the house this kind lives in.
    std::string animalHouse;
    /// Shown while the animal carries one of the special names.
    Ref<Object> narvoGlasses;
    /// The kind's picture on the journal page ("icon:N" or an item key), and one per look.
    std::string defualtIcon = "icon:26";
    std::vector<std::string> variationIcons;
    /// Item the buyer leaves a letter with when one of this kind is sold; -1 for none.
    int recieveOnSell = -1;
    FIELDS(baseValue, animalPatSound, growUpAge, growsInto, patParticlePos, patParticleAmount, animalHandlingLevelToBuy,
           animalHouse, narvoGlasses, defualtIcon, variationIcons, recieveOnSell)

    SyncVar<std::string> animalName{this, std::string(), &FarmAnimal::OnChangeName};
    SyncVar<int> animalRelationship{this, 0};
    SyncVar<int> animalAge{this, 0};
    SyncVar<bool> hasBeenPatted{this, false};

    /// False while a pat reaction plays.
    bool canPat = true;
    /// The pat reaction's length, seconds.
    static constexpr float petWait = 2.5f;
    /// The slot of the live animal in the manager's table (host).
    int slot = -1;

    /// Host: binds the live animal to its record; `animalGrew` keeps the record's slot.
    void setUpAnimalServer(FarmAnimalDetails& details, bool animalGrew);
    /// The record's shared values; the product becomes ready when it ate yesterday.
    void updateAnimalDetails(const FarmAnimalDetails& details);
    /// Host: the record's house floor becomes the sleeping place; a record whose house has no floor
    /// leaves it. False when it had a house and no floor was found.
    bool animalFindsSleepSpot(FarmAnimalDetails& details);
    /// Host: its house went; it sleeps where it stands until it finds another.
    void forgetSleepSpot();
    void renameAnimal(const FarmAnimalDetails& details);
    /// Host: a player's pat (network id of the player).
    void checkEffectOnPet(std::uint32_t netId);
    /// Host: a pat from anyone (a player, a whistle, a resident): the record is marked and every peer
    /// sees the reaction.
    void petOnServer();
    CallToAll<> FM_REMOTE(RpcPetAnimal, &FarmAnimal::onPetAnimal);
    void harvestAnimalAnimation();
    /// The patting player's peer: the hop, call and hearts at once, before the host's answer.
    void showPatAtOnce();
    void setEaten(bool eaten);
    /// Every peer: the animal died.
    void onFarmAnimalDeath();
    /// The record on the host, or null (every client, and a creature that is not owned).
    FarmAnimalDetails* getDetails() const;
    std::string getAnimalName() const { return animalName.get(); }
    int getRelationship() const { return animalRelationship.get(); }
    int getAnimalAge() const { return animalAge.get(); }
    /// "I" once per licence level needed.
    std::string getLicenceLevelText() const;
    bool checkIfCanBuy() const;

    /// The farm animal a player facing this way would pat, if any is within reach.
    static FarmAnimal* inFront(const Object& player);
    /// The names that show the glasses.
    static bool isSpecialName(const std::string& name);

    Ref<AnimalAI> myAi;
    Ref<AnimalAI_Sleep> animalSleeps;

    void onCreate() override;
    void onStartClient() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Every farm animal made on this peer, pooled ones included: the pat prompt looks through these
    /// each frame instead of searching the whole scene.
    static std::vector<FarmAnimal*>& made();
    void OnChangeName(const std::string& old, const std::string& now);
    void onPetAnimal();
    void showPat();
    void markPatted();
    bool patShownLocally_ = false;
    bool glassesOnHead_ = false;
    void wearGlassesOnHead();
    Routine petTimer();
    void holdAgent(bool hold);
    void lookUp();
};

} // namespace fm
