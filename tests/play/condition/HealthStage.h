#pragma once
// The condition scenarios' start: the player stage shares its world and puts the title away as a new
// game would, so the head-up display shows.
#include "../player/PlayerStage.h"

namespace fm::test {

void playOnStage(PlayerStage& stage);

} // namespace fm::test
