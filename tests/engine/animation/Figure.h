#pragma once
// A figure built in code with the part names and proportions of the game's people, for animation
// tests that need no model files.
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

#include <string>

namespace fm::test {

/// Root "Figure" with Hips, Torso, Head, Hair, arms (Arm/Forearm/Hand) and legs (Leg/Shin/Foot).
inline Object* buildFigure(Scene& scene, const std::string& controller = "animations/figure.animator.json") {
    Object* root = scene.create("Figure");
    auto part = [&](const char* name, Object* parent, vec3 at) {
        Object* o = scene.create(name, parent);
        o->setLocalPosition(at);
        return o;
    };
    Object* hips = part("Hips", root, {0, 0.95f, 0});
    Object* torso = part("Torso", hips, {0, 0.15f, 0});
    Object* head = part("Head", torso, {0, 0.55f, 0});
    part("Hair", head, {0, 0.35f, -0.3f});
    for (auto [side, x] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}}) {
        std::string s = side;
        Object* arm = part(("Arm" + s).c_str(), torso, {0.38f * x, 0.42f, 0});
        Object* forearm = part(("Forearm" + s).c_str(), arm, {0, -0.32f, 0});
        part(("Hand" + s).c_str(), forearm, {0, -0.3f, 0});
        Object* leg = part(("Leg" + s).c_str(), hips, {0.16f * x, -0.05f, 0});
        Object* shin = part(("Shin" + s).c_str(), leg, {0, -0.42f, 0});
        part(("Foot" + s).c_str(), shin, {0, -0.42f, 0});
    }
    if (!controller.empty()) root->add<Animator>()->controller = controller;
    return root;
}

} // namespace fm::test
