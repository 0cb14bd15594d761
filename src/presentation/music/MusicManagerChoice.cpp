// Choosing the outside song: competition, then underground, then the weather and the season by day,
// then the night. The first song of a new day by season comes from that season's own list; later ones
// mostly from the songs of any season.
#include "engine/math/Random.h"
#include "presentation/music/MusicManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
// Hands back a reference, so the empty case needs a string that outlives the call. The upper bound
// is excluded: three songs draw 0, 1 or 2.
const std::string& pick(RandomSource& random, const std::vector<std::string>& songs) {
    static const std::string none;
    if (songs.empty()) return none;
    return songs[std::size_t(random.range(0, int(songs.size())))];
}
} // namespace

MusicMoment MusicManager::currentMoment() {
    MusicMoment moment;
    // Without a world or a clock the defaults stand: day 1, summer, 9:00, sunset at 18.
    if (const WorldManager* world = WorldManager::instance()) {
        moment.day = world->day;
        moment.month = world->month;
    }
    if (const RealWorldTimeLight* time = RealWorldTimeLight::time) {
        moment.hour = time->currentHour;
        moment.minute = time->currentMinute;
        moment.sunsetHour = time->getSunSetTime();
        moment.underground = time->underGround;
        moment.mineLevel = time->mineLevel;
        moment.raining = time->rainOn();
        moment.windy = time->windOn();
    }
    return moment;
}

std::string MusicManager::getOutsideMusic(const MusicMoment& moment) {
    // Compared before the day is overwritten. The day is marked whichever branch answers, so a
    // rainy first song uses up the new day and the next choice counts as a later one.
    const bool newDay = moment.day != songForDay;
    songForDay = moment.day;
    if (moment.inCompetition) return pathCompSong;
    if (moment.underground) return moment.mineLevel < 1 ? pathUndergroundSong : pathUndergroundForestSong;
    // With sunset at 18, hour 17 is day and hour 18 is night; hour 0 lies below 18 and so needs
    // its own test.
    const bool daytime = moment.hour < moment.sunsetHour && moment.hour != 0;
    if (!daytime)
        return moment.townEventOn && !pathNightTimeSongs.empty() ? pathNightTimeSongs.front()
                                                                 : pick(random, pathNightTimeSongs);
    if (moment.raining) return pathRainyDaySong;
    // On a new day the wind decides without a draw. Later, four day songs give a draw of 0..4, of
    // which 0, 1 and 2 pass: three in five.
    if (moment.windy && (newDay || random.range(0, int(pathDayTimeSongs.size()) + 1) <= 2)) return pathWindyDaySong;
    static const std::vector<std::string> none;
    const std::vector<std::string>& season = moment.month == 1   ? pathDayTimeSongsSummer
                                             : moment.month == 2 ? pathDayTimeSongsAutumn
                                             : moment.month == 3 ? pathDayTimeSongsWinter
                                             : moment.month == 4 ? pathDayTimeSongsSpring
                                                                 : none;
    if (season.empty()) return pick(random, pathDayTimeSongs);
    if (newDay) return pick(random, season);
    // A draw of 0 picks the season's list: three general and two seasonal songs make that one
    // chance in five.
    const int draw = random.range(0, int(pathDayTimeSongs.size() + season.size()));
    return pick(random, draw == 0 || pathDayTimeSongs.empty() ? season : pathDayTimeSongs);
}

} // namespace fm
