#include "tools/ItemHitBox.h"

#include "animals/AnimalAI.h"
#include "animals/bugs/BugTypes.h"
#include "animals/combat/Damageable.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/MeleeAttacks.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ItemHitBox)

void ItemHitBox::onCreate() {
    myCollider = get<Collider>();
    if (myCollider) myCollider->setEnabled(false);
    if (!myAttacks) myAttacks = getInParents<MeleeAttacks>();
    if (!isAnimal) isAnimal = getInParents<AnimalAI>();
}

void ItemHitBox::setIsAnimal(AnimalAI* animal) { isAnimal = Ref<AnimalAI>(animal); }

void ItemHitBox::startAttack() {
    if (!myCollider) myCollider = get<Collider>();
    attackOn = true;
    damageablesToAttackOnSwing.clear();
    if (myCollider) myCollider->setEnabled(true);
    stopRoutines("splash");
    startRoutine(splashCheck(), "splash");
}

void ItemHitBox::endAttack() {
    attackOn = false;
    damageablesToAttackOnSwing.clear();
    if (myCollider) myCollider->setEnabled(false);
    hasSplashed = false;
}

bool ItemHitBox::checkForStun() const {
    if (chanceToStun == 0) return false;
    return Random::range(0.0f, 100.0f) <= chanceToStun;
}

const Object* ItemHitBox::holderRoot() const {
    const CharMovement* player = getInParents<CharMovement>();
    if (player) return &player->object();
    const AnimalAI* animal = isAnimal.get();
    return animal ? &animal->object() : nullptr;
}

void ItemHitBox::onPhysicsStep() {
    // A box carried by a moving body sweeps what it passes through itself, every step it is open,
    // so a swing finds bodies that are moved by the network as surely as ones that fall into it.
    const auto* sphere = dynamic_cast<const SphereCollider*>(myCollider.get());
    if (!attackOn || !sphere) return;
    // Only what can be struck or caught matters to a swing: the ground and the still things about it,
    // most of what the sphere meets, are not tested at all.
    const ColliderFilter strikable = [this](const Collider& c) {
        return c.object().getInParents<Damageable>() || (myAttacks && c.object().getInParents<BugTypes>());
    };
    for (Collider* other : Physics::overlapSphere(object().transformPoint(sphere->center), sphere->radius, ~0u,
                                                  Triggers::Ignore, strikable))
        if (attackOn && other) onTriggerEnter(*other);
}

void ItemHitBox::onTriggerEnter(Collider& other) {
    if (!attackOn) return;
    // A swing that reaches a bug catches it, and goes on to whatever else it strikes.
    if (myAttacks)
        if (BugTypes* bug = other.object().getInParents<BugTypes>()) {
            myAttacks->catchBug(*bug);
            // A net only catches; a weapon that meets a bug strikes it as well.
            if (!myAttacks->isWeapon) return;
        }
    Damageable* target = other.object().getInParents<Damageable>();
    if (!target || &target->object() == holderRoot()) return;
    if (isAnimal && !target->checkIfCanBeDamagedBy(isAnimal->animalId)) return;
    if (target->isFriendly && !canDamageFriendly) return;
    const bool seen = std::any_of(damageablesToAttackOnSwing.begin(), damageablesToAttackOnSwing.end(),
                                  [&](const Ref<Damageable>& d) { return d.get() == target; });
    if (seen) return;
    damageablesToAttackOnSwing.emplace_back(target);
    SoundManager* sounds = SoundManager::Instance;
    if (sounds && !playSoundIfHit.empty() && damageablesToAttackOnSwing.size() == 1)
        if (ASound* sound = sounds->find(playSoundIfHit)) sounds->playASoundAtPoint(sound, object().position());
    if (myAttacks) {
        myAttacks->attackAndDealDamage(*target);
        return;
    }
    if (shotByLocalPlayer && TileObjectHealthBar::tile) TileObjectHealthBar::tile->setCurrentlyHitting(target);
    if (Network::isActive() && !Network::isHost()) return;
    if (isAnimal && target->isAnAnimal() && target->isAnAnimal()->animalId == isAnimal->animalId) return;
    if (attackDamageAmount > 0)
        target->attackAndDoDamage(attackDamageAmount, &object(), specialKnockback == 0 ? 2.5f : specialKnockback);
    if (checkForStun()) {
        if (stunWithLight)
            target->stunWithLight(0);
        else
            target->stun();
    }
    if (fireDamage) target->setOnFire();
    if (poisonDamage) target->poison();
}

Routine ItemHitBox::splashCheck() {
    while (attackOn && myAttacks && !hasSplashed) {
        const vec3 p = object().position();
        const int tx = math::truncate(p.x) / 2, tz = math::truncate(p.z) / 2;
        const WorldManager* world = WorldManager::instance();
        if (p.y < 0.6f && world && WorldManager::isPositionOnMap(tx, tz) && world->waterMap(tx, tz)) {
            if (ParticleManager* particles = ParticleManager::manage) {
                particles->waterSplash(p, 6);
                particles->waterWakePart(p, 8);
            }
            if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.bigWaterSplash)
                sounds->playASoundAtPoint(sounds->sounds.bigWaterSplash.get(), p);
            hasSplashed = true;
        }
        co_await nextFrame();
    }
}

} // namespace fm
