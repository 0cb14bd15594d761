// Tools in the hand: every tool of the catalogue is held with the swing of its kind and answers that
// swing's hit moment; a worn-out tool breaks at its last swing, the slot empties and the player pulls the
// broken-tool face for a moment, then looks as before.
#include "WorkStage.h"

#include "engine/animation/Animator.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "tools/ToolDoesDamage.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(HandsTools, EveryToolIsHeldWithTheSwingOfItsKind) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    stage.game().step(5);
    EquipItemToChar& equip = *stage.player().myEquip;
    ASSERT_NE(equip.myAnim.get(), nullptr);
    int tools = 0;
    for (const InventoryItem& item : Inventory::instance()->allItems) {
        if (item.inert || !item.isATool) continue;
        SCOPED_TRACE(item.key);
        ++tools;
        holdItem(item.key, 50);
        stage.game().step(2);
        EXPECT_EQ(equip.myAnim->getInt("HoldingTool"), static_cast<int>(item.myAnimType));
        ASSERT_NE(equip.holdingPrefab.get(), nullptr);
        EXPECT_NE(equip.holdingPrefab->get<ToolDoesDamage>(), nullptr);
    }
    EXPECT_GE(tools, 30);
}

TEST(HandsTools, TheLastSwingOfAWornToolEmptiesTheSlotAndShowsTheBrokenToolFace) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 tree = objectWithRoomWest(stage.dock(), [&](int id) { return w.allObjectSettings[id].isWood; });
    ASSERT_NE(tree, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), tree));

    Inventory& pockets = *Inventory::instance();
    EquipItemToChar& equip = *stage.player().myEquip;
    ASSERT_NE(equip.myAnim.get(), nullptr);
    holdItem("roughAxe", 1);
    const auto slot = static_cast<std::size_t>(pockets.selectedSlot);
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return equip.myAnim->getInt("Emotion") == 6; }, 600));
    EXPECT_LT(pockets.invSlots[slot].itemNo, 0) << "the broken tool is gone from its slot";
    EXPECT_TRUE(stage.game().waitFor([&] { return equip.myAnim->getInt("Emotion") == 0; }, 90));
}

} // namespace
} // namespace fm::test
