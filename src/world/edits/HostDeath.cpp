// The host's side of a tile object's death: what it drops and the remains that fall. Every peer shows
// the death itself (its view's particles and sound); only the host makes the drops, which reach the
// others as shared drops. A grown object drops more than a young one: its drop positions drop by stage.
#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"

#include <algorithm>

namespace fm {

namespace {

/// How many of an item one drop gives: one, or for an item with fuel a part-used one.
int amountOf(const InventoryItem& item) {
    if (!item.hasFuel) return 1;
    const int most = static_cast<int>(static_cast<float>(item.fuelMax) / 1.5f);
    return Random::range(10, most);
}

/// One death in progress: the object's rules, its tile's world position, its status as it died.
struct Death {
    const TileObjectSettings& rules;
    NetworkMapSharer& sharer;
    const Inventory& catalogue;
    int id, status;
    vec3 at;
    /// The house the object stood in, or none on the island.
    const HouseDetails* house = nullptr;

    /// The item an object of this kind drops by itself: its own death drop, or, for a placed thing
    /// that is taken back, the item that placed it.
    int plainDrop() const {
        if (!rules.death.dropsItemOnDeath.empty()) return catalogue.idOfKey(rules.death.dropsItemOnDeath);
        if (!rules.canBePickedUp) return -1;
        for (const InventoryItem& item : catalogue.allItems)
            if (!item.inert && item.placeable == rules.key) return item.getItemId();
        return -1;
    }

    /// The stage as an index into the per-stage counts; statuses out of range count as the nearest stage.
    int countAtStage() const {
        const auto& counts = rules.death.dropsForStages;
        if (rules.growthStages <= 0 || counts.empty()) return -1;
        return counts[static_cast<std::size_t>(std::clamp(status, 0, static_cast<int>(counts.size()) - 1))];
    }

    bool grownEnough() const {
        if (!rules.death.onlyDropWhenGrown || rules.growthStages <= 0) return true;
        return status >= rules.growthStages - 1 + rules.growth.takeOrAddFromStateOnHarvest;
    }

    void dropOne(vec3 where, InventoryItemLootTable* table, int plain, bool scatter) const {
        if (table) {
            const int drawn = table->getRandomDropFromTable();
            if (const InventoryItem* item = catalogue.item(drawn))
                sharer.spawnAServerDrop(drawn, amountOf(*item), where, house, true, rules.getXpTallyType());
            return;
        }
        if (catalogue.item(plain)) sharer.spawnAServerDrop(plain, 1, where, house, scatter, rules.getXpTallyType());
    }

    void objectDrops() const {
        // A thing made from a chosen item gives that item back, and nothing else.
        if (rules.death.dropsStatusNumberOnDeath && !rules.death.pickUpRequiresEmptyPocket) {
            if (catalogue.item(status)) sharer.spawnAServerDrop(status, 1, at, house, false, -1);
            return;
        }
        InventoryItemLootTable* table = LootTables::dropsOf(id);
        const int plain = plainDrop();
        if ((!table && plain < 0) || !grownEnough()) return;
        const bool scatter = !rules.canBePickedUp;
        const int stageCount = countAtStage();
        const auto& positions = rules.death.dropPositions;
        if (positions.empty()) {
            if (stageCount == -1 || stageCount > 0) dropOne(at + vec3(0, 1, 0), table, plain, scatter);
            return;
        }
        int dropped = 0;
        for (const vec3& offset : positions)
            if (stageCount == -1 || dropped < stageCount) {
                dropOne(at + offset, table, plain, scatter);
                ++dropped;
            }
    }

    void heldItem() const {
        const auto& held = rules.death.statusObjectsPickUpFirst;
        if (status < 1 || status >= static_cast<int>(held.size())) return;
        const int item = catalogue.idOfKey(held[static_cast<std::size_t>(status)]);
        const InventoryItem* thing = catalogue.item(item);
        if (!thing) return;
        // What came out takes its looks off the town with it.
        if (const WorldManager* world = WorldManager::instance())
            if (const TileObjectSettings* placed = world->settingsOf(ObjectTables::objectId(thing->placeable)))
                placed->removeBeauty();
        sharer.spawnAServerDrop(item, 1, at + vec3(0, 1, 0), house, true, -1);
    }
};

} // namespace

void edits::onDeathServer(int id, int x, int y, int status) {
    auto* world = WorldManager::instance();
    auto* sharer = NetworkMapSharer::Instance;
    auto* catalogue = Inventory::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules || !sharer || !catalogue || !WorldManager::isPositionOnMap(x, y)) return;
    const Death death{*rules, *sharer, *catalogue,
                      id,     status,  vec3(2.0f * x, static_cast<float>(world->heightMap(x, y)), 2.0f * y)};
    death.objectDrops();
    // A ripe plant that is destroyed still gives its picking.
    if (rules->growthStages > 0) {
        const TileObjectGrowthStages growth(*rules);
        if (growth.canBeHarvested(status, false)) growth.harvest(x, y);
    }
    if (!rules->dropsObjectOnDeath.empty()) sharer->RpcSpawnATileObjectDrop(id, x, y, status);
    if (rules->death.spawnCarryableOnDeath >= 0 && rules->death.carryableChance >= Random::range(0.0f, 100.0f))
        sharer->spawnACarryable(rules->death.spawnCarryableOnDeath, death.at);
    death.heldItem();
}

void edits::onDeathInsideServer(int id, vec3 at, int status, const HouseDetails& house) {
    auto* world = WorldManager::instance();
    auto* sharer = NetworkMapSharer::Instance;
    auto* catalogue = Inventory::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules || !sharer || !catalogue) return;
    const Death death{*rules, *sharer, *catalogue, id, status, at, &house};
    death.objectDrops();
    death.heldItem();
}

} // namespace fm
