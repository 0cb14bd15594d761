// Renders a score through FluidSynth and the General MIDI sound font: notes become timed key events,
// the synth is run from one event to the next, the ring-out is folded onto the start of a loop, and
// the result is scaled to a safe peak.
#include "engine/audio/Score.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace fm {
namespace {

// Plays a Score through a software synth into stereo samples, using the first of these sound fonts
// that exists. scheduleNotes sets up the channels and returns note-on and note-off events sorted
// by frame. renderScore then alternates between rendering up to an event's frame and sending that
// event. The synth carries its state from call to call, so channel setup, events and rendering
// must stay in this order.
constexpr const char* soundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/TimGM6mb.sf2",
                                      "/usr/share/sounds/sf2/default-GM.sf2"};

struct KeyEvent {
    std::size_t frame;
    bool on;
    int channel, key, velocity;
};

void fluidLog(int level, const char* message, void*) {
    // FluidSynth numbers its levels from most severe upwards, so this passes panics, errors and
    // warnings and drops the chatter.
    if (level <= FLUID_WARN) log::warn("music synth: {}", message);
}

const char* findSoundFont() {
    for (const char* path : soundFonts)
        if (std::filesystem::exists(path)) return path;
    fail("no General MIDI sound font found (looked for {})", soundFonts[0]);
}

/// Owns a synth for one render; freed however the render ends.
struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    explicit Synth(int sampleRate) {
        // The settings are filled in before new_fluid_synth, which reads them when it creates the
        // synth.
        fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
        fluid_settings_setnum(settings, "synth.gain", 0.35);
        fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid_settings_setint(settings, "synth.chorus.active", 1);
        fluid_settings_setint(settings, "synth.polyphony", 192);
        fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(settings, "synth.reverb.damp", 0.45);
        fluid_settings_setnum(settings, "synth.reverb.level", 0.8);
        synth = new_fluid_synth(settings);
        if (!synth) fail("the music synth would not start");
        if (fluid_synth_sfload(synth, findSoundFont(), 1) == FLUID_FAILED) fail("the sound font would not load");
    }
    ~Synth() {
        // The synth uses the settings object, so it has to go first.
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
};

int channelOf(const ScoreTrack& track, int melodicIndex) {
    if (track.drums) return 9;
    // Steps over drum channel 9: index 8 stays 8, index 9 becomes 10, and the fifteenth track
    // (index 14) gets 15.
    return melodicIndex < 9 ? melodicIndex : melodicIndex + 1;
}

std::vector<KeyEvent> scheduleNotes(const Score& score, fluid_synth_t* synth, int sampleRate) {
    std::vector<KeyEvent> events;
    double framesPerBeat = score.secondsPerBeat() * sampleRate;
    int melodic = 0;
    for (auto& track : score.tracks) {
        // Drum tracks share channel 9 and use up no melodic index.
        int channel = channelOf(track, track.drums ? 0 : melodic++);
        if (!track.drums) fluid_synth_program_change(synth, channel, track.program);
        // Standard MIDI controllers: 7 is volume, 10 pan, 91 reverb send and 93 chorus send. They
        // are sent before any frame is rendered, so they hold from the start.
        fluid_synth_cc(synth, channel, 7, track.volume);
        fluid_synth_cc(synth, channel, 10, track.pan);
        fluid_synth_cc(synth, channel, 91, track.reverb);
        fluid_synth_cc(synth, channel, 93, track.chorus);
        for (auto& n : track.notes) {
            // Rounding from the absolute beat, not from the previous note, keeps errors from
            // piling up over a long score.
            auto on = static_cast<std::size_t>(std::llround(n.beat * framesPerBeat));
            auto off = static_cast<std::size_t>(std::llround((n.beat + n.beats) * framesPerBeat));
            events.push_back({on, true, channel, n.key, n.velocity});
            // At least one frame after the start; in the same frame the sort would put the off
            // before its own on, and the note would hang.
            events.push_back({std::max(off, on + 1), false, channel, n.key, 0});
        }
    }
    // Offs go before ons in the same frame. When a key repeats without a gap, the old note's off
    // would otherwise silence the new one.
    std::stable_sort(events.begin(), events.end(), [](const KeyEvent& a, const KeyEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

void renderFrames(fluid_synth_t* synth, std::vector<float>& left, std::vector<float>& right, std::size_t from,
                  std::size_t to) {
    // Does nothing when the range is empty, as between the notes of a chord.
    while (from < to) {
        int n = static_cast<int>(std::min<std::size_t>(to - from, 8192));
        fluid_synth_write_float(synth, n, left.data() + from, 0, 1, right.data() + from, 0, 1);
        from += static_cast<std::size_t>(n);
    }
}

} // namespace

Pcm renderScore(const Score& score, int sampleRate) {
    static std::once_flag quietLog;
    // The log functions are global to the library, so setting them once per process is enough.
    std::call_once(quietLog, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, fluidLog, nullptr);
    });
    Synth synth(sampleRate);
    auto events = scheduleNotes(score, synth.synth, sampleRate);
    auto loopFrames = static_cast<std::size_t>(std::llround(score.seconds() * sampleRate));
    auto totalFrames = loopFrames + static_cast<std::size_t>(score.tail * static_cast<float>(sampleRate));
    std::vector<float> left(totalFrames, 0.0f), right(totalFrames, 0.0f);
    std::size_t at = 0;
    for (auto& e : events) {
        // Events past the end are held at the last frame, so rendering cannot run beyond the
        // buffers.
        std::size_t frame = std::min(e.frame, totalFrames);
        renderFrames(synth.synth, left, right, at, frame);
        at = frame;
        if (e.on)
            fluid_synth_noteon(synth.synth, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(synth.synth, e.channel, e.key);
    }
    renderFrames(synth.synth, left, right, at, totalFrames);

    std::size_t frames = score.loop ? loopFrames : totalFrames;
    if (score.loop) // the ring-out past the loop point sounds over the loop's start, as it would when repeating
        for (std::size_t i = loopFrames; i < totalFrames && i - loopFrames < loopFrames; ++i) {
            left[i - loopFrames] += left[i];
            right[i - loopFrames] += right[i];
        }
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        pcm.samples[2 * i] = left[i];
        pcm.samples[2 * i + 1] = right[i];
    }
    // Scaling comes after the folding, because the added ring-out can raise the peak.
    pcm.normalise(0.8f, 6);
    return pcm;
}

} // namespace fm
