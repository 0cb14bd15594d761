// The skill rules without a running game: the stamina a tool use costs by level, crediting a day's
// experience level by level, the skills record read back at any length, and the day's tally rows.
#include "player/skills/CharLevelManager.h"
#include "save/SaveRecordRegistry.h"
#include "save/SaveRecords.h"
#include "support/CatalogueStage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

using Levels = CharLevelManager;

TEST(SkillsRules, StaminaCostFallsWithTheSkillLevelDownToEachSkillsFloor) {
    Levels::resetSkills();
    struct Case {
        int skill, level;
        float cost;
    };
    const Case cases[] = {
        {-1, 0, 3.92f}, {-7, 0, 3.92f}, {2, 0, 7.0f},  {2, 10, 6.2f},  {2, 31, 4.52f},
        {2, 32, 4.5f},  {2, 90, 4.5f},  {3, 0, 12.5f}, {4, 68, 7.06f}, {3, 69, 7.0f},
        {3, 400, 7.0f}, {5, 37, 4.04f}, {5, 38, 4.0f}, {0, 10, 6.2f},  {1, 31, 4.52f},
    };
    for (const Case& c : cases) {
        Levels::resetSkills();
        if (c.skill >= 0) Levels::currentLevels[static_cast<std::size_t>(c.skill)] = c.level;
        EXPECT_NEAR(Levels::getStaminaCost(c.skill), c.cost, 1e-4f) << "skill " << c.skill << " level " << c.level;
    }
    // Levels in other skills never move the cost of a use that trains none.
    Levels::currentLevels.fill(50);
    EXPECT_FLOAT_EQ(Levels::getStaminaCost(-1), 3.92f);
}

TEST(SkillsRules, TheNightCreditsTodaysExperienceLevelByLevelAndKeepsTheRest) {
    struct Case {
        int level, xp, today;
        int endLevel, endXp;
        std::vector<int> levelsGained;
    };
    const Case cases[] = {
        {3, 35, 50, 5, 0, {4, 5}}, // 40 reaches level 4 with 45 over, exactly the 45 level 5 needs
        {3, 35, 49, 4, 44, {4}},   // one short of the second level
        {0, 0, 24, 0, 24, {}},     // not yet the 25 the first level needs
        {0, 0, 0, 0, 0, {}},       {0, 10, 200, 5, 35, {1, 2, 3, 4, 5}}, // 25 + 30 + 35 + 40 + 45 = 175 of 210
    };
    for (const Case& c : cases) {
        Levels::resetSkills();
        Levels::currentLevels[2] = c.level;
        Levels::currentXp[2] = c.xp;
        Levels::todaysXp[2] = c.today;
        EXPECT_EQ(Levels::creditTodaysXp(2), c.levelsGained) << c.level << "/" << c.xp << "+" << c.today;
        EXPECT_EQ(Levels::currentLevels[2], c.endLevel);
        EXPECT_EQ(Levels::currentXp[2], c.endXp);
        EXPECT_EQ(Levels::todaysXp[2], 0);
        EXPECT_LT(Levels::currentXp[2], Levels::getLevelRequiredXP(2));
    }
    // Experience reported during the day touches neither the level nor the costs.
    Levels::resetSkills();
    Levels::addXp(Levels::SkillTypes::Farming, 3);
    Levels::addXp(Levels::SkillTypes::Farming, 100);
    EXPECT_EQ(Levels::todaysXp[0], 103);
    EXPECT_EQ(Levels::currentLevels[0], 0);
    EXPECT_FLOAT_EQ(Levels::getStaminaCost(0), 7.0f);
    EXPECT_EQ(Levels::getLevelRequiredXP(0), 25);
    Levels::currentLevels[0] = 20;
    EXPECT_EQ(Levels::getLevelRequiredXP(0), 125);
    EXPECT_EQ(Levels::clampXPForLevel(0, 500), 125);
    EXPECT_EQ(Levels::clampXPForLevel(0, -5), 0);
}

TEST(SkillsRules, TheSkillsRecordKeepsSixEntriesWhateverLengthWasStored) {
    Levels::resetSkills();
    Levels::todaysXp = {1, 2, 3, 4, 5, 6};

    // Written by an older version: no today's experience, and arrays of odd lengths.
    LevelSave older;
    older.currentXp = {7, 8};
    older.currentLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Levels::loadLevels(older);
    EXPECT_EQ(Levels::currentXp, (std::array<int, 6>{7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(Levels::currentLevels, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Levels::todaysXp, (std::array<int, 6>{1, 2, 3, 4, 5, 6})) << "today's experience stays as it was";

    LevelSave empty;
    empty.todaysXp = std::vector<std::int32_t>{};
    Levels::loadLevels(empty);
    EXPECT_EQ(Levels::todaysXp, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    // Every skill can still be asked about and credited.
    for (int skill = 0; skill < Levels::skillCount; ++skill) {
        EXPECT_GE(Levels::getLevelRequiredXP(skill), 25);
        Levels::creditTodaysXp(skill);
    }

    LevelSave back;
    Levels::saveLevels(back);
    ASSERT_TRUE(back.todaysXp.has_value());
    EXPECT_EQ(back.todaysXp->size(), 6u);
    EXPECT_EQ(back.currentXp.size(), 6u);
    EXPECT_EQ(back.currentLevels.size(), 6u);

    // The manager puts its record in every peer's own save, and reads it back.
    Scene::current().clear();
    Scene::current().create("Skills")->add<CharLevelManager>();
    const auto& entries = SaveRecordRegistry::all();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "levels"; });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->scope, SaveScope::EveryPeer);
    Levels::currentLevels = {3, 1, 4, 1, 5, 9};
    Levels::currentXp = {2, 6, 5, 3, 5, 8};
    const Json written = entry->write();
    Levels::resetSkills();
    entry->load(written, "levels");
    EXPECT_EQ(Levels::currentLevels, (std::array<int, 6>{3, 1, 4, 1, 5, 9}));
    EXPECT_EQ(Levels::currentXp, (std::array<int, 6>{2, 6, 5, 3, 5, 8}));
    Scene::current().clear();
}

TEST(SkillsRules, TallyRowsMergeStacksByItemAndKindOnly) {
    Inventory* pockets = stageCatalogue();
    ASSERT_NE(pockets, nullptr);
    Levels::resetSkills();
    const int log = pockets->idOfKey("softLog");
    const int axe = pockets->idOfKey("roughAxe");
    ASSERT_GE(log, 0);
    ASSERT_GE(axe, 0);
    ASSERT_TRUE(pockets->item(log)->checkIfStackable());
    ASSERT_FALSE(pockets->item(axe)->checkIfStackable());

    Levels::addToDayTally(log, 3, 1);
    Levels::addToDayTally(log, 2, 1);
    Levels::addToDayTally(axe, 1, 1);
    Levels::addToDayTally(axe, 1, 1);
    Levels::addToDayTally(log, 5, Levels::soldKind);
    Levels::addToDayTally(log, 1, Levels::soldKind);
    ASSERT_EQ(Levels::itemTally.size(), 4u);
    EXPECT_EQ(Levels::itemTally[0].id, log);
    EXPECT_EQ(Levels::itemTally[0].pickUpType, 1);
    EXPECT_EQ(Levels::itemTally[0].currentTotal, 5) << "gathered stays gathered after a sale";
    EXPECT_EQ(Levels::itemTally[1].id, axe);
    EXPECT_EQ(Levels::itemTally[2].id, axe) << "tools keep a row each";
    EXPECT_EQ(Levels::itemTally[3].pickUpType, Levels::soldKind);
    EXPECT_EQ(Levels::itemTally[3].currentTotal, 6);

    // Box heights: rows of seven icons, 35 each, plus margins; a box without icons keeps its base.
    EXPECT_FLOAT_EQ(Levels::tallyBoxHeight(15, 70), 195);
    EXPECT_FLOAT_EQ(Levels::tallyBoxHeight(7, 70), 125);
    EXPECT_FLOAT_EQ(Levels::tallyBoxHeight(0, 70), 70);
    EXPECT_FLOAT_EQ(Levels::tallyBoxHeight(0, 100), 100);
    EXPECT_FLOAT_EQ(Levels::tallyBoxHeight(8, 100), 190);
    Scene::current().clear();
}

} // namespace
} // namespace fm::test
