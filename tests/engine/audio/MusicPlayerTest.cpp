/*
 * Runs MusicPlayer and the Voice beneath it through engine frames of 1/60 s, then reads their
 * state and the mixed output. A tune asked for is not playing until its render is done, so the
 * tests first wait with stepUntil and only then count frames. From there a number of steps is a
 * known stretch of time: 30 steps are half a second.
 */
#include "engine/audio/MusicPlayer.h"
#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace fm {
namespace {

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { test::bootWithoutDevices(); }
    void TearDown() override { Engine::shutdown(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }
    test::FaultWatch faults;
};

TEST_F(MusicPlayerTest, TheTitleTunePlaysCrossFadesAndFadesOut) {
    auto* player = Scene::current().create("music")->add<MusicPlayer>();
    player->play("music/title.json", 0);
    EXPECT_EQ(player->current(), "music/title.json") << "asked for, while it renders";
    ASSERT_TRUE(test::stepUntil([&] { return player->isPlaying(); }));
    step(30);
    EXPECT_GT(test::outputLevel(), 0.002f);
    step(120);
    EXPECT_TRUE(player->isPlaying()) << "time-scale and frames go on; the tune keeps playing";

    player->play("sounds/wind_loop.json", 1);
    step(1);
    EXPECT_EQ(player->current(), "sounds/wind_loop.json");
    // Together with the step above this is about 1.5 s, longer than the one-second cross-fade.
    step(90);
    EXPECT_TRUE(player->isPlaying());

    player->fadeTo(0, 0.5f);
    // 40 frames are 0.67 s, past the end of the 0.5 s fade, so the volume must have landed on
    // exactly 0.
    step(40);
    EXPECT_FLOAT_EQ(player->volume, 0);
    // The level is measured on the latest output, so two more frames let the mix follow the volume
    // before silence is checked.
    step(2);
    EXPECT_LT(test::outputLevel(), 1e-4f);

    player->stop(0);
    step(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->current().empty());
}

TEST_F(MusicPlayerTest, AnEnabledPlayerStartsItsTuneAndResumesItAfterADisable) {
    Object* o = Scene::current().create("music");
    // Hidden before the behaviour is added, so that the tune is already set when the first enable
    // comes.
    o->setActive(false);
    auto* player = o->add<MusicPlayer>();
    player->tune = "sounds/water_lap_loop.json";
    o->setActive(true);
    EXPECT_TRUE(test::stepUntil([&] { return player->isPlaying(); }));
    o->setActive(false);
    EXPECT_FALSE(player->isPlaying());
    // No frame runs between showing the object and the check, so the tune has to resume within
    // this call.
    o->setActive(true);
    EXPECT_TRUE(player->isPlaying()) << "the rendered tune is cached";
    EXPECT_EQ(player->current(), "sounds/water_lap_loop.json");
}

TEST_F(MusicPlayerTest, ATuneCanStartPartWayAndBeHeld) {
    auto* player = Scene::current().create("music")->add<MusicPlayer>();
    player->play("sounds/birds_loop.json", 0, 3);
    ASSERT_TRUE(test::stepUntil([&] { return player->isPlaying(); }));
    EXPECT_NEAR(player->time(), 3, 0.1f);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    float heldAt = player->time();
    step(30);
    EXPECT_FLOAT_EQ(player->time(), heldAt);
    // Called directly, as a return to the app would do.
    player->onAppPause(false);
    EXPECT_FALSE(player->isPlaying()) << "coming back to the app does not undo a hold";
    player->resume();
    step(30);
    EXPECT_NEAR(player->time(), heldAt + 0.5f, 0.05f);
}

// Tunes are streamed to the mixer in small pieces; what is heard must be exactly what handing over the
// whole clip would give, right round the loop point, and a tune that does not loop must end.
TEST_F(MusicPlayerTest, AStreamedClipSoundsAsTheWholeClipWouldRoundItsLoopAndEndsWhenNotLooping) {
    const AudioClip& clip = Audio::clip("sounds/water_lap_loop.json");
    ASSERT_GT(clip.length(), 0.5f);
    // 1.6 times the clip's length, so each run crosses the loop point once: a clip of 4 s gets 384
    // frames, or 6.4 s, and ends 2.4 s into its second round.
    const int frames = static_cast<int>(std::ceil(clip.length() * 60 * 1.6f));
    const auto heard = [&](bool streamed) {
        Voice voice;
        EXPECT_TRUE(voice.open());
        voice.setFlat();
        if (streamed)
            voice.stream(clip, true);
        else
            voice.start(clip, true);
        step(frames);
        EXPECT_TRUE(voice.playing());
        // Output and time are taken before the voice closes; the ten frames after that keep the
        // first run out of what the second one measures.
        auto out = std::pair(Audio::lastOutput(), voice.time());
        voice.close();
        step(10);
        return out;
    };
    const auto whole = heard(false);
    const auto streamed = heard(true);
    EXPECT_NEAR(streamed.second, whole.second, 1e-3f) << "the same place, past the loop point";
    // The time wraps with the loop and does not count on past the clip's end.
    EXPECT_LT(streamed.second, clip.length());
    float apart = 0, loudest = 0;
    for (std::size_t i = 0; i < whole.first.size(); ++i) {
        apart = std::max(apart, std::abs(whole.first[i] - streamed.first[i]));
        loudest = std::max(loudest, std::abs(whole.first[i]));
    }
    // Two silent runs would also agree with each other, so the whole clip must be heard for the
    // comparison to mean anything.
    EXPECT_GT(loudest, 1e-3f);
    EXPECT_LT(apart, 1e-4f);

    Voice once;
    ASSERT_TRUE(once.open());
    // Starts half a second before the end. After 15 frames it stands 0.25 s before the end, and 30
    // more carry it past. The length check at the top of the test keeps this start time above 0.
    once.stream(clip, false, clip.length() - 0.5f);
    step(15);
    EXPECT_TRUE(once.playing());
    EXPECT_NEAR(once.time(), clip.length() - 0.25f, 0.05f);
    step(30);
    EXPECT_FALSE(once.playing()) << "a tune that does not loop ends";
}

} // namespace
} // namespace fm
