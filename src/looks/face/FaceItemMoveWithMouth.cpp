/*
 * Plays a short run of fixed poses on the item's own transform, restarting whenever a new word
 * opens the mouth.
 */
#include "looks/face/FaceItemMoveWithMouth.h"

#include "engine/math/Vec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void FaceItemMoveWithMouth::openMouth() {
    stopRoutine(running);
    running = startRoutine(squash(), "squash");
}

Routine FaceItemMoveWithMouth::squash() {
    struct Pose {
        vec3 position, scale;
    };
    static constexpr Pose squashOnly[] = {
        {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {1, 1, 0.98f}}, {{0, 0, 0}, {1, 1, 0.96f}}, {{0, 0, 0}, {1, 1, 0.98f}}};
    static constexpr Pose slide[] = {{{0, 0, 0}, {1, 1, 1}},
                                     {{-0.03f, 0, 0}, {1.03f, 1, 0.9f}},
                                     {{-0.06f, 0, 0}, {1.06f, 1, 0.8f}},
                                     {{-0.03f, 0, 0}, {1.03f, 1, 0.9f}}};
    // Both tables must have the same number of poses, since the choice between them needs one
    // array type. Four poses of 3 frames make 12 frames.
    for (const Pose& p : scaleOnly ? squashOnly : slide) {
        object().setLocalPosition(p.position);
        object().setLocalScale(p.scale);
        for (int i = 0; i < 3; ++i) co_await nextFrame();
    }
    // The poses are absolute, so the item must rest at local position zero and scale one.
    object().setLocalPosition(vec3(0));
    object().setLocalScale(vec3(1));
    running = {};
}

REGISTER_BEHAVIOUR(FaceItemMoveWithMouth)

} // namespace fm
