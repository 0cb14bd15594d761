#pragma once
// Standing a player on a spot before a town fixture (a deed site's box, a tower's pad) so that what the
// player faces is read from where a player walking up would stand.
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharMovement.h"

#include <functional>

namespace fm::test {

/// Stands the player at `at` facing `facing`, set again every frame for `frames` frames (each run by
/// `step`), so the body has settled there rather than slid off.
inline void settleAt(CharMovement& player, vec3 at, vec3 facing, const std::function<void()>& step, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
        player.object().setPosition(at);
        player.object().setRotation(math::lookRotation(facing));
        if (Rigidbody* body = player.MyRigidBody.get()) {
            body->teleport(at);
            body->moveRotation(math::lookRotation(facing));
        }
        step();
    }
}

/// Where a player stands to read the box in front of the deed site whose first tile is `at`.
inline vec3 frontOfSite(ivec2 at, float ground) { return {2.0f * (at.x + 1), ground + 1.0f, 2.0f * at.y - 0.8f}; }

} // namespace fm::test
