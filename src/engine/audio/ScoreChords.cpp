// Chords of scores: reading chord symbols ("F#m7", "G/B"), voicing them so that changing chords moves
// each voice only a little, and playing them in a style: held, broken, strummed, or as a bass line.
#include "engine/audio/ScoreText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fm {
namespace {

// Turns a chord symbol into notes in two steps. readChord splits the symbol into root, bass and
// intervals, matching what follows the root against this table of semitones above the root, where
// -1 fills unused places. playChord then asks voice for concrete keys and lays them out in time by
// style. Its notes go through addNote, which appends to the caller's list and varies velocity by
// the list's current size, so adding notes in another order changes how they sound.
constexpr std::array<std::pair<std::string_view, std::array<int, 4>>, 12> chordShapes{{{"", {0, 4, 7, -1}},
                                                                                       {"m", {0, 3, 7, -1}},
                                                                                       {"7", {0, 4, 7, 10}},
                                                                                       {"maj7", {0, 4, 7, 11}},
                                                                                       {"m7", {0, 3, 7, 10}},
                                                                                       {"sus2", {0, 2, 7, -1}},
                                                                                       {"sus4", {0, 5, 7, -1}},
                                                                                       {"add9", {0, 4, 7, 14}},
                                                                                       {"6", {0, 4, 7, 9}},
                                                                                       {"m6", {0, 3, 7, 9}},
                                                                                       {"dim", {0, 3, 6, -1}},
                                                                                       {"5", {0, 7, -1, -1}}}};

/// Deterministic small variations that keep repeated notes from sounding mechanical.
int humanise(std::size_t index, int spread) {
    // The unsigned product wraps, so the result depends on the index alone. With spread 5 the
    // remainder is 0..10 and the result -5..5; index 0 hashes to 0 and gives -5.
    std::uint32_t h = static_cast<std::uint32_t>(index) * 2654435761u;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
}

} // namespace

/// Pitch class of a letter with its accidental ("f#", "bb"); the length read goes to `used`.
int scoreText::pitchClass(std::string_view s, std::size_t& used) {
    static constexpr int letters[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.empty()) return -1;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    if (c < 'a' || c > 'g') return -1;
    int pc = letters[c - 'a'];
    used = 1;
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
        pc += s[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 first keeps the remainder from going negative: "cb" is 0 - 1 = -1 and becomes 11,
    // while "b#" is 12 and becomes 0.
    return (pc + 12) % 12;
}

void scoreText::addNote(std::vector<ScoreNote>& out, double beat, double beats, int key, int velocity) {
    // The floor is 1 because a MIDI note-on with velocity 0 means note-off.
    velocity = std::clamp(velocity + humanise(out.size(), 5), 1, 127);
    out.push_back({beat, beats, key, velocity});
}

bool scoreText::readChord(std::string_view s, Chord& chord) {
    std::size_t used = 0;
    chord.root = pitchClass(s, used);
    // The root test comes first, since it also rules out an empty string before s[0] is read. A
    // lower-case root is refused.
    if (chord.root < 0 || std::isupper(static_cast<unsigned char>(s[0])) == 0) return false;
    s.remove_prefix(used);
    chord.bass = chord.root;
    // For "G/B" the remainder is "/B": the bass becomes 11, its one character must reach the end
    // of the symbol, and the empty text before the slash selects the major triad.
    if (auto slash = s.find('/'); slash != std::string_view::npos) {
        std::size_t bassUsed = 0;
        chord.bass = pitchClass(s.substr(slash + 1), bassUsed);
        if (chord.bass < 0 || slash + 1 + bassUsed != s.size()) return false;
        s = s.substr(0, slash);
    }
    for (auto& [name, shape] : chordShapes)
        if (s == name) {
            chord.intervals.clear();
            for (int i : shape)
                if (i >= 0) chord.intervals.push_back(i);
            return true;
        }
    return false;
}

/// Chord tones placed in the octave window that starts a fifth below the style's octave.
std::vector<int> scoreText::voice(const Chord& chord, int octave) {
    int low = 12 * (octave + 1) - 5;
    std::vector<int> keys;
    for (int interval : chord.intervals) {
        int pc = (chord.root + interval) % 12;
        // The double remainder copes with pc - low being negative. Octave 4 gives a window of
        // 55..66, so D major (2, 6, 9) lands on 62, 66 and 57, sorted below to 57, 62, 66.
        int key = low + ((pc - low) % 12 + 12) % 12;
        if (interval >= 12) key += 12;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void scoreText::playChord(const Chord& chord, double beat, double beats, const ScoreStyle& style, int accent,
                          std::vector<ScoreNote>& out) {
    std::vector<int> keys = voice(chord, style.octave);
    int vel = style.velocity + accent;
    if (style.name == "pad") {
        for (int k : keys) addNote(out, beat, beats * style.legato, k, vel);
    } else if (style.name == "arp") {
        // Needs at least one chord tone, which each shape in the table supplies. A triad grows to
        // four keys, the last an octave above its lowest.
        keys.push_back(keys.front() + 12);
        static constexpr int order[] = {0, 1, 2, 3, 2, 1};
        int n = 0;
        // The tolerance absorbs rounding: ten steps of 0.1 sum to just under 1 and would otherwise
        // start an eleventh note. The step must be positive or the loop never ends.
        for (double b = 0; b < beats - 1e-6; b += style.step, ++n) {
            // The remainder keeps short chords in range: "5" has three keys here, so position 3
            // wraps to 0.
            int idx = order[n % 6] % static_cast<int>(keys.size());
            addNote(out, beat + b, std::min(style.step * 2, beats - b), keys[static_cast<std::size_t>(idx)],
                    vel - (n % 2) * 8);
        }
    } else if (style.name == "strum") {
        int n = 0;
        for (double b = 0; b < beats - 1e-6; b += style.step, ++n)
            for (std::size_t i = 0; i < keys.size(); ++i)
                addNote(out, beat + b + 0.02 * static_cast<double>(i), style.step * style.legato, keys[i],
                        vel - (n % 2) * 12);
    } else { // bass: the root (or given bass note) on the beat, answered by the fifth
        int root = 12 * (style.octave + 1) + chord.bass;
        int fifth = 12 * (style.octave + 1) + (chord.root + 7) % 12;
        // Keeps the fifth at most seven semitones above the bass note. For "D/C" in octave 2 the
        // root is 36 and the fifth 45, which drops to 33.
        if (fifth - root > 7) fifth -= 12;
        int n = 0;
        for (double b = 0; b < beats - 1e-6; b += style.step, ++n)
            addNote(out, beat + b, std::min(style.step, beats - b) * style.legato, n % 2 == 0 ? root : fifth,
                    vel - (n % 2) * 10);
    }
}

} // namespace fm
