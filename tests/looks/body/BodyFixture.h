#pragma once
// A player-shaped fixture: a "Player" object with the rigged body as its child "Body", carrying the
// character's animator, as the player template builds it.
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "looks/body/CharacterBody.h"
#include "looks/face/EyesScript.h"

namespace fm::test {

struct BodyFixture {
    Object* player = nullptr;
    Object* bodyObject = nullptr;
    Animator* animator = nullptr;
    CharacterBody* body = nullptr;

    BodyFixture() {
        player = Scene::current().create("Player");
        bodyObject = Scene::current().create("Body", player);
        animator = bodyObject->add<Animator>();
        animator->controller = "animations/character.animator.json";
        body = bodyObject->add<CharacterBody>();
        frames(2);
    }
    EyesScript& face() const { return *body->face(); }
    float animatorWalk() const { return animator->getFloat("WalkSpeed"); }
    /// Steps until `condition` holds, at most `maxFrames`; true when it came to hold.
    template <class F> static bool waitFor(F condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
};

} // namespace fm::test
