/*
 * Checks the score notation from single parts up to rendered tunes. Short strings go through
 * parse, which yields the notes of one part with beats counted from 0; whole files go through
 * readScore and, for the shipped ones, on to renderScore. Malformed text must throw a fault whose
 * message leads to the mistake, so the error tables compare message text and change along with the
 * wording.
 */
#include "engine/audio/Score.h"
#include "AudioTestSupport.h"
#include "engine/assets/Assets.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

std::vector<ScoreNote> parse(std::string_view text, const char* style = "notes", double step = 1) {
    ScoreStyle s;
    s.name = style;
    s.step = step;
    s.legato = 1;
    std::vector<ScoreNote> notes;
    parseScorePart(text, s, 4, 0, notes, "test");
    return notes;
}

TEST(Score, NotesCarryPitchDurationAndRests) {
    auto notes = parse("| c4:1 e4 g4:.5 r:.5 bb3:1 | d#5+f5:3/2 r:5/2 |");
    // Bar one has c4 at beat 0, e4 at 1, g4 at 2, a rest from 2.5 and bb3 at 3. Bar two starts at
    // beat 4 with two notes sounding together. Rests move the beat on but add no note, which
    // leaves six.
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0].key, 60);
    EXPECT_EQ(notes[1].key, 64);
    // Without a written duration e4 lasts one beat.
    EXPECT_DOUBLE_EQ(notes[1].beat, 1);
    EXPECT_DOUBLE_EQ(notes[2].beats, 0.5);
    EXPECT_EQ(notes[3].key, 58);
    EXPECT_DOUBLE_EQ(notes[3].beat, 3);
    EXPECT_EQ(notes[4].key, 75);
    EXPECT_EQ(notes[5].key, 77);
    EXPECT_DOUBLE_EQ(notes[5].beat, 4);
}

TEST(Score, ARepeatedBarPlaysAgainOneBarLater) {
    auto notes = parse("a4:2 shaker:1 70 | % | %");
    // Three notes at beats 0, 2 and 3, the last given by its key number. The second % repeats a
    // bar that is itself a repeat, so note 8 is the 70 of bar three, at 8 + 3 = 11.
    ASSERT_EQ(notes.size(), 9u);
    EXPECT_EQ(notes[3].key, 69);
    EXPECT_DOUBLE_EQ(notes[3].beat, 4);
    EXPECT_EQ(notes[8].key, 70);
    EXPECT_DOUBLE_EQ(notes[8].beat, 11);
}

TEST(Score, ChordStylesVoiceTheChordTones) {
    // Tones sit in the octave from G3 up, so changing chords moves each voice only a little.
    auto pad = parse("D | Bm7:2 G/B", "pad");
    // D gives three tones, Bm7 four and G/B three. Bm7 takes beats 4 and 5 of the second bar,
    // which leaves G/B the two beats from 6.
    ASSERT_EQ(pad.size(), 10u);
    EXPECT_EQ((std::vector<int>{pad[0].key, pad[1].key, pad[2].key}), (std::vector<int>{57, 62, 66}));
    EXPECT_DOUBLE_EQ(pad[9].beat, 6);
    EXPECT_DOUBLE_EQ(pad[9].beats, 2) << "a chord without a duration fills its bar";
    auto bass = parse("G/B", "bass", 2);
    ASSERT_EQ(bass.size(), 2u);
    // Taken modulo 12 so that the octave does not matter: 11 is B and 2 is D.
    EXPECT_EQ(bass[0].key % 12, 11) << "the given bass note leads";
    EXPECT_EQ(bass[1].key % 12, 2) << "answered by the fifth of G";
    auto arp = parse("C", "arp", 0.5);
    EXPECT_EQ(arp.size(), 8u);
}

TEST(Score, MistakesNameTheBarAndToken) {
    struct Case {
        const char* text;
        const char* style;
        const char* expected;
    };
    // Bars are counted from 1. Where bar 2 is expected, the first bar is valid, so the reader must
    // have counted on past it. In the last case the text is fine and only the style is wrong.
    const Case cases[] = {
        {"c4 d4 e4 | f4", "notes", "bar 1: '|': the bar holds 3 beats, not 4"},
        {"c4:4 | h4:4", "notes", "bar 2: 'h4:4': not a note"},
        {"c4:x", "notes", "bar 1: 'c4:x': unreadable duration"},
        {"D | Qm", "pad", "bar 2: 'Qm': not a chord"},
        {"%", "notes", "no bar before it to repeat"},
        {"D", "waltz", "unknown style 'waltz'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::expectFaultMentioning([&] { parse(c.text, c.style); }, c.expected);
    }
}

TEST(Score, TheDocumentedExampleReads) {
    Score score = readScore(test::documentedExample("score.md"), "docs/score.md");
    EXPECT_EQ(score.tracks.size(), 4u);
    EXPECT_DOUBLE_EQ(score.lengthBeats, 32);
}

TEST(Score, ScoreFileErrorsNameFileLineAndEntry) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"form": ["A"], "tracks": [
            {"name": "one", "parts": {"A": "c4:4 | c4:4"}},
            {"name": "two", "parts": {"A": "c4:4"}}]})",
         "music/bad.json: track 'two', section A: lasts 4 beats where the section has 8"},
        {"{\"tracks\": [\n{\"name\": \"x\", \"instrument\": 3, \"notes\": \"c4:4\"}]}",
         "music/bad.json:2: tracks[0]: unknown field 'instrument'"},
        {R"({"form": ["A", "C"], "tracks": [{"parts": {"A": "c4:4"}}]})", "form: names section 'C' that no track"},
        {R"({"tracks": [{"program": 200, "notes": "c4:4"}]})", "MIDI values lie in 0..127, not 200"},
        {R"({"tempo": 5, "tracks": [{"notes": "c4:4"}]})", "tempo lies in 20..300"},
        {R"({"tracks": []})", "a score needs tracks"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        test::expectFaultMentioning([&] { readScore(c.json, "music/bad.json"); }, c.expected);
    }
}

TEST(Score, EveryShippedScoreRendersAudibleAndUnclipped) {
    test::FaultWatch watch;
    auto addresses = Assets::list("music", ".json");
    // Without a lower bound, an empty listing would run the loop zero times and pass.
    ASSERT_GE(addresses.size(), 3u);
    for (auto& address : addresses) {
        SCOPED_TRACE(address);
        Score score = readScore(Assets::readText(address), address);
        Pcm pcm = renderScore(score);
        EXPECT_EQ(pcm.channels, 2);
        // Only a tune that ends gets its tail added; a loop must last exactly its score, or it
        // would come round late.
        EXPECT_NEAR(pcm.seconds(), score.seconds() + (score.loop ? 0 : score.tail), 0.01);
        EXPECT_LT(pcm.peak(), 1.0f);
        EXPECT_GT(pcm.rms(), 0.05f);
        if (!score.loop) continue;
        // Every stretch of two seconds of a loop has music in it: no part fell silent.
        std::size_t window = 2 * 44100 * 2;
        // Samples are interleaved stereo at 44100 Hz, so a window of two seconds is 176400 values
        // and 88200 of them make a second. A remainder shorter than a window at the end is not
        // measured.
        for (std::size_t at = 0; at + window <= pcm.samples.size(); at += window) {
            double sum = 0;
            for (std::size_t i = at; i < at + window; ++i) sum += pcm.samples[i] * pcm.samples[i];
            EXPECT_GT(std::sqrt(sum / static_cast<double>(window)), 0.02) << "quiet at " << at / 88200.0 << " s";
        }
    }
}

TEST(Score, TheTitleTuneLoopsAtAMinuteOrMore) {
    Score score = readScore(Assets::readText("music/title.json"), "music/title.json");
    EXPECT_TRUE(score.loop);
    EXPECT_GE(score.seconds(), 60);
    EXPECT_LE(score.seconds(), 90);
}

} // namespace
} // namespace fm
