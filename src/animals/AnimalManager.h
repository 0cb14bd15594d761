#pragma once
// AnimalManager: the creatures the host runs, traps, hunting and deliveries of caught creatures.
// Until this part of the game is built, its operations only say so.
#include "engine/math/Vec.h"
#include <cstdint>

namespace fm {

class AnimalManager {
public:
    /// Play the trapper's whistle near the camera.
    static void playTrapperSound(vec3 trapperWhistlePos);
    /// Play the fish-feeding sound.
    static void feedFishSound(vec3 fishPos);
    /// Take a sprung trap off its tile.
    static void activateTrap(int xPos, int yPos);
    /// Give hunting experience and the hunting task.
    static void giveHuntingXp(int animalId, int variation);
    /// Test board hunting posts against a kill.
    static void checkHuntingTaskCompletion(int animalId, vec3 killPos);
    /// Announce a delivered creature and reward its deliverer.
    static void deliverAnimal(std::uint32_t deliveredBy, int animalDelivered, int variationDelivered, int rewardToSend,
                              int trapType);
    /// At least one farm animal is active on the island.
    static bool anyFarmAnimalActive();
};

} // namespace fm
