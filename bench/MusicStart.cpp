// music_start_worst_frame_ms: the longest frame, in wall-clock milliseconds, among the frames from
// asking the music player for a rendered tune to two seconds into it, on the engine without drawing
// (budget 4: starting a tune must not show as a stutter). music_whole_upload_ms, beside it, is what
// handing the same tune to the mixer in one piece costs one frame, the way short sounds are played.
#include "Bench.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr const char* kTune = "music/title.json";
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool boot() {
    fm::Scene::current().clear();
    fm::EngineConfig config;
    config.drawing = false;
    return fm::Engine::init(config);
}

void stop() {
    for (fm::Object* root : fm::Scene::current().roots()) root->destroy();
    fm::Scene::current().processDestroys();
    fm::Engine::shutdown();
    fm::Scene::current().clear();
}

double worstFrameAtTuneStart() {
    using namespace fm;
    if (!boot()) return -1;
    Audio::clip(kTune); // rendered beforehand: the render is the loading worker's, not a frame's
    Object* manager = Scene::current().create("Music");
    auto* player = manager->add<MusicPlayer>();
    for (int i = 0; i < 30; ++i) Engine::frame(1.0f / 60);
    double worst = 0;
    auto start = Clock::now();
    player->play(kTune, 0);
    for (int i = 0; i < 120; ++i) {
        Engine::frame(1.0f / 60);
        worst = std::max(worst, millisecondsSince(start));
        start = Clock::now();
    }
    const bool heard = player->isPlaying();
    stop();
    return heard ? worst : -1;
}

double wholeUpload() {
    using namespace fm;
    if (!boot()) return -1;
    const AudioClip& tune = Audio::clip(kTune);
    Voice voice;
    auto start = Clock::now();
    voice.start(tune, true);
    Engine::frame(1.0f / 60);
    const double ms = millisecondsSince(start);
    voice.close();
    stop();
    return ms;
}

const bool registered = fm::bench::add({"music_start_worst_frame_ms", "ms", worstFrameAtTuneStart}) &&
                        fm::bench::add({"music_whole_upload_ms", "ms", wholeUpload});

} // namespace
