// The note and chord languages of scores. A part is tokens separated by spaces, bars by "|", and each
// bar must add up to the metre. Notes: "d5:1.5", "f#4", "bb3:1/2", chords of notes "d4+f#4+a4:2",
// rests "r:1", drum names "shaker:.5", an accent "^" or a soft "_" at the end. Durations are in beats
// and carry over to following notes; "%" plays the previous bar again. Chords: "D:2 Bm7:2 | G/B | Asus4",
// where a chord without a duration fills the rest of its bar.
#include "engine/audio/Score.h"
#include "engine/audio/ScoreText.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace fm {
namespace {
using namespace scoreText;

constexpr std::array<std::pair<std::string_view, int>, 14> drumKeys{{{"kick", 36},
                                                                     {"rim", 37},
                                                                     {"snare", 38},
                                                                     {"hat", 42},
                                                                     {"tamb", 54},
                                                                     {"bongo", 60},
                                                                     {"bongolo", 61},
                                                                     {"conga", 63},
                                                                     {"congalo", 64},
                                                                     {"cabasa", 69},
                                                                     {"shaker", 70},
                                                                     {"clave", 75},
                                                                     {"wood", 76},
                                                                     {"woodlo", 77}}};

[[noreturn]] void bad(const std::string& where, int bar, std::string_view token, std::string_view what) {
    fail("{}, bar {}: '{}': {}", where, bar, token, what);
}

bool readInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// A MIDI key from "c#5", "60" or a drum name; -1 for a rest; -2 when unreadable.
int keyOf(std::string_view s) {
    if (s == "r") return -1;
    for (auto& [name, key] : drumKeys)
        if (s == name) return key;
    int key = 0;
    if (readInt(s, key)) return key >= 0 && key < 128 ? key : -2;
    std::size_t used = 0;
    int pc = pitchClass(s, used);
    int octave = 0;
    if (pc < 0 || !readInt(s.substr(used), octave)) return -2;
    key = 12 * (octave + 1) + pc;
    return key >= 0 && key < 128 ? key : -2;
}

/// "1", ".5", "1.5", "3/2"; false when unreadable or not positive.
bool readBeats(std::string_view s, double& out) {
    if (auto slash = s.find('/'); slash != std::string_view::npos) {
        int a = 0, b = 0;
        if (!readInt(s.substr(0, slash), a) || !readInt(s.substr(slash + 1), b) || b <= 0) return false;
        out = static_cast<double>(a) / b;
    } else {
        std::string text(s);
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size()) return false;
    }
    return out > 0;
}

struct Token {
    std::string_view head;
    double beats;
    int accent = 0;
    bool timed = false;
};

struct Cursor {
    const std::string& where;
    int beatsPerBar;
    double beat;
    double barStart;
    int bar = 1;
    double lastBeats;

    /// Splits "head:dur^" and remembers the duration for the tokens after it.
    Token read(std::string_view token) {
        Token t{token, lastBeats};
        if (!t.head.empty() && (t.head.back() == '^' || t.head.back() == '_')) {
            t.accent = t.head.back() == '^' ? 18 : -18;
            t.head.remove_suffix(1);
        }
        if (auto colon = t.head.find(':'); colon != std::string_view::npos) {
            if (!readBeats(t.head.substr(colon + 1), t.beats)) bad(where, bar, token, "unreadable duration");
            t.head = t.head.substr(0, colon);
            t.timed = true;
            lastBeats = t.beats;
        }
        return t;
    }
    void barLine(std::string_view token) {
        double filled = beat - barStart;
        if (filled == 0 && bar == 1) return; // a leading bar line
        if (std::fabs(filled - beatsPerBar) > 1e-6)
            bad(where, bar, token, fmt::format("the bar holds {} beats, not {}", filled, beatsPerBar));
        barStart = beat;
        ++bar;
    }
};

void readNoteToken(Cursor& c, std::string_view token, const ScoreStyle& style, std::vector<ScoreNote>& out) {
    Token t = c.read(token);
    std::string_view rest = t.head;
    while (!rest.empty()) {
        auto plus = rest.find('+');
        std::string_view one = rest.substr(0, plus);
        int key = keyOf(one);
        if (key == -2) bad(c.where, c.bar, token, "not a note");
        if (key >= 0) addNote(out, c.beat, t.beats * style.legato, key, style.velocity + t.accent);
        rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
    }
    c.beat += t.beats;
}

/// A chord without a duration lasts to the end of its bar.
void readChordToken(Cursor& c, std::string_view token, const ScoreStyle& style, std::vector<ScoreNote>& out) {
    Token t = c.read(token);
    if (!t.timed) t.beats = c.barStart + c.beatsPerBar - c.beat;
    if (t.beats <= 1e-9) bad(c.where, c.bar, token, "the bar is already full");
    if (t.head != "r") {
        Chord chord;
        if (!readChord(t.head, chord)) bad(c.where, c.bar, token, "not a chord");
        playChord(chord, c.beat, t.beats, style, t.accent, out);
    }
    c.beat += t.beats;
}

} // namespace

double parseScorePart(std::string_view text, const ScoreStyle& style, int beatsPerBar, double beat,
                      std::vector<ScoreNote>& out, const std::string& where) {
    static constexpr std::string_view styles[] = {"notes", "pad", "arp", "strum", "bass"};
    if (std::find(std::begin(styles), std::end(styles), style.name) == std::end(styles))
        fail("{}: unknown style '{}'", where, style.name);
    bool chords = style.name != "notes";
    Cursor c{where, beatsPerBar, beat, beat, 1, chords ? static_cast<double>(beatsPerBar) : 1.0};
    auto play = [&](std::string_view token) {
        if (chords)
            readChordToken(c, token, style, out);
        else
            readNoteToken(c, token, style, out);
    };
    std::vector<std::string_view> bar, previousBar;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = text.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos) break;
        std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        std::string_view token = text.substr(start, end - start);
        pos = end;
        if (token == "|") {
            c.barLine(token);
            if (!bar.empty()) previousBar = std::exchange(bar, {});
        } else if (token == "%") { // the previous bar again
            if (previousBar.empty()) bad(where, c.bar, token, "no bar before it to repeat");
            for (auto t : previousBar) play(t), bar.push_back(t);
        } else {
            play(token);
            bar.push_back(token);
        }
    }
    if (c.beat > c.barStart + 1e-6) c.barLine("end");
    return c.beat - beat;
}

} // namespace fm
