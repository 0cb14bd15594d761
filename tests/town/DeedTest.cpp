// Deeds: what is for sale, donations to a building site, the host's check of a donor's amounts, the
// client's copy, and the saved list.
#include "TownFixture.h"
#include "residents/NPCDetails.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "trade/catalogue/CatalogueManager.h"
#include "world/objects/TileObjectGrowthStages.h"

namespace fm::test {
namespace {

constexpr int kX = 300, kY = 310;

TEST_F(TownTest, StartingDeedsAreForSaleUntilCollected) {
    const int tent = item("baseTentDeed"), market = item("marketTentDeed");
    ASSERT_GE(tent, 0);
    ASSERT_GE(market, 0);
    EXPECT_EQ(DeedManager::deedsForSale(), std::vector<int>{tent}) << "only the starting deed is on offer";
    DeedManager::unlockDeed(market);
    EXPECT_EQ(DeedManager::deedsForSale(), (std::vector<int>{tent, market}));
    // Collecting the deed is the record of its purchase: it leaves the list but stays unlocked.
    ASSERT_TRUE(pockets->addItemToInventory(tent, 1, false));
    EXPECT_TRUE(DeedManager::checkIfDeedHasBeenBought(tent));
    EXPECT_TRUE(DeedManager::isDeedUnlockedAndUnbought(tent));
    EXPECT_EQ(DeedManager::deedsForSale(), std::vector<int>{market});
    EXPECT_FALSE(DeedManager::isDeedUnlockedAndUnbought(item("softLog"))) << "not a deed";
}

TEST_F(TownTest, ADonationTakesOnlyWhatTheSiteStillNeeds) {
    placeSite("baseTentDeed", kX, kY);
    const auto needs = DeedManager::getRequiredItemsForDeed(kX, kY);
    const auto amounts = DeedManager::getRequiredAmountForDeed(kX, kY);
    ASSERT_EQ(needs.size(), 2u);
    const int log = needs[0];
    EXPECT_EQ(DeedManager::returnStackAndDonateItemToDeed(log, 2, kX, kY), 0);
    EXPECT_EQ(DeedManager::returnStackAndDonateItemToDeed(log, 50, kX, kY), 50 - (amounts[0] - 2))
        << "the rest stays with the giver";
    EXPECT_EQ(DeedManager::returnStackAndDonateItemToDeed(item("hardLog"), 5, kX, kY), 5) << "not wanted";
    EXPECT_EQ(DeedManager::returnStackAndDonateItemToDeed(log, -3, kX, kY), 0);
    EXPECT_EQ(DeedManager::getItemsAlreadyGivenForDeed(kX, kY)[0], amounts[0]);
    EXPECT_FALSE(DeedManager::checkIfDeedMaterialsComplete(kX, kY));
    DeedManager::returnStackAndDonateItemToDeed(needs[1], amounts[1], kX, kY);
    EXPECT_TRUE(DeedManager::checkIfDeedMaterialsComplete(kX, kY));
    EXPECT_FALSE(DeedManager::checkIfDeedMaterialsComplete(kX + 40, kY)) << "no site there";
}

TEST_F(TownTest, AnItemWantedTwiceFillsTheFirstPlaceFirst) {
    placeSite("baseTentDeed", kX, kY);
    DeedStatus& s = *DeedManager::statusAt(kX, kY);
    const int log = item("softLog");
    s.requiredItems = {log, log};
    s.requiredAmount = {3, 4};
    s.givenAmounts = {0, 0};
    EXPECT_EQ(DeedManager::returnStackAndDonateItemToDeed(log, 5, kX, kY), 0);
    EXPECT_EQ(s.givenAmounts, (std::vector<std::int32_t>{3, 2}));
}

TEST_F(TownTest, TheHostKeepsADonorsAmountsWithinTheDeed) {
    placeSite("baseTentDeed", kX, kY);
    const int site = world->onTileMap(kX, kY);
    const auto amounts = DeedManager::getRequiredAmountForDeed(kX, kY);
    DeedManager::statusAt(kX, kY)->givenAmounts = {2, 3};
    struct Case {
        const char* what;
        std::vector<std::int32_t> sent, kept;
    } cases[] = {
        {"a fair gift", {4, 3}, {4, 3}},
        {"too much is cut to the need", {9999, 3}, {amounts[0], 3}},
        {"a short array keeps the rest", {5}, {5, 3}},
        {"a long array reads no further than the deed", {2, 3, 77, 88}, {2, 3}},
        {"nothing given is taken back", {0, -8}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeedManager::checkedDonation(site, c.sent), c.kept);
    }
    EXPECT_TRUE(DeedManager::checkedDonation(item("softLog"), {1}).empty()) << "no deed has that site";
}

TEST_F(TownTest, TheHostsAmountsReplaceAClientsCopy) {
    placeSite("baseTentDeed", kX, kY);
    const int site = world->onTileMap(kX, kY);
    DeedStatus& s = *DeedManager::statusAt(kX, kY);
    s.givenAmounts = {1, 1};
    DeedManager::fillItemsAlreadyGivenForClient(site, {5, 6});
    EXPECT_EQ(s.givenAmounts, (std::vector<std::int32_t>{5, 6}));
    DeedManager::fillItemsAlreadyGivenForClient(site, {9999});
    EXPECT_EQ(s.givenAmounts[0], s.requiredAmount[0]) << "kept within the need";
    EXPECT_EQ(s.givenAmounts[1], 6);
}

TEST_F(TownTest, BuyingPutsThePriceOnTheDebtAndHandsTheDeedOver) {
    const int market = item("marketTentDeed");
    deeds->lookingAtDeed = market;
    sharer->townDebt = 100;
    deeds->confirmDeedInConvo();
    EXPECT_EQ(sharer->townDebt.get(), 100 + pockets->item(market)->value);
    EXPECT_EQ(deeds->getDeedName(), pockets->item(market)->getInvItemName());
}

TEST_F(TownTest, TheDeedListSurvivesASaveAndRefusesALongerOne) {
    placeSite("baseTentDeed", kX, kY);
    DeedManager::returnStackAndDonateItemToDeed(item("softLog"), 4, kX, kY);
    DeedManager::unlockDeed(item("marketTentDeed"));
    const Json saved = record("deeds").write();
    const std::vector<DeedStatus> before = deeds->deedDetails;
    deeds->buildDeedList();
    deeds->unlockStartingDeeds();
    ASSERT_NE(deeds->deedDetails, before);
    record("deeds").load(saved, "test");
    EXPECT_EQ(deeds->deedDetails, before);

    // A list with more deeds than the catalogue has is another game's: nothing of it is taken.
    deeds->buildDeedList();
    deeds->unlockStartingDeeds();
    const std::vector<DeedStatus> fresh = deeds->deedDetails;
    std::vector<DeedStatus> tooMany = before;
    tooMany.resize(before.size() + 3);
    struct Wrapper {
        std::vector<DeedStatus> deeds;
        FIELDS(deeds)
    } longer{tooMany};
    record("deeds").load(toJson(longer), "test");
    EXPECT_EQ(deeds->deedDetails, fresh);
}

// The general store's site grows into the store overnight once its materials are in, and its keeper
// moves into town with it; a site still short of anything stays a site and nobody moves.
TEST_F(TownTest, AFinishedGeneralStoreBringsItsKeeperToTown) {
    constexpr int kGrocer = 1;
    for (NPCStatus& st : roster->npcStatus) st.hasMovedIn = false;
    placeSite("generalStoreDeed", kX, kY);
    const TileObjectSettings& site = *world->settingsOf(world->onTileMap(kX, kY));
    const auto needs = DeedManager::getRequiredItemsForDeed(kX, kY);
    const auto amounts = DeedManager::getRequiredAmountForDeed(kX, kY);
    ASSERT_FALSE(needs.empty());
    for (std::size_t i = 0; i + 1 < needs.size(); ++i)
        DeedManager::returnStackAndDonateItemToDeed(needs[i], amounts[i], kX, kY);
    TileObjectGrowthStages(site).checkIfShouldGrow(kX, kY);
    EXPECT_EQ(world->onTileMap(kX, kY), ObjectTables::objectId("generalStoreSite")) << "one material short";
    EXPECT_FALSE(NPCManager::hasMovedIn(kGrocer));
    DeedManager::returnStackAndDonateItemToDeed(needs.back(), amounts.back(), kX, kY);
    TileObjectGrowthStages(site).checkIfShouldGrow(kX, kY);
    EXPECT_EQ(world->onTileMap(kX, kY), ObjectTables::objectId("generalStore"));
    EXPECT_TRUE(NPCManager::hasMovedIn(kGrocer));
}

// Every building of the town has its deed: the deed's site grows into that building once given its
// materials, and the residents it is built for move in with it. A resident who asks to move in puts
// the deed of its own building on offer.
TEST_F(TownTest, EveryTownBuildingGrowsFromItsOwnDeed) {
    struct Case {
        const char* deed;
        const char* building;
        int movesIn; // -1: nobody in particular
    };
    const Case cases[] = {
        {"townHallDeed", "townHall", -1},
        {"craftWorkshopDeed", "workshop", 2},
        {"postOfficeDeed", "postOffice", -1},
        {"clothShopDeed", "clothesShop", 4},
        {"trapperCabinDeed", "weaponShop", 5},
        {"animalShopDeed", "animalShop", 7},
        {"furnitureShopDeed", "furnitureShop", 3},
        {"plantShopDeed", "plantShop", 0},
        {"bankDeed", "bank", -1},
        {"barberDeed", "salon", 8},
        {"foodShopDeed", "foodShop", 12},
        {"museumDeed", "museum", -1},
        {"bandStandDeed", "bandStand", -1},
        {"airportDeed", "airport", 15},
        {"wishingWellDeed", "wishingWell", -1},
        {"residentHouseDeed", "residentHouse1", 9},
        {"residentHouseDeed2", "residentHouse2", 10},
        {"residentHouseDeed3", "residentHouse3", 13},
        {"residentHouseDeed4", "residentHouse4", 14},
        {"mineDeed", "mineEntrance", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deed);
        for (NPCStatus& st : roster->npcStatus) st.hasMovedIn = false;
        world->onTileMap.fill(-1);
        placeSite(c.deed, kX, kY);
        const TileObjectSettings* site = world->settingsOf(world->onTileMap(kX, kY));
        ASSERT_TRUE(site && site->growth.isADeed);
        const TileObjectSettings* building = world->settingsOf(ObjectTables::objectId(c.building));
        ASSERT_TRUE(building);
        EXPECT_EQ(site->xSize, building->xSize) << "the site stands where the building will";
        EXPECT_EQ(site->ySize, building->ySize);
        EXPECT_GT(pockets->item(item(c.deed))->value, 0);
        const auto needs = DeedManager::getRequiredItemsForDeed(kX, kY);
        const auto amounts = DeedManager::getRequiredAmountForDeed(kX, kY);
        ASSERT_FALSE(needs.empty());
        for (std::size_t i = 0; i < needs.size(); ++i) {
            ASSERT_GE(needs[i], 0) << "a material the catalogue knows";
            DeedManager::returnStackAndDonateItemToDeed(needs[i], amounts[i], kX, kY);
        }
        TileObjectGrowthStages(*site).checkIfShouldGrow(kX, kY);
        EXPECT_EQ(world->onTileMap(kX, kY), ObjectTables::objectId(c.building));
        if (c.movesIn >= 0) {
            EXPECT_TRUE(NPCManager::hasMovedIn(c.movesIn));
            const NPCDetails* asks = NPCDetails::get(c.movesIn);
            ASSERT_TRUE(asks);
            EXPECT_EQ(asks->deedOnMoveRequest, c.deed) << "the resident's request offers this deed";
        }
    }
}

// The base tent, the town's first building, comes up with the recycling box on a free tile beside
// it, on ground as high as the tent's; the island never gets a second box.
TEST_F(TownTest, TheBaseTentBringsTheRecyclingBox) {
    const int box = ObjectTables::objectId("recyclingBox"), tent = ObjectTables::objectId("baseTent");
    for (int y = kY - 4; y < kY + 8; ++y)
        for (int x = kX - 4; x < kX + 8; ++x) world->heightMap(x, y) = 2;
    world->onTileMap(kX - 1, kY - 1) = ObjectTables::objectId("redRock"); // the first spot is taken
    world->heightMap(kX, kY - 1) = 1;                                     // the next lies lower
    const ivec2 at = TownManager::buildingStood(tent, kX, kY);
    EXPECT_EQ(at, ivec2(kX + 1, kY - 1));
    EXPECT_EQ(world->onTileMap(at.x, at.y), box);
    EXPECT_EQ(TownManager::buildingStood(tent, kX + 20, kY), ivec2(-1, -1)) << "one box for the island";
    world->onTileMap(at.x, at.y) = -1;
    EXPECT_EQ(TownManager::buildingStood(ObjectTables::objectId("marketTent"), kX, kY), ivec2(-1, -1));
}

// A shaft sunk by the mine deed becomes the island's way down; the old entrance is filled in.
TEST_F(TownTest, TheMineDeedsShaftTakesOverFromTheOldEntrance) {
    const int mine = ObjectTables::objectId("mineEntrance");
    const TileObjectSettings& rules = *world->settingsOf(mine);
    rules.placeMultiTiledObject(kX + 20, kY, 0);
    rules.placeMultiTiledObject(kX, kY, 0);
    ASSERT_EQ(world->onTileMap(kX + 20, kY), mine);
    TownManager::buildingStood(mine, kX, kY);
    EXPECT_EQ(world->onTileMap(kX + 20, kY), -1);
    EXPECT_EQ(world->onTileMap(kX + 21, kY), -1) << "its whole footprint";
    EXPECT_EQ(world->onTileMap(kX, kY), mine) << "the new shaft stays";
}

// The deeds nobody asks for come on offer by themselves as the island's days go by.
TEST_F(TownTest, DeedsComeOnOfferOnTheirDay) {
    deeds->deedsOfferedFromDay = {{"townHallDeed", 7}, {"bankDeed", 21}};
    const int hall = item("townHallDeed"), bank = item("bankDeed");
    world->day = 7; // the seventh day of the first week is day 6
    deeds->unlockDeedsForToday();
    EXPECT_FALSE(DeedManager::isDeedUnlockedAndUnbought(hall));
    world->day = 1;
    world->week = 2;
    EXPECT_EQ(DeedManager::islandDayNumber(), 7);
    world->changeDayEvent.raise();
    EXPECT_TRUE(DeedManager::isDeedUnlockedAndUnbought(hall));
    EXPECT_FALSE(DeedManager::isDeedUnlockedAndUnbought(bank));
    world->week = 4;
    world->month = 1;
    world->year = 2; // a year on, everything is on offer
    world->changeDayEvent.raise();
    EXPECT_TRUE(DeedManager::isDeedUnlockedAndUnbought(bank));
}

// A broken teleport tower is its own repair site: its box asks for the repair deed's materials.
TEST_F(TownTest, ABrokenTowerTakesItsRepairAtItsOwnTile) {
    for (int broken = 288; broken <= 291; ++broken) {
        world->onTileMap(kX, kY) = broken;
        EXPECT_EQ(DeedManager::getRequiredItemsForDeed(kX, kY).size(), 3u) << broken;
        EXPECT_EQ(ConstructionBoxInput::siteAt(kX, kY), ivec2(kX, kY)) << broken;
    }
    world->onTileMap(kX, kY) = 292;
    EXPECT_TRUE(DeedManager::getRequiredItemsForDeed(kX, kY).empty()) << "a working tower asks for nothing";
    EXPECT_EQ(ConstructionBoxInput::siteAt(kX, kY), ivec2(-1, -1));
}

} // namespace
} // namespace fm::test
