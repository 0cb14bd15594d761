// Owned animals live through a save, quit and load: names, hearts, ages, kinds, variations, places,
// houses and the day's flags come back as they were, each animal alive again where it stood and
// listed once. A damaged record is refused whole: nothing of it is applied.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../saves/SaveStage.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCow = 12;

// Two Game objects run one after the other on the same temporary home folder. The first is
// destroyed at the end of its block, so what the second one shows can only have come from the
// files in that folder.
TEST(FarmSave, OwnedAnimalsComeBackAfterASaveQuitAndLoad) {
    FaultWatch faults;
    TempFolder home;
    // Declared outside the block so that the copied records outlive the first game and can be
    // compared with the loaded ones.
    std::vector<FarmAnimalDetails> before;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        runNavigationArea();
        ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
        ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 8));
        FarmAnimalManager& farm = *FarmAnimalManager::manage;
        // The hen was made first, so hers is record 0 and the cow's is record 1. This is a
        // reference into the vector, so no animal may be added while it is in use.
        FarmAnimalDetails& hen = farm.farmAnimalDetails[0];
        hen.animalRelationShip = 42;
        hen.animalAge = 3;
        hen.ateYesterDay = true;
        // A coop beside the hen, which it claims.
        const ivec2 henTile = WorldManager::tileOf(hen.currentPosition);
        // The search starts four tiles from the hen, so that the coop is near enough for her to
        // claim. A result of (-1, -1) means no fitting grass was found.
        const ivec2 coop = grassWithRoomWest(henTile + ivec2(0, 4));
        ASSERT_NE(coop, ivec2(-1));
        NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("henCoopPlaced"), coop.x, coop.y);
        game.stepUnseen(120);
        ASSERT_EQ(ivec2(hen.houseX, hen.houseY), coop);
        // Copied only after the claim is confirmed, so that the snapshot holds the coop's tile in
        // houseX and houseY.
        before = farm.farmAnimalDetails;
        // The animals can move during the 120 steps, so their places are read again after the
        // refresh and written over those in the snapshot. The other fields stay as copied above.
        farm.refreshPositions();
        before[0].currentPosition = farm.farmAnimalDetails[0].currentPosition;
        before[1].currentPosition = farm.farmAnimalDetails[1].currentPosition;
        // The save is set off by telling the game that the app was paused. The result must be
        // Written before the block ends, or the load below would have nothing sound to read.
        Platform::deliverAppPause(true);
        ASSERT_EQ(SaveLoad::saveOrLoad->newFileSaver->lastResult, SaveAndLoad::Result::Written);
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    runNavigationArea();
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    // This has to be an ASSERT: the loop below indexes the loaded records by the size of the
    // snapshot, so a shorter list would be read past its end.
    ASSERT_EQ(farm.farmAnimalDetails.size(), 2u) << "each animal listed once";
    for (std::size_t i = 0; i < before.size(); ++i) {
        const FarmAnimalDetails &was = before[i], &now = farm.farmAnimalDetails[i];
        EXPECT_EQ(now.animalName, was.animalName);
        EXPECT_EQ(now.animalId, was.animalId);
        EXPECT_EQ(now.animalVariation, was.animalVariation);
        EXPECT_EQ(now.animalRelationShip, was.animalRelationShip);
        EXPECT_EQ(now.animalAge, was.animalAge);
        EXPECT_EQ(now.ateYesterDay, was.ateYesterDay);
        EXPECT_EQ(ivec2(now.houseX, now.houseY), ivec2(was.houseX, was.houseY));
        // The tolerance is tight because record is compared with record, and no walking comes in
        // between.
        EXPECT_LT(glm::length(now.currentPosition - was.currentPosition), 0.01f) << was.animalName;
    }
    ASSERT_EQ(farm.animalHouses.size(), 1u);
    EXPECT_TRUE(farm.animalHouses[0].belongsToAnimal);
    EXPECT_TRUE(farm.returnFarmAnimalHouseFloor(farm.animalHouses[0].xPos, farm.animalHouses[0].yPos))
        << "the loaded house has its floor again";
    // The records are there as soon as the island is loaded, but the live animals may take up to
    // 600 more steps to appear, so they are waited for before the pointer below is used.
    ASSERT_TRUE(game.waitForUnseen([] { return farmAnimalNamed("Marigold") && farmAnimalNamed("Bluebell"); }, 600))
        << "both alive again";
    const FarmAnimal& hen = *farmAnimalNamed("Marigold");
    EXPECT_EQ(hen.getRelationship(), 42) << "shown as it was saved";
    // A live hen may have taken a few steps since she appeared, hence 1.5 units here against 0.01
    // for the records.
    EXPECT_LT(glm::length(hen.object().position() - before[0].currentPosition), 1.5f) << "where it stood";

    // A record is checked whole: one bad entry and nothing of it is taken.
    FarmAnimalSave save;
    // The untouched record must pass first. Otherwise a refusal further down would not prove that
    // the one spoilt field caused it.
    farm.fillSave(save);
    std::string why;
    EXPECT_TRUE(FarmAnimalManager::validSave(save, why)) << why;
    struct Damage {
        const char* what;
        // A plain function pointer, so the lambdas in the table may not capture anything.
        void (*spoil)(FarmAnimalDetails&);
    };
    // Each entry breaks one field and leaves the rest good. Several sit right at a limit: hearts
    // of 101 are one past the full 100, and a variation of -2 is one below the -1 that
    // makeOwnedAnimal passes. The NaN place needs its own case because each ordered comparison
    // with NaN is false, so a check of the form "below the low end or above the high end" would
    // let it through.
    const Damage damages[] = {
        {"a wild kind", [](FarmAnimalDetails& r) { r.animalId = 3; }},
        {"a kind past the table", [](FarmAnimalDetails& r) { r.animalId = 5000; }},
        {"no such variation", [](FarmAnimalDetails& r) { r.animalVariation = 12; }},
        {"one look past the kind's coats", [](FarmAnimalDetails& r) { r.animalVariation = 3; }},
        {"below no look", [](FarmAnimalDetails& r) { r.animalVariation = -2; }},
        {"hearts past full", [](FarmAnimalDetails& r) { r.animalRelationShip = 101; }},
        {"a house off the map", [](FarmAnimalDetails& r) { r.houseX = 100000; }},
        {"no place at all",
         [](FarmAnimalDetails& r) { r.currentPosition.x = std::numeric_limits<float>::quiet_NaN(); }},
        {"a place off the map", [](FarmAnimalDetails& r) { r.currentPosition.z = -60; }},
        {"a place far past the map's end", [](FarmAnimalDetails& r) { r.currentPosition.x = 1e7f; }},
        {"a name too long", [](FarmAnimalDetails& r) { r.animalName = std::string(200, 'a'); }},
    };
    // Each round spoils a fresh copy, so damage does not pile up. The last record, the cow's, is
    // the one spoilt, which means the check has to read on past a good first record.
    for (const Damage& d : damages) {
        FarmAnimalSave spoilt = save;
        d.spoil(spoilt.farmAnimalsToSave.back());
        EXPECT_FALSE(FarmAnimalManager::validSave(spoilt, why)) << d.what;
    }
    AnimalHouseSave houses;
    houses.animalHouses = {AnimalHouse(2, 2), AnimalHouse(-5, 3)};
    EXPECT_FALSE(FarmAnimalManager::validSave(houses, why)) << "a house off the map";
    // The two equal tiles are kept apart by a third, so comparing neighbours alone would miss
    // them. The list after this one drops the repeat and must pass, which shows the repeat was the
    // cause.
    houses.animalHouses = {AnimalHouse(2, 2), AnimalHouse(40, 7), AnimalHouse(2, 2)};
    EXPECT_FALSE(FarmAnimalManager::validSave(houses, why)) << "two houses on one tile";
    houses.animalHouses = {AnimalHouse(2, 2), AnimalHouse(40, 7)};
    EXPECT_TRUE(FarmAnimalManager::validSave(houses, why)) << why;
}

// The older files of a slot: each record comes from the first of its ".dat", ".es3" and ".bak" files
// that reads and checks whole, never from two; houses from compact bytes are compared with the map.
TEST(FarmSave, OlderFilesFallBackFileByFileAndApplyOnce) {
    FaultWatch faults;
    TempFolder home, slot;
    Game game({.home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Wren"));
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 8));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    FarmAnimalSave animals;
    farm.fillSave(animals);
    AnimalHouseSave houses;
    // The test puts no house on tile (300, 300). The last part relies on that.
    houses.animalHouses = {AnimalHouse(300, 300)};
    KeyValueFile records(slot.path() + "/records.es3", std::vector<std::uint8_t>{'{', '}'});
    records.save("farmAnimalSave", animals);
    records.save("animalHouseSave", houses);
    const std::string base = slot.path() + "/farmAnimalSave";

    std::vector<std::string> warnings;
    // The listener holds a reference to the local vector, so it must be taken off before the
    // function returns. Only EXPECT checks follow until that happens, because a failing ASSERT
    // would return early and leave it set.
    log::setListener([&](log::Level level, std::string_view line) {
        if (level == log::Level::Warning) warnings.emplace_back(line);
    });
    const auto writeEs3 = [&](const FarmAnimalSave& record) {
        KeyValueFile one(base + ".es3", std::vector<std::uint8_t>{'{', '}'});
        one.save("farmAnimalSave", record);
        files::writeBytes(one.path(), one.bytes());
    };
    // The number of animals tells which file was read: the full record has two, this one has one.
    // The wild record below is well-formed as bytes and fails only in the check, on its second
    // animal.
    FarmAnimalSave oneHen = animals;
    oneHen.farmAnimalsToSave.resize(1);
    FarmAnimalSave wild = animals;
    wild.farmAnimalsToSave.back().animalId = 3;
    struct Case {
        const char* what;
        std::function<void()> lay;
        std::size_t loaded;
        const char* warning;
    };
    const Case cases[] = {
        {"the bytes first", [&] { FarmAnimalManager::saveOlderFiles(slot.path(), records); }, 2, nullptr},
        {"only the key file", [&] { writeEs3(oneHen); }, 1, nullptr},
        {"damaged bytes fall to the key file",
         [&] {
             files::writeBytes(base + ".dat", {1, 2, 3});
             writeEs3(oneHen);
         },
         1, "Error loading farm animals"},
        {"a wild kind in the bytes, no key file: the backup",
         [&] {
             files::writeBytes(base + ".dat", toBinary(wild));
             files::writeBytes(base + ".bak", toBinary(oneHen));
         },
         1, "Loading farm animals backup"},
        {"nothing that reads", [&] { files::writeBytes(base + ".es3", {'{'}); }, 0, "Loading farm animals backup"},
    };
    for (const Case& c : cases) {
        // A load can leave a backup behind, as the check on ".bak" further down shows. Without
        // this clearing, the two animals of the first case could turn up in a later one.
        for (const char* end : {".dat", ".es3", ".bak"}) files::remove(base + end);
        c.lay();
        warnings.clear();
        KeyValueFile into(slot.path() + "/into.es3", std::vector<std::uint8_t>{'{', '}'});
        FarmAnimalManager::loadOlderFiles(slot.path(), into);
        // Starts empty, so when no file gives a record the count stays 0, as the last case
        // expects.
        FarmAnimalSave got;
        into.load("farmAnimalSave", got);
        EXPECT_EQ(got.farmAnimalsToSave.size(), c.loaded) << c.what;
        const bool warned = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return c.warning && w.find(c.warning) != std::string::npos;
        });
        EXPECT_EQ(warned, c.warning != nullptr) << c.what;
    }

    // A house from the bytes whose tile holds no house is dropped; from the key file it is kept.
    FarmAnimalManager::saveOlderFiles(slot.path(), records);
    KeyValueFile fromBytes(slot.path() + "/into.es3", std::vector<std::uint8_t>{'{', '}'});
    FarmAnimalManager::loadOlderFiles(slot.path(), fromBytes);
    EXPECT_TRUE(files::exists(base + ".bak")) << "the bytes that read are kept as the backup";
    // Both applySave calls carry the same house on the same bare tile. Only the record that went
    // through the compact bytes is compared with the map, so the first call ends with no house and
    // the second with one.
    farm.applySave(fromBytes.loadOr<AnimalHouseSave>("animalHouseSave"));
    EXPECT_TRUE(farm.animalHouses.empty()) << "no house stands on its tile";
    farm.applySave(houses);
    EXPECT_EQ(farm.animalHouses.size(), 1u) << "taken as it is";
    log::setListener(nullptr);
}

} // namespace
} // namespace fm::test
