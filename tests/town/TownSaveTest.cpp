// The town's records in the save: flags, positions and the debt come back as they were, and a file
// from a damaged or older game is brought inside what the town can hold.
#include "TownFixture.h"
#include "town/market/MarketPlaceManager.h"
#include "town/moving/BuildingManager.h"

namespace fm::test {
namespace {

// Both records are written before anything is reset and loaded only afterwards, so each value
// checked at the end has to come out of the Json.
TEST_F(TownTest, TheTownsRecordsComeBackAsTheyWereSaved) {
    // The building manager must exist before the load, because loading also hands it the building
    // that is to move.
    auto* moves = world->object().add<BuildingManager>();
    TownManager::islandAlreadyArrived();
    town->baseTentFirstPlace = true;
    town->lastSleptPosition = vec3(10, 2, 30);
    town->savedInside = {120, 340};
    town->beautyLevels = {0, 4, 2, 8.5f, 1, 3};
    town->moneySpentInTownTotal = 12'345;
    sharer->townDebt = 777;
    // The number has to be one the object table knows; an unknown one is turned into -1 on load,
    // as the next test shows.
    sharer->movingBuilding = 741;
    MarketPlaceManager::lastVisitor = 4;
    const Json townSave = record("townSave").write();
    const Json townStatus = record("townStatus").write();

    town->resetTown();
    // The debt and the moving building live on the sharer and the last visitor is static, so they
    // are overwritten here by hand. Left alone, they could pass the checks without being loaded.
    sharer->townDebt = 0;
    sharer->movingBuilding = -1;
    MarketPlaceManager::lastVisitor = 0;
    record("townSave").load(townSave, "test");
    record("townStatus").load(townStatus, "test");
    EXPECT_FALSE(TownManager::firstConnect);
    EXPECT_TRUE(TownManager::journalUnlocked() && TownManager::mapUnlocked()) << "a world past its arrival has both";
    EXPECT_TRUE(town->baseTentFirstPlace);
    EXPECT_EQ(town->lastSleptPosition, vec3(10, 2, 30));
    EXPECT_EQ(world->spawnPos, vec3(10, 2, 30)) << "never saved standing anywhere: the bed is where one wakes";
    EXPECT_EQ(town->savedInside, (std::array<int, 2>{120, 340}));
    EXPECT_EQ(town->beautyLevels[TownManager::Flowers], 8.5f);
    EXPECT_EQ(town->moneySpentInTownTotal, 12'345);
    EXPECT_EQ(sharer->townDebt.get(), 777);
    EXPECT_EQ(sharer->movingBuilding.get(), 741);
    EXPECT_EQ(moves->currentlyMoving, 741) << "the host moves it on the night after the load";
    EXPECT_EQ(MarketPlaceManager::lastVisitor, 4);
}

TEST_F(TownTest, ADamagedTownRecordIsBroughtInsideWhatTheTownHolds) {
    struct Case {
        const char* what;
        const char* field;
        Json value;
    };
    const Case cases[] = {
        {"no building moved is written as 0 by older saves", "movingBuilding", Json(0)},
        {"a moving building the object table does not know", "movingBuilding", Json(99999)},
        {"a building tile off the map", "savedInside", Json::parse("[5000, -3]", "test")},
        {"a house tile off the map", "lastSleptHouseX", Json(99999)},
        {"a negative debt", "townDebt", Json(-50)},
        {"a negative total of beauty", "beautyLevels", Json::parse("[0, -7, 1]", "test")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are written anew for each case. The values damaged by the case before were
        // already repaired on load, so only one field is bad at a time.
        Json townSave = record("townSave").write();
        Json townStatus = record("townStatus").write();
        // The field goes into whichever record already has it, townStatus being the fallback. A
        // case's field name must therefore match a written one exactly, or the damage lands under
        // a key of its own.
        Json& target = townSave.find(c.field) ? townSave : townStatus;
        target.set(c.field, c.value);
        record("townSave").load(townSave, "test");
        record("townStatus").load(townStatus, "test");
        // All the checks run for every case, so one bad field must neither survive nor disturb the
        // others, which stay at their empty values.
        EXPECT_EQ(sharer->movingBuilding.get(), -1);
        EXPECT_EQ(town->savedInside, (std::array<int, 2>{-1, -1}));
        EXPECT_EQ(town->sleepInsideHouse, (std::array<int, 2>{-1, -1}));
        EXPECT_GE(sharer->townDebt.get(), 0);
        // The damaged list also has three numbers where the town's own has six, so a short list
        // must load as well as a negative one.
        for (float level : town->beautyLevels) EXPECT_GE(level, 0);
    }
}

} // namespace
} // namespace fm::test
