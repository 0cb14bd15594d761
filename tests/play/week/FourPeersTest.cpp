// Four peers share the island for an hour of game time: the host stands by while three guests walk
// about by real input, each its own way, asking for chunk after chunk as they go. Through the hour no
// peer's heap climbs without bound, and at its end every peer holds the same layers about the dock,
// where all of them have been, and none has reported a fault.
#include "../levels/LevelStage.h"
#include "../together/SharedIsland.h"

#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <malloc.h>
#include <random>

namespace fm::test {
namespace {

constexpr int kGuests = 3;
/// Real seconds per game minute while the hour runs: an eighth of the usual, so that the hour takes
/// 900 frames rather than 7200.
constexpr float kMinuteSeconds = 0.25f;

/// What the game holds on the heap: the allocator's bytes in use, in its arenas and in blocks mapped on
/// their own. The resident set is no measure of that: it also counts what the allocator keeps free for
/// reuse in each thread's arena, and how many arenas there are depends on how the machine scheduled
/// the threads that allocate, not on what the game keeps.
long heldMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / (1024 * 1024));
}

/// Game minutes since the clock stood at `hour`:`minute`.
int minutesSince(int hour, int minute) {
    const RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    return (clock.currentHour.get() - hour) * 60 + clock.currentMinute - minute;
}

/// The layers about the dock.
std::string dockPrint() { return hex(printAround(GenerateMap::instance()->landmarks.startingDockPosition, 1)); }

/// A guest wanders for the hour the host's clock gives: a walking key held for a second or two, then
/// another, with a jump now and then; its memory is read a quarter of the way in and at the end. A
/// guest counts the minutes of the hour from the moment it joined, so it reports its growth only when
/// it took the first reading: an hour that ended first would otherwise report all it holds as growth.
void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me, 120));
    RealWorldTimeLight::time->currentSpeed = kMinuteSeconds;
    const int startHour = std::stoi(peerSetting("HOUR")), startMinute = std::stoi(peerSetting("MINUTE"));
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(peerRole())));
    const char* keys[] = {"w", "a", "s", "d"};
    const char* held = nullptr;
    long quarter = -1;
    for (int step = 0; minutesSince(startHour, startMinute) < 60; ++step) {
        if (step % 60 == 0) {
            if (held) Input::simulate(Input::keyPath(held), 0);
            held = keys[random() % 4];
            Input::simulate(Input::keyPath(held), 1);
        }
        if (step % 300 == 150) Input::simulate(Input::keyPath("space"), 1);
        if (step % 300 == 152) Input::simulate(Input::keyPath("space"), 0);
        if (quarter < 0 && minutesSince(startHour, startMinute) >= 15) quarter = heldMegabytes();
        ASSERT_TRUE(me.step()) << "the host ended the hour early";
    }
    if (held) Input::simulate(Input::keyPath(held), 0);
    if (quarter >= 0) me.report("growth", std::to_string(heldMegabytes() - quarter));
    // Still for a moment; the dock, where every guest arrived, was asked for by each of them.
    for (int i = 0; i < 240; ++i) me.step();
    me.report("dock", dockPrint());
    me.finish();
    endSharedIsland();
}

TEST(Week, FourPeersShareAnHourOfGameTimeWithMemoryLevelAndLayersAlike) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    // The group, and with it the stepped clock, comes first: the host's island is then built in the
    // same frames on an idle machine and on a busy one, as the guests' are.
    PeerGroup group([] { frame(); });
    startMainScene();
    ASSERT_TRUE(hostSharedIsland());
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    clock.currentSpeed = kMinuteSeconds;
    // The first day's clock waits for the journal; this island's players have long had theirs.
    clock.startTimeOnFirstDay();
    group.setSetting("PORT", std::to_string(Network::port()));
    std::vector<std::string> guests;
    for (int i = 1; i <= kGuests; ++i) {
        guests.push_back(fmt::format("guest{}", i));
        group.setSetting("HOUR", std::to_string(clock.currentHour.get()));
        group.setSetting("MINUTE", std::to_string(clock.currentMinute));
        group.start(guests.back());
    }
    const int startHour = clock.currentHour.get(), startMinute = clock.currentMinute;
    long quarter = -1;
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (quarter < 0 && minutesSince(startHour, startMinute) >= 15) quarter = heldMegabytes();
            return minutesSince(startHour, startMinute) >= 60;
        },
        60 * 60 * 2))
        << "the hour passes";
    EXPECT_LT(heldMegabytes() - quarter, 64) << "the host's memory stays level";
    for (const std::string& guest : guests) {
        ASSERT_TRUE(group.runUntil([&] { return group.finished(guest); }, 6000)) << guest;
        EXPECT_TRUE(group.reported(guest, "growth")) << guest << " read its memory a quarter of the way in";
        if (group.reported(guest, "growth")) {
            EXPECT_LT(std::stol(group.value(guest, "growth")), 64) << guest << "'s memory stays level";
        }
        EXPECT_EQ(group.value(guest, "dock"), dockPrint()) << guest << " sees the dock as the host does";
    }
    for (const std::string& guest : guests) EXPECT_EQ(group.wait(guest), 0) << guest;
    endSharedIsland();
}

} // namespace
} // namespace fm::test
