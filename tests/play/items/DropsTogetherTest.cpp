// A host and a guest drop and pick up items through their players' own requests, in a long random
// sequence: both grab at the same drops in the same moments, the guest's pockets run full so picked-up
// items must go back to the ground, and the guest goes away mid-game. However it goes, every item is
// somewhere exactly once: in a pocket or on the ground.
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace fm::test {
namespace {

const char* const kKeys[] = {"pebble", "softLog", "plantFibre", "roughAxe"};

std::map<int, std::int64_t> pocketTotals() {
    std::map<int, std::int64_t> out;
    const Inventory& inv = *Inventory::instance();
    for (const InventorySlot& slot : inv.invSlots)
        if (!slot.isEmpty()) out[slot.itemNo] += slot.stack;
    if (!inv.dragSlot.isEmpty()) out[inv.dragSlot.itemNo] += inv.dragSlot.stack;
    return out;
}

std::map<int, std::int64_t> groundTotals() {
    std::map<int, std::int64_t> out;
    for (const auto& drop : WorldManager::instance()->itemsOnGround)
        if (drop && !drop->pickedUp) out[drop->myItemId.get()] += drop->stackAmount.get();
    return out;
}

std::string encode(const std::map<int, std::int64_t>& totals) {
    std::string out;
    for (auto [id, n] : totals) out += fmt::format("{}:{} ", id, n);
    return out;
}

std::map<int, std::int64_t> decode(const std::string& text) {
    std::map<int, std::int64_t> out;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) out[std::stoi(pair)] += std::stoll(pair.substr(pair.find(':') + 1));
    return out;
}

void addAll(std::map<int, std::int64_t>& to, const std::map<int, std::int64_t>& from) {
    for (auto [id, n] : from) to[id] += n;
}

/// Gives the local player a few of each kind; `fill` then packs every free slot with a shell.
void stockPockets(bool fill) {
    Inventory& inv = *Inventory::instance();
    for (const char* key : kKeys)
        inv.addItemToInventory(inv.idOfKey(key), key == std::string("roughAxe") ? 100 : 6, false);
    if (!fill) return;
    for (InventorySlot& slot : inv.invSlots)
        if (slot.slotUnlocked && slot.isEmpty()) slot.updateSlotContentsAndRefresh(inv.idOfKey("spiralShell"), 1);
}

/// The local player drops some of one thing it holds near the shared spot.
void dropSomething(std::mt19937& dice) {
    CharMovement* me = NetworkMapSharer::Instance->localChar.get();
    Inventory& inv = *Inventory::instance();
    std::vector<int> held;
    for (int i = 0; i < static_cast<int>(inv.invSlots.size()); ++i)
        if (!inv.invSlots[static_cast<std::size_t>(i)].isEmpty()) held.push_back(i);
    if (held.empty()) return;
    InventorySlot& slot = inv.invSlots[static_cast<std::size_t>(held[dice() % held.size()])];
    const InventoryItem& item = *inv.item(slot.itemNo);
    const bool whole = item.hasFuel || item.hasColourVariation || slot.stack <= 1;
    const int amount = whole ? slot.stack : 1 + static_cast<int>(dice() % static_cast<unsigned>(slot.stack));
    const vec3 at(40.0f + static_cast<float>(dice() % 6), 2, 40.0f + static_cast<float>(dice() % 6));
    me->CmdDropItem(slot.itemNo, amount, at, at);
    const int left = slot.stack - amount;
    slot.updateSlotContentsAndRefresh(left > 0 ? slot.itemNo : -1, left > 0 ? left : 0);
}

/// One random act of the local player: drop something it holds near a shared spot, or grab at drops.
void randomAct(std::mt19937& dice, std::vector<DroppedItem*> drops) {
    CharMovement* me = NetworkMapSharer::Instance->localChar.get();
    auto& pick = *me->get<CharPickUp>();
    const int roll = static_cast<int>(dice() % 10);
    if (roll < 4) {
        dropSomething(dice);
        return;
    }
    if (drops.empty()) return;
    // Grab at one or two drops at once, without asking whether they fit: the host's answer may no longer fit.
    const int grabs = roll < 8 ? 1 : 2;
    for (int g = 0; g < grabs; ++g) pick.CmdPickUp(drops[dice() % drops.size()]->netId());
}

std::vector<DroppedItem*> liveDrops() {
    std::vector<DroppedItem*> out;
    for (DroppedItem* d : DroppedItem::allOnThisPeer())
        if (d->isSpawned() && !d->hasBeenPickedUp && d->myItemId.get() >= 0) out.push_back(d);
    return out;
}

/// A dry tile near `from` with a dry, empty tile of the same height just past it along +z, so a drop
/// laid in front rests where the player's reach finds it.
ivec2 levelSpotNear(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    auto clear = [&](int x, int y) {
        return WorldManager::isPositionOnMap(x, y) && !w.waterMap(x, y) && w.onTileMap(x, y) == -1 &&
               w.heightMap(x, y) >= 1;
    };
    for (int r = 0; r < 30; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const int x = from.x + dx, y = from.y + dy;
                if (clear(x, y) && clear(x, y + 1) && w.heightMap(x, y) == w.heightMap(x, y + 1)) return {x, y};
            }
    return from;
}

/// The guest's own keys: the drop key lays one pebble in front, and after the dropper's second the
/// interact key takes it back.
void dropAndPickUpByKeys(PeerChild& me) {
    CharMovement& body = *NetworkMapSharer::Instance->localChar;
    Inventory& inv = *Inventory::instance();
    const int pebble = inv.idOfKey("pebble");
    auto standAt = [&](vec3 at) {
        body.object().setPosition(at);
        if (auto* rb = body.MyRigidBody.get()) rb->teleport(at);
        body.object().setEulerAngles({0, 0, 0});
    };
    // Stand at the middle of a level tile, facing along +z, so the tile in front is the one under the probe.
    const ivec2 spot = levelSpotNear(WorldManager::tileOf(body.object().position()));
    const float ground = static_cast<float>(WorldManager::instance()->heightMap(spot.x, spot.y));
    standAt({2.0f * spot.x, ground + 0.2f, 2.0f * spot.y});
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(me.step());
    inv.selectedSlot = 0;
    const int before = inv.getAmountOfItemInAllSlots(pebble);
    auto key = [&](const char* path) {
        Input::simulate(path, 1);
        ASSERT_TRUE(me.step());
        Input::simulate(path, 0);
        ASSERT_TRUE(me.step());
    };
    key("<Keyboard>/q");
    DroppedItem* mine = nullptr;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            for (DroppedItem* d : liveDrops())
                if (d->myItemId.get() == pebble) mine = d;
            return mine != nullptr;
        },
        300))
        << "the guest's drop never showed";
    me.report("keyDrop", std::to_string(before - inv.getAmountOfItemInAllSlots(pebble)));
    // The dropper's second, and the fall: the host's positions reach a loaded guest late, so wait until the
    // pebble has lain still a while and can be taken.
    vec3 last = mine->object().position();
    int still = 0;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            const vec3 now = mine->object().position();
            still = glm::length(now - last) < 0.001f ? still + 1 : 0;
            last = now;
            return still >= 30 && mine->collider() && mine->collider()->enabled();
        },
        900))
        << "the guest's drop never came to rest";
    // The body may have settled a little since; it steps up to the pebble, which lies ahead of it, and
    // presses as a player does once the prompt shows (again if a press went to something else).
    const vec3 at = mine->object().position(), now = body.object().position();
    standAt({at.x, now.y, at.z - 1.5f});
    ASSERT_TRUE(me.stepUntil([&] { return body.get<CharPickUp>()->droppedItemInFront() == mine; }, 120))
        << "the pebble is not under the reach: player at " << body.object().position().x << ","
        << body.object().position().y << "," << body.object().position().z << ", drop at " << at.x << "," << at.y << ","
        << at.z;
    bool back = false;
    for (int press = 0; press < 3 && !back; ++press) {
        key("<Keyboard>/f");
        back = me.stepUntil([&] { return inv.getAmountOfItemInAllSlots(pebble) == before; }, 200);
    }
    ASSERT_TRUE(back) << "the interact key did not bring the pebble back: player at " << body.object().position().x
                      << "," << body.object().position().y << "," << body.object().position().z << " facing "
                      << body.object().forward().z << ", drop at " << mine->object().position().x << ","
                      << mine->object().position().y << "," << mine->object().position().z
                      << (mine->collider()->enabled() ? " enabled" : " off")
                      << (body.get<CharPickUp>()->droppedItemInFront() ? " in front" : " not in front");
    me.report("keyPick", "back");
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me, 0));
    stockPockets(true);
    dropAndPickUpByKeys(me);
    if (testing::Test::HasFatalFailure()) return;
    me.report("start", encode(pocketTotals()));
    std::mt19937 dice(77);
    for (int round = 0; round < 400; ++round) {
        if (round % 3 == 0) randomAct(dice, liveDrops());
        ASSERT_TRUE(me.step());
    }
    // Quiet until every answer is in, then tell what the pockets hold and go, without a goodbye.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(me.step());
    me.report("end", encode(pocketTotals()));
    me.finish();
    std::_Exit(0);
}

TEST(DropsTogether, EveryItemIsInAPocketOrOnTheGroundWhateverTheRace) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene());
    ASSERT_TRUE([] {
        for (int i = 0; i < 120 && !NetworkMapSharer::Instance->localChar; ++i) frame();
        return static_cast<bool>(NetworkMapSharer::Instance->localChar);
    }());
    stockPockets(false);
    std::map<int, std::int64_t> total = pocketTotals();

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "start"); }, 4000));
    addAll(total, decode(group.value("guest", "start")));
    EXPECT_EQ(group.value("guest", "keyDrop"), "1");
    EXPECT_EQ(group.value("guest", "keyPick"), "back");

    std::mt19937 dice(5);
    int rounds = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (++rounds % 3 == 1) {
                std::vector<DroppedItem*> drops;
                for (const auto& d : WorldManager::instance()->itemsOnGround)
                    if (d && !d->pickedUp) drops.push_back(d.get());
                randomAct(dice, drops);
            }
            return group.finished("guest");
        },
        4000));
    EXPECT_EQ(group.wait("guest"), 0);
    // The host plays on alone a while, then lets every drop settle.
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            std::vector<DroppedItem*> drops;
            for (const auto& d : WorldManager::instance()->itemsOnGround)
                if (d && !d->pickedUp) drops.push_back(d.get());
            randomAct(dice, drops);
        }
        frame();
    }
    // Something is left lying about whatever the dice did, so the ground's share is counted too.
    if (WorldManager::instance()->itemsOnGround.empty()) dropSomething(dice);
    for (int i = 0; i < 60; ++i) frame();

    std::map<int, std::int64_t> now = pocketTotals();
    addAll(now, groundTotals());
    addAll(now, decode(group.value("guest", "end")));
    EXPECT_EQ(encode(now), encode(total));
    EXPECT_NE(group.value("guest", "end"), group.value("guest", "start")) << "the guest's pockets never changed";
    EXPECT_FALSE(WorldManager::instance()->itemsOnGround.empty()) << "the sequence left nothing on the ground";
    endSharedIsland();
}

} // namespace
} // namespace fm::test
