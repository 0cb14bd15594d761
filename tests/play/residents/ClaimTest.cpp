// A resident's talk and follow belong to the player who holds them: the host refuses a talk or a follow
// asked of a resident another holds, lets go only for its holder, takes a follow only for the player
// who asks and only of a live resident; and a talker who walks beyond thirty units is let go with its
// talking mark cleared, so that creatures may take it as their target again. Messages that name a
// resident, a work place, a seat or a look that no table holds change nothing, and a seat's count
// stays inside what a bench can hold.
#include "ResidentStage.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCJob.h"
#include "residents/looks/VillagerLooks.h"
#include "support/FaultWatch.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <tuple>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

TEST(Claims, TalkAndFollowStayWithTheirHolderAndAFarTalkerIsLetGo) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGuide);
    ASSERT_TRUE(host && live);
    CharMovement& player = *host;
    NPCAI& guide = *live;
    const std::uint32_t other = player.netId() + 1000;

    // Held by someone else, the guide is neither taken over nor let go by this player. (The claim is
    // set just before each command: with no such player about, the guide would drop it next frame.)
    guide.talkingTo = other;
    player.CmdChangeTalkTo(guide.netId(), true);
    EXPECT_EQ(guide.talkingTo.get(), other) << "a resident another talks to is not taken over";
    EXPECT_FALSE(player.isCurrentlyTalking);
    player.CmdChangeTalkTo(guide.netId(), false);
    EXPECT_EQ(guide.talkingTo.get(), other) << "only its talker ends a talk";
    guide.talkingTo = 0;

    guide.followingNetId = other;
    player.CmdChangeTalkTo(guide.netId(), true);
    EXPECT_EQ(guide.talkingTo.get(), 0u) << "a resident following another is not talked to";
    player.CmdNPCStartFollow(guide.netId(), player.netId());
    EXPECT_EQ(guide.followingNetId.get(), other) << "nor made to follow someone else";
    player.CmdNPCStartFollow(guide.netId(), 0);
    EXPECT_EQ(guide.followingNetId.get(), other) << "only its own player sends a follower home";
    EXPECT_EQ(player.followedBy, -1);
    guide.followingNetId = 0;

    // Nothing that is not a live resident is talked to or followed.
    for (std::uint32_t id : {987654u, NPCManager::sign->netId(), player.netId()}) {
        player.CmdChangeTalkTo(id, true);
        player.CmdNPCStartFollow(id, player.netId());
    }
    EXPECT_FALSE(player.isCurrentlyTalking);
    EXPECT_EQ(player.followedBy, -1);

    // Its own talk: held, then let go by the guard once the talker is beyond thirty units.
    player.CmdChangeTalkTo(guide.netId(), true);
    ASSERT_EQ(guide.talkingTo.get(), player.netId());
    EXPECT_TRUE(player.isCurrentlyTalking);
    wait(10);
    EXPECT_EQ(guide.talkingTo.get(), player.netId()) << "a talker close by keeps the talk";
    const vec3 away = guide.object().position() + vec3(34, 0, 0);
    putPlayer(player,
              vec3(away.x, WorldManager::instance()->heightMap(int(away.x / 2), int(away.z / 2)) + 1.f, away.z));
    ASSERT_TRUE(runFor(30, [&] { return guide.talkingTo.get() == 0; })) << "a far talker is let go";
    EXPECT_FALSE(player.isCurrentlyTalking) << "and is no longer marked as talking";
}

TEST(Claims, MessagesNamingWhatNoTableHoldsChangeNothing) {
    FaultWatch faults;
    const auto [host, live] = residentByTheDock(kGuide);
    ASSERT_TRUE(host && live);
    NPCAI& guide = *live;
    NPCManager& roster = *NPCManager::manage;

    // A work place outside the keepers' table registers no one; the guide's own slot stays its own.
    const int own = guide.myJob->vendorId.get();
    for (int bad : {99, -3, int(roster.vendorNPCs.size())}) guide.myJob->vendorId = bad;
    guide.myJob->vendorId = own;
    if (own != 0) {
        EXPECT_EQ(roster.vendorNPCs.at(std::size_t(own)).get(), &guide);
    }

    // A seat off the map or on a tile that holds no furniture changes nothing; on a bench a place
    // beyond the two it has still keeps its status inside 0..3.
    WorldManager& world = *WorldManager::instance();
    const ivec2 tile(int(dock().x / 2), int(dock().z / 2));
    const int dockStatus = world.onTileStatusMap(tile.x, tile.y);
    guide.RpcSitDownOutside(1, -4, 5000);
    guide.RpcSitDownOutside(2, tile.x, tile.y);
    wait(5);
    EXPECT_EQ(world.onTileStatusMap(tile.x, tile.y), dockStatus) << "the dock's status is not a seat's";
    const ivec2 bench = tile + ivec2(3, 0);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("gardenBenchPlaced"), bench.x, bench.y);
    ASSERT_TRUE(runFor(10, [&] { return world.holdsSeat(bench.x, bench.y); }));
    const auto status = [&] { return world.onTileStatusMap(bench.x, bench.y); };
    guide.RpcSitDownOutside(9, bench.x, bench.y);
    EXPECT_TRUE(runFor(10, [&] { return status() == 3; })) << status();
    guide.RpcGetUp(9, bench.x, bench.y);
    EXPECT_TRUE(runFor(10, [&] { return status() == 0; })) << status();

    // Looks naming a resident, a name or a part no table holds are not taken; a fitting one is.
    const int villager = 10;
    const int names = int(NPCDetails::get(villager)->randomNames.size());
    const NPCInventory good = drawVillagerLooks(villager, 1234, names);
    const auto send = [](int npc, const NPCInventory& r) {
        VillagerLooks::fill(0, npc, r.isFem, r.nameId, r.skinId, r.hairId, r.hairColorId, r.eyesId, r.eyeColorId,
                            r.shirtId, r.pantsId, r.shoesId);
    };
    const NPCInventory& held = *VillagerLooks::record(villager);
    const NPCInventory before = held;
    send(99, good);
    send(-1, good);
    for (int field = 0; field < 4; ++field) {
        NPCInventory r = good;
        (field == 0 ? r.nameId : field == 1 ? r.hairId : field == 2 ? r.eyeColorId : r.shirtId) = 99999;
        send(villager, r);
        EXPECT_EQ(std::tie(held.nameId, held.hairId, held.eyeColorId, held.shirtId),
                  std::tie(before.nameId, before.hairId, before.eyeColorId, before.shirtId))
            << "field " << field;
    }
    send(villager, good);
    EXPECT_EQ(std::tie(held.nameId, held.hairId, held.shirtId), std::tie(good.nameId, good.hairId, good.shirtId));

    // A request for the looks of a resident no table holds goes unanswered, and harms nothing.
    for (int bad : {99, -1}) host->CmdRequestNPCInv(bad);
    wait(5);
}

} // namespace
} // namespace fm::test
