// The island's teleport towers by real input. The host reads the broken north tower's box, gives the
// repair from the pockets through the building side of the give window, and the tower is mended at
// once on the spot. Walking onto its pad with nowhere else to go, the pad's sign reads to the player;
// once the east tower works too, the pad opens the map instead, and choosing the east tower there
// carries the player to it.
#include "../residents/ResidentStage.h"
#include "GiveMaterials.h"
#include "SettleAt.h"
#include "TownTalk.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "support/NightWindow.h"
#include "town/airport/ActivateTeleporter.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kWorkingTower = 292;

/// Stands the player at a point facing a direction until the body has settled there.
void standAt(Game& game, CharMovement& player, vec3 at, vec3 facing) {
    settleAt(player, at, facing, [&] { game.step(); });
}

float groundAt(ivec2 tile) {
    return std::max(static_cast<float>(WorldManager::instance()->heightMap(tile.x, tile.y)), 1.0f);
}

/// Gives a tower its whole repair straight from the host, as if it had been donated long ago.
void repairFromAfar(ivec2 tower) {
    const auto items = DeedManager::getRequiredItemsForDeed(tower.x, tower.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(tower.x, tower.y);
    for (std::size_t i = 0; i < items.size(); ++i)
        DeedManager::returnStackAndDonateItemToDeed(items[i], amounts[i], tower.x, tower.y);
    DeedManager::checkIfDeedMaterialsComplete(tower.x, tower.y);
}

/// The pad of the working tower on a tile: the one whose middle stands over the tower's footprint.
ActivateTeleporter* padOf(ivec2 tower) {
    const vec2 middle{2.0f * tower.x + 1, 2.0f * tower.y + 1};
    for (ActivateTeleporter* pad : Scene::current().findObjectsOfType<ActivateTeleporter>()) {
        const vec3 at = pad->object().position();
        if (glm::distance(vec2(at.x, at.z), middle) < 0.5f) return pad;
    }
    return nullptr;
}

/// Walks north onto a tower's pad from a few steps south of it, holding the forward key.
bool walkOntoPad(Game& game, CharMovement& player, ivec2 tower) {
    const vec3 start{2.0f * tower.x + 1, groundAt(tower) + 1.0f, 2.0f * tower.y - 3.5f};
    standAt(game, player, start, vec3(0, 0, 1));
    ActivateTeleporter* pad = padOf(tower);
    if (!pad) return false;
    game.hold("<Keyboard>/w", true);
    const bool on = game.waitFor([&] { return pad->holds(player); }, 240);
    game.hold("<Keyboard>/w", false);
    return on;
}

TEST(TownTowers, AMendedTowerReadsItsSignAloneAndOpensTheMapOnceASecondWorks) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandAndArrive(game));
    const auto step = [&] { game.step(); };
    CharMovement& player = *localPlayer();
    Inventory& pockets = *Inventory::instance();
    WorldManager& world = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const IslandLandmarks& marks = GenerateMap::instance()->landmarks;
    const ivec2 north = marks.northTowerPos, east = marks.eastTowerPos;
    ASSERT_EQ(world.onTileMap(north.x, north.y), 288) << "the north tower starts broken";
    EXPECT_FALSE(sharer.northOn.get());

    // The repair is in the pockets, and a little more stone than it needs.
    const auto needs = DeedManager::getRequiredItemsForDeed(north.x, north.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(north.x, north.y);
    ASSERT_EQ(needs.size(), 3u);
    for (std::size_t i = 0; i < needs.size(); ++i)
        ASSERT_TRUE(pockets.addItemToInventory(needs[i], amounts[i] + (i == 0 ? 2 : 0), false));

    // In front of the tower, facing it, the box asks for the repair.
    standAt(game, player, {2.0f * north.x + 1, groundAt(north) + 1.0f, 2.0f * north.y - 1.6f}, vec3(0, 0, 1));
    if (pictures) game.screenshot("town_tower_broken");
    pressInteract(step);
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "ConstructionBoxNeedsMaterials"; }))
        << talkName();
    ASSERT_TRUE(choose(game, 0)) << "give materials";
    ASSERT_TRUE(clickUntil(game, [] { return GiveNPC::isOpen(); }));
    game.step(20);
    for (const int need : needs) ASSERT_TRUE(pickForGive(need, 0, step));
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(game.waitFor([] { return !GiveNPC::isOpen(); }, 60));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(needs[0]), 2) << "what the tower did not need stays";
    ASSERT_TRUE(clickUntil(
        game, [] { return talkName() == "ConstructionBoxLastMaterials"; }, 300))
        << talkName();
    ASSERT_TRUE(readThrough(step));

    // Mended there and then, with no night in between.
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(north.x, north.y) == kWorkingTower; }, 60));
    EXPECT_TRUE(sharer.northOn.get());
    EXPECT_FALSE(ActivateTeleporter::moreThanOneTeleOn());
    game.step(30);
    if (pictures) game.screenshot("town_tower_mended");

    // Alone, the pad reads its sign a moment after the player steps on, and the pad glows.
    ASSERT_TRUE(walkOntoPad(game, player, north));
    ActivateTeleporter* pad = padOf(north);
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->pad && pad->pad->activeSelf()) << "the pad lights under a player";
    ASSERT_TRUE(game.waitFor([] { return talkName() == "TeleportPadAlone"; }, 180)) << talkName();
    EXPECT_FALSE(RenderMap::mapOpen());
    if (pictures) game.screenshot("town_tower_pad_sign");
    ASSERT_TRUE(readThrough(step));

    // A second tower works: stepping on again opens the map to choose, and the east tower is chosen.
    repairFromAfar(east);
    ASSERT_TRUE(
        game.waitFor([&] { return sharer.eastOn.get() && world.onTileMap(east.x, east.y) == kWorkingTower; }, 60));
    ASSERT_TRUE(walkOntoPad(game, player, north));
    ASSERT_TRUE(game.waitFor([] { return RenderMap::mapOpen(); }, 120)) << "the pad opens the map";
    EXPECT_TRUE(RenderMap::Instance->canTele);
    game.step(30);
    if (pictures) game.screenshot("town_tower_map");
    RenderMap::Instance->openTeleSelectWindow("east");
    game.step(10);
    ASSERT_TRUE(game.tap("ConfirmTele"));
    const vec3 eastPad{2.0f * east.x + 1, 0, 2.0f * east.y + 1};
    ASSERT_TRUE(game.waitFor(
        [&] {
            const vec3 at = player.object().position();
            return glm::distance(vec2(at.x, at.z), vec2(eastPad.x, eastPad.z)) < 6;
        },
        900))
        << "the player arrives at the east tower";
}

// A beacon tower of the player's own: its deed's site, given its materials, stands as a tower next
// morning; the host tells every pad where it is, its pad lights under the player, and with one mended
// island tower it is a second place the map can send players to.
TEST(TownTowers, ABeaconTowerRaisedFromItsDeedIsASecondPlaceToGo) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(hostNewIslandAndArrive(game));
    const auto step = [&] { game.step(); };
    CharMovement& player = *localPlayer();
    WorldManager& world = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const Inventory& pockets = *Inventory::instance();
    const InventoryItem* deed = pockets.item(pockets.idOfKey("privateTowerDeed"));
    ASSERT_NE(deed, nullptr);
    const int site = ObjectTables::objectId(deed->placeable), tower = ObjectTables::objectId("ownTeleportTower");
    ASSERT_GE(site, 0);
    EXPECT_EQ(sharer.privateTowerPos.get(), vec2(0, 0));

    const ivec2 at = inlandTile(3);
    sharer.RpcPlaceMultiTiledObject(site, at.x, at.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(at.x, at.y) == site; }, 120));
    EXPECT_FALSE(DeedManager::getRequiredItemsForDeed(at.x, at.y).empty()) << "the site asks for its materials";
    repairFromAfar(at);
    ASSERT_TRUE(nextMorning(step, [&] { return world.onTileMap(at.x, at.y) == tower; }));
    // Once the player is near enough to see it, the tower tells the shared world where it stands.
    standAt(game, player, {2.0f * at.x + 1, groundAt(at) + 1.0f, 2.0f * at.y - 3.5f}, vec3(0, 0, 1));
    ASSERT_TRUE(game.waitFor([&] { return sharer.privateTowerPos.get() == vec2(at); }, 120))
        << "the tower's tile is shared";
    EXPECT_FALSE(ActivateTeleporter::moreThanOneTeleOn()) << "alone it goes nowhere";
    repairFromAfar(GenerateMap::instance()->landmarks.northTowerPos);
    ASSERT_TRUE(game.waitFor([&] { return sharer.northOn.get(); }, 60));
    EXPECT_TRUE(ActivateTeleporter::moreThanOneTeleOn());

    ASSERT_TRUE(walkOntoPad(game, player, at));
    EXPECT_TRUE(padOf(at)->pad->activeSelf()) << "the pad lights under a player";
    ASSERT_TRUE(game.waitFor([] { return RenderMap::mapOpen(); }, 120)) << "the pad opens the map";
}

} // namespace
} // namespace fm::test
