// What the use step teaches: an object destroyed by a tool gives the experience of its material (and
// its drops count toward that skill's tally) unless it can be picked up or its own death drop places it
// again (another item that happens to place it does not count); and anything that grows, not only a
// crop on tilled soil, is harvested by a hit once it is grown.
#include "WorkStage.h"

#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <array>

namespace fm::test {
namespace {

using Levels = CharLevelManager;
constexpr std::size_t kFarming = 0, kForaging = 1, kMining = 2;

/// Writes an object on a tile, unturned, the way the host's answers do on every peer.
void putObject(const std::string& key, ivec2 t, int status = 0) {
    NetworkMapSharer::Instance->RpcSetRotation(t.x, t.y, 1);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId(key), t.x, t.y);
    NetworkMapSharer::Instance->RpcGiveOnTileStatus(status, t.x, t.y);
}

TEST(ToolXp, AnObjectTeachesItsMaterialUnlessItCanBePickedUpOrItsOwnDropPlacesItAgain) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 at = grassWithRoomWest(stage.dock());
    ASSERT_NE(at, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), at));
    CharInteract& me = *CharInteract::local();

    struct Case {
        const char* what;
        const char* tool;
        const char* object;
        const char* ownDrop; // set as the object's death drop for the case, "" leaves it as authored
        bool canBePickedUp;
        std::size_t skill;
        int xp;
    };
    // A garden fence is put up from a fence panel, but it drops nothing of its own: pulling it down
    // teaches foraging by its toughness (40 / 10 + 1).
    const Case cases[] = {
        {"a pebble stone teaches mining", "roughPickaxe", "pebbleStone", "", false, kMining, 2},
        {"a fence some item places", "roughAxe", "gardenFence", "", false, kForaging, 5},
        {"a fence whose drop puts it up again", "roughAxe", "gardenFence", "gardenFencePanel", false, kForaging, 0},
        {"a fence that is picked up", "roughAxe", "gardenFence", "", true, kForaging, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileObjectSettings& rules = w.allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId(c.object))];
        const TileObjectSettings authored = rules;
        if (*c.ownDrop) rules.death.dropsItemOnDeath = c.ownDrop;
        rules.canBePickedUp = c.canBePickedUp;
        holdItem(c.tool);
        putObject(c.object, at);
        ASSERT_TRUE(stage.game().waitFor([&] { return w.findTileObjectInUse(at.x, at.y) != nullptr; }, 60));
        me.selectedTile = at;
        me.RefreshTileSelection(at.x, at.y);
        ASSERT_TRUE(me.objectAttacking);
        const std::array<int, Levels::skillCount> before = Levels::todaysXp;
        me.ChangeTile(-1, -1);
        EXPECT_EQ(Levels::todaysXp[c.skill] - before[c.skill], c.xp);
        // Its drops, picked up, count toward the same skill's tally, or toward none.
        EXPECT_EQ(rules.getXpTallyType(), c.xp > 0 ? static_cast<int>(c.skill) : -1);
        for (std::size_t s = 0; s < Levels::skillCount; ++s)
            if (s != c.skill) {
                EXPECT_EQ(Levels::todaysXp[s], before[s]) << "skill " << s;
            }
        EXPECT_TRUE(stage.game().waitFor([&] { return w.onTileMap(at.x, at.y) == -1 && w.clientLock.empty(); }, 60));
        rules = authored;
    }
}

TEST(ToolXp, AGrownFruitTreeOffTilledSoilIsHarvestedByAnAxeAndTeachesNoFarming) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 at = grassWithRoomWest(stage.dock());
    ASSERT_NE(at, ivec2(-1));
    const TileObjectSettings& tree =
        w.allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId("pearlpeachTree"))];
    ASSERT_FALSE(tree.growth.needsTilledSoil);
    const int grown = tree.growthStages - 1;
    putObject("pearlpeachTree", at, grown);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), at));
    holdItem("roughAxe");
    const int farming = Levels::todaysXp[kFarming];
    // The first hit shakes the fruit out: the tree steps back by its harvest change and stays.
    const int after = std::max(0, grown + tree.growth.takeOrAddFromStateOnHarvest);
    ASSERT_TRUE(swingUntil(
        stage.frame, [&] { return w.onTileStatusMap(at.x, at.y) == after; }, 600));
    EXPECT_EQ(w.onTileMap(at.x, at.y), tree.tileObjectId);
    EXPECT_EQ(Levels::todaysXp[kFarming], farming) << "a tree off tilled soil is no crop";
    const int fruit = Inventory::instance()->idOfKey("pearlpeach");
    EXPECT_TRUE(stage.game().waitFor(
        [&] {
            int lying = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) lying += amountLyingOn(at + ivec2(dx, dy), fruit);
            return lying > 0;
        },
        300))
        << "the fruit falls round the tree";
}

} // namespace
} // namespace fm::test
