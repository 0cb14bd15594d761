// The rules of progress that need no island: licence prices and reachable levels, how milestone
// figures read, the player page's lines, and the travel tracker's step filter.
#include "engine/scene/Scene.h"
#include "progression/details/PlayerDetailManager.h"
#include "progression/licences/Licence.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/Milestone.h"
#include "progression/tasks/DailyTaskGenerator.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include <limits>
#include <set>

namespace fm::test {
namespace {

// The expected prices fit cost x (level + 1) x factor, where the factor is level x multiplier,
// held between 1 and 100. For 250 and 2, level 2 gives 250 x 3 x 4 = 3000.
TEST(ProgressRules, LicencePricesFollowTheLevelAndMultiplier) {
    struct Case {
        int cost, multiplier;
        // Indexed by the level handed to priceAtLevel, which counts from 0, so the first entry is
        // the bare cost.
        int prices[3];
    };
    const Case cases[] = {
        {250, 2, {250, 1000, 3000}},   // the common ladder
        {1200, 1, {1200, 2400, 7200}}, // a factor below 2 counts as 1
        {2000, 0, {2000, 4000, 6000}}, // a multiplier of 0 still gives factor 1
        {750, 2, {750, 3000, 9000}},
    };
    for (const Case& c : cases) {
        Licence l(LicenceTypes::Vehicle);
        l.setLevelCost(c.cost, c.multiplier);
        for (int level = 0; level < 3; ++level) EXPECT_EQ(l.priceAtLevel(level), c.prices[level]) << c.cost;
    }
    Licence big(LicenceTypes::Mining);
    // At level 2 the factor would be 2 x 60 = 120; the cap makes the price 3000 instead of 3600.
    big.setLevelCost(10, 60);
    EXPECT_EQ(big.priceAtLevel(2), 10 * 3 * 100) << "the factor is capped at 100";
}

// The static calls are made with one manager placed in a freshly cleared scene, and clearing again
// at the end keeps its balance from reaching later tests.
TEST(ProgressRules, PermitPointsMoveWithinTheirRangeInsteadOfWrappingRound) {
    Scene::current().clear();
    Scene::current().create("Points")->add<PermitPointsManager>();
    using P = PermitPointsManager;
    P::loadFromSave(100);
    P::spendPoints(30);
    P::addPoints(5);
    EXPECT_EQ(P::getCurrentPoints(), 75);
    EXPECT_TRUE(P::checkIfCanAfford(75));
    EXPECT_FALSE(P::checkIfCanAfford(76));
    // A saved balance near the top, or a hostile figure, stops at the limit.
    P::loadFromSave(std::numeric_limits<int>::max() - 10);
    // The plain sum would pass the top of int by 490, and signed overflow is undefined in C++, so
    // the limit has to be applied before the result is stored in an int.
    P::addPoints(500);
    EXPECT_EQ(P::getCurrentPoints(), std::numeric_limits<int>::max());
    P::loadFromSave(0);
    // The smallest int has no positive counterpart in int, so simply negating the amount would
    // itself overflow.
    P::spendPoints(std::numeric_limits<int>::min());
    EXPECT_EQ(P::getCurrentPoints(), std::numeric_limits<int>::max()) << "spending a negative amount adds it";
    P::loadFromSave(std::numeric_limits<int>::min() + 1);
    // The lower limit is the smallest int, not zero: a balance may be negative, and spending is
    // not refused here for lack of points.
    P::spendPoints(50);
    EXPECT_EQ(P::getCurrentPoints(), std::numeric_limits<int>::min());
    Scene::current().clear();
}

// The second argument of connectToSkillLevel is the step. The reachable level is 1 + skill / step
// in whole numbers, capped at the licence's maximum of 3: with a step of 10, skill 19 gives 2, and
// 45 would give 5 but stops at 3.
TEST(ProgressRules, SkillGatedLicencesReachALevelPerStepOfTheSkill) {
    Licence mining(LicenceTypes::Mining);
    mining.connectToSkillLevel(2, 10);
    EXPECT_TRUE(mining.isUnlocked);
    const int expected[][2] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {45, 3}};
    for (const auto& [skill, reachable] : expected) EXPECT_EQ(mining.maxLevelForSkill(skill), reachable) << skill;
    Licence fishing(LicenceTypes::Fishing);
    fishing.connectToSkillLevel(3, 5);
    EXPECT_EQ(fishing.maxLevelForSkill(4), 1);
    EXPECT_EQ(fishing.maxLevelForSkill(5), 2);
    EXPECT_EQ(fishing.maxLevelForSkill(10), 3);
    Licence plain(LicenceTypes::Commerce);
    EXPECT_EQ(plain.maxLevelForSkill(0), 3) << "an ungated licence reaches its maximum";
}

// The next figure is the threshold at index currentLevel, so level 0 reads 5,000 and level 1 reads
// 20,000. With the suffix "m", large figures turn into kilometres, but 5,000 still reads in
// metres.
TEST(ProgressRules, MilestoneFiguresReadWithTheirDecorations) {
    Milestone walk(6);
    walk.changeAmountPerLevel({5000, 20000, 100000});
    walk.setSuffix("m");
    walk.points = 850;
    EXPECT_EQ(walk.getPoints(), "850 m");
    EXPECT_EQ(walk.getNextRequiredPointString(), "5,000 m");
    walk.points = 12000;
    walk.currentLevel = 1;
    EXPECT_EQ(walk.getPoints(), "12 km");
    EXPECT_EQ(walk.getNextRequiredPointString(), "20 km");

    Milestone bank(64);
    bank.changeAmountPerLevel({1, 2, 3, 4});
    bank.setPreffix("<sprite=11>");
    bank.setSuffix(",000,000");
    // Prefix and suffix are each joined to the number by a space, and a suffix that begins with a
    // comma is no exception.
    bank.points = 3;
    EXPECT_EQ(bank.getPoints(), "<sprite=11> 3 ,000,000");

    Milestone done(47);
    done.changeAmountPerLevel({1, 2, 3});
    done.points = 4;
    // With three thresholds, level 3 has none left to index. The required amount is then 0, and
    // the fill must read as full without dividing by it.
    done.currentLevel = 3;
    EXPECT_TRUE(done.isComplete());
    EXPECT_FALSE(done.checkIfLevelUpAvaliable());
    EXPECT_EQ(done.getRequiredPointsForLevelUp(), 0);
    EXPECT_FLOAT_EQ(done.getCurrentLevelFill(), 1);
}

// One claim moves up one level, however many thresholds the points have passed. Here the
// thresholds are 10, 50 and 250, so 60 points allow two claims.
TEST(ProgressRules, AJumpOverTwoThresholdsLeavesTheNextLevelClaimable) {
    Milestone m(4);
    m.addPoints(60);
    EXPECT_TRUE(m.checkIfLevelUpAvaliable());
    m.levelUp();
    EXPECT_TRUE(m.checkIfLevelUpAvaliable()) << "60 passes 50 as well";
    m.levelUp();
    EXPECT_FALSE(m.checkIfLevelUpAvaliable());
    // The fill is measured from zero, not from the threshold just passed, which would give 10 /
    // 200.
    EXPECT_FLOAT_EQ(m.getCurrentLevelFill(), 60.0f / 250.0f);
    // A lifetime count never wraps or shrinks.
    m.points = std::numeric_limits<int>::max() - 1;
    // One below the limit, adding 10 would overflow; the count stops at the top instead, and the
    // negative amount after it is ignored.
    m.addPoints(10);
    EXPECT_EQ(m.points, std::numeric_limits<int>::max());
    m.addPoints(-5);
    EXPECT_EQ(m.points, std::numeric_limits<int>::max());
}

// The arguments are day, week, month and year, each counted from 1. Day 5 of week 2 is 5 + 7 = 12
// days. A month or year of 1 is left out, while higher ones are printed as they stand.
TEST(ProgressRules, ThePlayerPageCountsResidenceAndHidesAnEmptyBank) {
    EXPECT_EQ(PlayerDetailManager::residenceText(5, 2, 1, 1), "Resident for: 12 days");
    EXPECT_EQ(PlayerDetailManager::residenceText(1, 1, 3, 2), "Resident for: 1 days, 3 months, 2 years");
    EXPECT_EQ(PlayerDetailManager::bankText(0), "");
    EXPECT_EQ(PlayerDetailManager::bankText(1234567), "<sprite=11>1,234,567");
}

// The lower bound is exclusive, as exactly 0.1 counts for nothing. A step that is too long is
// dropped whole rather than cut to the limit.
TEST(ProgressRules, TravelCountsOnlyOrdinarySteps) {
    EXPECT_EQ(DailyTaskGenerator::countedStep(0.05f), 0) << "standing still";
    EXPECT_EQ(DailyTaskGenerator::countedStep(0.1f), 0);
    EXPECT_FLOAT_EQ(DailyTaskGenerator::countedStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(DailyTaskGenerator::countedStep(2.5f), 2.5f);
    EXPECT_EQ(DailyTaskGenerator::countedStep(3.0f), 0) << "a teleport adds nothing";
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST(ProgressRules, WithNothingHeldOnlyTheOpenTasksAreDrawnAndNeverTwiceInASet) {
    // No island, licences, residents or shops: weekday 1, so no selling either.
    using G = DailyTaskGenerator;
    // Fifteen kinds that need nothing from the world; a draw outside this set means a kind was
    // offered without what it depends on.
    const std::set<int> open = {G::CatchBugs,        G::CraftAnything, G::EatSomething,  G::TravelDistance,
                                G::BuyItems,         G::CookMeat,      G::CookSomeFruit, G::CookAtCookingTable,
                                G::PlantTreeSeed,    G::BuryFruit,     G::CollectShells, G::PlantWildSeeds,
                                G::DoAFavourSomeone, G::CraftATool,    G::BuyATool};
    G tasks;
    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
        Random::seed(seed);
        // Each seed starts a new set. If the list were kept, the fifteen open kinds would be used
        // up after five sets of three.
        tasks.doublesCheck.clear();
        for (int i = 0; i < 3; ++i) {
            const Task task = tasks.generateTask(G::KindCount);
            EXPECT_TRUE(open.contains(task.taskTypeId)) << task.taskTypeId << " " << task.missionText;
            // Checked before the kind is recorded below, since afterwards it would match itself.
            // This also shows that generateTask does not record its own draw; the caller has to.
            EXPECT_FALSE(tasks.checkIfTaskDoubled(task.taskTypeId)) << "seed " << seed;
            EXPECT_GE(task.requiredPoints, 1);
            tasks.doublesCheck.push_back(task.taskTypeId);
            seen.insert(task.taskTypeId);
        }
    }
    EXPECT_GE(seen.size(), 10u) << "the draw reaches most of the open kinds";
    // The same seed draws the same task.
    Random::seed(7);
    tasks.doublesCheck.clear();
    const Task first = tasks.generateTask(G::KindCount);
    Random::seed(7);
    // The first draw was not added to doublesCheck, so both start from the same seed and the same
    // empty list, and kind and amount must agree.
    const Task again = tasks.generateTask(G::KindCount);
    EXPECT_EQ(first.taskTypeId, again.taskTypeId);
    EXPECT_EQ(first.requiredPoints, again.requiredPoints);
}

} // namespace
} // namespace fm::test
