/*
 * Runs particle systems frame by frame at 60 a second and checks where particles are born, how
 * many live and when they end. Some tests use the shared emitters, one for each effect in a scene,
 * and others put a system of their own on a new object. Settings belong to the emitter and stay
 * changed until the scene is cleared, so tests first switch off motion or collision that would
 * blur a count. The last two tests turn to the effect data: shipped effects must load, and faulty
 * text must be refused with the file and the mistake named.
 */
#include "engine/assets/DataChecks.h"
#include "engine/core/Engine.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Empties systems that are still running as well as the scene, so that no count starts with
    // particles of an earlier test.
    void SetUp() override {
        Scene::current().clear();
        for (auto* s : ParticleSystem::running()) s->clear();
    }
    void TearDown() override { Scene::current().clear(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
    // The object belongs to the current scene, so the reference is good only until that scene is
    // cleared. The effect is named after the component is added, and settings can be changed as
    // soon as this returns.
    ParticleSystem& ownSystem(const char* effect) {
        Object* o = Scene::current().create("Emitter");
        auto* s = o->add<ParticleSystem>();
        s->effectName = effect;
        return *s;
    }
    test::FaultWatch faults;
};

TEST_F(ParticleTest, SharedEmitterMovesThenEmitsAndEarlierParticlesStayPut) {
    ParticleSystem& puff = Effects::shared(3);
    EXPECT_EQ(&puff, &Effects::shared("dust_puff")) << "one emitter per effect, by number or name";
    // With speed, velocity range and gravity at zero nothing moves a particle by itself, so any
    // movement would come from the emitter dragging it along.
    puff.settings().speed = {0, 0};
    puff.settings().velocityMin = puff.settings().velocityMax = vec3(0);
    puff.settings().gravity = 0;
    Effects::emitAt(3, {10, 0, 0}, 5);
    EXPECT_EQ(puff.liveCount(), 5);
    // Uses the same emitter 20 units away, which must leave the first five behind.
    Effects::emitAt(3, {-10, 0, 4}, 10);
    EXPECT_EQ(puff.liveCount(), 15);
    frames(3);
    int nearFirst = 0;
    // Each comparison adds 0 or 1. The 0.6 leaves room for the spread at birth, far less than the
    // distance to the second burst.
    for (const auto& p : puff.particles()) nearFirst += glm::distance(p.position, vec3(10, 0, 0)) < 0.6f;
    EXPECT_EQ(nearFirst, 5) << "the first five stayed where they were born";
    frames(120);
    EXPECT_EQ(puff.liveCount(), 0) << "and all die after their lifetime";

    Scene::current().clear();
    // The top speed was set to 0 above, so a value over 0 shows that the change went with the old
    // scene.
    EXPECT_GT(Effects::shared(3).settings().speed.max, 0) << "a new scene starts from the effect's data";
}

TEST_F(ParticleTest, RateStopAndCapacity) {
    ParticleSystem& rain = ownSystem("rain");
    // Otherwise drops could end on the ground, and the count would no longer follow from rate and
    // time alone.
    rain.settings().collide = false;
    rain.play();
    frames(30);
    // 30 frames are half a second, and 600 * 0.5 = 300.
    EXPECT_NEAR(rain.liveCount(), 300, 12) << "600 a second for half a second";
    rain.stop();
    EXPECT_FALSE(rain.emitting());
    int before = rain.liveCount();
    frames(1);
    EXPECT_LE(rain.liveCount(), before) << "stopping emits no more";
    EXPECT_GT(rain.liveCount(), 0) << "but live particles finish their lives";
    // Starts the burst count from zero. 900 + 900 leaves room for 1200 under the cap, so the last
    // burst of 2000 is only partly born.
    rain.clear();
    rain.emit(900); // a slam
    rain.emit(900);
    rain.emit(2000);
    EXPECT_EQ(rain.liveCount(), 3000) << "capped at the effect's maximum";
}

TEST_F(ParticleTest, ShapesKeepParticlesInsideThemAndCollidingOnesEndAtTheGround) {
    ParticleSystem& s = ownSystem("dust_puff");
    s.object().setPosition({5, 2, 5});
    // The scale is the full size of the box, so particles lie within 1 of the centre on x and
    // within 2 on z.
    s.settings().shape = {ShapeKind::Box, 0, vec3(2, 0.2f, 4)};
    s.emit(200);
    for (const auto& p : s.particles()) {
        EXPECT_LE(std::abs(p.position.x - 5), 1.0001f);
        EXPECT_LE(std::abs(p.position.z - 5), 2.0001f);
    }
    s.clear();
    s.settings().shape = {ShapeKind::Sphere, 0.5f};
    // Radius 0.5 times scale 2 gives 1, and with surface on, each particle lies at just that
    // distance from the emitter.
    s.settings().shape.scale = vec3(2);
    s.settings().shape.surface = true;
    s.emit(100);
    for (const auto& p : s.particles()) EXPECT_NEAR(glm::distance(p.position, vec3(5, 2, 5)), 1.0f, 1e-3f);
    s.clear();
    // The corners are relative to the emitter at height 2. A point inside this triangle has x + z
    // of at most 1, counted from the emitter.
    s.setEmissionMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // The scale of 2 from the sphere would otherwise enlarge the triangle as well.
    s.settings().shape.scale = vec3(1);
    s.emit(100);
    for (const auto& p : s.particles()) {
        EXPECT_NEAR(p.position.y, 2, 1e-4f);
        EXPECT_LE(p.position.x - 5 + p.position.z - 5, 1.0001f);
    }

    ParticleSystem& rain = ownSystem("rain");
    rain.object().setPosition({0, 3, 0});
    // A burst without play, so no new drops follow and the count can fall to zero. Collision is
    // left as the effect has it, unlike in the rate test.
    rain.emit(200);
    frames(20);
    EXPECT_GT(Effects::shared("rain_ring").liveCount(), 0) << "landing drops leave rings";
    // The rings come from another effect's shared emitter and must lie on the ground, not at the
    // height of the rain's.
    for (const auto& p : Effects::shared("rain_ring").particles()) EXPECT_NEAR(p.position.y, 0, 1e-4f);
    frames(10);
    for (const auto& p : rain.particles()) EXPECT_GE(p.position.y, 0);
    frames(60);
    EXPECT_EQ(rain.liveCount(), 0) << "drops end at the ground";
}

TEST_F(ParticleTest, TrailsRestartOnReactivationAndMaterialsSwap) {
    ParticleSystem& marks = ownSystem("tyre_marks");
    marks.play();
    // Gives the trail its starting point before the object begins to move.
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        marks.object().setPosition({0, 0, 0.2f * i});
        frames(1);
    }
    // Ten moves of 0.2 make 2 units, and five marks a unit make 10.
    EXPECT_NEAR(marks.liveCount(), 10, 1) << "five marks a unit over two units";
    marks.object().setActive(false);
    // Moved while inactive. Had the trail gone on from its last point, the 48 units between would
    // have been filled with some 240 marks.
    marks.object().setPosition({0, 0, 50});
    marks.object().setActive(true);
    frames(1);
    EXPECT_EQ(marks.liveCount(), 0) << "no streak to where it reappeared, old marks gone";

    marks.setMaterial("paint");
    EXPECT_EQ(marks.settings().material, "paint");
    EXPECT_THROW(marks.setMaterial("velvet"), Fault);
    EXPECT_THROW(Effects::shared("no_such_effect"), Fault);
}

TEST_F(ParticleTest, EveryShippedEffectLoadsAndDataErrorsNameTheFile) {
    EXPECT_GE(EffectLibrary::all().size(), 7u);
    for (const char* name :
         {"dust_puff", "leaf_burst", "wood_chips", "stone_chips", "water_splash", "sparkle", "smoke"})
        EXPECT_NE(EffectLibrary::find(name), nullptr) << name;
    // Each text has one mistake, paired with the words the message must contain.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"glow": 1})", "unknown field \"glow\""},
        {R"({"tint": ["zz0000"]})", "not a colour"},
        {R"({"shape": {"kind": "torus"}})", "unknown kind \"torus\""},
        {R"({"shape": {"kind": "mesh", "triangles": [[0,0,0],[1,0,0]]}})", "three corners"},
    };
    for (auto [text, says] : bad) {
        try {
            // The path is only a label here: the text is passed in directly, and the name must
            // turn up in the message.
            Effect::parse(text, "effects/bad.json");
            // Reached only when the faulty text was accepted, which is a failure too.
            ADD_FAILURE() << text;
        } catch (const Fault& f) {
            std::string what = f.what();
            EXPECT_NE(what.find("effects/bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(says), std::string::npos) << what;
        }
    }
}

TEST(ShippedData, AnimationsAndEffectsPassTheContentCheck) {
    DataReport report;
    DataChecks::runAll(report);
    // The check covers the data as a whole, so problems outside these two folders are passed over
    // here.
    for (const auto& problem : report.problems())
        EXPECT_FALSE(problem.file.starts_with("animations/") || problem.file.starts_with("effects/")) << problem.what();
}

} // namespace
} // namespace fm
