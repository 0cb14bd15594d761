// Reads score files. The header and each track's settings come in through the engine's record reader;
// the per-section texts ("parts", and the score's shared "chords") are read here. With a form, each
// track plays its text for every section it writes and rests through the others.
#include "engine/assets/JsonFields.h"
#include "engine/audio/Score.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fm {
namespace {

// Builds a Score from JSON in two passes over the section texts. readScore first reads the header
// and turns each track into a TrackSource, whose texts come from its own parts or from the shared
// chords. sectionLengths then parses texts just to measure them, and layOut parses them again at
// their real beat positions along the form. The measuring pass must come first, because a track
// that rests through a section has no text of its own to tell how long that section lasts. Bad
// input ends the read with an exception.
struct ScoreHeader {
    std::string title;
    std::string about;
    float tempo = 96;
    std::int32_t beatsPerBar = 4;
    float tail = 3;
    bool loop = true;
    std::vector<std::string> form;
    FIELDS(title, about, tempo, beatsPerBar, tail, loop, form)
};

struct TrackHeader {
    std::string name;
    std::int32_t program = 0;
    bool drums = false;
    std::int32_t volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::string style = "notes";
    double step = 1;
    std::int32_t octave = 4;
    std::int32_t velocity = 80;
    double legato = 0.95;
    // Filters the shared chords. Left out, the track takes all their sections; an empty list takes
    // none.
    std::optional<std::vector<std::string>> sections;
    // When not empty, this one text is the whole track: layOut ignores the form and the parts.
    std::string notes;
    FIELDS(name, program, drums, volume, pan, reverb, chorus, style, step, octave, velocity, legato, sections, notes)
};

using Texts = std::map<std::string, std::string>;

[[noreturn]] void bad(std::string_view file, const Json& at, const std::string& entry, const std::string& message) {
    throw DataError(std::string(file), at.line(), entry, message);
}

/// An object of section name to text ("parts" of a track, or the score's "chords").
Texts readTexts(const Json* object, std::string_view file, const std::string& entry) {
    Texts texts;
    // An absent object is no error, so "parts" and "chords" may both be left out.
    if (!object) return texts;
    if (!object->isObject()) bad(file, *object, entry, "expected an object of section texts");
    for (std::size_t i = 0; i < object->size(); ++i) {
        const Json& text = object->items()[i];
        if (!text.isString()) bad(file, text, fmt::format("{}.{}", entry, object->keys()[i]), "expected a text");
        texts[object->keys()[i]] = text.asString();
    }
    return texts;
}

void checkTrack(const TrackHeader& t, const Json& at, std::string_view file, const std::string& entry) {
    for (int v : {t.program, t.volume, t.pan, t.reverb, t.chorus, t.velocity})
        if (v < 0 || v > 127) bad(file, at, entry, fmt::format("MIDI values lie in 0..127, not {}", v));
    // The style loops advance by step, so zero would never finish. Octaves 0..8 keep chord playing
    // inside the MIDI key range, from 7 at the lowest to 126 at the highest.
    if (t.step <= 0 || t.legato <= 0 || t.octave < 0 || t.octave > 8)
        bad(file, at, entry, "step and legato must be positive, octave 0..8");
}

struct TrackSource {
    TrackHeader header;
    ScoreStyle style;
    Texts parts;
    std::string entry;
    // Points into the parsed document, which must outlive this record; readScore keeps both as
    // locals.
    const Json* node;
};

TrackSource readTrackSource(const Json& node, const Texts& chords, std::string_view file, std::size_t index) {
    // Until the name has been read, faults identify the track by position, such as "tracks[2]";
    // after the checks the entry switches to the name.
    TrackSource t{{}, {}, {}, fmt::format("tracks[{}]", index), &node};
    // "parts" is no field of TrackHeader, so it is listed here for the strict reading to accept;
    // readTexts handles it below.
    fromJson(node, t.header, std::string(file), t.entry, {.strict = true, .ownKeys = {"parts"}});
    checkTrack(t.header, node, file, t.entry);
    t.entry = fmt::format("track '{}'", t.header.name);
    t.style = {t.header.style, t.header.step, t.header.octave, t.header.velocity, t.header.legato};
    t.parts = readTexts(node.find("parts"), file, t.entry + ".parts");
    // Shared chords go only to chord styles, since the "notes" style would read the symbols as
    // notes. Even an empty "parts" object counts as present and keeps them out.
    if (!node.find("parts") && t.header.style != "notes" && t.header.notes.empty())
        for (auto& [name, text] : chords)
            if (!t.header.sections || std::ranges::count(*t.header.sections, name)) t.parts[name] = text;
    return t;
}

/// Each section's length in beats, from the first track that writes it.
std::map<std::string, double> sectionLengths(const std::vector<TrackSource>& tracks, const ScoreHeader& header,
                                             const Json& json, std::string_view file) {
    std::map<std::string, double> lengths;
    for (auto& t : tracks)
        for (auto& [name, text] : t.parts) {
            // The first track to write a section sets its length. Later tracks are compared with
            // it in layOut, for the sections the form uses.
            if (lengths.contains(name)) continue;
            // These notes are thrown away; only the returned length matters.
            std::vector<ScoreNote> scratch;
            std::string where = fmt::format("{}: {}, section {}", file, t.entry, name);
            lengths[name] = parseScorePart(text, t.style, header.beatsPerBar, 0, scratch, where);
        }
    // This check is what lets layOut call lengths.at without a missing name.
    for (auto& section : header.form)
        if (!lengths.contains(section))
            bad(file, json, "form", fmt::format("names section '{}' that no track writes", section));
    return lengths;
}

/// The track's notes laid out along the form; returns its length in beats.
double layOut(const TrackSource& t, ScoreTrack& track, const ScoreHeader& header,
              const std::map<std::string, double>& lengths, std::string_view file) {
    std::string where = fmt::format("{}: {}", file, t.entry);
    if (!t.header.notes.empty())
        return parseScorePart(t.header.notes, t.style, header.beatsPerBar, 0, track.notes, where);
    double beat = 0;
    for (auto& section : header.form) {
        double length = lengths.at(section);
        if (auto it = t.parts.find(section); it != t.parts.end()) {
            std::string w = fmt::format("{}, section {}", where, section);
            // Passing the running beat gives the notes absolute positions in the score.
            double got = parseScorePart(it->second, t.style, header.beatsPerBar, beat, track.notes, w);
            // The tolerance allows for durations such as 1/3 that do not add up exactly in binary.
            if (std::fabs(got - length) > 1e-6) fail("{}: lasts {} beats where the section has {}", w, got, length);
        }
        // Advances even when the track is silent, so all tracks stay aligned. In a form A B A with
        // lengths 16 and 8, the second A starts at beat 24 for each of them.
        beat += length;
    }
    return beat;
}

} // namespace

Score readScore(std::string_view text, std::string_view file) {
    Json json = Json::parse(text, file);
    ScoreHeader header;
    fromJson(json, header, std::string(file), "", {.strict = true, .ownKeys = {"chords", "tracks"}});
    if (header.tempo < 20 || header.tempo > 300 || header.beatsPerBar < 1 || header.tail < 0)
        bad(file, json, "", "tempo lies in 20..300, beatsPerBar is positive and tail not negative");
    const Json* tracks = json.find("tracks");
    if (!tracks || !tracks->isArray() || tracks->size() == 0) bad(file, json, "tracks", "a score needs tracks");
    // MIDI has 16 channels and channel 9 is kept for drums, which leaves 15 for melodic tracks.
    if (tracks->size() > 15) bad(file, *tracks, "tracks", "at most 15 tracks fit the synthesiser's channels");
    Texts chords = readTexts(json.find("chords"), file, "chords");
    std::vector<TrackSource> sources;
    for (std::size_t i = 0; i < tracks->size(); ++i) sources.push_back(readTrackSource(tracks->at(i), chords, file, i));
    auto lengths = sectionLengths(sources, header, json, file);

    Score score;
    score.title = header.title;
    score.tempo = header.tempo;
    score.beatsPerBar = header.beatsPerBar;
    score.tail = header.tail;
    score.loop = header.loop;
    for (auto& source : sources) {
        ScoreTrack track;
        track.name = source.header.name;
        track.program = source.header.program;
        track.drums = source.header.drums;
        track.volume = source.header.volume;
        track.pan = source.header.pan;
        track.reverb = source.header.reverb;
        track.chorus = source.header.chorus;
        // The longest track sets the score's length; shorter ones are simply silent after their
        // end.
        score.lengthBeats = std::max(score.lengthBeats, layOut(source, track, header, lengths, file));
        score.tracks.push_back(std::move(track));
    }
    // Reached, for example, when the tracks have parts but the form is empty, so nothing is laid
    // out.
    if (score.lengthBeats <= 0) bad(file, json, "", "the score has no length");
    return score;
}

} // namespace fm
