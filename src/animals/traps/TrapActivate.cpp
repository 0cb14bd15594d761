#include "animals/traps/TrapActivate.h"

#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/taming/Taming.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(TrapActivate)

namespace {

/// How near a creature's body must come to the trap's middle to spring it.
constexpr float kTrapReach = 0.9f;
constexpr double kFeelEvery = 0.2;

} // namespace

bool TrapActivate::catches(const AnimalAI& creature) const {
    return std::any_of(canCatch.begin(), canCatch.end(),
                       [&](const std::string& kind) { return taming::speciesOfTemplate(kind) == creature.animalId; });
}

void TrapActivate::fitTo(Object& shown, const TileObjectSettings& rules) {
    if (rules.parts.trapCatches.empty()) return;
    TrapActivate* trap = shown.get<TrapActivate>() ? shown.get<TrapActivate>() : shown.add<TrapActivate>();
    trap->canCatch = rules.parts.trapCatches;
}

void TrapActivate::onEnable() { startRoutine(feelForCreatures(), "feelForCreatures"); }

Routine TrapActivate::feelForCreatures() {
    static const unsigned creatures = Layers::bit(Layers::byName("Animal"));
    for (;;) {
        co_await seconds(kFeelEvery);
        if (!Network::isHost() || !NetworkMapSharer::Instance) continue;
        const vec3 at = object().position();
        for (Collider* c : Physics::overlapSphere(at + vec3(0, 0.4f, 0), kTrapReach, creatures)) {
            AnimalAI* creature = c->getInParents<AnimalAI>();
            if (!creature || !creature->isSpawned() || creature->isDead() || creature->get<FarmAnimal>()) continue;
            if (!catches(*creature)) continue;
            // The trap's tile: its world x and z each truncated to a whole number and halved.
            NetworkMapSharer::Instance->ActivateTrap(creature->netId(), math::truncate(at.x) / 2,
                                                     math::truncate(at.z) / 2);
            co_return;
        }
    }
}

} // namespace fm
