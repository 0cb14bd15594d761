#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace fm {
namespace {

struct MixerState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    SDL_AudioDeviceID speakers = 0;
    bool sdlAudio = false;
    AudioOutput output = AudioOutput::None;
    std::uint32_t generation = 0;
    double clockDebt = 0;
    std::vector<float> scratch;
    std::mutex historyLock;
    std::array<float, 1024> history{};
    std::size_t historyHead = 0;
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
    std::lock_guard lock(m.historyLock);
    for (int i = 0; i < frames; ++i) {
        m.history[m.historyHead] = 0.5f * (out[2 * i] + out[2 * i + 1]);
        m.historyHead = (m.historyHead + 1) % m.history.size();
    }
}

void speakerCallback(void*, Uint8* stream, int bytes) {
    renderInto(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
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

/// The default output device, fed by our callback. A dummy driver counts as no sound card.
bool openSpeakers() {
    MixerState& m = mixer();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m.sdlAudio = true;
    std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    if (driver == "dummy" || driver == "disk") return false;
    SDL_AudioSpec want{};
    want.freq = AudioDevice::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = speakerCallback;
    m.speakers = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m.speakers == 0) return false;
    SDL_PauseAudioDevice(m.speakers, 0);
    return true;
}

void closeSpeakers() {
    MixerState& m = mixer();
    if (m.speakers) SDL_CloseAudioDevice(m.speakers);
    m.speakers = 0;
    if (m.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.sdlAudio = false;
}

} // namespace

AudioOutput AudioDevice::open(AudioOutput wanted) {
    close();
    MixerState& m = mixer();
    ++m.generation;
    if (wanted == AudioOutput::None) return m.output = AudioOutput::None;
    if (!openLoopbackMixer()) {
        log::warn("sound: no mixer available, the game stays silent");
        return m.output = AudioOutput::None;
    }
    m.output = AudioOutput::Clocked;
    if (wanted == AudioOutput::Speakers) {
        if (openSpeakers()) {
            m.output = AudioOutput::Speakers;
        } else {
            closeSpeakers();
            log::info("sound: no sound card, playing silently");
        }
    }
    return m.output;
}

void AudioDevice::close() {
    MixerState& m = mixer();
    closeSpeakers();
    if (m.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m.context);
    }
    if (m.device) alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
    m.output = AudioOutput::None;
    m.clockDebt = 0;
    std::lock_guard lock(m.historyLock);
    m.history.fill(0);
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
    if (m.output == AudioOutput::Speakers && SDL_GetAudioDeviceStatus(m.speakers) == SDL_AUDIO_STOPPED) {
        // The mixer lives on without its speakers, so nothing playing is lost and sounds still end.
        closeSpeakers();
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

std::array<float, 1024> AudioDevice::lastOutput() {
    MixerState& m = mixer();
    std::lock_guard lock(m.historyLock);
    std::array<float, 1024> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = m.history[(m.historyHead + i) % m.history.size()];
    return out;
}

} // namespace fm
