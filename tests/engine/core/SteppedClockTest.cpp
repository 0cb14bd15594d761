// Under a stepped clock the game reads no other clock: waits in real seconds, the millisecond count
// seeds are drawn from, and shares of a frame's work all follow the stepped frames, however long a
// frame really takes.
#include "engine/core/Engine.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fm {
namespace {

class RealWaiter : public Behaviour {
public:
    std::uint64_t wokeAtFrame = 0;
    Routine waitHalfASecond() {
        co_await realSeconds(0.5);
        wokeAtFrame = Time::frameCount();
    }
};
REGISTER_BEHAVIOUR(RealWaiter)

class SteppedClock : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Time::setStepped(true);
    }
    void TearDown() override {
        Time::setStepped(false);
        Scene::current().clear();
    }
    test::FaultWatch faults;
};

TEST_F(SteppedClock, RealSecondsAndTicksCountStepsNotTheWallClock) {
    auto* waiter = Scene::current().create("waiter")->add<RealWaiter>();
    waiter->startRoutine(waiter->waitHalfASecond());
    // Slow frames (as on a busy machine) and fast ones wake the wait at the same frame.
    for (int i = 0; i < 40 && waiter->wokeAtFrame == 0; ++i) {
        if (i < 3) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Engine::frame(1.0f / 60);
    }
    EXPECT_EQ(waiter->wokeAtFrame, 30u) << "half a second of sixtieths";
    EXPECT_EQ(Time::tickCount(), 500u);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), Time::unscaledTime());
    EXPECT_NEAR(static_cast<double>(Time::clockNanoseconds()), 5e8, 1e3);

    Time::setStepped(false);
    EXPECT_GT(Time::realtimeSinceStartup(), 0.55) << "the game's own clock is the wall clock";
}

TEST_F(SteppedClock, AnEngineStartedWhileRunningEndsTheRunBeforeFirst) {
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
    Scene::current().create("falling")->add<Rigidbody>();
    for (int i = 0; i < 5; ++i) Engine::frame(1.0f / 60);
    ASSERT_EQ(PhysicsWorld::get().bodies().size(), 1u);
    // Started again without an end, as one game after another in a process may: nothing of the first
    // run's scene stays in the new one.
    ASSERT_TRUE(Engine::init(config));
    EXPECT_TRUE(Scene::current().roots().empty());
    EXPECT_TRUE(PhysicsWorld::get().bodies().empty()) << "the last run's bodies left the simulation";
    EXPECT_EQ(Time::frameCount(), 0u);
    Engine::shutdown();
}

TEST_F(SteppedClock, AnEngineStartedAgainStartsFromNoughtSoItsSeedsDoNotHangOnTheRunBefore) {
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
    for (int i = 0; i < 90; ++i) Engine::frame(1.0f / 60);
    Time::setTimeScale(3);
    Engine::shutdown();
    ASSERT_TRUE(Engine::init(config));
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::tickCount(), 0u) << "the millisecond count seeds are drawn from";
    EXPECT_EQ(Time::timeScale(), 1.f);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(Time::frameCount(), 1u);
    EXPECT_TRUE(Time::stepped()) << "the clock stays stepped";
    Engine::shutdown();
}

TEST_F(SteppedClock, AFrameShareCountsChecksAndBackgroundWorkEndsWhereFirstAsked) {
    FrameBudget budget(1e-9, 3);
    EXPECT_FALSE(budget.spent());
    EXPECT_FALSE(budget.spent());
    EXPECT_TRUE(budget.spent());
    budget.restart();
    EXPECT_FALSE(budget.spent());

    auto work = std::async(std::launch::async, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return 7;
    });
    EXPECT_TRUE(backgroundDone(work)) << "a stepped frame waits for what it asks about";
    EXPECT_EQ(work.get(), 7);

    Time::setStepped(false);
    FrameBudget wall(60.0, 1);
    EXPECT_FALSE(wall.spent()) << "the game's share is measured in time";
}

} // namespace
} // namespace fm
