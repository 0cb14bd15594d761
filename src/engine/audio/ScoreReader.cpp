// Reads score files: the header (title, tempo, metre, form) and each track's settings and parts.
// With a form, every track names its text per section and is silent in sections it leaves out.
#include "engine/audio/Score.h"

#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace fm {
namespace {

using Json = nlohmann::json;

void checkKeys(const Json& j, std::initializer_list<std::string_view> known, const std::string& where) {
    if (!j.is_object()) fail("{}: expected an object", where);
    for (auto& [key, value] : j.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) fail("{}: unknown field '{}'", where, key);
}

int midiValue(const Json& j, const char* key, int fallback, const std::string& where) {
    int v = j.value(key, fallback);
    if (v < 0 || v > 127) fail("{}: '{}' is {} but must lie in 0..127", where, key, v);
    return v;
}

ScoreStyle readStyle(const Json& j, const std::string& where) {
    ScoreStyle s;
    s.name = j.value("style", s.name);
    s.step = j.value("step", s.step);
    s.octave = j.value("octave", s.octave);
    s.velocity = midiValue(j, "velocity", s.velocity, where);
    s.legato = j.value("legato", s.legato);
    if (s.step <= 0 || s.legato <= 0 || s.octave < 0 || s.octave > 8)
        fail("{}: step and legato must be positive, octave 0..8", where);
    return s;
}

/// A track's text per section: its own parts, or for a chord style the score's shared chords, limited
/// to the sections it lists.
Json partsOf(const Json& t, const Json& chords, const ScoreStyle& style) {
    if (t.contains("parts")) return t["parts"];
    if (style.name == "notes" || t.contains("notes")) return Json::object();
    Json parts = Json::object();
    auto only = t.value("sections", std::vector<std::string>{});
    for (auto& [name, text] : chords.items())
        if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) parts[name] = text;
    return parts;
}

/// The form's sections with their lengths in beats, taken from the first track that writes each.
std::map<std::string, double> sectionLengths(const Json& tracks, const Json& chords,
                                             const std::vector<std::string>& form, int bar, std::string_view file) {
    std::map<std::string, double> lengths;
    for (auto& t : tracks) {
        std::string where = fmt::format("{}: track '{}'", file, t.value("name", "?"));
        const Json parts = partsOf(t, chords, readStyle(t, where));
        for (auto& [name, text] : parts.items()) {
            if (lengths.contains(name)) continue;
            std::vector<ScoreNote> scratch;
            std::string w = fmt::format("{}, section {}", where, name);
            lengths[name] = parseScorePart(text.get<std::string>(), readStyle(t, w), bar, 0, scratch, w);
        }
    }
    for (auto& section : form)
        if (!lengths.contains(section)) fail("{}: the form names section '{}' that no track writes", file, section);
    return lengths;
}

ScoreTrack readTrack(const Json& t, const Json& chords, const Score& score, const std::vector<std::string>& form,
                     const std::map<std::string, double>& lengths, std::string_view file, double& length) {
    std::string where = fmt::format("{}: track '{}'", file, t.value("name", "?"));
    checkKeys(t,
              {"name", "program", "drums", "volume", "pan", "reverb", "chorus", "style", "step", "octave", "velocity",
               "legato", "notes", "parts", "sections"},
              where);
    ScoreTrack track;
    track.name = t.value("name", "");
    track.program = midiValue(t, "program", 0, where);
    track.drums = t.value("drums", false);
    track.volume = midiValue(t, "volume", track.volume, where);
    track.pan = midiValue(t, "pan", track.pan, where);
    track.reverb = midiValue(t, "reverb", track.reverb, where);
    track.chorus = midiValue(t, "chorus", track.chorus, where);
    ScoreStyle style = readStyle(t, where);
    if (t.contains("notes")) {
        length = parseScorePart(t["notes"].get<std::string>(), style, score.beatsPerBar, 0, track.notes, where);
        return track;
    }
    double beat = 0;
    const Json parts = partsOf(t, chords, style);
    for (auto& section : form) {
        double sectionLength = lengths.at(section);
        if (parts.contains(section)) {
            std::string w = fmt::format("{}, section {}", where, section);
            double got =
                parseScorePart(parts[section].get<std::string>(), style, score.beatsPerBar, beat, track.notes, w);
            if (std::fabs(got - sectionLength) > 1e-6)
                fail("{}: lasts {} beats where the section has {}", w, got, sectionLength);
        }
        beat += sectionLength;
    }
    length = beat;
    return track;
}

} // namespace

Score readScore(std::string_view json, std::string_view file) {
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded()) fail("{}: not valid JSON", file);
    std::string where(file);
    checkKeys(j, {"title", "about", "tempo", "beatsPerBar", "tail", "loop", "form", "chords", "tracks"}, where);
    Score score;
    score.title = j.value("title", "");
    score.tempo = j.value("tempo", score.tempo);
    score.beatsPerBar = j.value("beatsPerBar", score.beatsPerBar);
    score.tail = j.value("tail", score.tail);
    score.loop = j.value("loop", score.loop);
    if (score.tempo < 20 || score.tempo > 300 || score.beatsPerBar < 1 || score.tail < 0)
        fail("{}: tempo must lie in 20..300, beatsPerBar be positive", file);
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty()) fail("{}: needs tracks", file);
    if (j["tracks"].size() > 15) fail("{}: at most 15 tracks", file);
    std::vector<std::string> form = j.value("form", std::vector<std::string>{});
    const Json chords = j.value("chords", Json::object());
    auto lengths = sectionLengths(j["tracks"], chords, form, score.beatsPerBar, file);
    for (auto& t : j["tracks"]) {
        double length = 0;
        score.tracks.push_back(readTrack(t, chords, score, form, lengths, file, length));
        score.lengthBeats = std::max(score.lengthBeats, length);
    }
    if (score.lengthBeats <= 0) fail("{}: the score has no length", file);
    return score;
}

} // namespace fm
