// The catch in the hand: what a landed fish or a netted bug earns, once per catch; a pond's fish earns
// only the day's task; and the host takes a logged competition score only when it is a sound number.
#include "../player/PlayerStage.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <limits>

namespace fm::test {
namespace {

using Skill = CharLevelManager::SkillTypes;

int xpToday(Skill skill) { return CharLevelManager::todaysXp[static_cast<std::size_t>(skill)]; }

int tallied(int itemId) {
    int n = 0;
    for (const EndOFDayItem& row : CharLevelManager::itemTally)
        if (row.id == itemId) n += row.currentTotal;
    return n;
}

/// The first catalogue item that `is` picks, or -1.
template <typename Pick> int firstItem(Pick is) {
    const Inventory& catalogue = *Inventory::instance();
    for (int id = 0; id < Inventory::catalogueRows; ++id)
        if (const InventoryItem* item = catalogue.item(id); item && is(*item)) return id;
    return -1;
}

TEST(CatchDisplay, ExperienceFollowsTheCatchsValueWithinEachSkillsBounds) {
    struct Case {
        int value, most, xp;
    } cases[] = {
        {0, EquipItemToChar::mostFishXp, 1},      {199, EquipItemToChar::mostFishXp, 1},
        {5999, EquipItemToChar::mostFishXp, 29},  {10000, EquipItemToChar::mostFishXp, 30},
        {400, EquipItemToChar::mostBugXp, 2},     {20000, EquipItemToChar::mostBugXp, 100},
        {90000, EquipItemToChar::mostBugXp, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(EquipItemToChar::catchExperience(c.value, c.most), c.xp) << c.value;
}

TEST(CatchDisplay, EachCatchIsCreditedOnceAndAPondsFishOnlyCountsForTheDay) {
    FaultWatch faults;
    PlayerStage stage(2026, false);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld();
    EquipItemToChar& hand = *stage.player().myEquip;
    const int fish = firstItem([](const InventoryItem& i) { return i.fish.has_value(); });
    const int bug = firstItem([](const InventoryItem& i) { return i.bug.has_value(); });
    const int net = firstItem([](const InventoryItem& i) { return i.myAnimType == InventoryItem::AnimType::BugNet; });
    ASSERT_GE(fish, 0);
    ASSERT_GE(bug, 0);
    ASSERT_GE(net, 0);
    const Inventory& catalogue = *Inventory::instance();

    const int fishXp = xpToday(Skill::Fishing);
    hand.catchAndShowFish(fish, false);
    EXPECT_EQ(xpToday(Skill::Fishing) - fishXp,
              EquipItemToChar::catchExperience(catalogue.item(fish)->value, EquipItemToChar::mostFishXp));
    EXPECT_EQ(tallied(fish), 1);
    stage.game().step(2);
    EXPECT_FALSE(hand.fishInHandPlaying) << "with the window shut the catch goes back at once";

    // A second catch while one is shown is neither shown nor credited.
    hand.fishInHandPlaying = true;
    hand.catchAndShowFish(fish, false);
    EXPECT_EQ(tallied(fish), 1);
    hand.fishInHandPlaying = false;

    // A pond's fish: no experience, no tally.
    const int before = xpToday(Skill::Fishing);
    hand.catchAndShowFish(fish, true);
    EXPECT_EQ(xpToday(Skill::Fishing), before);
    EXPECT_EQ(tallied(fish), 1);

    // A bug, netted with the net in hand.
    hand.equipNewItem(net);
    stage.game().step(2);
    const int bugXp = xpToday(Skill::BugCatching);
    hand.catchAndShowBug(bug);
    EXPECT_EQ(xpToday(Skill::BugCatching) - bugXp,
              EquipItemToChar::catchExperience(catalogue.item(bug)->value, EquipItemToChar::mostBugXp));
    EXPECT_EQ(tallied(bug), 1);
    hand.bugInHandPlaying = true;
    hand.catchAndShowBug(bug);
    EXPECT_EQ(tallied(bug), 1);
    hand.bugInHandPlaying = false;

    // The host takes a logged score only as a sound number within bounds.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f,
                            EquipItemToChar::mostCompScore * 2}) {
        hand.CmdSetNewCompScore(bad);
        EXPECT_EQ(hand.compScore.get(), 0.0f) << bad;
    }
    hand.CmdSetNewCompScore(12.5f);
    EXPECT_EQ(hand.compScore.get(), 12.5f);
}

} // namespace
} // namespace fm::test
