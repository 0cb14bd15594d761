// The town's rating, its debt and the residents' daily share of it.
#include "TownFixture.h"
#include "engine/math/Random.h"
#include "residents/NPCDetails.h"

#include <cmath>

namespace fm::test {
namespace {

// The cases run through calculateTownScore, which reads beautyLevels and leaves its result in
// townBeautyLevel. Traced for the first row: a path of 60 is held to 50 and halved to 25, the
// fence gives 5, flowers 40, farms 0 and decorations 10, which makes 80.
TEST_F(TownTest, BeautyCountsEachKindUpToItsCapAndAllOfItUpToAHundred) {
    struct Case {
        float path, fence, flowers, farms, decorations, beauty;
    } cases[] = {
        {60, 10, 50, 0, 10, 80},   // paths and fences count half, flowers stop at 40
        {50, 50, 40, 30, 90, 100}, // every kind at its cap adds to 210, held to 100
        {0, 0, 0, 0, 0, 0},
        {1000, 0, 0, 0, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beauty);
        // Index 0 is the None kind and gets 100 in each case, so the all-zero row would read 100
        // instead of 0 if None were added in.
        town->beautyLevels = {100, c.path, c.fence, c.flowers, c.farms, c.decorations};
        town->calculateTownScore();
        EXPECT_FLOAT_EQ(town->townBeautyLevel, c.beauty) << "beauty of None never counts";
    }
}

TEST_F(TownTest, TakingAwayMoreBeautyThanThereIsLeavesNone) {
    TownManager::addTownBeauty(3, TownManager::Flowers);
    TownManager::addTownBeauty(-10, TownManager::Flowers);
    EXPECT_EQ(town->beautyLevels[TownManager::Flowers], 0);
    TownManager::addTownBeauty(5, 99); // a kind outside the table changes nothing
    // The result is 2, not 3 - 10 + 2 = -5: the floor of nothing applies to the stored level when
    // beauty is taken away, so no hidden shortfall eats later gains.
    TownManager::addTownBeauty(2, TownManager::Flowers);
    EXPECT_FLOAT_EQ(town->beautyLevels[TownManager::Flowers], 2);
}

TEST_F(TownTest, ABoomingEconomyCanLiftTheStarsAboveAHundred) {
    town->beautyLevels = {0, 50, 50, 40, 30, 90};
    // Beauty, amenities and happiness stop at 100 here, but this much spending takes the economy
    // to 200, which is what can push the stars past a hundred.
    town->moneySpentInTownTotal = 5'000'000;
    for (NPCStatus& s : roster->npcStatus) {
        s.hasMovedIn = true;
        s.relationshipLevel = 100;
    }
    const int stars = town->calculateTownScore();
    EXPECT_FLOAT_EQ(town->townEconomyLevel, 200);
    EXPECT_FLOAT_EQ(town->townAmenitiesLevel, 100);
    EXPECT_FLOAT_EQ(town->happinessPercent(), 100);
    EXPECT_GT(stars, 66) << "beauty, economy, amenities and happiness alone pass two thirds";
}

TEST_F(TownTest, WithNobodyAbleToMoveInHappinessAndAmenitiesAreNothing) {
    // No resident with a move-in deed: the rating divides by nobody and must not give NaN.
    std::vector<NPCStatus> none;
    // After the swap the roster holds no entries, so the count of possible residents, which the
    // averages divide by, is 0.
    roster->npcStatus.swap(none);
    town->calculateTownScore();
    EXPECT_EQ(town->npcsThatCanMoveIn, 0);
    EXPECT_EQ(town->happinessPercent(), 0);
    EXPECT_EQ(town->townAmenitiesLevel, 0);
    EXPECT_FALSE(std::isnan(static_cast<float>(town->starValue)));
}

TEST_F(TownTest, AmenitiesAndHappinessCountOnlyResidentsWithAMoveInDeed) {
    int canMove = 0;
    for (int n = 0; n < static_cast<int>(roster->npcStatus.size()); ++n) {
        const NPCDetails* d = NPCDetails::get(n);
        NPCStatus& s = roster->npcStatus[static_cast<std::size_t>(n)];
        s.hasMovedIn = false;
        // Residents without a deed get 5, so counting even one of them would pull the mean below
        // 60.
        s.relationshipLevel = d && !d->deedOnMoveRequest.empty() ? 60 : 5;
        // The count goes up for each resident with a deed, but only the first of them moves in.
        // With 4 such residents, amenities come to 100 / 4 = 25.
        if (d && !d->deedOnMoveRequest.empty() && canMove++ == 0) s.hasMovedIn = true;
    }
    // With a single candidate the share would be 100 / 1, which could not be told from a full
    // town.
    ASSERT_GT(canMove, 1);
    town->calculateTownScore();
    EXPECT_EQ(town->npcsThatCanMoveIn, canMove);
    EXPECT_EQ(town->npcsThatHaveMovedIn, 1);
    EXPECT_FLOAT_EQ(town->happinessPercent(), 60) << "the mean friendship of those who may move in";
    EXPECT_FLOAT_EQ(town->townAmenitiesLevel, 100.0f / canMove);
}

TEST_F(TownTest, ResidentsPayAShareOfTheMorningsDebtEach) {
    const int residents = static_cast<int>(roster->npcStatus.size());
    for (NPCStatus& s : roster->npcStatus) s.hasMovedIn = false;
    for (int n = 0; n < 5; ++n) roster->npcStatus[static_cast<std::size_t>(n)].hasMovedIn = true;
    Random::seed(7);
    sharer->townDebt = 100'000;
    town->townMembersDonate();
    const int paid = 100'000 - sharer->townDebt.get();
    // Each share is the whole morning's debt over a draw from 26 to 38 times the roster.
    EXPECT_GE(paid, 5 * (100'000 / (38 * residents - 1)));
    // Worked for a roster of 10: draws run from 260 to 379, a share is 263 to 384 in whole
    // numbers, and five payers give 1315 to 1920 together.
    EXPECT_LE(paid, 5 * (100'000 / (26 * residents)));

    // A share of 1 comes to 0 in whole numbers, and it must not be rounded up to a payment.
    sharer->townDebt = 1;
    town->townMembersDonate();
    EXPECT_EQ(sharer->townDebt.get(), 1) << "a debt of one is too small to share";
}

TEST_F(TownTest, PayingNeverLeavesTheDebtBelowNothing) {
    sharer->townDebt = 500;
    TownManager::payTownDebt(200);
    EXPECT_EQ(sharer->townDebt.get(), 300);
    // 300 less two billion still fits an int, so this checks the floor at 0 and not an overflow.
    TownManager::payTownDebt(2'000'000'000);
    EXPECT_EQ(sharer->townDebt.get(), 0);
}

} // namespace
} // namespace fm::test
