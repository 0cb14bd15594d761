// Footsteps by what the walker stands on: a floor's surface tag picks carpet, stone, water or steel
// steps, and anything untagged, or nothing at all, sounds like wood.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "player/effects/FootStepEffects.h"
#include "presentation/audio/SoundManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Asks for the step sound directly instead of listening for one, so the engine is started without
// drawing and shut down again at the end.
TEST(FootSteps, TheFloorsTagPicksTheSurfaceSound) {
    FaultWatch faults;
    Scene::current().clear();
    Time::reset();
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
    SoundManager* manager = Scene::current().create("Presentation")->add<SoundManager>();
    Object* floor = Scene::current().create("Floor");
    // The box is 0.2 high and centred at -0.1, which puts its top at height 0, where the walker
    // stands.
    floor->add<BoxCollider>()->size = {4, 0.2f, 4};
    floor->setPosition({0, -0.1f, 0});
    FootStepEffects* feet = Scene::current().create("Walker")->add<FootStepEffects>();
    Engine::frame(1.0f / 60);
    const GameSounds& s = manager->sounds;
    // If the sounds were missing or all one object, the comparisons below would prove nothing.
    ASSERT_TRUE(s.carpetFootStep && s.footStepWood);
    ASSERT_NE(s.carpetFootStep.get(), s.footStepWood.get());
    struct Case {
        const char* tag;
        ASound* sound;
    };
    // "Sneaking" is a tag in use elsewhere but names no surface, so it falls back to wood like
    // "Untagged".
    for (Case c : {Case{"CarpetFoot", s.carpetFootStep.get()}, Case{"StoneFoot", s.footStepStone.get()},
                   Case{"WaterFoot", s.footStepWater.get()}, Case{"MetalFoot", s.steelFootStep.get()},
                   Case{"Untagged", s.footStepWood.get()}, Case{"Sneaking", s.footStepWood.get()}}) {
        SCOPED_TRACE(c.tag);
        // The tag is read anew at each call, so no frame is needed between cases.
        floor->tag = c.tag;
        EXPECT_EQ(feet->getFootStepSoundForSurface(), c.sound);
    }
    // The floor drops out of reach below the walker, and a frame passes before the ground is
    // looked for again.
    floor->setPosition({0, -5, 0});
    Engine::frame(1.0f / 60);
    EXPECT_EQ(feet->getFootStepSoundForSurface(), s.footStepWood.get()) << "nothing under the feet";
    Scene::current().clear();
    Engine::shutdown();
}

} // namespace
} // namespace fm::test
