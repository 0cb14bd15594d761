// The music of play: which outside song a moment chooses (competition, mine, rain, wind, season by day,
// night and festival night), the level the music and master volumes give, and the door's cross-fade.
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/music/MusicManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <map>

namespace fm {
namespace {

// The stage for these tests is one Music object with five named child channels and a MusicManager
// whose song lists hold short made-up names. The name that comes back therefore tells which list
// or rule was used. The tests of choice call getOutsideMusic directly and compare strings, so the
// music loop need not run for them.
class MusicChoice : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Object* o = Scene::current().create("Music");
        for (const char* channel : {"Menu", "Outside", "Inside", "Danger", "Victory"})
            Scene::current().create(channel, o)->add<MusicPlayer>();
        music = o->add<MusicManager>();
        music->pathDayTimeSongs = {"any1", "any2", "any3"};
        music->pathDayTimeSongsSummer = {"summer"};
        music->pathDayTimeSongsAutumn = {"autumn"};
        music->pathDayTimeSongsWinter = {"winter"};
        music->pathDayTimeSongsSpring = {"spring"};
        music->pathNightTimeSongs = {"festival night", "night2", "night3"};
        music->pathRainyDaySong = "rain";
        music->pathWindyDaySong = "wind";
        music->pathUndergroundSong = "mine";
        music->pathUndergroundForestSong = "deep mine";
        music->pathCompSong = "competition";
        // A fixed seed makes the draws repeat from run to run, so the proportions counted below
        // cannot pass once and fail the next time.
        music->random.reseed(7);
    }
    void TearDown() override { Scene::current().clear(); }
    test::FaultWatch faults;
    MusicManager* music = nullptr;
};

// A case names the fields that matter to it and leaves the rest of MusicMoment at its defaults.
// Several cases set rival conditions together to pin the order of the rules: hour 22 underground
// still gives the mine, rain wins over wind, and hour 0 counts as night, so it wins over rain.
TEST_F(MusicChoice, FirstRuleThatAppliesChooses) {
    struct Case {
        const char* what;
        MusicMoment moment;
        const char* song;
    };
    const Case cases[] = {
        {"competition beats the mine", {.underground = true, .inCompetition = true}, "competition"},
        {"mine level 0", {.hour = 22, .underground = true}, "mine"},
        {"deeper mine", {.underground = true, .mineLevel = 2}, "deep mine"},
        {"rain by day", {.raining = true, .windy = true}, "rain"},
        {"first windy song of a day", {.day = 3, .windy = true}, "wind"},
        {"first song of a summer day", {.day = 4, .month = 1}, "summer"},
        {"first song of a winter day", {.day = 5, .month = 3}, "winter"},
        {"first song of a spring day", {.day = 6, .month = 4}, "spring"},
        {"festival night", {.day = 7, .hour = 20, .townEventOn = true}, "festival night"},
        {"midnight is night, even in rain",
         {.day = 1, .hour = 0, .raining = true, .townEventOn = true},
         "festival night"},
    };
    for (const Case& c : cases) {
        // Forget the day of the last song before each case. The wind and season cases expect the
        // first song of their day, and the result must not hang on which case ran before.
        music->songForDay = 0;
        EXPECT_EQ(music->getOutsideMusic(c.moment), c.song) << c.what;
    }
}

// The first call gives the season's own song for certain and uses up day 2's first choice. The
// later calls carry the same day, so they are drawn by chance.
TEST_F(MusicChoice, LaterSongsOfADayMostlyComeFromAnySeason) {
    const MusicMoment autumn{.day = 2, .month = 2};
    EXPECT_EQ(music->getOutsideMusic(autumn), "autumn");
    std::map<std::string, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[music->getOutsideMusic(autumn)];
    // One chance in (3 + 1) for the season's own list, otherwise one of the three of any season.
    EXPECT_NEAR(counts["autumn"] / double(draws), 0.25, 0.03);
    // The other three quarters are shared by three songs, so each comes to 0.25 as well. Over 4000
    // draws the standard deviation is about 0.007, which leaves the margin of 0.03 at more than
    // four of them.
    EXPECT_NEAR(counts["any1"] / double(draws), 0.25, 0.03);
    // The four counts add up to all draws, so no song of another season or of the night slipped
    // in.
    EXPECT_EQ(counts["autumn"] + counts["any1"] + counts["any2"] + counts["any3"], draws);
    std::map<std::string, int> nights;
    for (int i = 0; i < 600; ++i) ++nights[music->getOutsideMusic({.hour = 21})];
    EXPECT_EQ(nights.size(), 3u) << "an ordinary night draws from every night song";
}

// The rule under test is local x min(music, 4) x master / 4. Music 2, master 1 and local 0.5 give
// 0.5 x 2 x 1 / 4 = 0.25, and music 9 counts as 4, so 1 x 4 x 1 / 4 = 1.
TEST_F(MusicChoice, VolumeIsTheLocalLevelTimesBothVolumesAndAQuarter) {
    auto* sounds = Scene::current().create("Sounds")->add<SoundManager>();
    Engine::frame(1.0f / 60);
    MusicSource& outside = music->m_outsideMusic;
    const struct {
        float music, master, local, heard;
    } cases[] = {
        {1, 4, 1, 1},        // music 1 and master 4: the full local level
        {4, 1, 1, 1},        //
        {2, 1, 0.5f, 0.25f}, // the shipped volumes, half faded in
        {4, 0.5f, 1, 0.5f},  //
        {0, 4, 1, 0},        // either volume at 0 silences the music
        {3, 0, 1, 0},        //
        {9, 1, 1, 1},        // the music volume stops at 4
    };
    for (const auto& c : cases) {
        sounds->setMasterVolume(c.master);
        music->changeVolume(c.music);
        // The local level goes in last, after both volumes, so the value read next takes in all
        // three.
        outside.setLocalVolume(c.local);
        EXPECT_FLOAT_EQ(outside.myAudioSource->volume, c.heard) << c.music << " x " << c.master << " x " << c.local;
    }
    sounds->setMasterVolume(1);
    music->changeVolume(4);
    // With master 1 and music 4 a full local level would be heard at 1, so the 0.25 read below
    // comes from fadeMax alone.
    outside.fadeMax = 0.25f;
    outside.setLocalVolume(1);
    EXPECT_FLOAT_EQ(outside.myAudioSource->volume, 0.25f) << "the soft-edge cap";
}

// The waits are counted in frames of 1/60 s against a fade of 3 s: 300 frames (5 s) outlast the
// first fade-in, 90 (1.5 s) stop halfway through the cross-fade, 120 more pass its end, and 200
// (3.3 s) cover the way back out.
TEST_F(MusicChoice, GoingInsideCrossFadesTheChannels) {
    // The songs played here are shipped ones: a made-up name fails to load as soon as the loading worker
    // reaches it, which is sooner when an earlier game left the title song rendered.
    music->pathDayTimeSongsSummer = {"music/summer_day.json"};
    // The place in this list is the second argument of ChangeCharacterInsideOrOutside: 1 picks the
    // indoor song, and 0 is the empty entry used when going out again.
    music->pathShopMusic = {"", "music/indoor_bank.json"};
    Engine::frame(1.0f / 60);
    music->startMusic();
    for (int i = 0; i < 300; ++i) Engine::frame(1.0f / 60);
    EXPECT_FLOAT_EQ(music->m_outsideMusic.localVolume, 1) << "the first song faded in over 3 s";
    music->ChangeCharacterInsideOrOutside(true, 1, false);
    // No frame runs between the call and this check, so the inside channel must take its new song
    // within the call; only the levels need time.
    EXPECT_TRUE(music->m_insideMusic.isCurrentClipPlaying("music/indoor_bank.json"));
    for (int i = 0; i < 90; ++i) Engine::frame(1.0f / 60);
    // The margin of 0.05 is 0.15 s of a 3 s fade, or nine frames.
    EXPECT_NEAR(music->m_insideMusic.localVolume, 0.5f, 0.05f);
    EXPECT_NEAR(music->m_outsideMusic.localVolume, 0.5f, 0.05f);
    for (int i = 0; i < 120; ++i) Engine::frame(1.0f / 60);
    EXPECT_FLOAT_EQ(music->m_insideMusic.localVolume, 1);
    EXPECT_TRUE(music->m_outsideMusic.isPaused) << "a faded-out channel pauses";
    music->ChangeCharacterInsideOrOutside(false, 0, false);
    EXPECT_TRUE(music->m_insideMusic.isCurrentClipPlaying("music/indoor_bank.json"))
        << "an empty entry keeps the inside music";
    for (int i = 0; i < 200; ++i) Engine::frame(1.0f / 60);
    EXPECT_FLOAT_EQ(music->m_outsideMusic.localVolume, 1);
    music->stopMusic();
    EXPECT_FALSE(music->musicLoopRunning());
}

} // namespace
} // namespace fm
