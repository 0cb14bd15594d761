// The creature manager's pool and templates: live creatures taken from the pool or made from their
// kind's template, handed back when they leave, and the operations of traps and deliveries.
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimalManager.h"
#include "townlife/board/BulletinBoard.h"

#include "animals/AnimalAI.h"
#include "animals/SaveAlphaAnimal.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "player/skills/CharLevelManager.h"
#include "progression/tasks/DailyTaskGenerator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace fm {

namespace {
constexpr int kHuntAnimalsTask = 21, kHuntAlphaTask = 93;
} // namespace

AnimalManager* AnimalManager::manage = nullptr;

void AnimalManager::onCreate() {
    manage = this;
    registerKeptRecords();
}

// The catalogue is read while the scene is created; the tables wait until every manager exists.
void AnimalManager::onStart() { populateFishingTables(); }

void AnimalManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

const Object* AnimalManager::templateOf(int species) const {
    if (species < 0 || species >= static_cast<int>(allAnimals.size())) return nullptr;
    const std::string& name = allAnimals[static_cast<std::size_t>(species)];
    return name.empty() ? nullptr : Scene::current().findTemplate(name);
}

AnimalAI* AnimalManager::spawnFreeAnimal(int species, vec3 position) {
    const Object* source = templateOf(species);
    if (!source) return nullptr;
    const int yaw = Random::range(0, 360);
    const quat rotation = glm::angleAxis(glm::radians(static_cast<float>(yaw)), vec3(0, 1, 0));
    std::erase_if(animalPool, [](const Ref<AnimalAI>& a) { return !a; });
    for (auto it = animalPool.begin(); it != animalPool.end(); ++it) {
        AnimalAI* pooled = it->get();
        if (pooled->animalId != species) continue;
        animalPool.erase(it);
        // A creature back from the pool starts its new life whole.
        if (Damageable* health = pooled->get<Damageable>()) health->health = health->maxHealth;
        pooled->object().setPositionAndRotation(position, rotation);
        pooled->object().setActive(true);
        return pooled;
    }
    Object* made = Scene::current().instantiate(*source, position, rotation);
    AnimalAI* animal = made ? made->get<AnimalAI>() : nullptr;
    if (!animal) {
        if (made) Scene::current().queueDestroy(made);
        return nullptr;
    }
    animal->setUp();
    return animal;
}

void AnimalManager::returnAnimalAndSaveToMap(AnimalAI& animal) {
    const vec3 at = animal.object().position();
    safeSaveAnimalOnMap(animal, math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2));
    returnAnimalAndDoNotSaveToMap(animal);
}

void AnimalManager::safeSaveAnimalOnMap(AnimalAI& animal, int x, int y) {
    const SaveAlphaAnimal* alpha = animal.saveAsAlpha.get();
    saveAnimalToChunk(animal.creatureCode(), x, y, animal.getSleepPos(), alpha ? alpha->daysRemaining : 1);
}

void AnimalManager::returnAnimalAndDoNotSaveToMap(AnimalAI& animal) {
    for (const Ref<AnimalAI>& pooled : animalPool)
        if (pooled.get() == &animal) return;
    animalPool.emplace_back(&animal);
}

int AnimalManager::liveCount() const {
    int count = 0;
    for (AnimalAI* animal : Scene::current().findObjectsOfType<AnimalAI>())
        if (animal->isSpawned()) ++count;
    return count;
}

// --- Operations of traps, hunting posts and deliveries

void AnimalManager::giveHuntingXp(int animalId, int) {
    // A kind this peer does not know (a wild id off the table) earns nothing.
    const Object* source = manage ? manage->templateOf(animalId) : nullptr;
    const AnimalAI* kind = source ? source->get<AnimalAI>() : nullptr;
    if (!kind) return;
    CharLevelManager::addXp(CharLevelManager::SkillTypes::Hunting, std::clamp(kind->dangerValue / 80, 1, 100));
    DailyTaskGenerator::doATask(kind->get<SaveAlphaAnimal>() ? kHuntAlphaTask : kHuntAnimalsTask, 1);
}
void AnimalManager::checkHuntingTaskCompletion(int animalId, vec3 killPos) {
    if (BulletinBoard* board = BulletinBoard::board) board->checkAllMissionsForAnimalKill(animalId, killPos);
}

bool AnimalManager::anyFarmAnimalActive() {
    // Clients list no live farm animals: the records are the host's.
    return FarmAnimalManager::manage && FarmAnimalManager::manage->isThereAtleastOneActiveAgent();
}

REGISTER_BEHAVIOUR(AnimalManager)

} // namespace fm
