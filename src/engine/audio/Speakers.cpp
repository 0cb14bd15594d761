/*
 * Runs a single SDL output whose callback passes each buffer to the given Fill. The device id and
 * subsystem flag are shared by the whole file, so close() can also undo an open that failed
 * halfway.
 */
#include "engine/audio/Speakers.h"

#include <SDL.h>

#include <string>

namespace fm {
namespace {
SDL_AudioDeviceID device = 0;
bool subsystemUp = false;

void pull(void* fill, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    reinterpret_cast<Speakers::Fill>(fill)(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

bool Speakers::open(int sampleRate, Fill fill) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp = true;
    std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    if (driver == "dummy" || driver == "disk") {
        close();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = reinterpret_cast<void*>(fill);
    // With no obtained spec requested, SDL converts to the wanted format itself, so pull can count
    // on float stereo.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        close();
        return false;
    }
    // SDL opens devices paused; pulling starts here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Speakers::close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp = false;
}

bool Speakers::lost() { return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED; }

} // namespace fm
