// The field guide's saved record, the bug and fish books held open by the use button over a fish
// tank and a bug terrarium, and the fish that swims about its tank.
#include "GuideStage.h"
#include "animals/AnimalManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "items/display/AnimalBookWorksOnTileObject.h"
#include "items/display/AnimateShopAnimal.h"
#include "progression/pedia/PediaManager.h"
#include "world/objects/ClothingDisplay.h"

namespace fm::test::guide {
namespace {

using FieldGuide = GuideStage;

TEST_F(FieldGuide, ASavedCountGoesOnlyToTheCreatureItNamesAndNeverBelowNone) {
    // The live list and the saved record are edited apart: the record is filled from the list,
    // three of its entries are altered, and loading it writes back into the live list that the
    // last loop reads. The cases use the first three entries by position, hence the size check.
    PediaManager& pedia = *PediaManager::manage;
    ASSERT_GE(pedia.allEntries.size(), 3u);
    // No case saves a 7, so an entry still at 7 after the load shows that its record was passed
    // over.
    for (PediaEntry& e : pedia.allEntries) e.amountCaught = 7;
    PediaSave record;
    record.saveEntries(pedia.allEntries);
    struct Case {
        const char* what;
        int otherId; // -1: the entry's own item
        int saved, expect;
    };
    const Case cases[] = {
        {"a count saved for another item at this place is not applied", 1, 9, 7},
        {"a negative count reads none", -1, -4, 0},
        {"a count for this very item is applied", -1, 3, 3},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        record.entries[i].amountCaught = cases[i].saved;
        // otherId works only as a flag here: from 0 up, the record's id becomes the entry's own
        // plus 1000. Case 0 thus saves 9 under a foreign id and expects the old 7, while cases 1
        // and 2 keep the true id and expect 0 for -4 and 3 for 3.
        if (cases[i].otherId >= 0) record.entries[i].itemId = pedia.allEntries[i].itemId + 1000;
    }
    record.loadEntries();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(pedia.allEntries[i].amountCaught, cases[i].expect) << cases[i].what;
}

TEST_F(FieldGuide, TheUndiscoveredSearchesNameEachUncaughtFishAndBugOfTheSeasonUntilAllAreKnown) {
    struct Search {
        const char* what;
        int (*next)();
        bool (*kind)(const InventoryItem&);
    };
    const Search searches[] = {
        {"fish", &PediaManager::getUndiscoveredFish, [](const InventoryItem& i) { return i.fish.has_value(); }},
        {"bug", &PediaManager::getUndiscoveredBug, [](const InventoryItem& i) { return i.bug.has_value(); }},
    };
    for (const Search& search : searches) {
        int named = 0;
        // A search returns -1 once nothing is left. Each id has to be marked caught inside the
        // loop, or the same one could be named again without end.
        for (int id = search.next(); id != -1; id = search.next()) {
            // The isRealItem check comes first because the right-hand side dereferences the item.
            ASSERT_TRUE(pockets->isRealItem(id) && search.kind(*pockets->item(id))) << search.what << " " << id;
            ASSERT_FALSE(PediaManager::isInPedia(id)) << "a " << search.what << " already caught is named";
            PediaManager::addCaughtToList(id);
            // Stops a search that never reaches -1: the 200th name fails the test instead of
            // hanging it.
            ASSERT_LT(++named, 200) << "the " << search.what << " search never runs out";
        }
        // A search that returned -1 at once would skip every check in the loop, so at least one
        // name is required.
        EXPECT_GT(named, 0) << "this season has " << search.what << "es to find";
    }
}

TEST_F(FieldGuide, ADisplayFishAlwaysSwimsOffWellAwayFromWhereItIs) {
    Object* creature = Scene::current().create("DisplayFish");
    auto* wander = creature->add<AnimateShopAnimal>();
    wander->walkDistance = {3, 3};
    wander->setMinWaitTimeFish();
    wander->seed(7);
    creature->setActive(false);
    creature->setActive(true);
    int targets = 0, nearTargets = 0;
    // Read after the switch off and on, so only places chosen during the counted frames are
    // compared.
    vec3 target = wander->randomWalkPos;
    for (int frame = 0; frame < 1200; ++frame) {
        // Taken before the step, since the distance that matters is from where the fish was when
        // it chose, not from where the step left it.
        const vec3 from = creature->localPosition();
        game->step();
        if (wander->randomWalkPos == target) continue;
        target = wander->randomWalkPos;
        ++targets;
        if (glm::distance(from, target) < AnimateShopAnimal::kFishLeastMove) ++nearTargets;
        EXPECT_LE(std::abs(target.x), 3.0f);
        EXPECT_LE(target.y, 2.5f);
    }
    // Without enough choices, the zero expected below would prove nothing.
    EXPECT_GT(targets, 5) << "it keeps choosing new places";
    EXPECT_EQ(nearTargets, 0) << "a new place is never within reach of where it is";
}

TEST_F(FieldGuide, BooksHeldOpenNameTheCatchesOnDisplayAndAFishSwimsAboutItsTank) {
    const int perch = id("mudPerch"), beetle = id("meadowBeetle");
    ASSERT_GE(perch, 0);
    ASSERT_GE(beetle, 0);
    // The player faces lower y, so the tank stands straight ahead and the terrarium beside it, one
    // higher in x.
    const ivec2 tankAt = tile + ivec2(0, -1), terrariumAt = tile + ivec2(1, -1);
    // The status given to a display is the item id of the creature it shows.
    TileObjectView* tank = standObject(tankAt, "fishTankDisplay", perch);
    TileObjectView* terrarium = standObject(terrariumAt, "bugTankDisplay", beetle);
    ASSERT_TRUE(tank && terrarium);
    game->step(5);
    const ClothingDisplay* stand = tank->get<ClothingDisplay>();
    ASSERT_TRUE(stand && stand->fishShown) << "the tank shows its fish";
    Object* fish = stand->fishShown->findDeep("FishMount");
    ASSERT_NE(fish, nullptr);

    // The fish glides from spot to spot and never leaves the glass.
    const vec3 middle = tank->object().position();
    const vec3 start = fish->position();
    // Adds up the path frame by frame, so a fish that circles back to its start still counts as
    // swimming.
    float travelled = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const vec3 before = fish->position();
        game->step();
        travelled += glm::distance(before, fish->position());
        // Measured from the tank's own position, which makes the limits a box 1.5 wide, 0.8 deep
        // and from 0.75 to 1.7 above it.
        const vec3 at = fish->position() - middle;
        ASSERT_LT(std::abs(at.x), 0.75f) << "frame " << frame;
        ASSERT_LT(std::abs(at.z), 0.4f) << "frame " << frame;
        ASSERT_GT(at.y, 0.75f) << "frame " << frame;
        ASSERT_LT(at.y, 1.7f) << "frame " << frame;
    }
    EXPECT_GT(travelled, 0.3f) << "it swims, from " << start.x << ", " << start.z;

    AnimalManager& animals = *AnimalManager::manage;
    const auto* tankTag = tank->get<AnimalBookWorksOnTileObject>();
    const auto* terrariumTag = terrarium->get<AnimalBookWorksOnTileObject>();
    ASSERT_TRUE(tankTag && terrariumTag);
    // Leaves the button down, as the book stays open only while it is held; shut() lets it go.
    // Whatever is checked between the two sees an open book.
    const auto readOpen = [&](const char* book) {
        hold(book);
        Input::simulate("<Mouse>/leftButton", 1);
        game->step(10);
    };
    const auto shut = [&] {
        Input::simulate("<Mouse>/leftButton", 0);
        game->step(5);
    };
    const std::string unknown = "<sprite=11>????\n?????";

    // This reading has to come before the perch is marked caught below. The beetle is never
    // marked, so the bug book still expects the unknown text at the end.
    readOpen("anglersTideLog");
    EXPECT_TRUE(animals.fishBookOpen);
    EXPECT_EQ(tankTag->shownText(), unknown) << "a fish never caught keeps its name a mystery";
    EXPECT_EQ(terrariumTag->shownText(), "") << "a bug display answers the bug book only";
    game->screenshot("guide_fish_book_unknown");
    shut();
    EXPECT_FALSE(animals.fishBookOpen);
    EXPECT_EQ(tankTag->shownText(), "") << "shut, the names go";

    PediaManager::addCaughtToList(perch);
    readOpen("anglersTideLog");
    const InventoryItem& perchItem = *pockets->item(perch);
    // A known catch shows its value on the first line and its name on the second.
    EXPECT_EQ(tankTag->shownText(), "<sprite=11>" + std::to_string(perchItem.value) + "\n" + perchItem.itemName);
    game->screenshot("guide_fish_book_known");
    // A tank set out while the book is open names its fish at once.
    TileObjectView* second = standObject(tile + ivec2(-1, -1), "fishTankDisplay", perch);
    ASSERT_NE(second, nullptr);
    const auto* secondTag = second->get<AnimalBookWorksOnTileObject>();
    ASSERT_NE(secondTag, nullptr);
    // The button is still down from the last readOpen, so the new tank gets its text without the
    // book being opened again.
    EXPECT_EQ(secondTag->shownText(), tankTag->shownText());
    shut();

    readOpen("bugSketchbook");
    EXPECT_TRUE(animals.bugBookOpen);
    EXPECT_FALSE(animals.fishBookOpen);
    EXPECT_EQ(terrariumTag->shownText(), unknown);
    EXPECT_EQ(tankTag->shownText(), "");
    // Put away while open, the book still takes the names with it.
    hand().updateSlotContentsAndRefresh(-1, 0);
    pockets->equipNewSelectedSlot();
    game->step(5);
    // Released only after the hand was emptied. Calling shut() first would close the book by the
    // button and leave the putting away untested.
    Input::simulate("<Mouse>/leftButton", 0);
    game->step(2);
    EXPECT_FALSE(animals.bugBookOpen);
    EXPECT_EQ(terrariumTag->shownText(), "");
}

} // namespace
} // namespace fm::test::guide
