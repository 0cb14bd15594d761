// Residents fill their free hours where host and guest both see it: one waters a dry crop (the soil is
// wet on both peers, and the can stays in its hand), two take both places of a bench, two more chat
// as a pair, and one gazes up at the night sky of a meteor shower. A guest who joins late finds the
// same two seated and the same can in the waterer's hand.
#include "ResidentDayStage.h"
#include "engine/net/NetworkIdentity.h"
#include "residents/looks/NPCIk.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

using Task = NPCDoesTasks::typeOfTask;
constexpr int kWaterer = 2, kSitterA = 3, kSitterB = 4, kTalkerA = 7, kTalkerB = 8, kGazer = 13;

ivec2 parseTile(const std::string& s) {
    std::istringstream in(s);
    ivec2 t(-1);
    in >> t.x >> t.y;
    return t;
}

std::string seen(int npcNo) {
    NPCAI* r = liveResident(npcNo);
    if (!r) return "absent";
    const NPCHoldsItems& hands = handsOf(*r);
    return fmt::format("{} {} {}", r->isSitting.get() ? "sitting" : "standing", hands.holding(),
                       hands.holdingModel ? "shown" : "bare");
}

/// Sets the resident's mind on a kind of task until it has one (the clock's task checks would draw it
/// another kind meanwhile).
void mind(NPCAI& r, Task kind) {
    if (!tasksOf(r).hasTask) tasksOf(r).currentTask = kind;
}

/// The resident chats with another resident who chats back.
bool mutualChat(const NPCAI& r) {
    NetworkIdentity* other = r.talkingTo.get() ? Network::find(r.talkingTo.get()) : nullptr;
    const NPCAI* partner = other ? other->object().get<NPCAI>() : nullptr;
    return partner && partner->talkingTo.get() == r.netId();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    // It comes over to where the residents are, to watch.
    setDown(*localPlayer(), worldOf(parseTile(peerSetting("HOME"))) + vec3(2, 1, 2));
    me.report("joined");
    const WorldManager& w = *WorldManager::instance();
    if (peerRole() == "guest") {
        const ivec2 crop = parseTile(peerSetting("CROP"));
        ASSERT_TRUE(me.stepUntil([&] { return w.tileTypeMap(crop.x, crop.y) == 8; }, 6000)) << "the crop is watered";
        me.report("wet");
        const ivec2 bench = parseTile(peerSetting("BENCH"));
        ASSERT_TRUE(me.stepUntil([&] { return w.onTileStatusMap(bench.x, bench.y) == 3; }, 6000));
        me.report("bench", fmt::format("{} {}", seen(kSitterA), seen(kSitterB)));
        ASSERT_TRUE(me.stepUntil(
            [] {
                NPCAI* a = liveResident(kTalkerA);
                return a && mutualChat(*a);
            },
            6000));
        me.report("chat");
        ASSERT_TRUE(me.stepUntil(
            [] {
                NPCAI* g = liveResident(kGazer);
                return g && g->get<NPCIk>() && g->get<NPCIk>()->lookAtSky;
            },
            6000));
        me.report("gaze");
    } else {
        ASSERT_TRUE(me.stepUntil(
            [] { return liveResident(kSitterA) && liveResident(kSitterB) && liveResident(kWaterer); }, 1200));
        me.stepUntil([] { return seen(kSitterA).starts_with("sitting") && seen(kSitterB).starts_with("sitting"); },
                     600);
        me.report("late", fmt::format("{} {} {}", seen(kSitterA), seen(kSitterB), seen(kWaterer)));
    }
    for (int i = 0; i < 10; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(ResidentDay, HostAndGuestWatchWateringABenchForTwoAChatAndSkyGazing) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    const ivec2 home = inlandTile();
    setDown(*host, worldOf(home) + vec3(0, 1, 0));
    const auto cropTile = openLand(home + ivec2(4, 0));
    const auto benchTile = openLand(home + ivec2(-4, 0));
    ASSERT_TRUE(cropTile && benchTile);
    plantDryCrop(*cropTile);
    placeBench(*benchTile);
    PeerGroup group([] { frame(); });
    const auto both = [&] { group.round(); };
    startGuest(group, {{"CROP", *cropTile}, {"BENCH", *benchTile}, {"HOME", home}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 4000));

    // The waterer, beside a dry crop, goes to water it with its own can.
    NPCAI* waterer = freeResidentAt(kWaterer, worldOf(*cropTile) + vec3(3, 0, 3), both);
    ASSERT_TRUE(waterer) << "the waterer is free: " << whyNotFree(kWaterer);
    const WorldManager& w = *WorldManager::instance();
    EXPECT_TRUE(group.runUntil(
        [&] {
            mind(*waterer, Task::FindingCrop);
            return w.tileTypeMap(cropTile->x, cropTile->y) == 8;
        },
        3000))
        << "the resident waters the dry crop";
    EXPECT_EQ(handsOf(*waterer).holding(), NPCDoesTasks::idOf("wateringCan")) << "the can stays in its hand";
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "wet"); }, 600)) << "wet on the guest too";
    shotOf("talk-day-watering", worldOf(*cropTile), both);

    // Two residents near the bench take both its places.
    NPCAI* a = freeResidentAt(kSitterA, worldOf(*benchTile) + vec3(4, 0, 0), both);
    NPCAI* b = freeResidentAt(kSitterB, worldOf(*benchTile) + vec3(-4, 0, 0), both);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(group.runUntil(
        [&] {
            mind(*a, Task::FindingSeat);
            mind(*b, Task::FindingSeat);
            return w.onTileStatusMap(benchTile->x, benchTile->y) == 3;
        },
        3000))
        << "both places taken, status " << w.onTileStatusMap(benchTile->x, benchTile->y);
    EXPECT_TRUE(a->isSitting.get() && b->isSitting.get());
    const auto flat = [](vec3 p, vec3 q) { return glm::length(vec2(p.x - q.x, p.z - q.z)); };
    const vec3 first = w.seatPointPosition(benchTile->x, benchTile->y, 1);
    const vec3 second = w.seatPointPosition(benchTile->x, benchTile->y, 2);
    group.runUntil([] { return false; }, 60);
    const vec3 pa = a->object().position(), pb = b->object().position();
    EXPECT_TRUE((flat(pa, first) < 0.5f && flat(pb, second) < 0.5f) ||
                (flat(pa, second) < 0.5f && flat(pb, first) < 0.5f))
        << "each sits on a place of its own";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "bench"); }, 1200));
    EXPECT_EQ(group.value("guest", "bench"), fmt::format("{} {}", seen(kSitterA), seen(kSitterB)));
    shotOf("talk-day-bench", worldOf(*benchTile), both);

    // A late joiner finds the same two seated and the can in the waterer's hand.
    startGuest(group, {{"HOME", home}}, "late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "late"); }, 6000));
    EXPECT_EQ(group.value("late", "late"), fmt::format("{} {} {}", seen(kSitterA), seen(kSitterB), seen(kWaterer)));

    // Two more, face to face, chat as a pair.
    NPCAI* t1 = freeResidentAt(kTalkerA, worldOf(home) + vec3(6, 0, 6), both);
    NPCAI* t2 = freeResidentAt(kTalkerB, worldOf(home) + vec3(6, 0, 9), both);
    ASSERT_TRUE(t1 && t2);
    // Face to face, so each stands in the other's view, and minded to chat.
    const auto faceToFace = [&] {
        if (tasksOf(*t1).hasTask) return;
        const vec3 toward = t2->object().position() - t1->object().position();
        const quat facing = math::lookRotation(glm::normalize(vec3(toward.x, 0, toward.z)));
        t1->object().setRotation(facing);
        if (Object* agent = t1->agentObject()) agent->setRotation(facing);
        mind(*t1, Task::FindingSomeoneToTalkTo);
    };
    EXPECT_TRUE(group.runUntil(
        [&] {
            faceToFace();
            return mutualChat(*t1);
        },
        3000))
        << "a pair chats: task " << int(tasksOf(*t1).currentTask) << " has " << tasksOf(*t1).hasTask << " partner "
        << bool(tasksOf(*t1).wantsToTalkTo) << " talking " << t1->talkingTo.get() << " apart "
        << glm::distance(t1->object().position(), t2->object().position()) << " free " << whyNotFree(kTalkerA);
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "chat"); }, 1200));
    shotOf("talk-day-chat", t1->object().position(), both);

    // A meteor shower after dark: a resident stops to gaze at the sky, on both peers.
    // It stands on open ground, where the picture sees it under the sky and not under the trees.
    const auto gazeTile = openLand(home + ivec2(0, -6));
    ASSERT_TRUE(gazeTile);
    NPCAI* gazer = freeResidentAt(kGazer, worldOf(*gazeTile), both);
    ASSERT_TRUE(gazer);
    EXPECT_TRUE(group.runUntil(
        [&] {
            mind(*gazer, Task::LookAtSkyAndClap);
            return gazer->get<NPCIk>()->lookAtSky;
        },
        1200))
        << "it looks up";
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "gaze"); }, 1200));
    shotOf("talk-day-gazing", gazer->object().position(), both);

    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
