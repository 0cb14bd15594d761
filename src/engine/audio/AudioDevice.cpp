#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OutputHistory.h"
#include "engine/audio/Speakers.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fm {
namespace {

struct MixerState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    AudioOutput output = AudioOutput::None;
    std::uint32_t generation = 0;
    double clockDebt = 0;
    std::vector<float> scratch;
    OutputHistory history;
};

/// Closes the mixer when the program ends without shutting the engine down (tests, early exits).
void closeAtExit();

MixerState& mixer() {
    static MixerState state;
    static const bool closeRegistered = (std::atexit(closeAtExit), true);
    (void)closeRegistered;
    return state;
}

void closeAtExit() { AudioDevice::close(); }

/// Our world is left-handed (+x right, +z forward); the mixer's is right-handed.
void toMixer(glm::vec3 v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

/// Mixes `frames` stereo frames into `out` and remembers them, mixed down, as the latest output.
void renderInto(float* out, int frames) {
    MixerState& m = mixer();
    m.render(m.device, out, frames);
    m.history.record(out, frames);
}

extern "C" void ignoreCardError(const char*, int, const char*, int, const char*, ...) {}

/// On a machine without a sound card the mixer library and the card layer under SDL each print their
/// failed probes, which read like faults to a player. The game says once, itself, that it plays
/// silently. A mixer log level set in the environment is kept, for whoever debugs the sound.
void quietSoundLibraries() {
    static bool quiet = false;
    if (quiet) return;
    quiet = true;
    ::setenv("ALSOFT_LOGLEVEL", "0", 0); // read when the mixer library first starts
    // SDL opens the card layer itself; loading the same library here reaches the handler it will use.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* cards = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL))
        if (auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(cards, "snd_lib_error_set_handler")))
            setHandler(ignoreCardError);
}

bool openLoopbackMixer() {
    MixerState& m = mixer();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !m.render) return false;
    m.device = openLoopback(nullptr);
    if (!m.device) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY,   AudioDevice::sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
    m.context = alcCreateContext(m.device, attributes);
    if (!m.context || !alcMakeContextCurrent(m.context)) {
        if (m.context) alcDestroyContext(m.context);
        alcCloseDevice(m.device);
        m.context = nullptr;
        m.device = nullptr;
        return false;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return true;
}

} // namespace

AudioOutput AudioDevice::open(AudioOutput wanted) {
    close();
    MixerState& m = mixer();
    ++m.generation;
    if (wanted == AudioOutput::None) return m.output = AudioOutput::None;
    quietSoundLibraries();
    if (!openLoopbackMixer()) {
        log::warn("sound: no mixer available, the game stays silent");
        return m.output = AudioOutput::None;
    }
    m.output = AudioOutput::Clocked;
    if (wanted == AudioOutput::Speakers) {
        if (Speakers::open(sampleRate, renderInto))
            m.output = AudioOutput::Speakers;
        else
            log::info("sound: no sound card found, so the game plays silently");
    }
    return m.output;
}

void AudioDevice::close() {
    MixerState& m = mixer();
    Speakers::close();
    if (m.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m.context);
    }
    if (m.device) alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
    m.output = AudioOutput::None;
    m.clockDebt = 0;
    m.history.clear();
}

AudioOutput AudioDevice::output() { return mixer().output; }
std::uint32_t AudioDevice::generation() { return mixer().generation; }

std::uint32_t AudioDevice::newSource() {
    if (!mixing()) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcef(source, AL_MAX_GAIN, 4.0f);
    return source;
}

void AudioDevice::freeSource(std::uint32_t source) {
    if (!mixing() || source == 0) return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

std::uint32_t AudioDevice::bufferFor(const AudioClip& clip) {
    if (!mixing() || clip.empty()) return 0;
    if (clip.buffer_ && clip.bufferGeneration_ == generation()) return clip.buffer_;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.pcm().data(), static_cast<ALsizei>(clip.pcm().size() * sizeof(std::int16_t)),
                 clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        log::error("sound '{}': the mixer refused its samples", clip.address());
        return 0;
    }
    clip.buffer_ = buffer;
    clip.bufferGeneration_ = generation();
    return buffer;
}

void AudioDevice::setMasterGain(float gain) {
    if (mixing()) alListenerf(AL_GAIN, gain);
}

void AudioDevice::setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    if (!mixing()) return;
    ALfloat p[3], orientation[6];
    toMixer(position, p);
    toMixer(forward, orientation);
    toMixer(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::advanceClock(double seconds) {
    MixerState& m = mixer();
    if (m.output == AudioOutput::Speakers && Speakers::lost()) {
        // The mixer lives on without its speakers, so nothing playing is lost and sounds still end.
        Speakers::close();
        m.output = AudioOutput::Clocked;
        log::info("sound: the output device has gone, playing silently");
    }
    if (m.output != AudioOutput::Clocked) return;
    m.clockDebt += seconds * sampleRate;
    while (m.clockDebt >= 1) {
        int frames = static_cast<int>(std::min(m.clockDebt, 4096.0));
        m.scratch.resize(static_cast<std::size_t>(frames) * 2);
        renderInto(m.scratch.data(), frames);
        m.clockDebt -= frames;
    }
}

std::array<float, 1024> AudioDevice::lastOutput() { return mixer().history.last(); }

} // namespace fm
