#include "animals/AnimalManager.h"

#include "engine/core/Fault.h"

namespace fm {

void AnimalManager::playTrapperSound(vec3 trapperWhistlePos) {
    notBuiltYet("play the trapper's whistle near the camera");
}
void AnimalManager::feedFishSound(vec3 fishPos) { notBuiltYet("play the fish-feeding sound"); }
void AnimalManager::activateTrap(int xPos, int yPos) { notBuiltYet("take a sprung trap off its tile"); }
void AnimalManager::giveHuntingXp(int animalId, int variation) {
    notBuiltYet("give hunting experience and the hunting task");
}
void AnimalManager::checkHuntingTaskCompletion(int animalId, vec3 killPos) {
    notBuiltYet("test board hunting posts against a kill");
}
void AnimalManager::deliverAnimal(std::uint32_t deliveredBy, int animalDelivered, int variationDelivered,
                                  int rewardToSend, int trapType) {
    notBuiltYet("announce a delivered creature and reward its deliverer");
}

bool AnimalManager::anyFarmAnimalActive() {
    notBuiltYet("farm animals");
    return false;
}

} // namespace fm
