// A person strolls along the yard's path: the walk clip's contact events raise dust at each foot,
// a tool swing's hit throws wood chips, and a chimney smokes. Everything is drawn by the real loop.
#include "YardScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SpringBone.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// Walks its figure from `from` to `to`, then stops and swings; answers the clips' events with effects.
class Stroller : public Behaviour {
public:
    vec3 from{0}, to{0};
    float speed = 1.6f;
    int steps = 0, hits = 0;

    void onStart() override { object().setPosition(from); }
    void onFrame() override {
        auto* animator = get<Animator>();
        vec3 left = to - object().position();
        float step = speed * Time::delta();
        if (glm::length(left) <= step) {
            object().setPosition(to);
            if (animator->getFloat("Speed") > 0) animator->setTrigger("Swing");
            animator->setFloat("Speed", 0);
            return;
        }
        object().setRotation(glm::quatLookAt(-glm::normalize(left), kUp));
        object().setPosition(object().position() + glm::normalize(left) * step);
        animator->setFloat("Speed", speed);
    }
    bool onAnimationEvent(std::string_view name, int argument) override {
        if (name == "Step") {
            ++steps;
            Effects::emitAt(4, object().findDeep(argument ? "FootR" : "FootL")->position(), 6);
            return true;
        }
        if (name == "Hit") {
            ++hits;
            Effects::emitAt("wood_chips", object().findDeep("HandR")->position(), 14);
            return true;
        }
        return false;
    }
};
REGISTER_BEHAVIOUR(Stroller)

TEST(Yard, AFigureWalksItsEventsFireAndParticlesDraw) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();

    Object* person = Model::load("models/figure.json")->spawn(nullptr, true);
    person->add<Animator>()->controller = "animations/figure.animator.json";
    person->findDeep("Hair")->add<SpringBone>();
    auto* stroller = person->add<Stroller>();
    vec3 spot = yard.standingSpot;
    stroller->from = spot + vec3(-3, 0, 3);
    stroller->to = spot + vec3(2, 0, 3);

    // Two idle walkers that skip their pose when no camera sees them: one in view, one behind the camera.
    auto walker = [&](vec3 at) {
        Object* f = Model::load("models/figure.json")->spawn(nullptr, true);
        f->setPosition(at);
        auto* a = f->add<Animator>();
        a->controller = "animations/figure.animator.json";
        a->animateWhenUnseen = false;
        a->setFloat("Speed", 1.6f);
        return f->findDeep("LegL");
    };
    Object* seenLeg = walker(spot + vec3(-2, 0, 6));
    Object* hiddenLeg = walker(yard.camera->object().position() - vec3(0, 18, 6));

    Object* chimney = Scene::current().create("chimney smoke", yard.house);
    chimney->setPosition(yard.house->position() + vec3(-1.4f, 5.4f, 0.7f));
    chimney->add<ParticleSystem>()->effectName = "smoke";

    // Unseen while it walks (no camera draws): the figure still animates and its events still fire.
    yard.camera->setEnabled(false);
    for (int i = 0; i < 100; ++i) Engine::frame(1.0f / 60);
    yard.camera->setEnabled(true);
    EXPECT_GE(stroller->steps, 3) << "the walk's contacts reached the figure's behaviour";
    EXPECT_GT(Effects::shared(4).liveCount(), 0);
    EXPECT_GT(chimney->get<ParticleSystem>()->liveCount(), 10);
    Effects::shared(4).visible = chimney->get<ParticleSystem>()->visible = false;
    Engine::frame(1.0f / 60);
    int callsWithoutParticles = Renderer::lastFrame().drawCalls;
    Effects::shared(4).visible = chimney->get<ParticleSystem>()->visible = true;
    Engine::frame(1.0f / 60);
    EXPECT_EQ(Renderer::lastFrame().drawCalls, callsWithoutParticles + 2) << "dust and smoke, one call a system";
    EXPECT_NE(seenLeg->localRotation(), kIdentity) << "a figure in view walks";
    EXPECT_EQ(hiddenLeg->localRotation(), kIdentity) << "one behind the camera keeps its pose";
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard_walk.png")));

    yard.camera->setEnabled(false);
    for (int i = 0; i < 300 && stroller->hits == 0; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(stroller->hits, 1) << "arrived, swung once, hit once";
    yard.camera->setEnabled(true);
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    EXPECT_GT(Effects::shared("wood_chips").liveCount(), 0);
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard_swing.png")));
    Engine::shutdown();
}

} // namespace
} // namespace fm
