/*
 * Checks the shipped object and ground tables held by the world, the strict reading of a row from
 * JSON, and the rule that derives a skill from a row. A row's position in its table is its id, so
 * the tests index the tables by id directly. The last test also edits a shipped row in place,
 * because the skill rule looks through the world's table as well as at the row it is asked about.
 */
#include "world/objects/ObjectTables.h"
#include "WorldFixture.h"
#include "engine/assets/JsonFields.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, EveryReservedIdHasARowAndGapsAreInert) {
    ASSERT_EQ(world->allObjectSettings.size(), static_cast<std::size_t>(ObjectTables::objectRows));
    ASSERT_EQ(world->tileTypes.size(), 45u);
    // Lookups such as allObjectSettings[id] hold only while each row sits at the index equal to
    // its id, so a gap must keep a row of its own.
    for (std::size_t i = 0; i < world->allObjectSettings.size(); ++i)
        EXPECT_EQ(world->allObjectSettings[i].tileObjectId, static_cast<int>(i));
    const int reservedObjects[] = {0,   2,   13,  15,  16,  28,  29,  30,  36,  43,  44,  54,  55,  56,  57,  119,
                                   121, 130, 131, 132, 133, 186, 200, 215, 288, 289, 290, 291, 302, 317, 318, 344,
                                   364, 402, 403, 407, 422, 425, 435, 500, 503, 508, 527, 563, 664, 703, 773};
    for (int id : reservedObjects) EXPECT_FALSE(world->allObjectSettings[id].inert) << "object " << id;
    const int reservedGrounds[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13,
                                   14, 15, 16, 18, 23, 24, 25, 36, 38, 39, 41, 43, 44};
    for (int id : reservedGrounds) EXPECT_FALSE(world->tileTypes[id].inert) << "ground " << id;
    // An id without data still has a row, marked inert, so indexing by it stays in range.
    EXPECT_TRUE(world->allObjectSettings[600].inert);
    // Roles the code relies on.
    for (int id : {215, 288, 289, 290, 291}) EXPECT_TRUE(world->allObjectSettings[id].isMultiTileObject);
    for (int id : {15, 215, 288, 302, 132, 318, 200}) EXPECT_TRUE(world->allObjectSettings[id].hasExtensions()) << id;
    // The displays a held fish, bug or garment is put down as: a joining player is told what each shows.
    for (int id = 774; id <= 781; ++id) EXPECT_TRUE(world->allObjectSettings[id].hasExtensions()) << id;
    for (int id : {402, 403, 407}) EXPECT_GE(world->allObjectSettings[id].growthStages, 3);
    for (int id : {2, 13, 121, 130, 131, 133, 30}) EXPECT_FALSE(world->allObjectSettings[id].isMultiTileObject) << id;
    // Ground 7 turns into 8 when wet, and the chain ends there with -1.
    EXPECT_EQ(world->tileTypes[7].wetVersion, 8);
    EXPECT_EQ(world->tileTypes[8].wetVersion, -1) << "wet rows have no wet version";
}

TEST_F(WorldTest, BrokenRowsAreRefusedNamingFileAndEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each row breaks in one way: a field that rows do not have, text where a number belongs, and
    // 2 for a flag.
    const Case cases[] = {
        {R"({"tileObjectId": 1, "key": "fenOak", "leafs": 3})", "leafs"},
        {R"({"tileObjectId": "one", "key": "fenOak"})", "tileObjectId"},
        {R"({"tileObjectId": 1, "key": "fenOak", "isWood": 2})", "isWood"},
    };
    for (const auto& c : cases) {
        try {
            TileObjectSettings row;
            fromJson(Json::parse(c.text, "objects/bad.json"), row, "objects/bad.json", "fenOak",
                     JsonReadOptions{.strict = true});
            // Reached only if fromJson returns normally. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& fault) {
            EXPECT_EQ(fault.file, "objects/bad.json");
            EXPECT_NE(std::string(fault.what()).find(c.message), std::string::npos) << fault.what();
        }
    }
}

TEST_F(WorldTest, DropsTeachTheSkillOfWhatTheyCameFrom) {
    const auto row = [](const char* key) {
        TileObjectSettings r;
        r.key = key;
        return r;
    };
    // These rows are locals and not part of the world's table; only their keys can tie them to a
    // shipped row.
    TileObjectSettings crop = row("testCrop"), runner = row("testRunner"), lily = row("testLily"),
                       bramble = row("testBramble"), rock = row("testRock"), log = row("testLog"),
                       chest = row("testChest"), tuft = row("testTuft");
    crop.growthStages = runner.growthStages = lily.growthStages = bramble.growthStages = 3;
    crop.growth.needsTilledSoil = true;
    lily.growth.mustBeInWater = true;
    bramble.growth.harvestDrop = "anyBerry";
    bramble.isSmallPlant = true;
    rock.isHardStone = true;
    log.isWood = true;
    chest.isWood = true;
    chest.canBePickedUp = true;
    tuft.isGrass = true;
    // A runner counts as farming only because a crop of the shipped table spreads into it.
    TileObjectSettings& shipped = world->allObjectSettings[ObjectTables::objectId("berryBramble")];
    // The tie is the key: the shipped plant needs tilled soil and names testRunner as what it
    // spreads into, so the runner gets skill 0 without needing tilled soil itself.
    shipped.growth.needsTilledSoil = true;
    shipped.growth.steamsOutInto = "testRunner";
    // The log and the chest are both wood, but only the log gives 1: being able to pick the chest
    // up takes it out of the tally, giving -1.
    const std::pair<const TileObjectSettings*, int> cases[] = {{&crop, 0}, {&runner, 0}, {&lily, 3},   {&bramble, 1},
                                                               {&rock, 2}, {&log, 1},    {&chest, -1}, {&tuft, -1}};
    for (const auto& [rules, skill] : cases) EXPECT_EQ(rules->getXpTallyType(), skill) << rules->key;
}

} // namespace
} // namespace fm::test
