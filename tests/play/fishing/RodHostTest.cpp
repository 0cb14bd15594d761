// The rod on the host by real input, on a bank with open water ahead: a tap casts short and a full
// charge long; a nibble twitches the float; a strike within the window hooks the fish, which is fought
// by reeling while it rests and letting go while it pulls, and landed into the hands with the catch
// window; dismissed, the fish is in the pockets and the field guide. Reeling against its pulls snaps
// the line and the fish swims off; cancelling with a fish on frees it; a missed bite scares fish; a
// cast over nothing frees the player. The host refuses made-up requests. The rules alone first.
#include "../together/SharedIsland.h"
#include "RodStage.h"

#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/skills/CharLevelManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/fishing/FishingLineHealthBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

TEST(FishingRules, CastReelFightAndCredit) {
    struct Charge {
        float held, distance;
    } charges[] = {{0, 5}, {1, 12.5f}, {2, 20}, {9, 20}};
    for (const Charge& c : charges) EXPECT_FLOAT_EQ(FishingRodCastAndReel::chargedDistance(c.held), c.distance);
    EXPECT_FLOAT_EQ(FishingRodCastAndReel::reelStep(0), 1.5f);
    EXPECT_FLOAT_EQ(FishingRodCastAndReel::reelStep(2), 3.0f);

    struct Pull {
        float distance, seconds;
    } pulls[] = {{0, 3.5f}, {1.9f, 3.5f}, {2, 3.5f}, {4, 3}, {8, 2}, {12, 1}, {40, 1}};
    for (const Pull& p : pulls)
        EXPECT_FLOAT_EQ(NetworkFishingRod::firstPullSeconds(p.distance), p.seconds) << p.distance;
    struct Extension {
        int value;
        float extension;
    } extensions[] = {{10, 0.5f}, {1999, 0.5f}, {2000, 1}, {5999, 2}, {6000, 2.5f}, {8000, 2.5f}};
    for (const Extension& e : extensions)
        EXPECT_FLOAT_EQ(NetworkFishingRod::firstPullExtension(e.value), e.extension) << e.value;
    EXPECT_FLOAT_EQ(NetworkFishingRod::strainPerSecond(NetworkFishingRod::sharkOnLine, 1.732f), 3);
    EXPECT_FLOAT_EQ(NetworkFishingRod::strainPerSecond(NetworkFishingRod::nothingOnLine, 1.732f), 3);

    struct Xp {
        int value, xp;
    } xps[] = {{0, 1}, {199, 1}, {400, 2}, {5999, 29}, {10000, 30}};
    for (const Xp& x : xps) EXPECT_EQ(EquipItemToChar::fishingXpFor(x.value), x.xp) << x.value;
    EXPECT_EQ(BugAndFishCelebration::pointsText(12.5f), "+12.5pts");
    EXPECT_EQ(BugAndFishCelebration::pointsText(3), "+3pts");
}

/// Holds use while the fish rests and lets go while it pulls, until the line is in or gone.
bool fightToTheBank(NetworkFishingRod& rod, int maxFrames) {
    for (int i = 0; i < maxFrames && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        frame();
    }
    pressUse(false);
    frame();
    return !rod.lineIsCasted;
}

/// Casts with use held for `frames` frames and waits for the float to settle.
bool cast(CharMovement& player, int frames) {
    pressUse(true);
    for (int i = 0; i < frames; ++i) frame();
    pressUse(false);
    return stepUntil(
        frame, [&] { return heldRod(player) && heldRod(player)->castComplete; }, 300);
}

/// The host's fish bites the bobber, and the holder strikes `afterFrames` frames into the bite
/// (never, for -1). True when a fish is on the line.
bool biteAndStrike(CharMovement& player, int afterFrames) {
    NetworkFishingRod& rod = *rodOf(player);
    FishingRodCastAndReel& held = *heldRod(player);
    AnimalAI* fish = fishAt(held.bobber->position() + vec3(0.5f, 0, 0));
    if (!fish) return false;
    rod.biteLine(fish->netId());
    for (int i = 0; i < 40; ++i) {
        if (i == afterFrames) pressUse(true);
        frame();
        if (i == afterFrames + 2) pressUse(false);
    }
    pressUse(false);
    frame();
    return rod.fishOnLine.get() != NetworkFishingRod::nothingOnLine;
}

TEST(Fishing, HostCastsStrikesFightsAndLandsByRealInput) {
    FaultWatch faults;
    CharMovement* player = hostIsland();
    ASSERT_TRUE(player);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 bank = nearestTile(dock, [](ivec2 t) { return bankFacingEast(t); });
    ASSERT_NE(bank, ivec2(-1)) << "a bank with open water to the east";
    ASSERT_TRUE(standAt(frame, *player, groundOf(bank), 90));
    holdItem("fishingRod", 150);
    for (int i = 0; i < 30; ++i) frame();
    NetworkFishingRod& rod = *rodOf(*player);
    ASSERT_TRUE(heldRod(*player)) << "the rod in the hand connects itself";
    Inventory& pockets = *Inventory::instance();
    const vec3 feet = player->object().position();

    // A tap casts five units ahead, a full charge twenty.
    ASSERT_TRUE(cast(*player, 2));
    EXPECT_NEAR(std::abs(rod.reelPosition.get().x - feet.x), 5, 0.6f);
    EXPECT_TRUE(heldRod(*player)->bobberInWater);
    // Reeled in empty: the line comes home without a scratch.
    ASSERT_TRUE(fightToTheBank(rod, 900));
    EXPECT_FLOAT_EQ(rod.currentLineHealth, 3);
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_TRUE(cast(*player, 150));
    EXPECT_NEAR(std::abs(rod.reelPosition.get().x - feet.x), 20, 0.6f);

    // A nibble twitches the float; a bite answered in time hooks the fish.
    const int fishBefore = fishAlive();
    rod.RpcFakeBite();
    frame();
    ASSERT_TRUE(biteAndStrike(*player, 10)) << "a strike 10 frames into the bite hooks it";
    EXPECT_TRUE(heldRod(*player)->myFishDummy) << "the fish hangs on the line";
    EXPECT_EQ(fishAlive(), fishBefore) << "the hooked fish left the water";
    EXPECT_TRUE(rod.bobberScaresFish()) << "the strike splashes other fish away";

    // The fight: reel while it rests, let go while it pulls; the line holds and the fish comes in.
    const int species = rod.fishOnLine.get();
    // Today's first task asks for two fish, so the landing below must count toward it and no more.
    DailyTaskGenerator& tasks = *DailyTaskGenerator::generate;
    ASSERT_TRUE(tasks.currentTasks);
    Task& task = (*tasks.currentTasks)[0];
    task = Task{0, 2, DailyTaskGenerator::CatchFish, 100, -1, "Catch {0} Fish", false};
    const int fishingSkill = static_cast<int>(CharLevelManager::SkillTypes::Fishing);
    const int xpBefore = CharLevelManager::todaysXp[fishingSkill];
    bool barPrompted = false;
    for (int i = 0; i < 3600 && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        frame();
        const FishingLineHealthBar* bar = FishingLineHealthBar::bar;
        barPrompted = barPrompted || (bar && bar->showing());
    }
    pressUse(false);
    EXPECT_FALSE(rod.lineIsCasted) << "landed";
    EXPECT_GT(rod.currentLineHealth, 0);
    ASSERT_TRUE(stepUntil(
        frame, [] { return BugAndFishCelebration::isOpen(); }, 300))
        << "the catch window opens";
    BugAndFishCelebration& window = *BugAndFishCelebration::bugAndFishCel;
    ASSERT_TRUE(stepUntil(
        frame, [&] { return window.celebrationText->maxVisible == -1; }, 300));
    EXPECT_EQ(window.celebrationText->text, BugAndFishCelebration::captionFor(pockets.item(species)->getInvItemName()));
    EXPECT_EQ(player->myEquip->currentlyHoldingItemId.get(), species) << "the fish is held up";
    const int before = pockets.getAmountOfItemInAllSlots(species);
    pressUse(true);
    frame();
    pressUse(false);
    ASSERT_TRUE(stepUntil(
        frame, [] { return !BugAndFishCelebration::isOpen(); }, 300));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(species), before + 1) << "the catch is in the pockets";
    EXPECT_TRUE(PediaManager::isInPedia(species)) << "and in the field guide";
    EXPECT_EQ(CharLevelManager::todaysXp[fishingSkill] - xpBefore,
              EquipItemToChar::fishingXpFor(pockets.item(species)->value))
        << "the catch earns fishing experience by its worth";
    EXPECT_EQ(task.points, 1) << "and counts once toward the day's fishing task";
    EXPECT_FALSE(task.completed);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return heldRod(*player) != nullptr; }, 120))
        << "the rod is back in hand";

    // Reeling hard against every pull snaps the line: the fish swims off.
    ASSERT_TRUE(cast(*player, 150));
    ASSERT_TRUE(biteAndStrike(*player, 5));
    const int swimming = fishAlive();
    // The wrong way about: reel against every pull, let the line go slack while it rests.
    for (int i = 0; i < 3600 && rod.lineIsCasted; ++i) {
        pressUse(rod.pulling.get());
        frame();
    }
    pressUse(false);
    frame();
    EXPECT_LE(rod.currentLineHealth, 0) << "snapped";
    EXPECT_EQ(rod.fishOnLine.get(), NetworkFishingRod::nothingOnLine);
    EXPECT_EQ(fishAlive(), swimming + 1) << "the fish is free again";
    for (int i = 0; i < 30; ++i) frame();

    // Cancelling with a fish on frees it.
    ASSERT_TRUE(cast(*player, 150));
    ASSERT_TRUE(biteAndStrike(*player, 5));
    const int beforeCancel = fishAlive();
    Input::simulate("<Keyboard>/escape", 1);
    frame();
    Input::simulate("<Keyboard>/escape", 0);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(rod.lineIsCasted);
    EXPECT_EQ(rod.fishOnLine.get(), NetworkFishingRod::nothingOnLine);
    EXPECT_EQ(fishAlive(), beforeCancel + 1);
    Input::simulate("<Keyboard>/escape", 1);
    frame();
    Input::simulate("<Keyboard>/escape", 0);
    for (int i = 0; i < 30; ++i) frame();

    // A bite left unanswered scares the fish for a while and hooks nothing.
    ASSERT_TRUE(cast(*player, 150));
    EXPECT_FALSE(biteAndStrike(*player, -1));
    EXPECT_TRUE(rod.bobberScaresFish());
    ASSERT_TRUE(fightToTheBank(rod, 1800));

    // Made-up requests change nothing: no number, a tile that holds no pond, a shark never hooked.
    const vec3 reelBefore = rod.reelPosition.get();
    rod.CmdCastLine(vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    rod.CmdReelInFishFromPond(bank.x, bank.y);
    rod.CmdReelInFishFromPond(-5, 100000);
    const int sharks = [] {
        int n = 0;
        for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) n += a->animalId == 5 && a->isSpawned();
        return n;
    }();
    rod.CmdSpawnSharkAtPos(90);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(rod.reelPosition.get(), reelBefore);
    EXPECT_EQ(rod.fishOnLine.get(), NetworkFishingRod::nothingOnLine);
    int sharksNow = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) sharksNow += a->animalId == 5 && a->isSpawned();
    EXPECT_EQ(sharksNow, sharks) << "no shark comes ashore unless one was hooked";

    // A cast over nothing at all ends the cast and frees the player to cast again.
    const unsigned mask = heldRod(*player)->castMask;
    heldRod(*player)->castMask = 0;
    pressUse(true);
    frame();
    pressUse(false);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(rod.lineIsCasted) << "no cast hangs waiting";
    heldRod(*player)->castMask = mask;
    EXPECT_TRUE(cast(*player, 2)) << "and the next cast flies";
    ASSERT_TRUE(fightToTheBank(rod, 900));
    closeIsland();
}

} // namespace
} // namespace fm::test
