// The museum's collection: which catches it takes, donations flagged in every list that holds them,
// a guest's copy of the host's record, and the saved record, also from a catalogue of another size.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "support/ManagersScene.h"
#include "townlife/museum/MuseumManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Checks the museum's record of donated catches, which is held in static lists on MuseumManager.
// Each kind has a list of item ids and a list of flags, matched by position: the flag at index 1
// of fishDonated belongs to allFish[1]. Donations, announcements from a peer, a host's arrays and
// the saved record all end up in these flags. Incoming flag lists may differ in length from the
// local catalogue, so the tests check that the local sizes win.
class MuseumTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        root->add<MapStorer>();
        pockets = root->add<Inventory>();
        museum = root->add<MuseumManager>();
        Engine::frame(1.0f / 60);
    }

    // Finds the museum's entry among the registered save records. A missing one throws, since the
    // reference returned has no value that could mean not found.
    static const SaveRecordEntry& record() {
        for (const SaveRecordEntry& e : SaveRecordRegistry::all())
            if (e.key == "museumSave") return e;
        throw std::runtime_error("no museum record");
    }
    // Returns the lowest id whose three catch kinds match the arguments exactly, so an item of two
    // kinds is passed over. Empty catalogue rows are skipped, and -1 means no match.
    int firstOf(bool fish, bool bug, bool sea) const {
        for (int id = 0; id < static_cast<int>(pockets->allItems.size()); ++id)
            if (const InventoryItem* i = pockets->item(id);
                i && bool(i->fish) == fish && bool(i->bug) == bug && bool(i->underwaterCreature) == sea)
                return id;
        return -1;
    }

    Inventory* pockets = nullptr;
    MuseumManager* museum = nullptr;
};

TEST_F(MuseumTest, TheListsHoldEveryCatchOfTheCatalogueInOrder) {
    ASSERT_FALSE(MuseumManager::allFish.empty());
    ASSERT_FALSE(MuseumManager::allBugs.empty());
    ASSERT_FALSE(MuseumManager::allUnderWaterCreatures.empty());
    // The ids are expected in ascending order, and every flag list has to be as long as its id
    // list, or a position would point past the end.
    EXPECT_TRUE(std::is_sorted(MuseumManager::allFish.begin(), MuseumManager::allFish.end()));
    EXPECT_EQ(MuseumManager::fishDonated.size(), MuseumManager::allFish.size());
    EXPECT_EQ(MuseumManager::bugsDonated.size(), MuseumManager::allBugs.size());
    EXPECT_EQ(MuseumManager::underWaterCreaturesDonated.size(), MuseumManager::allUnderWaterCreatures.size());
}

// Three real catches, one ordinary item and three ids outside the catalogue go through the same
// calls. The order inside the loop matters: whether a donation is needed is asked before and after
// donateItem, and for a catch the answer turns from true to false.
TEST_F(MuseumTest, ADonationIsWantedOnceAndOnlyCatchesAreTaken) {
    const int fish = firstOf(true, false, false), bug = firstOf(false, true, false), sea = firstOf(false, false, true);
    const int log = pockets->idOfKey("softLog");
    ASSERT_GE(fish, 0);
    ASSERT_GE(bug, 0);
    ASSERT_GE(sea, 0);
    int raised = 0;
    // The callback captures the counter by reference, so it must not be raised after this test's
    // scope ends.
    MuseumManager::onExhibitUpdate.subscribe(museum, [&] { ++raised; });
    struct Case {
        int id;
        bool collected;
    };
    for (const Case c : {Case{fish, true}, Case{bug, true}, Case{sea, true}, Case{log, false}, Case{-1, false},
                         Case{Inventory::catalogueRows + 5, false}, Case{1 << 30, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MuseumManager::checkIfItemCanBeDonated(c.id), c.collected);
        EXPECT_EQ(MuseumManager::checkIfDonationNeeded(c.id), c.collected);
        EXPECT_EQ(MuseumManager::donateItem(c.id), c.collected);
        EXPECT_FALSE(MuseumManager::checkIfDonationNeeded(c.id)) << "given once, not wanted again";
        EXPECT_EQ(MuseumManager::isDonated(c.id), c.collected);
    }
    // One each for the fish, the bug and the sea creature; the four refused ids raise nothing.
    EXPECT_EQ(raised, 3) << "the exhibits refresh for each real donation only";
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 1);
    // The announcement a peer receives flags it too, and a second one changes nothing.
    const int otherFish = MuseumManager::allFish.back();
    MuseumManager::addToMuseum(otherFish, "Wren");
    MuseumManager::addToMuseum(otherFish, "Wren");
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 2);
}

TEST_F(MuseumTest, AGuestAsksUntilTheHostsRecordArrivesAndTakesOnlyWhatFits) {
    // Donated first so that the reset has a flag to clear.
    MuseumManager::donateItem(MuseumManager::allFish[0]);
    MuseumManager::resetClientTables();
    EXPECT_TRUE(MuseumManager::clientNeedsToRequest());
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 0) << "a guest starts from nothing";
    // The host's arrays may be longer (a newer catalogue) or shorter (an older one).
    std::vector<bool> fish(MuseumManager::allFish.size() + 40, true), bugs(2, true), sea;
    MuseumManager::receiveDonated(fish, bugs, sea);
    EXPECT_FALSE(MuseumManager::clientNeedsToRequest());
    // The surplus fish flags are dropped and the list keeps the local length. Bugs beyond the two
    // received stay not donated, and an empty array leaves no sea creature flagged.
    EXPECT_EQ(MuseumManager::fishDonated.size(), MuseumManager::allFish.size());
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), static_cast<int>(MuseumManager::allFish.size()));
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::bugsDonated), 2);
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::underWaterCreaturesDonated), 0);
}

// Each kind uses a different position (1, 0 and 2), so a record loaded into the wrong list or
// shifted by one would show.
TEST_F(MuseumTest, TheSavedRecordComesBackAtItsPositions) {
    const auto& entry = record();
    EXPECT_EQ(entry.scope, SaveScope::Host);
    MuseumManager::donateItem(MuseumManager::allFish[1]);
    MuseumManager::donateItem(MuseumManager::allBugs[0]);
    MuseumManager::donateItem(MuseumManager::allUnderWaterCreatures[2]);
    const Json saved = entry.write();
    // Rebuilds the lists between writing and loading, so that the flags found afterwards come from
    // the record.
    MuseumManager::buildLists();
    entry.load(saved, "test");
    EXPECT_TRUE(MuseumManager::isDonated(MuseumManager::allFish[1]));
    EXPECT_TRUE(MuseumManager::isDonated(MuseumManager::allBugs[0]));
    EXPECT_TRUE(MuseumManager::isDonated(MuseumManager::allUnderWaterCreatures[2]));
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 1);

    // An older record: fewer fish, no sea creatures at all; a damaged one: far more flags than fish.
    MuseumManager::buildLists();
    MuseumSave older;
    // Two flags against a longer fish list: the second one marks allFish[1], and the fish the
    // record does not mention count as not donated.
    older.fishDonated = {false, true};
    // One hundred flags more than there are bugs; loading must cut them off at the local size.
    older.bugDonated.assign(MuseumManager::allBugs.size() + 100, true);
    entry.load(toJson(older), "test");
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 1);
    EXPECT_TRUE(MuseumManager::isDonated(MuseumManager::allFish[1]));
    EXPECT_EQ(MuseumManager::bugsDonated.size(), MuseumManager::allBugs.size());
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::underWaterCreaturesDonated), 0);
}

} // namespace
} // namespace fm::test
