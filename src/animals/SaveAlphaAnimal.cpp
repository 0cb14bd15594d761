// The alpha's days, counted down by the world's day change while it lives, and its health scaled by
// the players hunting it.
#include "animals/SaveAlphaAnimal.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/combat/Damageable.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"

namespace fm {

void SaveAlphaAnimal::takeBaseHealth() {
    const AnimalAI* ai = get<AnimalAI>();
    const Object* source = ai && AnimalManager::manage ? AnimalManager::manage->templateOf(ai->animalId) : nullptr;
    const Damageable* kind = source ? source->get<Damageable>() : nullptr;
    if (kind)
        baseMaxHealth = kind->maxHealth;
    else if (const Damageable* own = get<Damageable>())
        baseMaxHealth = own->maxHealth;
}

void SaveAlphaAnimal::onStart() { takeBaseHealth(); }

void SaveAlphaAnimal::onEnable() {
    if (WorldManager* world = WorldManager::instance(); world && !dayChange_)
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { takeADayAway(); });
    AdjustMaxHealthForMultiplayer();
}

void SaveAlphaAnimal::onDisable() {
    if (WorldManager* world = WorldManager::instance(); world && dayChange_)
        world->changeDayEvent.unsubscribe(dayChange_);
    dayChange_ = 0;
}

void SaveAlphaAnimal::AdjustMaxHealthForMultiplayer() {
    Damageable* health = get<Damageable>();
    if (!health) return;
    if (baseMaxHealth <= 0) takeBaseHealth();
    const int players = NetworkNavMesh::nav ? NetworkNavMesh::nav->getPlayerCount() : 1;
    health->maxHealth =
        players > 1 ? baseMaxHealth + math::roundHalfEven(static_cast<double>(baseMaxHealth * (players - 1)) / 1.5)
                    : baseMaxHealth;
}

REGISTER_BEHAVIOUR(SaveAlphaAnimal)

} // namespace fm
