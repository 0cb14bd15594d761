// Host and guest on one bank, by real input. The guest casts with a full charge, strikes at the bite
// of a fish the host's water sends, fights it (reeling while it rests, letting go while it pulls) and
// lands it into its hands and pockets; the host sees the guest's float and line out, the fish on it,
// and the fish in the guest's hands. Then the host casts with a tap and the guest sees that float, and the host
// lets a fish go, which the guest sees leap free.
#include "../together/SharedIsland.h"
#include "RodStage.h"

#include "animals/bugs/ReleaseBug.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/fishing/BugAndFishCelebration.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

void runGuest() {
    PeerChild& me = PeerChild::get();
    const Frame frame = [&] { me.step(); };
    CharMovement* player = guestOnBank(me, frame, "fishingRod");
    ASSERT_TRUE(player);
    NetworkFishingRod& rod = *rodOf(*player);
    me.report("ready");

    // A full charge.
    pressUse(true);
    for (int i = 0; i < 150; ++i) frame();
    pressUse(false);
    me.report("cast",
              me.stepUntil([&] { return heldRod(*player) && heldRod(*player)->castComplete; }, 300) ? "yes" : "no");

    // Strike when the float dips.
    bool hooked = false;
    for (int tries = 0; tries < 5 && !hooked; ++tries) {
        if (!me.stepUntil([&] { return rod.bitten.get(); }, 1200)) break;
        for (int i = 0; i < 6; ++i) frame();
        pressUse(true);
        frame();
        frame();
        pressUse(false);
        hooked = me.stepUntil([&] { return rod.fishOnLine.get() >= 0; }, 30);
    }
    me.report("hooked", hooked ? std::to_string(rod.fishOnLine.get()) : "no");
    const int species = rod.fishOnLine.get();
    const int before = species >= 0 ? Inventory::instance()->getAmountOfItemInAllSlots(species) : 0;

    for (int i = 0; i < 3600 && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        frame();
    }
    pressUse(false);
    me.report("landed", rod.lineIsCasted ? "no" : "yes");
    const bool opened = me.stepUntil([] { return BugAndFishCelebration::isOpen(); }, 300);
    me.stepUntil([] { return BugAndFishCelebration::bugAndFishCel->celebrationText->maxVisible == -1; }, 300);
    me.report("caption", opened ? BugAndFishCelebration::bugAndFishCel->celebrationText->text : "none");
    for (int i = 0; i < 20; ++i) frame();
    pressUse(true);
    frame();
    pressUse(false);
    me.stepUntil([] { return !BugAndFishCelebration::isOpen(); }, 300);
    for (int i = 0; i < 30; ++i) frame();
    me.report("pocketed",
              std::to_string(species >= 0 ? Inventory::instance()->getAmountOfItemInAllSlots(species) - before : 0));

    // Let it go: held up and dropped, it leaps back into the water.
    if (species >= 0) holdItem(Inventory::instance()->item(species)->key, 1);
    for (int i = 0; i < 20; ++i) frame();
    Input::simulate("<Keyboard>/q", 1);
    frame();
    Input::simulate("<Keyboard>/q", 0);
    me.report("released", me.stepUntil([] { return Scene::current().findObjectOfType<ReleaseBug>() != nullptr; }, 120)
                              ? "yes"
                              : "no");
    holdItem("fishingRod", 150);
    for (int i = 0; i < 30; ++i) frame();

    // The host's tap cast shows here: its float out on the water, its line drawn.
    bool seen = false;
    me.stepUntil(
        [&] {
            CharMovement* host = otherPlayer(*player);
            FishingRodCastAndReel* hostRod = host ? heldRod(*host) : nullptr;
            seen = hostRod && hostRod->castComplete && hostRod->bobber->activeInHierarchy() &&
                   hostRod->line->points.size() > 1;
            return seen;
        },
        1800);
    me.report("sawHostFloat", seen ? "yes" : "no");

    // Then the host lets a fish of its own go: the guest sees it leap free too.
    me.stepUntil([] { return Scene::current().findObjectOfType<ReleaseBug>() == nullptr; }, 600);
    me.report("watching", "yes");
    me.report("sawHostRelease",
              me.stepUntil([] { return Scene::current().findObjectOfType<ReleaseBug>() != nullptr; }, 1200) ? "yes"
                                                                                                            : "no");
    me.finish();
    closeIsland();
}

TEST(FishingTogether, GuestLandsAFishTheHostWatchesAndEachSeesTheOthersFloat) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        runGuest();
        return;
    }
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 bank = banksSideBySide(3);
    ASSERT_NE(bank, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(bank), 90));
    holdItem("fishingRod", 150);

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("BANK", text(groundOf(bank + ivec2(0, 3))));
    group.start("guest");
    const auto round = [&] { group.round(); };
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));
    CharMovement* guest = otherPlayer(*host);
    ASSERT_TRUE(guest);
    NetworkFishingRod& guestRod = *rodOf(*guest);

    // The guest's float lands out on the water, on the host's screen too.
    ASSERT_TRUE(group.runUntil([&] { return heldRod(*guest) && heldRod(*guest)->castComplete; }, 1200));
    EXPECT_TRUE(heldRod(*guest)->bobber->activeInHierarchy()) << "the host sees the guest's float";
    EXPECT_GT(heldRod(*guest)->line->points.size(), 1u) << "and its line";
    EXPECT_GT(std::abs(guestRod.reelPosition.get().x - guest->object().position().x), 15) << "a full charge";

    // A fish bites until the guest strikes.
    bool sawFishOnLine = false;
    for (int tries = 0; tries < 5 && guestRod.fishOnLine.get() < 0; ++tries) {
        AnimalAI* fish = fishAt(guestRod.reelPosition.get() + vec3(0.5f, 0, 0));
        ASSERT_TRUE(fish);
        guestRod.biteLine(fish->netId());
        for (int i = 0; i < 60 && guestRod.fishOnLine.get() < 0; ++i) round();
    }
    ASSERT_TRUE(group.runUntil(
        [&] {
            sawFishOnLine = sawFishOnLine || (heldRod(*guest) && heldRod(*guest)->myFishDummy);
            return group.reported("guest", "hooked");
        },
        600));
    EXPECT_NE(group.value("guest", "hooked"), "no");
    const int species = guestRod.fishOnLine.get();
    bool sawInHands = false, sawFlight = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (FishingRodCastAndReel* rod = heldRod(*guest)) {
                sawFishOnLine = sawFishOnLine || rod->myFishDummy;
                sawFlight = sawFlight || rod->holdingDummy;
            }
            sawInHands = sawInHands || (species >= 0 && guest->myEquip->currentlyHoldingItemId.get() == species);
            return group.reported("guest", "pocketed");
        },
        6000));
    EXPECT_TRUE(sawFishOnLine) << "the host sees the fish hang on the guest's line";
    EXPECT_TRUE(sawFlight) << "and swing up out of the water";
    EXPECT_TRUE(sawInHands) << "and held up in the guest's hands";
    EXPECT_EQ(group.value("guest", "landed"), "yes");
    EXPECT_EQ(group.value("guest", "caption"),
              BugAndFishCelebration::captionFor(Inventory::instance()->item(species)->getInvItemName()));
    EXPECT_EQ(group.value("guest", "pocketed"), "1");
    bool sawRelease = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            sawRelease = sawRelease || Scene::current().findObjectOfType<ReleaseBug>() != nullptr;
            return group.reported("guest", "released");
        },
        600));
    for (int i = 0; i < 10 && !sawRelease; ++i) {
        round();
        sawRelease = Scene::current().findObjectOfType<ReleaseBug>() != nullptr;
    }
    EXPECT_EQ(group.value("guest", "released"), "yes") << "the guest sees its fish leap free";
    EXPECT_TRUE(sawRelease) << "and so does the host";

    // The host's own tap cast.
    pressUse(true);
    round();
    round();
    pressUse(false);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "watching"); }, 2400));
    EXPECT_EQ(group.value("guest", "sawHostFloat"), "yes");

    // The host lets a fish go, held up and dropped by the same key.
    holdItem(Inventory::instance()->item(species)->key, 1);
    for (int i = 0; i < 20; ++i) round();
    Input::simulate("<Keyboard>/q", 1);
    round();
    Input::simulate("<Keyboard>/q", 0);
    bool hostSawOwnRelease = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            hostSawOwnRelease = hostSawOwnRelease || Scene::current().findObjectOfType<ReleaseBug>() != nullptr;
            return group.finished("guest");
        },
        2400));
    EXPECT_TRUE(hostSawOwnRelease) << "the host's fish leaps back into the water";
    EXPECT_EQ(group.value("guest", "sawHostRelease"), "yes") << "and the guest sees it go";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

void runLatecomer() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    bool seen = false;
    me.stepUntil(
        [&] {
            CharMovement* host = otherPlayer(*player);
            FishingRodCastAndReel* hostRod = host ? heldRod(*host) : nullptr;
            seen = hostRod && hostRod->castComplete && hostRod->bobber->activeInHierarchy() && hostRod->myFishDummy;
            return seen;
        },
        1200);
    me.report("sawFight", seen ? "yes" : "no");
    me.finish();
    closeIsland();
}

TEST(FishingTogether, AGuestJoiningMidFightSeesTheLineAndItsFish) {
    FaultWatch faults;
    if (peerRole() == "latecomer") {
        runLatecomer();
        return;
    }
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 bank = nearestTile(dock, [](ivec2 t) { return bankFacingEast(t); });
    ASSERT_NE(bank, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(bank), 90));
    holdItem("fishingRod", 150);
    for (int i = 0; i < 30; ++i) frame();
    NetworkFishingRod& rod = *rodOf(*host);
    pressUse(true);
    for (int i = 0; i < 150; ++i) frame();
    pressUse(false);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return heldRod(*host) && heldRod(*host)->castComplete; }, 300));
    AnimalAI* fish = fishAt(rod.reelPosition.get() + vec3(0.5f, 0, 0));
    ASSERT_TRUE(fish);
    rod.biteLine(fish->netId());
    for (int i = 0; i < 6; ++i) frame();
    pressUse(true);
    frame();
    frame();
    pressUse(false);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return rod.fishOnLine.get() >= 0; }, 30));

    // The fight goes on, the line left to run, while someone joins.
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("latecomer");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("latecomer"); }, 6000));
    EXPECT_EQ(group.value("latecomer", "sawFight"), "yes") << "the float out and the fish on it";
    EXPECT_EQ(group.wait("latecomer"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
