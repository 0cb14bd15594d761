#pragma once
// SeasonManager: the season's hold on the island. Each month is a season (1 summer, 2 autumn, 3 winter,
// 4 spring): it tints the greens of grass and leaves, gives the sun its day colour, lengthens or shortens
// the afternoon, shows spring's drifting petals on dry windy days, and in autumn clears the mushrooms
// at noon. The world's night pass asks it which mushroom comes up on a ground type in autumn.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "generation/island/BiomSpawnTable.h"

#include <array>
#include <cstdint>

namespace fm {

/// What grows back overnight on one kind of land, a table for each season.
struct SeasonalGrowBack {
    BiomSpawnTable summerGrowback, autumnGrowback, winterGrowback, springGrowback;
    /// The table of the current month: 2 autumn, 3 winter, 4 spring, anything else summer.
    const BiomSpawnTable& getThisSeasonsTable() const;
    /// The table of a month, by the same rule.
    const BiomSpawnTable& tableOf(int month) const;
};

class SeasonManager : public Behaviour {
public:
    static SeasonManager* manage;

    int summerLengthDif = 3, autumnLengthDif = 1, winterLengthDif = 0, springLengthDif = 2;
    vec3 summerSunColour{0.82f, 0.70f, 0.48f}, autumnSunColour{0.86f, 0.62f, 0.38f},
        winterSunColour{0.70f, 0.72f, 0.80f}, springSunColour{0.80f, 0.74f, 0.56f};
    /// Each season's hold on the greens: a colour and how far greens lean to it.
    std::array<glm::vec4, 4> seasonTints{glm::vec4(0), glm::vec4(0.88f, 0.52f, 0.20f, 0.62f),
                                         glm::vec4(0.80f, 0.86f, 0.86f, 0.55f), glm::vec4(0.52f, 0.86f, 0.34f, 0.35f)};
    /// The average temperature of each month, in degrees.
    std::array<int, 4> seasonAverageTemps{27, 17, 6, 19};
    FIELDS(summerLengthDif, autumnLengthDif, winterLengthDif, springLengthDif, summerSunColour, autumnSunColour,
           winterSunColour, springSunColour, seasonTints, seasonAverageTemps)

    /// The regrowth of bush land, of desert after rain, of the tropics and of the cold pine land, by
    /// season (data/world/seasonalGrowBack.json).
    SeasonalGrowBack bushlandGrowBack, desertRainGrowBack, tropicalGrowBack, coldGrowBack;
    /// Puts the month's regrowth tables into the island generator's.
    void applyGrowBack();

    /// Raised every time the season is applied (every day), whether or not it changed.
    Event<> changeSeasonEvent;

    void checkSeasonAndChangeMaterials();
    void setSunLightColour();
    int getDayLengthDif() const;
    void setSeasonParticles();
    static int GetSeasonalPercentageDif();
    /// The tile object id of the mushroom that grows on a ground type, with no random draw; -1 where
    /// none grows (sand, desert, or no ground).
    static std::int32_t GetRandomMushroomId(int tileType);
    static bool IsMushroom(int checkId);
    /// The average temperature of a month (1..4); 25 outside them.
    int averageTemperature(int month) const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Routine clearMushroomsAtNoon();
    int appliedMonth_ = 0;
};

} // namespace fm
