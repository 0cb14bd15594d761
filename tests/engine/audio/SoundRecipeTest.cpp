/*
 * Reads sound recipes from JSON and renders them to samples, then measures the result: length,
 * peak, loudness, clean ends and, for loops, the join from end to start. The shipped recipes are
 * found by listing, so a new file under sounds is held to the same rules without a change here.
 * Malformed recipes must throw a fault that names the place of the mistake.
 */
#include "engine/audio/SoundRecipe.h"
#include "AudioTestSupport.h"
#include "engine/assets/Assets.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm {
namespace {

TEST(SoundRecipe, EveryShippedRecipeRendersAudibleAndBelowItsPeak) {
    test::FaultWatch watch;
    auto addresses = Assets::list("sounds", ".json");
    ASSERT_GE(addresses.size(), 12u);
    for (auto& address : addresses) {
        SCOPED_TRACE(address);
        SoundRecipe recipe = readSoundRecipe(Assets::readText(address), address);
        Pcm pcm = renderSoundRecipe(recipe);
        EXPECT_EQ(pcm.channels, 1) << "effects are mono so they can be placed in the world";
        EXPECT_NEAR(pcm.seconds(), recipe.length, 0.001f);
        EXPECT_LE(pcm.peak(), recipe.peak + 1e-4f);
        // Measured against the recipe's own peak, so a sound meant to be soft can pass: with a
        // peak of 0.5 the rms has to exceed 0.01.
        EXPECT_GT(pcm.rms(), 0.02f * recipe.peak) << "too quiet to hear";
        // A loop may start and end away from zero, as long as both ends meet;
        // LoopsJoinWithoutASeam checks that.
        if (!recipe.loop) {
            EXPECT_LT(std::fabs(pcm.samples.front()), 0.01f) << "starts with a click";
            EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f) << "ends with a click";
        }
    }
}

TEST(SoundRecipe, LoopsJoinWithoutASeam) {
    int loops = 0;
    for (auto& address : Assets::list("sounds", ".json")) {
        SoundRecipe recipe = readSoundRecipe(Assets::readText(address), address);
        if (!recipe.loop) continue;
        SCOPED_TRACE(address);
        ++loops;
        Pcm pcm = renderSoundRecipe(recipe);
        double steps = 0;
        for (std::size_t i = 1; i < pcm.samples.size(); ++i) steps += std::pow(pcm.samples[i] - pcm.samples[i - 1], 2);
        // The root mean square of the steps between neighbouring samples; n samples have n - 1
        // steps. The seam is the one step heard only when the loop comes round, and it may be up
        // to four times as large, so noisy sounds are allowed a larger jump than smooth ones.
        float typicalStep = static_cast<float>(std::sqrt(steps / static_cast<double>(pcm.samples.size() - 1)));
        float seam = std::fabs(pcm.samples.front() - pcm.samples.back());
        EXPECT_LE(seam, 4 * typicalStep) << "the jump from end to start stands out";
    }
    // Keeps the test from passing because it met too few loops.
    EXPECT_GE(loops, 3);
}

TEST(SoundRecipe, TheSameRecipeRendersTheSameSamples) {
    auto text = Assets::readText("sounds/footstep_sand.json");
    // The two reads differ in the name they are given, which must not influence the samples. They
    // are compared exactly, without a tolerance.
    Pcm a = renderSoundRecipe(readSoundRecipe(text, "a"));
    Pcm b = renderSoundRecipe(readSoundRecipe(text, "b"));
    EXPECT_EQ(a.samples, b.samples);
}

TEST(SoundRecipe, TheDocumentedExampleRenders) {
    Pcm pcm = renderSoundRecipe(readSoundRecipe(test::documentedExample("sound.md"), "docs/sound.md"));
    EXPECT_GT(pcm.rms(), 0.01f);
}

TEST(SoundRecipe, DataErrorsNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"layers": []})", "bad.json:1: layers: a recipe needs at least one layer"},
        {R"({"layers": [{"wave": "sinus"}]})", "bad.json:1: layers[0].wave: unknown wave 'sinus'"},
        {"{\"layers\": [{},\n {\"freq\": -3}]}", "bad.json:2: layers[1].freq: -3 must lie in 1..20000"},
        {R"({"layers": [{"envelope": {"atack": 1}}]})", "bad.json:1: layers[0].envelope: unknown field 'atack'"},
        {R"({"peak": 1.5, "layers": [{}]})", "bad.json:1: peak: 1.5 must lie in 0.01..0.95"},
        {R"({"layers": [{"filter": {"type": "notch"}}]})", "bad.json:1: layers[0].filter.type: unknown filter 'notch'"},
        {R"({"layers": [{"wobbles": [{"rate": 0}]}]})", "layers[0].wobbles[0].rate: 0 must lie in"},
        {R"({"layers": [)", "bad.json:1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        test::expectFaultMentioning([&] { readSoundRecipe(c.json, "bad.json"); }, c.expected);
    }
}

} // namespace
} // namespace fm
