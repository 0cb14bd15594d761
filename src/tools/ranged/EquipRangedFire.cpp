// The shots of a held ranged weapon on their way through the host. The holder's weapon asks for a
// shot; the host checks that the sender really holds a ranged weapon and that every number it sent is
// sane and within that weapon's reach, then either tells every peer to fly the projectile or makes the
// thrown object itself. The projectile calls of the world-sharing object live here too: creatures and
// area attacks fire through them.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/channel/ChannelChecks.h"
#include "tools/ranged/Projectile.h"
#include "tools/ranged/ProjectileSpawn.h"
#include "tools/ranged/RangedWeapon.h"

#include <algorithm>
#include <string_view>

namespace fm {

namespace {
/// How far from the sender, as the host sees it, a shot may start.
constexpr float kShotReach = 4;

void refuseShot(std::string_view command, ConnectionId from) {
    log::warn("{} from connection {} refused: not a shot the held weapon makes", command, from);
}

bool finiteVec(vec3 v) { return channel::finite(v.x) && channel::finite(v.y) && channel::finite(v.z); }

const Projectile* projectileTemplate() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* tmpl = sharer ? Scene::current().findTemplate(sharer->projectileTemplate) : nullptr;
    return tmpl ? tmpl->get<Projectile>() : nullptr;
}

Projectile* makeProjectile(vec3 at, quat rotation) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* tmpl = sharer ? Scene::current().findTemplate(sharer->projectileTemplate) : nullptr;
    if (!tmpl) {
        log::warn("projectile: there is no projectile template");
        return nullptr;
    }
    Object* made = Scene::current().instantiate(*tmpl, at, rotation);
    made->setActive(true);
    return made->get<Projectile>();
}
} // namespace

const RangedWeapon* EquipItemToChar::checkedRangedShot(vec3 spawnPos, vec3 direction, float strength) const {
    const RangedWeapon* weapon = itemCurrentlyHolding ? RangedWeapon::ofItem(*itemCurrentlyHolding) : nullptr;
    if (!weapon || !finiteVec(spawnPos) || !finiteVec(direction) || !channel::finite(strength)) return nullptr;
    if (glm::length(direction) > 1.01f || strength < 1 || strength > std::max(1.0f, weapon->strengthMax))
        return nullptr;
    if (glm::length(spawnPos - object().position()) > kShotReach) return nullptr;
    return weapon;
}

void EquipItemToChar::onCmdFireProjectileAtDir(vec3 spawnPos, vec3 direction, float strength, int projectileId) {
    const RangedWeapon* weapon = checkedRangedShot(spawnPos, direction, strength);
    if (!weapon || !weapon->spawnAndFire.empty() || projectileId != weapon->projectileId) {
        refuseShot(CmdFireProjectileAtDir.name(), sender());
        return;
    }
    RpcFireAtAngle(spawnPos, direction, strength, projectileId);
}

void EquipItemToChar::onRpcFireAtAngle(vec3 spawnPos, vec3 forward, float strength, int projectileId) {
    const Projectile* tmpl = projectileTemplate();
    if (!tmpl || projectileId < 0 || projectileId >= tmpl->typeCount() || !finiteVec(spawnPos) || !finiteVec(forward))
        return;
    const quat rotation = holdPos ? holdPos->rotation() : object().rotation();
    if (Projectile* shot = makeProjectile(spawnPos, rotation))
        shot->SetUpProjectile(projectileId, &object(), forward, strength);
}

void EquipItemToChar::onCmdSpawnProjectileObject(int itemId, vec3 spawnPos, vec3 direction, float strength, int invId) {
    const RangedWeapon* weapon = checkedRangedShot(spawnPos, direction, strength);
    const Inventory* pockets = Inventory::instance();
    // The thrower must be the held item, and what it throws its own ammunition.
    const bool fits = weapon && pockets && !weapon->spawnAndFire.empty() && itemId == currentlyHoldingItemId.get() &&
                      channel::validItem(invId) && invId == pockets->idOfKey(weapon->useAsAmmo);
    if (!fits || !Network::isRegisteredTemplate(weapon->spawnAndFire)) {
        refuseShot(CmdSpawnProjectileObject.name(), sender());
        return;
    }
    const Object* tmpl = Scene::current().findTemplate(weapon->spawnAndFire);
    if (!tmpl) return;
    Object* thrown = Scene::current().instantiate(*tmpl, spawnPos, quat(1, 0, 0, 0));
    if (auto* spawn = thrown->get<ProjectileSpawn>()) {
        spawn->SetInvItem(invId);
        spawn->SyncDirectionAndSpeed(direction, strength);
    }
    Network::spawn(*thrown, sender());
}

void NetworkMapSharer::fireProjectile(int projectileId, Object& firedBy, vec3 dir) {
    vec3 at = firedBy.position();
    quat rotation = firedBy.rotation();
    if (const auto* equip = firedBy.get<EquipItemToChar>()) {
        const Object* hold = equip->holdPos ? equip->holdPos.get() : &firedBy;
        at = hold->position() + firedBy.forward();
        rotation = hold->rotation();
    } else if (const Object* from = firedBy.findDeep("FireFrom")) {
        at = from->position();
        rotation = from->rotation();
    }
    if (Projectile* shot = makeProjectile(at, rotation)) shot->SetUpProjectile(projectileId, &firedBy, dir);
}

void NetworkMapSharer::fireProjectile(int projectileId, Object& firedBy, vec3 startPos, vec3 dir) {
    Projectile* shot = makeProjectile(startPos, quat(1, 0, 0, 0));
    if (!shot) return;
    shot->SetUpProjectile(projectileId, &firedBy, dir, 4);
    shot->damageFriendly = false;
}

} // namespace fm
