// The sound system's place in the engine loop: it opens the mixer at start (silently when there is no
// sound card), brings ears and sources up to date once objects have moved, and, with no sound card,
// advances the mixer by each frame's time so that sounds still progress and end.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"

namespace fm {
namespace {

class AudioModule : public EngineModule {
public:
    std::string_view name() const override { return "audio"; }
    int order() const override { return 60; }

    bool init(const EngineConfig&) override {
        // A stepped clock mixes by the frames' time, never by a sound card's (whose pace is the wall
        // clock's), so sounds end in the same frame on every run.
        Audio::reopen(Time::stepped() ? AudioOutput::Clocked : AudioOutput::Speakers);
        return true; // no sound is never a reason not to start
    }
    void shutdown() override {
        ClipCache::forgetPending();
        AudioDevice::close();
    }

    void beforeRender() override {
        AudioListener::syncCurrent();
        auto sources = AudioSource::enabledSources();
        for (AudioSource* s : sources) guarded("audio source", [&] { s->sync(); });
    }
    void endFrame() override { AudioDevice::advanceClock(Time::unscaledDelta()); }
};

} // namespace

REGISTER_ENGINE_MODULE(AudioModule)

} // namespace fm
