/*
 * Builds a small scene from JSON text through SceneBuilder and checks that its sound behaviours
 * come alive from the data alone, with no play call made by the test. The positional source must
 * already play once the builder has finished, and the listener on the rig must be the current one.
 * Music takes longer, so its check steps frames until the tune plays and only then measures the
 * output.
 */
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Scene.h"

#include "AudioTestSupport.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Scenes place sound the way the game will: a music manager, ears on the camera rig, a crackling thing.
constexpr const char* scene = R"({"objects": [
    {"name": "Music", "behaviours": [{"type": "MusicPlayer", "tune": "sounds/birds_loop.json", "volume": 0.5}]},
    {"name": "Rig", "position": [0, 4, -6], "behaviours": [{"type": "AudioListener"}]},
    {"name": "Shore", "position": [3, 0, 2], "behaviours": [{"type": "AudioSource",
        "clipAddress": "sounds/water_lap_loop.json", "loop": true, "playOnEnable": true,
        "positional": true, "minDistance": 2, "maxDistance": 25}]}
]})";

class AuthoredAudio : public ::testing::Test {
protected:
    void SetUp() override { test::bootWithoutDevices(); }
    void TearDown() override { Engine::shutdown(); }
    test::FaultWatch faults;
};

TEST_F(AuthoredAudio, SoundPlacedInSceneDataPlays) {
    SceneBuilder builder;
    // The parsed Json is a temporary that lives to the end of this statement, so the objects found
    // inside it must be used here and not kept.
    builder.addObjects(*Json::parse(scene, "scenes/test.json").find("objects"), "scenes/test.json");
    builder.finish();
    auto* shore = Scene::current().findByName("Shore")->get<AudioSource>();
    EXPECT_TRUE(shore->isPlaying());
    EXPECT_TRUE(shore->positional);
    EXPECT_FLOAT_EQ(shore->maxDistance, 25);
    EXPECT_EQ(AudioListener::current(), Scene::current().findByName("Rig")->get<AudioListener>());

    auto* music = Scene::current().findByName("Music")->get<MusicPlayer>();
    EXPECT_TRUE(test::stepUntil([&] { return music->isPlaying(); }));
    EXPECT_GT(test::outputLevel(), 0.001f);
}

} // namespace
} // namespace fm
