#pragma once
// Score: a tune written as text (data/music/*.json): tempo, a form of named sections, and tracks on
// General MIDI programs whose parts are notes ("d5:1 f#5:.5"), or chords ("D | Bm G") played in a
// style (pad, arpeggio, strum, bass). Scores render to stereo samples through the sound font.
#include "engine/audio/Pcm.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

struct ScoreNote {
    double beat = 0;
    double beats = 1;
    int key = 60;
    int velocity = 80;
};

struct ScoreTrack {
    std::string name;
    /// General MIDI program 0..127 (ignored for drums, which play on the percussion channel).
    int program = 0;
    bool drums = false;
    /// Mixer settings, 0..127 as the sound font expects them.
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    std::vector<ScoreNote> notes;
};

struct Score {
    std::string title;
    float tempo = 96;
    int beatsPerBar = 4;
    double lengthBeats = 0;
    /// Seconds rendered past the end so notes ring out; a loop folds them onto its start.
    float tail = 3;
    bool loop = true;
    std::vector<ScoreTrack> tracks;

    double secondsPerBeat() const { return 60.0 / tempo; }
    double seconds() const { return lengthBeats * secondsPerBeat(); }
};

/// Reads a score; faults name the file, the track, the section and the bar.
Score readScore(std::string_view json, std::string_view file);
/// Renders through the General MIDI sound font into stereo samples, normalised below full scale.
Pcm renderScore(const Score& score, int sampleRate = 44100);

// The note and chord languages, used by readScore.
struct ScoreStyle {
    std::string name = "notes"; // notes, pad, arp, strum, bass
    double step = 1;
    int octave = 4;
    int velocity = 80;
    double legato = 0.95;
};
/// Parses one part's text starting at `beat`; returns its length in beats. `where` prefixes faults.
double parseScorePart(std::string_view text, const ScoreStyle& style, int beatsPerBar, double beat,
                      std::vector<ScoreNote>& out, const std::string& where);

} // namespace fm
