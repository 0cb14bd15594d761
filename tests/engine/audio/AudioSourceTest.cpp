/*
 * Plays sounds through the real mixer without a sound card. The mixer then advances with the game
 * clock, so playback moves on only when a test steps frames, and durations can be counted in
 * frames. Most tests judge by isPlaying; the distance test measures the mixed output instead. The
 * fixture boots the engine for each test and offers helpers to step, to wait for a condition and
 * to make a source.
 */
#include "engine/audio/AudioSource.h"
#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fm {
namespace {

/// A steady tone, so loudness can be compared between placements.
const AudioClip& steadyTone() {
    // Static because sources are given the clip's address, so it has to outlive them.
    static const AudioClip clip = [] {
        Pcm pcm;
        pcm.samples.resize(44100);
        // 441 cycles over 44100 samples make one cycle exactly 100 samples. The buffer holds whole
        // cycles, so a loop joins without a jump that would disturb the measured level.
        for (std::size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = 0.5f * std::sin(2 * 3.14159265f * 441 * static_cast<float>(i) / 44100);
        return AudioClip("test/tone", pcm);
    }();
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::bootWithoutDevices();
        // Asserted up front because the timing checks depend on this mode.
        ASSERT_EQ(Audio::output(), AudioOutput::Clocked) << "no sound card: the mixer runs on the game clock";
    }
    void TearDown() override { Engine::shutdown(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }
    /// Steps frames until the condition holds; returns the frames it took, or -1.
    template <class F> int framesUntil(F condition, int limit = 600) {
        // The condition is tested before each step, so one that already holds gives 0. On a
        // timeout the -1 makes the callers' comparisons fail.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            step();
        }
        return -1;
    }
    AudioSource* makeSource(const AudioClip& clip) {
        auto* source = Scene::current().create("speaker")->add<AudioSource>();
        source->setClip(&clip);
        return source;
    }
    test::FaultWatch faults;
};

TEST_F(AudioSourceTest, IsPlayingFollowsPlayPauseResumeAndStop) {
    auto* source = makeSource(Audio::clip("sounds/ui_confirm.json"));
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    EXPECT_FALSE(source->isPlaying()) << "paused is not playing";
    EXPECT_TRUE(source->isPaused());
    // A second passes while paused; if the sound ran on, it would have this time to end.
    step(60);
    source->resume();
    EXPECT_TRUE(source->isPlaying()) << "a pause holds the sound where it was";
    Scene::current().appPause(true);
    EXPECT_FALSE(source->isPlaying()) << "silent while the app is in the background";
    // Unlike after pause, no resume is needed: the source picks up again by itself.
    Scene::current().appPause(false);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioSourceTest, ASoundEndsAfterItsLengthUnlessItLoops) {
    const AudioClip& clip = Audio::clip("sounds/ui_confirm.json");
    auto* source = makeSource(clip);
    source->play();
    int frames = framesUntil([&] { return !source->isPlaying(); });
    // Frames divided by 60 give seconds; two frames of slack cover the rounding at start and end.
    EXPECT_NEAR(frames / 60.0f, clip.length(), 2.0f / 60);

    // Length in time is the clip's length divided by pitch, so 2 halves it.
    source->pitch = 2;
    source->play();
    frames = framesUntil([&] { return !source->isPlaying(); });
    EXPECT_NEAR(frames / 60.0f, clip.length() / 2, 2.0f / 60) << "pitch speeds the sound up";

    source->pitch = 1;
    source->loop = true;
    source->play();
    step(120);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingAndCanBeStopped) {
    const AudioClip& clip = Audio::clip("sounds/splash.json");
    auto* source = makeSource(Audio::clip("sounds/ui_click.json"));
    OneShot shot = source->playOneShot(clip, 1.5f);
    EXPECT_FLOAT_EQ(shot.length, clip.length());
    EXPECT_TRUE(source->isPlaying()) << "voice blips are gated on this";
    // Also fails on a timeout, as -1 is not above 40.
    EXPECT_GT(framesUntil([&] { return !source->isPlaying(); }), 40);

    OneShot flat = Audio::play(clip, 2.0f, 4.0f);
    // The reported length already takes the pitch of 4 into account.
    EXPECT_FLOAT_EQ(flat.length, clip.length() / 4);
    EXPECT_TRUE(flat.playing());
    flat.stop();
    EXPECT_FALSE(flat.playing());
    // Asks for pitch 20 and gets 10, so the length is a tenth and not a twentieth.
    OneShot placed = Audio::playAt(clip, {3, 0, 0}, 1, 20.0f);
    EXPECT_FLOAT_EQ(placed.length, clip.length() / 10) << "pitch is clamped to 10";
}

TEST_F(AudioSourceTest, ClipSwapWhilePlayingGoesOnWithTheNewClip) {
    auto* source = makeSource(Audio::clip("sounds/ui_click.json"));
    source->play();
    source->setClip(&Audio::clip("sounds/wind_loop.json"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->address(), "sounds/wind_loop.json");
    step(30);
    EXPECT_TRUE(source->isPlaying()) << "the short click would have ended";
    // 30 frames are half a second, so the new clip must have started from its beginning at the
    // swap.
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    source->setTime(2);
    EXPECT_NEAR(source->time(), 2, 0.01f);
}

TEST_F(AudioSourceTest, PositionalSoundsFallOffLinearlyBetweenMinAndMaxDistance) {
    // Stays at the origin, so a source at (0, 0, d) is at distance d.
    Scene::current().create("rig")->add<AudioListener>();
    auto* source = makeSource(steadyTone());
    source->positional = true;
    source->loop = true;
    source->minDistance = 1;
    source->maxDistance = 10;
    source->play();
    auto levelAt = [&](float distance) {
        source->object().setPosition({0, 0, distance});
        // Lets the new position reach the mixer before the level is read.
        step(3);
        return test::outputLevel();
    };
    // Closer than minDistance, hence full loudness. The later levels are divided by it, so the
    // tone's own loudness drops out.
    float near = levelAt(0.5f);
    EXPECT_GT(near, 0.05f);
    EXPECT_NEAR(levelAt(1) / near, 1, 0.02f);
    // Halfway between the limits: (10 - 5.5) / (10 - 1) = 0.5.
    EXPECT_NEAR(levelAt(5.5f) / near, 0.5f, 0.03f);
    EXPECT_LT(levelAt(10), 0.002f);
    EXPECT_LT(levelAt(30), 0.002f);
    source->positional = false;
    EXPECT_NEAR(levelAt(30) / near, 1, 0.02f) << "a flat source ignores distance";
}

TEST_F(AudioSourceTest, PlayOnEnableAndDisableStops) {
    Object* o = Scene::current().create("fire");
    // Switched off before the source is added, so the settings are in place when activation
    // triggers playOnEnable.
    o->setActive(false);
    auto* source = o->add<AudioSource>();
    source->clipAddress = "sounds/water_lap_loop.json";
    source->loop = true;
    source->playOnEnable = true;
    o->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source stays silent";
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButNotThePlayback) {
    auto* source = makeSource(Audio::clip("sounds/wind_loop.json"));
    source->loop = true;
    source->volume = 0.25f;
    source->play();
    // A one-shot runs as well, so the copy is shown to take over neither kind of playback.
    source->playOneShot(Audio::clip("sounds/splash.json"));
    Object* copy = Scene::current().instantiate(source->object());
    auto* twin = copy->get<AudioSource>();
    EXPECT_FALSE(twin->isPlaying());
    // Compares pointers: both sources share one clip.
    EXPECT_EQ(twin->clip(), source->clip());
    EXPECT_FLOAT_EQ(twin->volume, 0.25f);
    twin->play();
    // Stopping the twin would silence the original too if they shared a channel.
    twin->stop();
    EXPECT_TRUE(source->isPlaying()) << "the copy has a mixer channel of its own";
}

TEST_F(AudioSourceTest, MasterVolumeRaisesItsEventOncePerChange) {
    std::vector<float> heard;
    auto id = Audio::volumeChanged().subscribe([&](float v) { heard.push_back(v); });
    Audio::setVolume(0.5f);
    Audio::setVolume(0.5f);
    Audio::setVolume(3);
    // The handler refers to the local list, so it must be gone before the test returns.
    Audio::volumeChanged().unsubscribe(id);
    // The repeated 0.5 raises nothing, and 3 is clamped to 1 before it is announced.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(AudioSourceTest, NoMixerMeansSilenceNotFailure) {
    EXPECT_EQ(Audio::reopen(AudioOutput::None), AudioOutput::None);
    const AudioClip& clip = Audio::clip("sounds/chop.json");
    auto* source = makeSource(clip);
    source->positional = true;
    source->play();
    OneShot shot = source->playOneShot(clip);
    // Code that waits for a sound's length still gets the real one, even though nothing is heard.
    EXPECT_FLOAT_EQ(shot.length, clip.length());
    EXPECT_FALSE(Audio::playAt(clip, {1, 2, 3}).playing());
    step(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(test::outputLevel(), 0);

    // With no sound card the mixer still runs, in step with the game clock.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL takes its driver from that variable, and the dummy one is no real card, so asking for
    // Speakers yields Clocked. The setting stays for the rest of the process.
    EXPECT_EQ(Audio::reopen(AudioOutput::Speakers), AudioOutput::Clocked);
    source->play();
    EXPECT_TRUE(source->isPlaying()) << "sources play again on a reopened mixer";
}

TEST_F(AudioSourceTest, AMissingSoundIsReportedOnceAndStaysSilent) {
    // A new address on each run: a missing sound is reported only on first use, so repeating the
    // test in one process with the same name would raise no fault.
    static int run = 0;
    std::string address = fmt::format("sounds/no_such_sound_{}.json", ++run);
    faults.expect(1);
    const AudioClip& missing = Audio::clip(address);
    EXPECT_TRUE(missing.empty());
    // The second request returns the same empty clip and adds no fault, which keeps the count at
    // the expected one.
    EXPECT_EQ(&Audio::clip(address), &missing);
    auto* source = makeSource(missing);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(Audio::play(missing).length, 0);
}

} // namespace
} // namespace fm
