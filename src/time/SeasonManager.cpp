/*
 * Applies the month's season to the sky, the greens, the sunset, the island's regrowth and the
 * petals. checkSeasonAndChangeMaterials does the whole pass; it runs from onStart, from onFrame
 * when the world's month differs from appliedMonth_, and from the calendar whenever the date is
 * set up. The month itself lives on the world and is read through monthNow, while appliedMonth_
 * only records which one was last applied. onCreate has to load the regrowth tables before the
 * first pass hands them to the island generator.
 */
#include "time/SeasonManager.h"

#include "engine/scene/Registry.h"

#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Environment.h"
#include "generation/island/GenerateMap.h"
#include "presentation/camera/CameraController.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

// Set in onCreate and cleared in onDestroy, so code outside this class has to test it for null.
SeasonManager* SeasonManager::manage = nullptr;

namespace {
// Without a world the month counts as 1, so callers get summer's values and need no case of their
// own for it.
int monthNow() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->month : 1;
}
} // namespace

void SeasonManager::onCreate() {
    manage = this;
    BiomSpawnTable* tables[] = {
        &bushlandGrowBack.summerGrowback,   &bushlandGrowBack.autumnGrowback,   &bushlandGrowBack.winterGrowback,
        &bushlandGrowBack.springGrowback,   &desertRainGrowBack.summerGrowback, &desertRainGrowBack.autumnGrowback,
        &desertRainGrowBack.winterGrowback, &desertRainGrowBack.springGrowback, &tropicalGrowBack.summerGrowback,
        &tropicalGrowBack.autumnGrowback,   &tropicalGrowBack.winterGrowback,   &tropicalGrowBack.springGrowback,
        &coldGrowBack.summerGrowback,       &coldGrowBack.autumnGrowback,       &coldGrowBack.winterGrowback,
        &coldGrowBack.springGrowback};
    // Names and tables pair up by index, so both lists must keep the same order and length: entry
    // 5 is desertRainAutumn here and desertRainGrowBack.autumnGrowback above.
    static const char* const names[] = {"bushlandSummer",   "bushlandAutumn",   "bushlandWinter",   "bushlandSpring",
                                        "desertRainSummer", "desertRainAutumn", "desertRainWinter", "desertRainSpring",
                                        "tropicalSummer",   "tropicalAutumn",   "tropicalWinter",   "tropicalSpring",
                                        "coldSummer",       "coldAutumn",       "coldWinter",       "coldSpring"};
    BiomSpawnTable::loadNamed("world/seasonalGrowBack.json", tables, names);
}

const BiomSpawnTable& SeasonalGrowBack::tableOf(int month) const {
    switch (month) {
    case 2:
        return autumnGrowback;
    case 3:
        return winterGrowback;
    case 4:
        return springGrowback;
    // Month 1 has no case of its own and lands here with the months out of range, so the caller
    // always gets a valid reference.
    default:
        return summerGrowback;
    }
}

const BiomSpawnTable& SeasonalGrowBack::getThisSeasonsTable() const { return tableOf(monthNow()); }

// Every peer swaps the same tables on the same day, so the night's shared regrowth draws alike.
void SeasonManager::applyGrowBack() {
    GenerateMap* generator = GenerateMap::instance();
    // Without a generator nothing is handed over; the next pass, due with the next day, tries
    // again.
    if (!generator) return;
    generator->bushLandGrowBack = bushlandGrowBack.getThisSeasonsTable();
    generator->desertRainGrowBack = desertRainGrowBack.getThisSeasonsTable();
    generator->tropicalGrowBack = tropicalGrowBack.getThisSeasonsTable();
    generator->coldLandGrowBack = coldGrowBack.getThisSeasonsTable();
}

void SeasonManager::onDestroy() {
    // Another manager may have taken the pointer since, so it is cleared only by the one that
    // still holds it.
    if (manage == this) manage = nullptr;
    // A zero tint has no lean, so the greens do not keep the season's colour after the manager is
    // gone.
    Environment::current().seasonTint = glm::vec4(0);
}

void SeasonManager::onStart() { checkSeasonAndChangeMaterials(); }

void SeasonManager::onFrame() {
    // A loaded or received date applies its season at once, whoever changed the month.
    if (monthNow() != appliedMonth_) checkSeasonAndChangeMaterials();
    // The afternoon's length also reaches a clock that started after the season was applied.
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time) clock->sunSetDif = getDayLengthDif();
    setSeasonParticles();
}

void SeasonManager::checkSeasonAndChangeMaterials() {
    const int month = monthNow();
    // Recorded here so that onFrame does not repeat the pass for a month the calendar has just
    // applied.
    appliedMonth_ = month;
    // Month 3 takes seasonTints[2]; a month outside 1 to 4 keeps the tint already set.
    if (month >= 1 && month <= 4) Environment::current().seasonTint = seasonTints[static_cast<std::size_t>(month - 1)];
    // A listener that cares only about a new month must compare for itself, as
    // SeasonTileObjectVariation::checkSeason does.
    changeSeasonEvent.raise();
    setSunLightColour();
    applyGrowBack();
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time) clock->sunSetDif = getDayLengthDif();
    setSeasonParticles();
    if (month == 2) {
        // The pass runs on each day of autumn, so a sweep still waiting from an earlier pass is
        // stopped first; otherwise two would wait for the same noon.
        stopRoutines("mushrooms");
        startRoutine(clearMushroomsAtNoon(), "mushrooms");
    }
}

void SeasonManager::setSunLightColour() {
    SkyLighting* sky = SkyLighting::sky;
    if (!sky) return;
    switch (monthNow()) {
    case 1:
        sky->defaultSunColor = summerSunColour;
        break;
    case 2:
        sky->defaultSunColor = autumnSunColour;
        break;
    case 3:
        sky->defaultSunColor = winterSunColour;
        break;
    case 4:
        sky->defaultSunColor = springSunColour;
        break;
    // An unknown month leaves the sky's colour as it was.
    default:
        break;
    }
}

// The clock's getSunSetTime adds this to sunSetTime, so summer's default of 3 would move a sunset
// at 18 to 21. A month outside 1 to 4 gives 0 and leaves the sunset alone.
int SeasonManager::getDayLengthDif() const {
    switch (monthNow()) {
    case 1:
        return summerLengthDif;
    case 2:
        return autumnLengthDif;
    case 3:
        return winterLengthDif;
    case 4:
        return springLengthDif;
    default:
        return 0;
    }
}

void SeasonManager::setSeasonParticles() {
    const WeatherManager* weather = WeatherManager::Instance;
    // Both wind conditions must hold as well as dry spring weather, and a missing weather manager
    // counts as no petals.
    const bool show = monthNow() == 4 && weather && !weather->IsRaining() && weather->windMgr.IsWindBlowing &&
                      weather->windMgr.IsActive();
    ParticleSystem& petals = Effects::shared("spring_petals");
    // This runs each frame, but play and stop are called only when the state flips.
    if (show != petals.visible) {
        petals.visible = show;
        if (show)
            petals.play();
        else
            petals.stop();
    }
    // While shown, the emitter is moved to 6 units above the camera rig, so the petals stay around
    // the view wherever it goes.
    if (show)
        if (CameraController* rig = CameraController::control)
            petals.object().setPosition(rig->object().position() + vec3(0, 6, 0));
}

// Added to an object's own chance in SeasonTileObjectVariation::lookFor: a chance of 50 becomes 68
// in autumn.
int SeasonManager::GetSeasonalPercentageDif() { return monthNow() == 2 ? 18 : 0; }

int SeasonManager::averageTemperature(int month) const {
    return month >= 1 && month <= 4 ? seasonAverageTemps[static_cast<std::size_t>(month - 1)] : 25;
}

// Each grassland grows its own cap: meadow caps on bush land, jungle caps in the tropics, inkcaps in the
// mangrove mud, frost caps under the pines, and sun caps everywhere else that is not sand or desert.
std::int32_t SeasonManager::GetRandomMushroomId(int tileType) {
    switch (tileType) {
    case 1:
    case 23:
        return ObjectTables::objectId("capMushroom");
    case 4:
    case 25:
        return ObjectTables::objectId("jungleMushroom");
    case 14:
        return ObjectTables::objectId("inkcapMushroom");
    case 15:
    case 24:
        return ObjectTables::objectId("frostMushroom");
    case 3:
    case 5:
        return -1;
    default:
        // Negative types are refused here, before the sun mushroom takes the remaining ones.
        return tileType < 0 ? -1 : ObjectTables::objectId("sunMushroom");
    }
}

bool SeasonManager::IsMushroom(int checkId) {
    // A negative id is no object, and must not match a mushroom name whose lookup came back
    // negative.
    if (checkId < 0) return false;
    for (const char* key : {"capMushroom", "jungleMushroom", "inkcapMushroom", "frostMushroom", "sunMushroom"})
        if (checkId == ObjectTables::objectId(key)) return true;
    return false;
}

Routine SeasonManager::clearMushroomsAtNoon() {
    co_await until([] { return RealWorldTimeLight::time != nullptr; });
    WorldManager* world = WorldManager::instance();
    if (!world) co_return;
    const int today = world->day;
    while (RealWorldTimeLight::time && weatherclock::hour() != 12) {
        // The day can turn before the hour reads 12, as when the wait began in the afternoon. This
        // routine then ends, and the new day's pass starts another if it is still autumn.
        if (world->day != today) co_return;
        co_await seconds(0.5);
    }
    while (RealWorldTimeLight::time && (RealWorldTimeLight::time->underGround || RealWorldTimeLight::time->offIsland))
        co_await seconds(0.5);
    const int dead = ObjectTables::objectId("deadMushroom");
    // A negative id must not be written to the tile map, so without the dead mushroom nothing is
    // swept.
    if (dead < 0) co_return;
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx) {
            // Only chunks marked as changed are scanned. cy and cx count chunks, while y and x
            // below count tiles.
            if (!world->chunkChangedMap(cx, cy)) continue;
            for (int y = cy * WorldManager::chunkSize; y < (cy + 1) * WorldManager::chunkSize; ++y)
                for (int x = cx * WorldManager::chunkSize; x < (cx + 1) * WorldManager::chunkSize; ++x)
                    if (IsMushroom(world->onTileMap(x, y))) world->onTileMap(x, y) = dead;
        }
    // The map is completely rewritten before the first wait below, so no frame sees it half swept.
    // Only active chunks are refreshed, one a frame, to spread the work.
    if (ChunkLoader* loader = ChunkLoader::instance())
        for (Chunk* chunk : loader->chunksInUse()) {
            if (!chunk || !chunk->object().activeSelf()) continue;
            chunk->refreshChunksOnTileObjects(false);
            co_await nextFrame();
        }
}

REGISTER_BEHAVIOUR(SeasonManager)

} // namespace fm
