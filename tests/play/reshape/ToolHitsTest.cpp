// The host's own player's tool at its hit moment: a second hit event close behind the first is the same
// hit, and a tool bounces off what it cannot work but not off open ground, unless that ground is a
// ledge above the holder's feet.
#include "WorkStage.h"

#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "tools/ToolDoesDamage.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

ToolDoesDamage* heldTool(WorkStage& stage) {
    EquipItemToChar* equip = stage.player().myEquip.get();
    return equip && equip->holdingPrefab ? equip->holdingPrefab->get<ToolDoesDamage>() : nullptr;
}

TEST(ToolHits, AHitEventWithinTwoFramesOfTheLastIsDropped) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    ASSERT_NE(stage.toTreeWithAxe(), ivec2(-1));
    stage.game().step(10);
    ToolDoesDamage* axe = heldTool(stage);
    ASSERT_NE(axe, nullptr);
    // The tile's own lock already turns most repeats away; the tool keeps its own short gap as well,
    // for hits that lock nothing.
    axe->doDamageNow();
    EXPECT_FALSE(axe->canDamage);
    stage.frame();
    EXPECT_FALSE(axe->canDamage) << "a frame later a hit event is still the same hit";
    stage.frame();
    EXPECT_TRUE(axe->canDamage) << "two frames later the next hit counts";
}

TEST(ToolHits, ATileToolClangsOnWhatItCannotWorkAndOnALedgeButNotOnOpenGround) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 at = grassWithRoomWest(stage.dock());
    ASSERT_NE(at, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), at));
    int treeId = -1;
    for (std::size_t id = 0; id < w.allObjectSettings.size() && treeId < 0; ++id)
        if (w.allObjectSettings[id].isWood && w.allObjectSettings[id].growthStages > 0) treeId = static_cast<int>(id);
    ASSERT_GE(treeId, 0);
    const int ground = w.heightMap(at.x, at.y);

    struct Case {
        const char* what;
        const char* tool;
        int onTile;
        int raise;
        bool clangs;
    };
    const Case cases[] = {
        {"a pickaxe on a tree", "roughPickaxe", treeId, 0, true},
        {"an axe on a tree", "roughAxe", treeId, 0, false},
        {"a pickaxe on open ground", "roughPickaxe", -1, 0, false},
        {"a pickaxe on a dig mound", "roughPickaxe", edits::kBuriedMound, 0, false},
        {"a pickaxe on open ground three above the feet", "roughPickaxe", -1, 3, true},
        {"a hoe on a dig mound three above the feet", "roughHoe", edits::kBuriedMound, 3, true},
    };
    for (const Case& c : cases) {
        holdItem(c.tool);
        stage.game().step(3);
        ToolDoesDamage* tool = heldTool(stage);
        ASSERT_NE(tool, nullptr) << c.what;
        w.onTileMap(at.x, at.y) = c.onTile;
        w.heightMap(at.x, at.y) = ground + c.raise;
        EXPECT_EQ(tool->checkIfNeedClang(), c.clangs) << c.what;
    }
    w.onTileMap(at.x, at.y) = -1;
    w.heightMap(at.x, at.y) = ground;
}

} // namespace
} // namespace fm::test
