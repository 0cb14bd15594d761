// Netting a bug: the swing's hit box meets a bug, the holder's own peer takes it into the hand and
// asks the host to take the bug out of the world; the host checks that what it is asked to take is a
// live bug. Every peer then sees the net that caught it gripped in the catcher's left hand.
#include "animals/AnimalAI.h"
#include "animals/bugs/BugTypes.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/live/NPCHoldsItems.h"
#include "tools/MeleeAttacks.h"
#include "trade/randomobjects/RandomObjectGenerator.h"

#include <algorithm>

namespace fm {

namespace {
/// How far from its catcher the host still believes a bug was netted (a net reaches about two units;
/// the rest is the movement of both while the request travels).
constexpr float kNetReach = 8;
/// Seconds a netted bug is shown in the hand before the hand takes its quick-bar item back.

/// The live bug of a network id, or none: an id of anything else, a bug already caught or pooled, a
/// sea creature, all read as none.
BugTypes* liveCatch(std::uint32_t netId, bool underwater) {
    NetworkIdentity* identity = netId ? Network::find(netId) : nullptr;
    BugTypes* bug = identity ? identity->object().get<BugTypes>() : nullptr;
    if (!bug || bug->isUnderwaterCreature != underwater || !bug->object().activeInHierarchy()) return nullptr;
    const AnimalAI* ai = bug->get<AnimalAI>();
    return ai && !ai->isDead() && !bug->object().destroyPending() ? bug : nullptr;
}
} // namespace

BugTypes* BugTypes::liveBugOfId(std::uint32_t netId, bool underwater) { return liveCatch(netId, underwater); }

void MeleeAttacks::catchBug(BugTypes& bug) {
    if (hasCaughtBug || bug.isUnderwaterCreature) return;
    const InventoryItem* caught = bug.bugInvItem();
    if (!caught) return;
    if (NPCHoldsItems* resident = object().getInParents<NPCHoldsItems>()) {
        if (!Network::isHost()) return;
        hasCaughtBug = true;
        resident->catchBug(bug.netId());
        return;
    }
    if (!ownedHere()) return;
    CharMovement* catcher = holder();
    EquipItemToChar* equip = holderEquip();
    if (!catcher || !equip) return;
    hasCaughtBug = true;
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.pickUpItem.get());
    if (ParticleManager* particles = ParticleManager::manage)
        particles->emitAttackParticle(myHitBox ? myHitBox->object().position() : object().position(), 5);
    catcher->CmdCatchBug(bug.netId());
    if (Inventory* pockets = Inventory::instance(); pockets && consumeFuelOnSwing) pockets->useItemWithFuel();
    if (bug.IsSparkling() && RandomObjectGenerator::generate) RandomObjectGenerator::generate->GiveRandomBugReward();
    // The catch window puts the bug into the pockets as it closes, or asks what to do when they are full.
    equip->catchAndShowBug(caught->getItemId());
    // A guest sees its catch gone at once, before the host's word comes back.
    if (!Network::isHost()) bug.object().setActive(false);
}

void CharMovement::hostCatchBug(std::uint32_t bugToCatch) {
    BugTypes* bug = liveCatch(bugToCatch, false);
    if (!bug || glm::distance(bug->object().position(), object().position()) > kNetReach) return;
    if (NetworkNavMesh::nav)
        if (AnimalAI* ai = bug->get<AnimalAI>()) NetworkNavMesh::nav->UnSpawnAnAnimal(*ai, false);
}

} // namespace fm
