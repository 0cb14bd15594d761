#pragma once
// Pieces of the score text languages shared by the note reader and the chord player. Engine-internal.
#include "engine/audio/Score.h"

#include <string_view>
#include <vector>

namespace fm::scoreText {

/// Pitch class 0..11 of a letter with its accidental ("f#", "Bb"); the characters read go to `used`.
int pitchClass(std::string_view s, std::size_t& used);
/// Adds a note with a small, repeatable variation of its velocity.
void addNote(std::vector<ScoreNote>& out, double beat, double beats, int key, int velocity);

struct Chord {
    int root = 0;
    int bass = 0;
    std::vector<int> intervals;
};
/// Reads a chord symbol; false when it is not one.
bool readChord(std::string_view s, Chord& chord);
/// Chord tones placed in the octave window that starts a fifth below the given octave's C.
std::vector<int> voice(const Chord& chord, int octave);
/// Plays the chord from `beat` for `beats` in the style (pad, arp, strum or bass).
void playChord(const Chord& chord, double beat, double beats, const ScoreStyle& style, int accent,
               std::vector<ScoreNote>& out);

} // namespace fm::scoreText
