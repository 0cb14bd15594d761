// The condition scenarios' stages, shared rather than copied: the ways to stand the player, put an item
// in its hand and press the use button (the player stage itself comes with Stage.cpp).
#include "../reshape/ReshapeStage.cpp"

#include "HealthStage.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/status/StatusManager.h"
#include "time/RealWorldTimeLight.h"

namespace fm::test {

void playOnStage(PlayerStage& stage) {
    NetworkMapSharer::startOnHost();
    if (Object* menu = stage.game().find("TitleMenu")) menu->setActive(false);
    // Mid-morning: the late-night cut of stamina is a scenario of its own.
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 9;
    stage.game().step(10);
    if (StatusManager::manage) StatusManager::manage->nextDayReset();
    stage.game().step(2);
}

} // namespace fm::test
