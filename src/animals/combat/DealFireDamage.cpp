/*
 * Turns a touch on the trigger into fire on the Damageable found at or above the touched collider,
 * set directly on the host or without a network, and otherwise requested by net id through the
 * local player's command.
 */
#include "animals/combat/DealFireDamage.h"

#include "animals/combat/Damageable.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"

namespace fm {

REGISTER_BEHAVIOUR(DealFireDamage)

void DealFireDamage::onTriggerEnter(Collider& other) {
    Damageable* target = other.object().getInParents<Damageable>();
    if (!target) return;
    if (Network::isHost() || !Network::isActive()) {
        target->setOnFire();
        return;
    }
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (sharer && sharer->localChar && target->isSpawned()) sharer->localChar->CmdSetOnFire(target->netId());
}

} // namespace fm
