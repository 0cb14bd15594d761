// Friendships as each peer keeps them: the save record "npc" brings back relationships and the met and
// moved-in flags, applies a record of another length only over the residents both have, brings an
// edited friendship back inside 0..105 and dresses a villager whose saved looks leave the look tables
// afresh from the seed; the day change costs a neglected or let-down resident its due and clears every
// resident's daily flags.
#include "../together/SharedIsland.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/looks/VillagerLooks.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

const SaveRecordEntry& npcRecord() {
    for (const SaveRecordEntry& e : SaveRecordRegistry::all())
        if (e.key == "npc") return e;
    throw std::runtime_error("no npc record");
}

TEST(Friendship, SavedPerPlayerLoadedOverTheResidentsBothHaveAndKeptInsideItsBounds) {
    FaultWatch faults;
    startMainScene();
    NPCManager& roster = *NPCManager::manage;
    const std::size_t n = roster.npcStatus.size();
    ASSERT_EQ(n, static_cast<std::size_t>(NPCDetails::count()));
    roster.npcStatus[2].relationshipLevel = 40;
    roster.npcStatus[2].hasMet = true;
    roster.npcStatus[6].hasMovedIn = true;
    roster.npcStatus[6].hasBeenTalkedToToday = true;
    Json saved = npcRecord().write();

    // A longer record from an edited file: an extra resident and a friendship beyond the top.
    Json longer = saved;
    Json& statuses = *longer.find("savedStatuses");
    Json extra = statuses.at(0);
    statuses.push(extra);
    statuses.items()[3].set("relationshipLevel", Json(300));
    statuses.items()[4].set("relationshipLevel", Json(-7));

    roster.npcStatus.assign(n, NPCStatus{});
    npcRecord().load(longer, "test");
    ASSERT_EQ(roster.npcStatus.size(), n) << "one status per definition, whatever the record holds";
    EXPECT_EQ(roster.npcStatus[2].relationshipLevel, 40);
    EXPECT_TRUE(roster.npcStatus[2].hasMet);
    EXPECT_TRUE(roster.npcStatus[6].hasMovedIn);
    EXPECT_FALSE(roster.npcStatus[6].hasBeenTalkedToToday) << "a load starts the day's talk afresh";
    EXPECT_EQ(roster.npcStatus[3].relationshipLevel, NPCStatus::maxRelationship);
    EXPECT_EQ(roster.npcStatus[4].relationshipLevel, 0);

    // A shorter record leaves the rest as they were.
    Json shorter = saved;
    shorter.find("savedStatuses")->items().resize(3);
    roster.npcStatus[10].relationshipLevel = 12;
    npcRecord().load(shorter, "test");
    EXPECT_EQ(roster.npcStatus[10].relationshipLevel, 12);
    EXPECT_EQ(roster.npcStatus[2].relationshipLevel, 40);
}

TEST(Friendship, ASavedVillagerWhoseLooksLeaveTheTablesIsDressedAfreshFromTheSeed) {
    FaultWatch faults;
    startMainScene();
    const int villager = 10;
    const auto slot = static_cast<std::size_t>(villager);
    const int names = static_cast<int>(NPCDetails::get(villager)->randomNames.size());
    const NPCInventory drawn = drawVillagerLooks(villager, NetworkMapSharer::Instance->seed.get(), names);
    VillagerLooks::all()[slot] = drawn;
    Json saved = npcRecord().write();
    Json& record = saved.find("npcInvs")->items()[slot];

    // A record that fits is kept as saved, whatever the seed would draw.
    record.set("hairColorId", Json((drawn.hairColorId + 1) % 6));
    npcRecord().load(saved, "test");
    EXPECT_EQ(VillagerLooks::record(villager)->hairColorId, (drawn.hairColorId + 1) % 6);

    // One hair, eye or clothing number outside its table, and the villager is drawn again as at move-in.
    for (const char* field : {"hairId", "eyesId", "shirtId"}) {
        Json edited = saved;
        edited.find("npcInvs")->items()[slot].set(field, Json(99999));
        npcRecord().load(edited, "test");
        const NPCInventory* r = VillagerLooks::record(villager);
        EXPECT_TRUE(r->fitsTables(names)) << field;
        EXPECT_EQ(r->hairId, drawn.hairId) << field;
        EXPECT_EQ(r->shirtId, drawn.shirtId) << field;
        EXPECT_EQ(r->nameId, drawn.nameId) << field;
    }
}

struct DayCase {
    int relationship;
    bool accepted, completed, talked;
    int expected;
};

TEST(Friendship, TheDayChangeCostsWhatIsDueAndClearsEveryResidentsDailyFlags) {
    FaultWatch faults;
    startMainScene();
    NPCManager& roster = *NPCManager::manage;
    const DayCase cases[] = {
        {97, true, false, false, 94}, // an open request, then neglect (95 is still above 94)
        {96, true, false, false, 94}, // the request alone: 94 is not above 94
        {95, false, false, false, 94}, {95, false, false, true, 95},
        {1, true, false, false, 0},    {100, true, true, false, 100},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        NPCStatus& s = roster.npcStatus[i];
        s.relationshipLevel = cases[i].relationship;
        s.acceptedRequest = cases[i].accepted;
        s.completedRequest = cases[i].completed;
        s.hasBeenTalkedToToday = cases[i].talked;
        s.hasGossipedToday = s.hasHungOutToday = true;
    }
    roster.resetNPCRequestsForNewDay();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const NPCStatus& s = roster.npcStatus[i];
        EXPECT_EQ(s.relationshipLevel, cases[i].expected) << "case " << i;
        EXPECT_FALSE(s.acceptedRequest || s.completedRequest || s.hasBeenTalkedToToday || s.hasGossipedToday ||
                     s.hasHungOutToday)
            << "case " << i << ": the day's flags clear on every peer, agent or none";
    }
}

} // namespace
} // namespace fm::test
