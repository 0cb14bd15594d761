// A live farm animal on every peer: its shared name, hearts, age and pat, the pat's hop, call and
// hearts, and its tie to its record on the host.
#include "animals/farm/FarmAnimal.h"

#include "animals/pets/AnimalAI_Pet.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/licences/LicenceManager.h"
#include "ui/notifications/NotificationManager.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// The particle effect of a pat: a little rise of hearts.
constexpr std::size_t kPatHearts = 32;
/// Licence kind of animal handling.
constexpr int kAnimalHandling = 9;
/// How far in front a player reaches to pat.
constexpr float kPatReach = 2.4f;

} // namespace

void FarmAnimal::lookUp() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!animalSleeps) animalSleeps = Ref<AnimalAI_Sleep>(get<AnimalAI_Sleep>());
}

std::vector<FarmAnimal*>& FarmAnimal::made() {
    static std::vector<FarmAnimal*> all;
    return all;
}

void FarmAnimal::onCreate() {
    lookUp();
    made().push_back(this);
}

void FarmAnimal::onDestroy() { std::erase(made(), this); }

void FarmAnimal::onStartClient() {
    lookUp();
    OnChangeName(animalName.get(), animalName.get());
}

void FarmAnimal::onDisable() {
    // A pooled animal pats again whenever it comes back.
    canPat = true;
    if (!isServer()) return;
    if (FarmAnimalDetails* details = getDetails()) details->setPosition(object().position());
}

bool FarmAnimal::isSpecialName(const std::string& name) {
    return name == "Pip Marlow" || name == "Tamsin" || name == "Old Fennick" || name == "Brambleby";
}

void FarmAnimal::OnChangeName(const std::string&, const std::string& now) {
    if (!narvoGlasses) return;
    wearGlassesOnHead();
    narvoGlasses->setActive(isSpecialName(now));
}

void FarmAnimal::wearGlassesOnHead() {
    // The glasses sit on the eyes in the template; once the head's bone exists they ride on it, so
    // they nod and turn with every call, pat and mouthful.
    if (!narvoGlasses || glassesOnHead_) return;
    Object* head = object().findDeep("Head");
    if (!head || narvoGlasses->parent() == head) return;
    narvoGlasses->setParent(head, true);
    glassesOnHead_ = true;
}

FarmAnimalDetails* FarmAnimal::getDetails() const {
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    return manager && Network::isHost() ? manager->recordOf(*this) : nullptr;
}

void FarmAnimal::setUpAnimalServer(FarmAnimalDetails& details, bool animalGrew) {
    lookUp();
    FarmAnimalManager& manager = *FarmAnimalManager::manage;
    canPat = true;
    if (animalGrew && details.agentListId >= 0) {
        while (static_cast<int>(manager.activeAnimalAgents.size()) <= details.agentListId)
            manager.activeAnimalAgents.emplace_back();
        manager.activeAnimalAgents[static_cast<std::size_t>(details.agentListId)] = Ref<FarmAnimal>(this);
        slot = details.agentListId;
    } else {
        slot = manager.addActiveAgentAndReturnIndexId(*this);
        details.agentListId = slot;
    }
    animalFindsSleepSpot(details);
    updateAnimalDetails(details);
}

bool FarmAnimal::animalFindsSleepSpot(FarmAnimalDetails& details) {
    lookUp();
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    FarmAnimalHouseFloor* floor = manager ? manager->findHouseForAnimal(details, object().position()) : nullptr;
    if (animalSleeps) animalSleeps->setAnimalSleepSpot(floor);
    if (floor || !details.hasHouse()) return true;
    details.clearFromHouse();
    return false;
}

void FarmAnimal::forgetSleepSpot() {
    lookUp();
    if (animalSleeps) animalSleeps->setAnimalSleepSpot(nullptr);
}

void FarmAnimal::renameAnimal(const FarmAnimalDetails& details) {
    animalName = details.animalName;
    animalAge = details.animalAge;
    animalRelationship = details.animalRelationShip;
    hasBeenPatted = details.hasBeenPatted;
}

void FarmAnimal::updateAnimalDetails(const FarmAnimalDetails& details) {
    renameAnimal(details);
    // A pooled animal may be carrying the last record's product state, so it is set both ways.
    if (FarmAnimalHarvest* product = get<FarmAnimalHarvest>()) product->harvestReady = details.productReady();
}

void FarmAnimal::checkEffectOnPet(std::uint32_t netId) {
    // A pet answers a pat by following its patter, or staying.
    if (AnimalAI_Pet* pet = get<AnimalAI_Pet>()) pet->askToFollowOrStayThroughPat(netId);
    petOnServer();
}

void FarmAnimal::petOnServer() {
    // The host's own peer may not be watching this animal, so the call to every peer might never
    // reach it: the record is marked here.
    markPatted();
    RpcPetAnimal();
}

void FarmAnimal::markPatted() {
    if (!isServer()) return;
    if (FarmAnimalDetails* details = getDetails()) details->hasBeenPatted = true;
    hasBeenPatted = true;
}

void FarmAnimal::onPetAnimal() {
    lookUp();
    markPatted();
    // The patting player's own peer answered the press already.
    if (patShownLocally_) {
        patShownLocally_ = false;
        return;
    }
    showPat();
}

void FarmAnimal::showPat() {
    const bool asleep = animalSleeps && animalSleeps->checkIfSleeping();
    if (!asleep && myAi && myAi->myAnimation && myAi->myAnimation->myAnim) {
        myAi->myAnimation->myAnim->setTrigger("Pat");
    }
    startRoutine(petTimer());
}

void FarmAnimal::showPatAtOnce() {
    patShownLocally_ = true;
    showPat();
}

void FarmAnimal::harvestAnimalAnimation() {
    lookUp();
    if (!myAi || !myAi->myAnimation || !myAi->myAnimation->myAnim) return;
    myAi->myAnimation->myAnim->setTrigger("Pat");
    startRoutine(petTimer());
}

void FarmAnimal::holdAgent(bool hold) {
    if (!isServer() || !myAi || !myAi->myAgent) return;
    NavAgent& agent = *myAi->myAgent;
    if (agent.enabled() && agent.onMesh()) agent.isStopped = hold;
}

Routine FarmAnimal::petTimer() {
    canPat = false;
    holdAgent(true);
    const vec3 at = patParticlePos ? patParticlePos->position() : object().position() + vec3(0, 0.6f, 0);
    if (SoundManager* sounds = SoundManager::Instance; sounds && animalPatSound)
        sounds->playASoundAtPoint(animalPatSound.get(), object().position());
    if (ParticleManager* particles = ParticleManager::manage;
        particles && kPatHearts < particles->allParts.size() && particles->allParts[kPatHearts])
        particles->emitParticleAtPosition(particles->allParts[kPatHearts], at, patParticleAmount);
    co_await seconds(petWait);
    holdAgent(false);
    canPat = true;
}

void FarmAnimal::setEaten(bool eaten) {
    if (FarmAnimalDetails* details = getDetails()) details->hasEaten = eaten;
}

void FarmAnimal::onFarmAnimalDeath() {
    if (NotificationManager* notices = NotificationManager::manage)
        notices->createChatNotification(animalName.get() + TransLoaderHalper::ToTrans(" has passed away"));
    if (!isServer()) return;
    if (FarmAnimalDetails* details = getDetails()) details->onAnimalDeath();
    slot = -1;
}

std::string FarmAnimal::getLicenceLevelText() const { return std::string(std::max(animalHandlingLevelToBuy, 0), 'I'); }

bool FarmAnimal::checkIfCanBuy() const {
    return LicenceManager::currentLevel(kAnimalHandling) >= animalHandlingLevelToBuy;
}

FarmAnimal* FarmAnimal::inFront(const Object& player) {
    vec3 ahead = player.forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-5f) return nullptr;
    ahead = glm::normalize(ahead);
    FarmAnimal* best = nullptr;
    float bestScore = 1e9f;
    for (FarmAnimal* animal : made()) {
        if (!animal->isSpawned() || !animal->object().activeInHierarchy()) continue;
        vec3 to = animal->object().position() - player.position();
        if (std::abs(to.y) > 2) continue;
        to.y = 0;
        const float distance = glm::length(to);
        // A big animal is reached at its side, not only at its middle.
        const float body = animal->myAi && animal->myAi->myAgent ? 2 * animal->myAi->myAgent->radius : 0;
        if (distance > kPatReach + body) continue;
        // Within a wide cone in front; the nearest in it.
        if (distance > 0.3f && glm::dot(to / distance, ahead) < 0.5f) continue;
        if (distance < bestScore) {
            bestScore = distance;
            best = animal;
        }
    }
    return best;
}

REGISTER_BEHAVIOUR(FarmAnimal)

} // namespace fm
