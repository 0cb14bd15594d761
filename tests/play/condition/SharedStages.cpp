// The condition scenarios' stages, shared rather than copied: the ways to stand the player, put an item
// in its hand and press the use button (the player stage itself comes with Stage.cpp).
#include "../reshape/ReshapeStage.cpp"

#include "HealthStage.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm::test {

void playOnStage(PlayerStage& stage) {
    NetworkMapSharer::startOnHost();
    if (Object* menu = stage.game().find("TitleMenu")) menu->setActive(false);
    stage.game().step(10);
}

} // namespace fm::test
