#include "tools/ToolDoesDamage.h"

#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "tools/HeldItemUse.h"
#include "tools/Instagrow.h"
#include "tools/LevelTerrain.h"
#include "tools/MeleeAttacks.h"
#include "tools/MetalDetectorUse.h"
#include "tools/TapeMeasure.h"
#include "tools/UseTeleCaller.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// Chips that fly off a surface the tool bounces from.
constexpr int kClangParticles = 5;
/// Wake stirred up where a can is dipped, that far ahead of the holder.
constexpr int kRefillParticles = 15;
constexpr float kRefillReach = 1.5f;
/// A ledge this much above the holder's feet stops a swing aimed at open ground.
constexpr float kLedgeHeight = 2;

/// A tool that pours water on the ground (a watering can) fills up again from water in front of it.
bool refillsInWater(const WorldManager& world, const InventoryItem& item) {
    if (!item.hasFuel || item.placeableTileType < 0 || !world.validGroundId(item.placeableTileType)) return false;
    const TileTypes& made = world.tileTypes[static_cast<std::size_t>(item.placeableTileType)];
    return made.isWetTilledDirt || made.isWetFertilizedDirt;
}

/// Tops the held can up on the holder's own peer.
void refill(const InventoryItem& item) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->invSlots.empty()) return;
    InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    if (slot.itemNo == item.getItemId()) slot.updateSlotContentsAndRefresh(slot.itemNo, item.fuelMax);
}
} // namespace

void ToolDoesDamage::onCreate() {
    myCharInteract = getInParents<CharInteract>();
    if (myCharInteract && myCharInteract->myEquip) holding = myCharInteract->myEquip->itemCurrentlyHolding;
}

bool ToolDoesDamage::onAnimationEvent(std::string_view name, int argument) {
    // The tool's own clip plays on this object; its swing lives below it.
    if (name == "earlyMissCheck") {
        earlyMissCheck();
        return true;
    }
    MeleeAttacks* swing = getInChildren<MeleeAttacks>(true);
    return swing && swing->runEvent(name, argument);
}

void ToolDoesDamage::attachHeldParts(Object& held, const InventoryItem& item) {
    if (item.tag == kMetalDetectorTag && !held.get<MetalDetectorUse>()) held.add<MetalDetectorUse>();
    if (item.tag == kTapeMeasureTag && !held.get<UseTapeMeasure>()) held.add<UseTapeMeasure>();
    // A weapon gets its swing as a weapon; the detector, the tape and the items with a use of their own
    // (a growth powder, a levelling tool, a caller) are not swung at things.
    if (item.weaponDamage <= 1 && !held.get<MetalDetectorUse>() && !held.get<UseTapeMeasure>() && !hasHeldUse(item))
        MeleeAttacks::attachToolSwing(held, item);
}

ivec2 ToolDoesDamage::targetTile() const {
    if (!myCharInteract) return ivec2(-1);
    if (myCharInteract->isLocalPlayer()) return myCharInteract->selectedTile;
    const vec2 at = myCharInteract->currentlyAttackingPos.get();
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

Animator* ToolDoesDamage::clangAnimator() const {
    Animator* anim = get<Animator>();
    return anim && anim->hasParameter("Clang") ? anim : nullptr;
}

void ToolDoesDamage::doDamageNow() {
    // A second hit event close behind the first (two clips ending together) is the same hit.
    if (!canDamage) return;
    canDamage = false;
    startRoutine(hitGap(), "hitGap");
    // A resident's tool lands where the host's helper aims it.
    if (npcDoes) {
        if (Network::isHost()) npcDoes->onToolDoesDamage();
        return;
    }
    // The detector works every frame of its use and the tape measures: neither strikes the tile. A
    // rod's swing is a cast.
    if (get<MetalDetectorUse>() || get<FishingRodCastAndReel>()) return;
    if (auto* tape = get<UseTapeMeasure>()) {
        tape->doDamageNow();
        return;
    }
    // The tools with a use of their own decide what the hit does.
    if (auto* powder = get<Instagrow>()) {
        powder->doDamageNow();
        return;
    }
    if (auto* level = get<LevelTerrain>()) {
        level->doLevelTerrain();
        return;
    }
    if (auto* caller = get<UseTeleCaller>()) {
        caller->doDamageNow();
        return;
    }
    if (myCharInteract) myCharInteract->doDamage(true);
}

Routine ToolDoesDamage::hitGap() {
    for (int i = 0; i < kHitGapFrames; ++i) co_await nextFrame();
    canDamage = true;
}

void ToolDoesDamage::checkRefill() {
    auto* world = WorldManager::instance();
    if (!myCharInteract || !world || !holding || !refillsInWater(*world, *holding)) return;
    const ivec2 at = targetTile();
    if (!WorldManager::isPositionOnMap(at.x, at.y) || !world->waterMap(at.x, at.y) || world->heightMap(at.x, at.y) >= 1)
        return;
    // Everyone sees the can dipped; only its holder's pockets change.
    const Object& who = myCharInteract->object();
    if (const CharMovement* body = who.get<CharMovement>(); body && body->myAnim) body->myAnim->setTrigger("Refill");
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
        sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), object().position());
    if (auto* particles = ParticleManager::manage)
        particles->waterWakePart(object().position() + who.forward() * kRefillReach, kRefillParticles);
    if (myCharInteract->isLocalPlayer()) refill(*holding);
}

bool ToolDoesDamage::checkIfNeedClang() {
    auto* world = WorldManager::instance();
    if (!myCharInteract || !world) return false;
    const ivec2 at = targetTile();
    if (!WorldManager::isPositionOnMap(at.x, at.y) || myCharInteract->CheckIfCanDamage(at)) return false;
    // Open ground (or a dig mound) only stops the tool when it is a ledge above the holder's feet.
    const int onTile = world->onTileMap(at.x, at.y);
    const float ground = static_cast<float>(world->heightMap(at.x, at.y));
    const bool open = onTile == -1 || onTile == edits::kBuriedMound;
    if (open && !(myCharInteract->object().position().y + kLedgeHeight < ground)) return false;
    if (auto* particles = ParticleManager::manage)
        particles->emitAttackParticle(vec3(2.0f * at.x, ground, 2.0f * at.y), kClangParticles);
    return true;
}

void ToolDoesDamage::earlyMissCheck() {
    auto* world = WorldManager::instance();
    if (!myCharInteract || !world) return;
    const ivec2 at = targetTile();
    if (!WorldManager::isPositionOnMap(at.x, at.y) || myCharInteract->CheckIfCanDamage(at)) return;
    // A thing to place that simply found no room, aimed at open level ground, is no miss.
    const TileObjectSettings* placing = holding ? world->settingsOf(CharInteract::placeableIdOf(*holding)) : nullptr;
    const bool placeableFits = !placing || placing->canBePlacedOntoFurniture();
    const bool ledge = myCharInteract->object().position().y + kLedgeHeight < world->heightMap(at.x, at.y);
    if (placeableFits && world->onTileMap(at.x, at.y) == -1 && !ledge) return;
    if (Animator* anim = clangAnimator()) anim->setTrigger("Clang");
}

void ToolDoesDamage::playClangSound() {
    auto* sounds = SoundManager::Instance;
    if (sounds && sounds->sounds.nonOrganicHitSound)
        sounds->playASoundAtPoint(sounds->sounds.nonOrganicHitSound.get(), object().position(), 1, 1);
}

REGISTER_BEHAVIOUR(ToolDoesDamage)

} // namespace fm
