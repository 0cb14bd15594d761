// Requests of the player object about harm and condition: a melee hit with its stun, fire and hunting
// experience, fire set by a trigger seen on a client, the player's own damage and healing, defence,
// healing over time, fainting and revival; and a crop grown at once. The host checks what each names,
// then lets the health component of the object (or the world) apply it.
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CharNetworkOptions.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "tools/ItemHitBox.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

using namespace channel;

namespace {
/// How far (as the host sees the two) a melee hit may land from the attacker: the longest swing past
/// the body, a big creature's middle behind its hide, and a running guest's few frames of lag.
constexpr float kMeleeReach = 8;
/// The largest multiplier a client sends: the strongest hunting buff (level 3) adds a sixth a level.
constexpr float kMostMeleeMultiplier = 1 + 3.0f / 6;

/// The host's own rule of who a swing may hurt, whatever the client says it hit: nothing out of reach,
/// nothing friendly unless the weapon may hurt friends, and another player only with their versus
/// switch on.
bool meleeMayHurt(const CharMovement& attacker, const Damageable& target, const ItemHitBox* box) {
    if (&target.object() == &attacker.object()) return false;
    if (glm::length(target.object().position() - attacker.object().position()) > kMeleeReach) return false;
    if (target.isFriendly && !(box && box->canDamageFriendly)) return false;
    if (target.object().get<CharMovement>()) {
        const CharNetworkOptions* options = target.object().get<CharNetworkOptions>();
        if (!options || !options->pvpOn.get()) return false;
    }
    return true;
}

/// The health component of the spawned object `netId`, or none.
Damageable* healthOf(std::uint32_t netId) {
    if (netId == 0) return nullptr;
    NetworkIdentity* found = Network::find(netId);
    return found ? found->object().get<Damageable>() : nullptr;
}
} // namespace

void CharMovement::hostCharFaints() { RpcSetCharFaints(true); }

void CharMovement::hostReviveSelf() {
    if (Damageable* health = get<Damageable>()) {
        health->onFire = false;
        health->health = 5;
    }
    stamina = 5;
    RpcSetCharFaints(false);
}

void CharMovement::hostSetDefenceBuff(float newDefence) {
    if (!finite(newDefence) || newDefence <= 0) return;
    if (Damageable* health = get<Damageable>()) health->defence = newDefence;
}

void CharMovement::hostSetHealthRegen(float timer, std::int32_t level) {
    if (!finite(timer) || timer < 0 || level < 1) return;
    if (Damageable* health = get<Damageable>()) health->startRegenAndSetTimer(timer, level);
}

void CharMovement::hostGiveHealthBack(std::int32_t amount) {
    if (Damageable* health = get<Damageable>()) health->changeHealth(amount);
}

void CharMovement::hostTakeDamage(std::int32_t damageAmount) {
    if (Damageable* health = get<Damageable>()) health->attackAndDoDamage(damageAmount, &object(), 2.5f);
}

void CharMovement::hostDealDamage(std::uint32_t netId, float multiplier) {
    Damageable* target = healthOf(netId);
    if (!target || !finite(multiplier) || multiplier < 0) return;
    // A hit with nothing in hand has no weapon to take its damage from: it is ignored.
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!held) return;
    const ItemHitBox* box = MeleeAttacks::authoredHitBox(*held);
    if (!meleeMayHurt(*this, *target, box)) return;
    multiplier = std::min(multiplier, kMostMeleeMultiplier);
    const bool wasAlive = target->health.get() > 0;
    const double raw = static_cast<double>(held->weaponDamage) * multiplier;
    if (raw > 0) target->attackAndDoDamage(math::roundHalfEven(raw), &object(), held->weaponKnockback);
    if (box && box->checkForStun()) {
        if (box->stunWithLight)
            target->stunWithLight(box->attackDamageAmount);
        else
            target->stun();
    }
    if (target->health.get() > 0 && box && box->fireDamage) target->setOnFire();
    // Only the hit that kills earns the hunt: a creature already down gives nothing more.
    AnimalAI* creature = target->isAnAnimal();
    if (creature && wasAlive && target->health.get() <= 0 && NetworkMapSharer::Instance)
        NetworkMapSharer::Instance->TargetGiveHuntingXp(sender(), creature->animalId, creature->getVariationNo());
}

void CharMovement::hostDealDirectDamage(std::uint32_t netId, std::int32_t damageAmount) {
    // No part of the game sends this; a changed client that does is held to a melee hit's rules, so it
    // cannot strike from afar, a friend, or a player who has not chosen to fight.
    Damageable* target = healthOf(netId);
    if (target && damageAmount > 0 && meleeMayHurt(*this, *target, nullptr))
        target->attackAndDoDamage(damageAmount, &object(), 2.5f);
}

void CharMovement::hostSetOnFire(std::uint32_t damageableId) {
    if (Damageable* target = healthOf(damageableId)) target->setOnFire();
}

void CharMovement::hostUseInstaGrow(std::int32_t xPos, std::int32_t yPos) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!validTile(xPos, yPos) || !world || !sharer) return;
    // Only a pinch of growth powder in the sender's hand grows a crop, and only a crop: trees refuse it.
    if (!holdsTagged(myEquip.get(), "growth_powder")) return;
    const int id = world->onTileMap(xPos, yPos);
    const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    if (!rules || rules->growthStages <= 0 || !rules->growth.needsTilledSoil) return;
    const int by = Random::range(1, 4);
    const int stage = std::clamp(world->onTileStatusMap(xPos, yPos) + by, 0, rules->growthStages - 1);
    sharer->RpcGiveOnTileStatus(stage, xPos, yPos);
    sharer->RpcUseInstagrow(xPos, yPos);
}

} // namespace fm
