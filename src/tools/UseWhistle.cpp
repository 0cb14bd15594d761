/*
 * A press of the use button plays the call and, a moment later, the notes; then only the host, or
 * a game without an active network, goes on to move creatures. A saddle whistle hands its first
 * kind to the farm animal manager and stops there. Other whistles take the list from
 * creaturesInReach, which matches nearby creatures against callAnimalId, and send each one to the
 * holder, with the pet and farm extras on top.
 */
#include "tools/UseWhistle.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "player/CharMovement.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(UseWhistle)

void UseWhistle::onCreate() {
    myChar = getInParents<CharMovement>();
    use_.find(object());
    if (!whistleSound) {
        auto* blow = object().add<ASound>();
        blow->myClipsPath = {"sounds/game/whistle_call.json"};
        blow->volume = 0.4f;
        blow->pitchLow = 0.97f;
        blow->pitchHigh = 1.03f;
        blow->maxDistance = 40;
        whistleSound = blow;
    }
    // A list filled in beforehand is kept; only an empty one falls back to the land kinds.
    if (callAnimalId.empty()) callAnimalId = landKinds();
}

void UseWhistle::onFrame() {
    if (use_.edge() == 1) useWhistle();
}

// A kind's id is its index in allAnimals. Entries without a template or an AnimalAI are skipped,
// and without a manager the list comes back empty.
std::vector<std::int32_t> UseWhistle::landKinds() {
    std::vector<std::int32_t> kinds;
    const AnimalManager* manager = AnimalManager::manage;
    if (!manager) return kinds;
    for (int id = 0; id < static_cast<int>(manager->allAnimals.size()); ++id) {
        const Object* source = manager->templateOf(id);
        const AnimalAI* kind = source ? source->get<AnimalAI>() : nullptr;
        if (kind && !kind->waterOnly) kinds.push_back(id);
    }
    return kinds;
}

namespace {

/// The kinds of the island's table whose template carries the part T.
template <class T> std::vector<std::int32_t> kindsWith() {
    std::vector<std::int32_t> kinds;
    const AnimalManager* manager = AnimalManager::manage;
    if (!manager) return kinds;
    for (int id = 0; id < static_cast<int>(manager->allAnimals.size()); ++id)
        if (const Object* source = manager->templateOf(id); source && source->get<T>()) kinds.push_back(id);
    return kinds;
}

} // namespace

// These three lists test only which part a template carries, so a kind with both FarmAnimal and
// Vehicle appears in the farm list and the mount list.
std::vector<std::int32_t> UseWhistle::petKinds() { return kindsWith<AnimalAI_Pet>(); }
std::vector<std::int32_t> UseWhistle::farmKinds() { return kindsWith<FarmAnimal>(); }
std::vector<std::int32_t> UseWhistle::mountKinds() { return kindsWith<Vehicle>(); }

void UseWhistle::useWhistle() {
    const vec3 at = object().position();
    if (whistleSound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(whistleSound.get(), at);
    // The position is read again when the delay ends, so the notes rise from where the whistle is
    // by then.
    invoke(0.1, [this] {
        ParticleManager* particles = ParticleManager::manage;
        if (!particles) return;
        if (auto* notes = particles->find("callForHelpPart"))
            particles->emitParticleAtPosition(notes, object().position() + vec3(0, 0.3f, 0), 15);
    });
    if (Network::isActive() && !Network::isHost()) return;
    // Without a character above it, the whistle itself serves as the holder for position and
    // facing.
    const Object* holder = myChar ? &myChar->object() : &object();
    if (callVehicleAnimal) {
        if (FarmAnimalManager::manage && !callAnimalId.empty())
            FarmAnimalManager::manage->specialCallFarmAnimalToYou(callAnimalId.front(), at);
        return;
    }
    for (AnimalAI* animal : creaturesInReach(at, holder->position(), holder->forward())) {
        animal->callAnimalToPos(holder->position());
        if (isPetWhistle && myChar)
            if (AnimalAI_Pet* pet = animal->get<AnimalAI_Pet>()) pet->setNewFollowTo(myChar->netId());
        // The roll is made separately for each called entry, and not at all unless the whistle
        // pats.
        if (petsAllAnimalsThatHear && Random::range(0, 10) == 2)
            if (FarmAnimal* owned = animal->get<FarmAnimal>()) owned->petOnServer();
    }
}

// Two spheres are used. With radius 10 the first is centred 2.5 ahead of the holder, so a small
// creature 9 behind is 11.5 from its centre and goes uncalled when alone. If anything on the layer
// touches that sphere, the second, around the whistle, gathers creatures on all sides.
std::vector<AnimalAI*> UseWhistle::creaturesInReach(vec3 whistleAt, vec3 holderAt, vec3 forward) const {
    std::vector<AnimalAI*> called;
    // Nothing is called unless the sound reaches something ahead of the whistler at all.
    if (!Physics::checkSphere(holderAt + forward * (whistleRadius * 0.25f), whistleRadius, animalLayer)) return called;
    std::vector<AnimalAI*> heard;
    for (Collider* c : Physics::overlapSphere(whistleAt, whistleRadius, animalLayer)) {
        AnimalAI* animal = c->getInParents<AnimalAI>();
        // One creature can own several colliders; the heard list lets it through once.
        if (!animal || animal->isDead() || std::find(heard.begin(), heard.end(), animal) != heard.end()) continue;
        // A mount under a rider goes where the rider steers, whatever it hears.
        if (const Vehicle* ridden = animal->get<Vehicle>(); ridden && ridden->hasDriver()) continue;
        heard.push_back(animal);
        // There is no early exit on a match, which is what makes a doubled kind yield a doubled
        // call.
        for (std::int32_t id : callAnimalId)
            if (id == animal->animalId) called.push_back(animal);
    }
    return called;
}

} // namespace fm
