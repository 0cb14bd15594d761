/*
 * Runs the remains from their creation to their removal. onStart starts the clock, draws the
 * carryable's chance and may drop at once; otherwise the clock drops when its time is up, then
 * removes the object. Drops go through the map sharer and are skipped on peers that are not the
 * host.
 */
#include "world/objects/WorldObject.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"

namespace fm {
namespace {
/// The dust of remains breaking apart (effects table number).
constexpr int kBreakDust = 3;
// With no network running, the lone game counts as host and makes its own drops.
bool actsAsHost() { return !Network::isActive() || Network::isHost(); }
} // namespace

void WorldObject::onStart() {
    if (destroyAndDropItemAfterTime) startRoutine(runClock(), "clock");
    // The carryable's draw comes first: a drop at creation must see the drawn value, not the 0 before it.
    if (carryableId >= 0) drawCarryableChance();
    if (destroyAndDropBeforeTime) doDrop();
}

void WorldObject::drawCarryableChance() {
    const vec3 at = object().position();
    const int mineSeed = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->mineSeed.get() : 0;
    const int hour = RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour : 0;
    const int spread = math::wrapMul(mineSeed, math::truncate(at.x * at.y));
    // The seed is whole z, plus mine seed times whole x times y, plus hour. At (10, 2.5, 7) with
    // seed 100 and hour 9 that is 7 + 2500 + 9 = 2516.
    Random::seed(math::wrapAdd(math::wrapAdd(math::truncate(at.z), spread), hour));
    randomChance = Random::range(0.0f, 100.0f);
    if (dummyItem) dummyItem->setActive(randomChance < chance);
}

void WorldObject::puff(vec3 at) const {
    auto* particles = ParticleManager::manage;
    if (particles && kBreakDust < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[kBreakDust], at, 25);
}

void WorldObject::doDrop() {
    auto* sharer = NetworkMapSharer::Instance;
    if (!actsAsHost() || !sharer) return;
    for (const auto& spot : dropPositions) {
        if (!spot) continue;
        if (itemDrop >= 0) sharer->spawnAServerDrop(itemDrop, 1, spot->position(), nullptr, false, 1);
        puff(spot->position());
    }
    const vec3 at = object().position();
    // Tiles are 2 units wide, so half the position is the tile; x 31 gives 15.5, which rounds to
    // the even 16.
    if (spawnAnimalOnDrop >= 0)
        sharer->spawnAnAnimalOnTile(spawnAnimalOnDrop * 10, math::roundHalfEven(at.x / 2),
                                    math::roundHalfEven(at.z / 2));
    if (auto* bugs = LootTables::table(spawnBugOnDrop))
        for (const auto& spot : bugPositions)
            if (spot) sharer->spawnSpecificBug(bugs->getRandomDropFromTable(), spot->position());
    if (dropPositions.empty()) puff(at);
    // The same strict comparison that showed the dummy, so the host spawns a carryable just where
    // peers see one.
    if (carryableId >= 0 && chance > randomChance && dummyItem)
        sharer->spawnACarryable(carryableId, dummyItem->position());
}

Routine WorldObject::runClock() {
    co_await seconds(destroyTime);
    // Remains that already dropped in onStart must not drop a second time.
    if (!destroyAndDropBeforeTime) doDrop();
    for (const auto& spot : dropPositions)
        if (spot) puff(spot->position());
    object().destroy();
}

REGISTER_BEHAVIOUR(WorldObject)

} // namespace fm
