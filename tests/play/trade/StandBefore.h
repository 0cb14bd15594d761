#pragma once
// Standing a player a step before a seat or a board, square to it, as one walks up to use it.
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "player/CharMovement.h"

namespace fm::test {

/// Puts `me` `gap` units before `thing` along its facing, turned toward it.
inline void standBefore(CharMovement& me, const Object& thing, float gap = 1.3f) {
    const vec3 front = thing.position() - thing.rotation() * vec3(0, 0, gap);
    me.object().setPosition(front);
    if (auto* body = me.MyRigidBody.get()) body->teleport(front);
    vec3 toward = thing.position() - front;
    toward.y = 0;
    me.object().setRotation(math::lookRotation(glm::normalize(toward)));
}

} // namespace fm::test
