// The health hook: on every peer, the moment a change of health becomes something to see and hear.
// The host runs it inside the setter, clients when the changed value arrives.
#include "animals/AnimalAI.h"
#include "animals/SaveAlphaAnimal.h"
#include "animals/combat/Damageable.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "presentation/music/MusicManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/events/PaperLantern.h"
#include "townlife/wishes/WishManager.h"
#include "ui/notifications/NotificationManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <cstdlib>

namespace fm {
namespace {
constexpr int kDangerousWishId = 2;
/// Creature loot counts toward the day's hunting.
constexpr int kHuntingTally = 5;
} // namespace

void Damageable::OnTakeDamage(const std::int32_t& oldHealth, const std::int32_t& newHealth) {
    const int h = drivenVehicle() ? newHealth : std::clamp(newHealth, 0, std::max(0, maxHealth));
    // A festival lantern that is hit is knocked down: it drops its gift and floats off elsewhere.
    if (h < oldHealth && live_ && PaperLantern::takeHit(object())) return;
    if (h < oldHealth && live_) showLoss(oldHealth, h, newHealth - oldHealth);
    health = h;
    if (hostSide() && isVehicle && !myAnimalAi && health.get() < 1) isVehicle->wreck();
}

void Damageable::showLoss(int oldHealth, int h, int dif) {
    const bool visible = checkIfShouldShowDamage(dif);
    if (isLocalPlayersOwn() && StatusManager::manage) StatusManager::manage->takeDamageUIChanges(std::abs(dif));
    if (h == maxHealth) return;
    if (NotificationManager::manage) NotificationManager::manage->createDamageNotification(oldHealth - h, object());
    reactByKind(h, visible);
    if (isLocalPlayersOwn() && visible && CameraController::control)
        CameraController::control->shakeScreenMax(0.35f, 0.5f);
    if (visible && ParticleManager::manage) {
        const vec3 at = object().position() + vec3(0, 0.5f, 0);
        ParticleManager::manage->emitAttackParticle(at, h < 1 ? 100 : 35);
        ParticleManager::manage->emitRedAttackParticle(at, h < 1 ? 100 : 50);
    }
    playHitSound(h, visible);
    if (h < 1 && hostSide() && !myAnimalAi) hostObjectDeath();
}

void Damageable::reactByKind(int h, bool visible) {
    if (!myAnim || myAnimalAi) {
        if (myAnimalAi && h < 1)
            onAnimalDeath();
        else if (myAnimalAi && visible)
            myAnimalAi->takeAHitLocal();
        else if (isVehicle && h < 1 && ParticleManager::manage)
            ParticleManager::manage->emitDeathParticle(object().position() + vec3(0, 0.6f, 0));
    } else if (visible) {
        myAnim->setTrigger("TakeHit");
    }
}

void Damageable::playHitSound(int h, bool visible) {
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds) return;
    const GameSounds& s = sounds->sounds;
    ASound* sound = nullptr;
    if (visible) {
        const bool organic = myAnimalAi || myChar;
        if (h < 1 && !customDeathSound.empty())
            sound = sounds->find(customDeathSound);
        else if (h >= 1 && !customDamageSound.empty())
            sound = sounds->find(customDamageSound);
        else if (organic)
            sound = (h < 1 ? s.finalImpactSound : s.impactDamageSound).get();
        else
            sound = (h < 1 ? s.nonOrganicFinalHitSound : s.nonOrganicHitSound).get();
    } else if (health.get() < maxHealth) {
        sound = s.statusDamageSound.get();
    }
    if (sound) sounds->playASoundAtPoint(sound, object().position());
}

void Damageable::onAnimalDeath() {
    if (!myAnimalAi) return;
    // A pet at no health faints and goes home instead of dying.
    if (AnimalAI_Pet* pet = get<AnimalAI_Pet>()) {
        pet->onPetDeath();
        return;
    }
    myAnimalAi->onDeath();
    // Bringing an alpha down ends the fight with the victory flourish, on every peer that hears the
    // danger theme.
    if (myAnimalAi->saveAsAlpha && MusicManager::manage) MusicManager::manage->PlayCombatMusicStinger();
    startRoutine(disapearAfterDeathAnimation(), "disapearAfterDeathAnimation");
    // Only an alpha's kill answers the board's hunting posts.
    if (hostSide() && myAnimalAi->saveAsAlpha)
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
            sharer->RpcCheckHuntingTaskCompletion(myAnimalAi->animalId, object().position());
}

Routine Damageable::disapearAfterDeathAnimation() {
    // The fall plays out before the loot appears and the body goes.
    co_await seconds(instantDie ? 0.0 : 1.5);
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.animalDiesSound)
        sounds->playASoundAtPoint(sounds->sounds.animalDiesSound.get(), object().position());
    if (!hostSide()) co_return;
    co_await seconds(0.15);
    const int passes = WishManager::IsWishActive(kDangerousWishId) ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (const Ref<Object>& point : dropPositions)
            if (point) dropLoot(lootDrops, point->position(), true);
        dropLoot(guaranteedDrops, object().position(), true);
    }
    if (myAnimalAi && NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnAnAnimal(*myAnimalAi, false);
}

void Damageable::dropLoot(const std::string& key, vec3 at, bool hunting) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    InventoryItemLootTable* table = key.empty() ? nullptr : LootTables::table(key);
    const int item = sharer && table ? table->getRandomDropFromTable() : -1;
    if (item < 0) return;
    const Inventory& catalogue = *Inventory::instance();
    const InventoryItem* rules = catalogue.item(item);
    const int amount = rules && rules->hasFuel ? std::max(1, rules->fuelMax) : 1;
    sharer->spawnAServerDrop(item, amount, at, nullptr, true, hunting ? kHuntingTally : -1);
}

void Damageable::dropFromCarrier() {
    PickUpAndCarry* carry = get<PickUpAndCarry>();
    if (!carry || carry->beingCarriedBy.get() == 0) return;
    if (NetworkIdentity* carrier = Network::find(carry->beingCarriedBy.get()))
        if (CharPickUp* hands = carrier->object().get<CharPickUp>()) hands->RpcDropCarriedItem();
    carry->beingCarriedBy = 0;
}

void Damageable::hostObjectDeath() {
    // A broken trap crate opens: the creature runs free and the trap comes back.
    if (TrappedAnimal* crate = get<TrappedAnimal>()) {
        dropFromCarrier();
        crate->OpenTrap();
        return;
    }
    // Only carryable things break apart here; everything else that can be hurt has rules of its own.
    PickUpAndCarry* carry = get<PickUpAndCarry>();
    if (!carry && spawnWorldObjectOnDeath.empty()) return;
    // A thing broken in a player's arms is let go first.
    dropFromCarrier();
    if (carry) carry->RemoveAuthorityBeforeBeforeServerDestroy();
    // A fallen object broken open is what an investigation on the board asks for.
    if (carry && carry->investigationItem && BulletinBoard::board)
        BulletinBoard::board->checkForInvestigationPostAndComplete(object().position());
    if (spawnWorldObjectOnDeath.empty() && carry) {
        // A carryable's loot falls where it broke, whatever its drop points say.
        const vec3 at = object().position();
        for (std::size_t i = 0; i < dropPositions.size(); ++i) dropLoot(lootDrops, at, false);
        dropLoot(guaranteedDrops, at, false);
    }
    startRoutine(DestroyWithDelay(), "DestroyWithDelay");
}

Routine Damageable::DestroyWithDelay() {
    log::info("Delayed destroy:[Netid = {}", netId());
    co_await nextFrame();
    log::info("Destroying Now: [Netid= {}", netId());
    // What it leaves behind stands up on every peer as it goes.
    if (!spawnWorldObjectOnDeath.empty())
        if (PickUpAndCarry* carry = get<PickUpAndCarry>(); carry && NetworkMapSharer::Instance)
            NetworkMapSharer::Instance->RpcSpawnCarryWorldObject(carry->prefabId, object().position(),
                                                                 object().rotation());
    Network::destroy(object());
}

} // namespace fm
