// Streamed playback of long clips. A tune of a few minutes is tens of megabytes of samples: handing it
// to the mixer in one piece costs the frame that starts it a long copy. Instead a streamed source
// plays from a few small buffers queued one after another; just before each mix (on the sound card's
// thread, or on the main thread when the frame clock drives the mixer) the buffers the mixer has
// finished are refilled from the clip and queued again, wrapping round at the end of a looping clip.
// Streams are shared between those two threads, so every touch of one is under the streams' lock.
#include "engine/audio/AudioStreams.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace fm {
namespace {

/// Frames in one queued buffer, and how many are queued ahead: about 0.37 s at 44.1 kHz, well over
/// the largest single mix (4096 frames), so the queue never runs dry between two top-ups.
constexpr std::size_t kChunkFrames = 4096;
constexpr std::size_t kQueued = 4;

struct Chunk {
    ALuint buffer = 0;
    std::size_t start = 0; // first frame of the clip it holds
    std::size_t frames = 0;
};

struct Stream {
    const AudioClip* clip = nullptr;
    bool loop = false;
    /// Started and not stopped by its owner: a source the mixer stopped for want of samples restarts.
    bool wanted = true;
    /// The next frame of the clip to queue; `ended` once a clip that does not loop is all queued.
    std::size_t cursor = 0;
    bool ended = false;
    std::deque<Chunk> queued;
    std::vector<ALuint> spare;
};

struct Streams {
    std::mutex lock;
    std::map<ALuint, Stream> bySource;
};

Streams& streams() {
    // Never destroyed: the device closes from an exit handler, which may run after statics are gone.
    static Streams* s = new Streams;
    return *s;
}

ALint stateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

/// Takes the buffers the mixer has finished off the source's queue.
void unqueueFinished(ALuint source, Stream& s) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !s.queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        s.queued.pop_front();
        s.spare.push_back(buffer);
    }
}

/// Queues buffers from the cursor on until the queue is full or a non-looping clip is all queued.
void fill(ALuint source, Stream& s) {
    const AudioClip& clip = *s.clip;
    const std::size_t total = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels());
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (s.queued.size() < kQueued && !s.ended && total > 0) {
        if (s.cursor >= total) {
            if (!s.loop) {
                s.ended = true;
                break;
            }
            s.cursor = 0;
        }
        Chunk chunk{0, s.cursor, std::min(kChunkFrames, total - s.cursor)};
        if (s.spare.empty()) {
            alGenBuffers(1, &chunk.buffer);
        } else {
            chunk.buffer = s.spare.back();
            s.spare.pop_back();
        }
        alBufferData(chunk.buffer, format, clip.pcm().data() + chunk.start * channels,
                     static_cast<ALsizei>(chunk.frames * channels * sizeof(std::int16_t)), clip.sampleRate());
        alSourceQueueBuffers(source, 1, &chunk.buffer);
        s.queued.push_back(chunk);
        s.cursor += chunk.frames;
        if (s.cursor >= total && !s.loop) s.ended = true;
    }
}

void topUp(ALuint source, Stream& s) {
    unqueueFinished(source, s);
    fill(source, s);
    // The mixer stops a source whose queue ran out; one still wanted goes on at once.
    if (s.wanted && !s.queued.empty() && stateOf(source) == AL_STOPPED) alSourcePlay(source);
}

/// Stops the source and empties its queue, keeping the buffers for reuse.
void clear(ALuint source, Stream& s) {
    alSourceStop(source);
    unqueueFinished(source, s);
    alSourcei(source, AL_BUFFER, 0);
    for (const Chunk& c : s.queued) s.spare.push_back(c.buffer);
    s.queued.clear();
}

void release(ALuint source, Stream& s) {
    clear(source, s);
    if (!s.spare.empty()) alDeleteBuffers(static_cast<ALsizei>(s.spare.size()), s.spare.data());
    s.spare.clear();
}

std::size_t frameAt(const AudioClip& clip, double seconds) {
    const std::size_t total = clip.frames();
    if (total == 0) return 0;
    const auto frame = static_cast<std::size_t>(std::max(0.0, std::floor(seconds * clip.sampleRate())));
    return frame % total;
}

} // namespace

namespace audiostreams {

void topUpAll() {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    for (auto& [source, s] : all.bySource) topUp(source, s);
}

void forgetAll() {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    all.bySource.clear(); // the device that held their sources and buffers is gone
}

} // namespace audiostreams

void AudioDevice::streamStart(std::uint32_t source, const AudioClip& clip, bool loop, double fromSeconds) {
    if (!mixing() || source == 0) return;
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    Stream& s = all.bySource[source];
    clear(source, s);
    alSourcei(source, AL_LOOPING, AL_FALSE); // the stream loops by refilling, not the mixer
    s.clip = &clip;
    s.loop = loop;
    s.wanted = true;
    s.ended = false;
    s.cursor = frameAt(clip, fromSeconds);
    fill(source, s);
    if (!s.queued.empty()) alSourcePlay(source);
}

void AudioDevice::streamEnd(std::uint32_t source) {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    auto it = all.bySource.find(source);
    if (it == all.bySource.end()) return;
    if (mixing()) release(source, it->second);
    all.bySource.erase(it);
}

bool AudioDevice::streaming(std::uint32_t source) {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    return all.bySource.contains(source);
}

void AudioDevice::streamSetLoop(std::uint32_t source, bool loop) {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    if (auto it = all.bySource.find(source); it != all.bySource.end()) it->second.loop = loop;
}

void AudioDevice::streamStop(std::uint32_t source) {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    if (auto it = all.bySource.find(source); it != all.bySource.end()) it->second.wanted = false;
    if (mixing()) alSourceStop(source);
}

double AudioDevice::streamTime(std::uint32_t source) {
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    auto it = all.bySource.find(source);
    if (it == all.bySource.end() || !it->second.clip || !mixing()) return 0;
    const Stream& s = it->second;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the first buffer still queued, finished ones included.
    auto left = static_cast<std::size_t>(std::max(offset, 0));
    for (const Chunk& c : s.queued) {
        if (left < c.frames) return static_cast<double>(c.start + left) / s.clip->sampleRate();
        left -= c.frames;
    }
    return s.queued.empty()
               ? static_cast<double>(s.cursor) / s.clip->sampleRate()
               : static_cast<double>(s.queued.back().start + s.queued.back().frames) / s.clip->sampleRate();
}

void AudioDevice::streamSeek(std::uint32_t source, double seconds) {
    if (!mixing()) return;
    Streams& all = streams();
    std::lock_guard guard(all.lock);
    auto it = all.bySource.find(source);
    if (it == all.bySource.end() || !it->second.clip) return;
    Stream& s = it->second;
    const ALint was = stateOf(source);
    clear(source, s);
    s.cursor = frameAt(*s.clip, seconds);
    s.ended = false;
    fill(source, s);
    if (s.queued.empty()) return;
    if (was == AL_PLAYING || was == AL_PAUSED) alSourcePlay(source);
    if (was == AL_PAUSED) alSourcePause(source);
}

} // namespace fm
