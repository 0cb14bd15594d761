#pragma once
// A drawn game with its player stood in a wide open square, the title's drifting view held still, and
// the tile a town building's first tile takes a few steps north of the player.
#include "../player/PlayerStage.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {

/// Readies the stage: the world shared, the title's view held still and the player stood on wide open
/// ground; the player's tile, or (-1, -1) (with the failure) when it is not.
inline ivec2 openGround(PlayerStage& stage) {
    if (!stage.ready()) {
        ADD_FAILURE() << "the game did not start";
        return {-1, -1};
    }
    stage.shareWorld(30);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    if (!stage.placeInOpen(6)) {
        ADD_FAILURE() << "no open ground near the player";
        return {-1, -1};
    }
    return WorldManager::tileOf(stage.player().object().position());
}

/// Readies the stage for a building north of the player; (-1, -1) (with the failure) when it is not.
inline ivec2 openBuildingSite(PlayerStage& stage) {
    const ivec2 at = openGround(stage);
    return at == ivec2(-1, -1) ? at : at + ivec2(-1, 3);
}

} // namespace fm::test
