/*
 * Remembers which shop stalls are sold today and builds the stalls inside interiors. Each stall
 * has a slot in quickGetList, found by kind and number, which holds the flag whether or not the
 * stall object exists; connectStall ties the two together. Single sales arrive through stallSold,
 * while the whole set travels as a flat list of flags from getBoolArrayForSync to
 * fillStallsFromRequest. The day change clears the flags.
 */
#include "trade/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/CropPricing.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "town/doors/BuildingInterior.h"
#include "trade/shop/ShopBuyDrop.h"
#include "trade/shop/VisitorStands.h"
#include "world/grid/WorldManager.h"

namespace fm {

ShopManager* ShopManager::manage = nullptr;

void NetStall::sellIfConnected() {
    // No stall is connected while its interior is not built; the slot's own flag still records the
    // sale.
    if (connectedStall) connectedStall->sold(true);
}

void ShopManager::onCreate() {
    manage = this;
    makeSlots();
}

void ShopManager::makeSlots() {
    for (int kind = 0; kind < kStallKinds; ++kind) {
        const int count = kind < static_cast<int>(slotsPerKind.size()) ? slotsPerKind[kind] : 0;
        // A kind with no entry in slotsPerKind, or a negative one, gets no slots. assign replaces
        // the old slots with their flags and connections, so this has to run before stalls
        // connect.
        quickGetList[static_cast<std::size_t>(kind)].assign(static_cast<std::size_t>(std::max(0, count)), NetStall{});
    }
    // Every layout's slot must exist, or a bought stall could not be told to the other peers.
    for (const InteriorStalls& room : layouts)
        for (const StallPlacement& p : room.stalls)
            if (p.stall.shopStallNo >= 0 && !slot(static_cast<int>(p.stall.myStallType), p.stall.shopStallNo))
                log::error("ShopManager: a stall of location {} names slot {} of kind {}, which has no such slot",
                           room.location, p.stall.shopStallNo, static_cast<int>(p.stall.myStallType));
}

void ShopManager::onStart() {
    fillSeeds();
    if (WorldManager* world = WorldManager::instance())
        world->changeDayEvent.subscribe(this, [this] { refreshNewDay(); });
}

void ShopManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void ShopManager::fillSeeds() {
    // Cleared first so that filling again does not list a seed twice. Without an inventory the
    // list stays empty.
    allSeeds.clear();
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (const InventoryItem& item : pockets->allItems) {
        if (item.inert || item.placeable.empty()) continue;
        const auto facts = CropPricing::factsOf(item);
        // A seed here is an item that can be placed and whose crop facts ask for tilled soil;
        // items without crop facts are left out.
        if (facts && facts->needsTilledSoil) allSeeds.push_back(item.getItemId());
    }
}

// Gives null for any kind or number out of range, which lets numbers from other peers be passed
// straight in. The pointer holds until makeSlots runs again.
NetStall* ShopManager::slot(int type, int id) {
    if (type < 0 || type >= kStallKinds) return nullptr;
    auto& kind = quickGetList[static_cast<std::size_t>(type)];
    if (id < 0 || id >= static_cast<int>(kind.size())) return nullptr;
    return &kind[static_cast<std::size_t>(id)];
}

NetStall* ShopManager::connectStall(ShopBuyDrop& stall) {
    NetStall* s = slot(static_cast<int>(stall.stall.myStallType), stall.stall.shopStallNo);
    if (s) s->connectedStall = &stall;
    // The caller gets the slot back and can read from it a sale made before the stall existed.
    return s;
}

void ShopManager::sellStall(int type, int id) {
    NetStall* s = slot(type, id);
    if (!s) return;
    s->hasBeenSold = true;
    s->sellIfConnected();
}

void ShopManager::refreshNewDay() {
    for (auto& kind : quickGetList)
        for (NetStall& s : kind) s.hasBeenSold = false;
}

std::vector<bool> ShopManager::getBoolArrayForSync() const {
    std::vector<bool> flags;
    // The flags carry no labels, so their order, by kind and then by number, is the whole format
    // and must match fillStallsFromRequest. If kind 0 has 2 slots, slot 0 of kind 1 is flag 2.
    for (const auto& kind : quickGetList)
        for (const NetStall& s : kind) flags.push_back(s.hasBeenSold);
    return flags;
}

void ShopManager::fillStallsFromRequest(const std::vector<bool>& flags) {
    // A host with another layout may send more or fewer flags: only the slots both sides have are read.
    std::size_t next = 0;
    for (auto& kind : quickGetList)
        for (NetStall& s : kind) {
            // A short list leaves the remaining slots as they were.
            if (next >= flags.size()) return;
            s.hasBeenSold = flags[next++];
            if (s.hasBeenSold) s.sellIfConnected();
        }
}

void ShopManager::furnishInterior(BuildingInterior& room, int location) {
    ShopManager* shops = manage;
    Object* inside = room.room();
    // The "Stalls" child marks a room as furnished, so a second call does not double its stalls.
    if (!shops || !inside || inside->findDeep("Stalls")) return;
    Scene& scene = Scene::current();
    for (const InteriorStalls& layout : shops->layouts) {
        if (layout.location != location) continue;
        Object* stalls = scene.create("Stalls", inside);
        const Object* stand = layout.stand.empty() ? nullptr : scene.findTemplate(layout.stand);
        bool byVisitor = false;
        for (const StallPlacement& p : layout.stalls) {
            // A market stand's stalls go together, shown on the days their resident visits.
            Object* parent = stalls;
            // Visitor numbers start at 0; a negative one puts the stall directly under "Stalls".
            // The first stall of a visitor creates the group and later ones find it by name.
            if (const int visitor = p.stall.onlyForVisitor; visitor >= 0) {
                const std::string group = VisitorStands::groupName(visitor);
                parent = stalls->findDeep(group);
                if (!parent) parent = scene.create(group, stalls);
                byVisitor = true;
            }
            Object* spot = stand ? scene.instantiate(*stand, parent) : scene.create("Stall", parent);
            // A copy of the stand template is renamed so that it carries the same name as a bare
            // spot.
            spot->name = "Stall";
            spot->setLocalPosition(p.position);
            spot->setLocalEulerAngles({0, p.yaw, 0});
            auto* drop = spot->add<ShopBuyDrop>();
            drop->stall = p.stall;
            drop->insideShop = location;
        }
        // Added once, after the loop, when all the visitors' groups exist.
        if (byVisitor) stalls->add<VisitorStands>();
    }
}

void ShopManager::requestSoldFlagsOnce() {
    ShopManager* shops = manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    // Without a local player nothing is marked, so a later call can still send the request; once
    // sent, shopsStarSync stops any repeat.
    if (!shops || !local || shops->shopsStarSync) return;
    shops->shopsStarSync = true;
    local->CmdRequestShopStatus();
}

void ShopManager::receiveStallDetails(const std::vector<bool>& stallDetails) {
    if (manage) manage->fillStallsFromRequest(stallDetails);
}

void ShopManager::stallSold(int stallTypeId, int shopStallNo) {
    // A sale that arrives while there is no manager is dropped.
    if (manage) manage->sellStall(stallTypeId, shopStallNo);
}

REGISTER_BEHAVIOUR(ShopManager)

} // namespace fm
