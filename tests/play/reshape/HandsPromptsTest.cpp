// The button prompt names what Interact would do to the object in front: open a chest, sit on a chair,
// use a work table by its name. Seated, the hint box offers getting up and the prompt goes away.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Each object is set down and faced in turn, and its prompt is read before the next one is placed.
// The chair's turn ends the loop with the player still facing it, so the Interact press that
// follows acts on the chair.
TEST(HandsPrompts, ChestChairAndTableNameTheirUseAndASeatedPlayerIsOfferedToGetUp) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const PickUpNotification* prompt = NotificationManager::manage->buttonPromptNotification.get();
    ASSERT_NE(prompt, nullptr);
    // A hidden prompt reads as an empty string, so one lambda serves both the wording checks in
    // the loop and the final check that the prompt has gone.
    const auto showing = [&] { return prompt->object().activeSelf() ? prompt->itemText->text : std::string(); };

    struct Case {
        const char* object;
        const char* words;
    };
    // The chair has to stay last: the loop breaks on it, so a case listed after it would never
    // run.
    const Case cases[] = {
        {"woodenChestPlaced", "Open"}, {"craftingBenchPlaced", "Use Crafting Bench"}, {"pineChairPlaced", "Sit"}};
    ivec2 chair{-1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const ivec2 spot = grassWithRoomWest(stage.dock() + ivec2(0, 8));
        ASSERT_NE(spot, ivec2(-1));
        w.onTileChunkHasChanged(spot.x, spot.y);
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId(c.object), spot.x, spot.y);
        stage.game().step(3);
        ASSERT_TRUE(standWestOf(stage.frame, stage.player(), spot));
        // The words need only appear somewhere in the prompt, so "Open" also matches a longer text
        // around it. A miss is recorded and the remaining objects are still tried.
        EXPECT_TRUE(stage.game().waitFor([&] { return showing().find(c.words) != std::string::npos; }, 60))
            << "shown: " << showing();
        if (std::string(c.object) == "pineChairPlaced") {
            chair = spot;
            break;
        }
    }
    ASSERT_NE(chair, ivec2(-1));
    CharPickUp& hands = *stage.player().object().get<CharPickUp>();
    stage.game().press("f", 30);
    // Both checks below only mean something once the player is seated, so a failure here ends the
    // test.
    ASSERT_TRUE(stage.game().waitFor([&] { return hands.sitting; }, 60));
    EXPECT_TRUE(stage.game().waitFor(
        [&] { return NotificationManager::manage->showingTip == NotificationManager::toolTipType::GetUp; }, 30));
    EXPECT_TRUE(stage.game().waitFor([&] { return showing().empty(); }, 30)) << "shown: " << showing();
}

} // namespace
} // namespace fm::test
