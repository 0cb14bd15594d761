#pragma once
// The game's figure for animation tests: the real model, spawned rigged (a child object per part),
// with the figure's animator; and the fixture the animation tests share.
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "support/FreshScene.h"

#include <string>

namespace fm::test {

/// Root "figure" with parts Hips, Torso, Head, Hair, ArmL/R, ForearmL/R, HandL/R, LegL/R, ShinL/R, FootL/R.
inline Object* buildFigure(Scene&, const std::string& controller = "animations/figure.animator.json") {
    Object* root = Model::load("models/figure.json")->spawn(nullptr, true);
    if (!controller.empty()) root->add<Animator>()->controller = controller;
    return root;
}

/// A fresh scene for each test, with frames stepped at 60 a second.
class FigureTest : public FreshSceneTest {
protected:
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
};

} // namespace fm::test
