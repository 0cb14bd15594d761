#pragma once
// SaveAlphaAnimal: marks a kind as an alpha, a strong creature the board's hunting challenges set
// loose. It stays through nights and saves for its days, and is tougher with more players about.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace fm {

class SaveAlphaAnimal : public Behaviour {
public:
    vec3 mySpawnPoint{0};
    /// Days before the alpha leaves the island.
    std::int32_t daysRemaining = 0;
    /// The hunting challenge may place it on water.
    bool canSpawnInWater = false;
    FIELDS(mySpawnPoint, daysRemaining, canSpawnInWater)

    /// The template's maximum health, taken when the creature starts.
    std::int32_t baseMaxHealth = 0;

    /// Scales the creature's maximum health by the number of players; its health itself is untouched.
    void AdjustMaxHealthForMultiplayer();
    void takeADayAway() { --daysRemaining; }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    void takeBaseHealth();
    Subscription dayChange_ = 0;
};

} // namespace fm
