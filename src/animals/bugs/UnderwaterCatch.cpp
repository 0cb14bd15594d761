// Catching a creature of the sea floor or the river bed: a diver reaches in front with the Interact
// button and takes it by hand. The diver's peer keeps it and credits it; the host takes the creature
// out of the world only when what it is asked to take is a live sea creature.
#include "animals/AnimalAI.h"
#include "animals/bugs/BugTypes.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "ui/notifications/NotificationManager.h"

#include <glm/geometric.hpp>

namespace fm {

namespace {
/// How far in front of a diver the hand reaches, and how wide.
constexpr float kReachAhead = 1.2f, kReachRadius = 1.1f;
/// How far from its diver the host still believes a creature was taken.
constexpr float kHostReach = 8;
constexpr int kFishingSkill = 3, kFishingXp = 4;
} // namespace

BugTypes* CharPickUp::underwaterCreatureAhead() const {
    const CharMovement* body = get<CharMovement>();
    if (!body || !body->underWater.get()) return nullptr;
    const Object& me = object();
    const vec3 reach = me.position() + me.forward() * kReachAhead;
    BugTypes* nearest = nullptr;
    float best = 0;
    for (Collider* hit : Physics::overlapSphere(reach, kReachRadius, ~0u, Triggers::Ignore)) {
        BugTypes* creature = hit ? hit->object().getInParents<BugTypes>() : nullptr;
        if (!creature || !creature->isUnderwaterCreature || !creature->bugInvItem()) continue;
        const float d = glm::distance(creature->object().position(), reach);
        if (!nearest || d < best) nearest = creature, best = d;
    }
    return nearest;
}

bool CharPickUp::catchUnderwaterCreatureAhead() {
    BugTypes* creature = underwaterCreatureAhead();
    if (!creature) return false;
    Inventory* pockets = Inventory::instance();
    const int caught = creature->getBugTypeId();
    if (!pockets || !pockets->addItemToInventory(caught, 1, true)) {
        // Full pockets leave the creature where it is.
        if (NotificationManager::manage) NotificationManager::manage->turnOnPocketsFullNotification(false);
        return true;
    }
    CharLevelManager::addToDayTally(caught, 1, kFishingSkill);
    CharLevelManager::addXp(CharLevelManager::SkillTypes::Fishing, kFishingXp);
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->play2DSound(sounds->sounds.pickUpUnderwaterCreature.get());
    PediaManager::addCaughtToList(caught);
    CmdCatchUnderwater(creature->netId());
    DailyTaskGenerator::doATask(DailyTaskGenerator::CatchACritter, 1);
    // A guest sees its catch gone at once, before the host's word comes back.
    if (!Network::isHost()) creature->object().setActive(false);
    return true;
}

bool CharPickUp::showUnderwaterCatchPrompt(NotificationManager& notices) {
    const BugTypes* creature = underwaterCreatureAhead();
    const InventoryItem* item = creature ? creature->bugInvItem() : nullptr;
    if (!item) return false;
    notices.showButtonPrompt(TransLoaderHalper::ToTrans("Catch") + " " + item->getInvItemName(), "B",
                             creature->object().position());
    return true;
}

void CharPickUp::hostCatchUnderwater(std::uint32_t idToCatch) {
    BugTypes* creature = BugTypes::liveBugOfId(idToCatch, true);
    if (!creature || glm::distance(creature->object().position(), object().position()) > kHostReach) return;
    if (NetworkNavMesh::nav)
        if (AnimalAI* ai = creature->get<AnimalAI>()) NetworkNavMesh::nav->UnSpawnAnAnimal(*ai, false);
}

} // namespace fm
