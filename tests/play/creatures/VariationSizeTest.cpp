// A creature's look carries its size: a small golden brushbuck stands smaller than a plain one and
// calls higher, a big one deeper, and each goes back to the pool at its kind's own size.
#include "CreatureStage.h"

#include "animals/AnimalVariation.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(VariationSize, ALookSetsTheBodysSizeAndTheVoicesPitch) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    // Pitch from height: a fifth taller is 0.6, a tenth smaller 1.2, the kind's own size 1.
    for (const auto& [height, pitch] : {std::pair{1.2f, 0.6f}, {0.9f, 1.2f}, {1.0f, 1.0f}})
        EXPECT_NEAR(AnimalVariation::pitchForSize(height), pitch, 1e-5f) << height;

    // Brushbucks: plain (0), big dusky (1), small golden (2).
    AnimalAI* small = island.spawnByTheDock(42);
    ASSERT_TRUE(small);
    AnimalVariation& looks = *small->get<AnimalVariation>();
    game.step(2);
    ASSERT_TRUE(looks.look);
    EXPECT_EQ(looks.getVaritationNo(), 2);
    EXPECT_NEAR(looks.look->localScale().y, 0.9f, 1e-5f);
    EXPECT_NEAR(looks.pitchDif(), 1.2f, 1e-5f);

    // A look past the kind's last is held to the last; one below the first to the first.
    looks.setVariation(12);
    EXPECT_EQ(looks.getVaritationNo(), 2);
    looks.setVariation(-2);
    EXPECT_EQ(looks.getVaritationNo(), 0);
    EXPECT_NEAR(looks.look->localScale().y, 1.0f, 1e-5f);
    looks.setVariation(1);
    EXPECT_NEAR(looks.look->localScale().y, 1.1f, 1e-5f);
    EXPECT_LT(looks.pitchDif(), 1.0f) << "the big one sounds deeper";

    // A shared value past the looks, as a guest may be sent one, is read as the nearest look by all
    // that ask: the body, the voice, the icon and the creature's own answer (photos, traps, taming).
    for (const auto& [sent, shown] : {std::pair{99, 2}, {-5, 0}}) {
        looks.variation = sent;
        EXPECT_EQ(looks.getVaritationNo(), shown) << sent;
        EXPECT_EQ(small->getVariationNo(), shown) << sent;
        EXPECT_EQ(looks.getSpriteForVariation(), looks.iconFor(shown)) << sent;
        EXPECT_NEAR(looks.look->localScale().y, shown == 2 ? 0.9f : 1.0f, 1e-5f) << sent;
    }
    looks.setVariation(1);

    // Put away, it is back at its kind's size for whatever it is next.
    small->object().setActive(false);
    EXPECT_NEAR(looks.look->localScale().y, 1.0f, 1e-5f);
}

} // namespace
} // namespace fm::test
