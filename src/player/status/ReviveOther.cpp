// Reviving another player: the reviver's Interact on a fainted body in front, the host's wait while
// the reviver pats them, and the revived player's peer getting up where they lie with full stamina.
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"

#include <glm/geometric.hpp>

namespace fm {

namespace {
/// How far in front of the reviver a fainted body may lie.
constexpr float reviveReach = 2.2f;

CharMovement* faintedPlayerAhead(const Object& reviver) {
    const vec3 probe = reviver.position() + reviver.forward() * 1.2f;
    for (CharMovement* other : Scene::current().findObjectsOfType<CharMovement>()) {
        if (&other->object() == &reviver || !other->reviveBox || !other->reviveBox->activeSelf()) continue;
        vec3 gap = other->object().position() - probe;
        gap.y = 0;
        if (glm::length(gap) <= reviveReach) return other;
    }
    return nullptr;
}

CharMovement* playerById(std::uint32_t netId) {
    NetworkIdentity* found = Network::find(netId);
    return found ? found->object().get<CharMovement>() : nullptr;
}
} // namespace

bool CharPickUp::reviveAhead() {
    const Inventory* inventory = Inventory::instance();
    if (!isLocalPlayer() || !inventory || !inventory->CanMoveCharacter()) return false;
    CharMovement* fainted = faintedPlayerAhead(object());
    if (!fainted) return false;
    fainted->reviveBox->setActive(false);
    CmdReviveOtherChar(fainted->netId());
    return true;
}

void CharPickUp::hostReviveOtherChar(std::uint32_t reviveId) {
    CharMovement* fainted = playerById(reviveId);
    // Only a player lying fainted can be revived: anyone else would be knocked down to 5 health.
    if (!fainted || fainted == get<CharMovement>() || !fainted->reviveBox || !fainted->reviveBox->activeSelf()) return;
    RpcReviveDelay(reviveId);
    startRoutine(hostRevival(reviveId), "revival");
}

Routine CharPickUp::hostRevival(std::uint32_t reviveId) {
    co_await seconds(1);
    CharMovement* revived = playerById(reviveId);
    // A player who got up by themselves (or was revived by someone else) during the pat keeps what
    // they have: fainting is health below 1 on the host.
    auto* health = revived ? revived->get<Damageable>() : nullptr;
    if (!health || health->health.get() >= 1) co_return;
    health->health = 5;
    revived->stamina = 50;
    NetworkIdentity* identity = revived->identity();
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && identity)
        sharer->TargetGiveStamina(identity->owner());
}

void CharPickUp::onReviveDelay(std::uint32_t reviveId) { startRoutine(reviveAnimation(reviveId), "reviveAnim"); }

Routine CharPickUp::reviveAnimation(std::uint32_t reviveId) {
    if (CharMovement* revived = playerById(reviveId); revived && revived->reviveBox)
        revived->reviveBox->setActive(false);
    if (auto* me = get<CharMovement>(); me && me->myAnim) me->myAnim->setTrigger("Pet");
    co_await seconds(1);
    if (CharMovement* revived = playerById(reviveId); revived && revived->myAnim)
        revived->myAnim->setBool("Fainted", false);
}

void CharInteract::staminaFromRevival() {
    if (StatusManager* status = StatusManager::manage) status->staminaGivenByReviver();
}

} // namespace fm
