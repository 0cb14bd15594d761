// Rules of activation, callbacks and routines that game code leans on: a stopped routine spares the
// routines it started, stopping by name stops every instance, hiding and showing within one frame
// reruns disable and enable, callbacks may hide or destroy their own object, a fault in awaited work
// reaches the waiter instead of stranding it, and a paused clock stops seconds but not frames.
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Shared by all Workers, so it shows the order of callbacks across objects. The words do not tell
// which object spoke.
std::vector<std::string> said;

// Logs its callbacks and offers routines to start. The flags make a callback act on its own
// object, so they have to be set before the callback they steer.
class Worker : public Behaviour {
public:
    bool hideOnEnable = false;
    bool destroyOnDisable = false;
    bool routineOnDisable = false;
    RoutineHandle helper;
    FIELDS(hideOnEnable, destroyOnDisable, routineOnDisable)

    void onEnable() override {
        said.push_back("enable");
        // Hiding the object here runs onDisable before this call returns, which puts disable right
        // after enable in the log.
        if (hideOnEnable) object().setActive(false);
    }
    void onDisable() override {
        said.push_back("disable");
        if (destroyOnDisable) object().destroy();
        // Replaces the handle even when the start is refused; the handle is then simply not
        // running.
        if (routineOnDisable) helper = startRoutine(ticks("fade", 2));
    }
    void onDestroy() override { said.push_back("destroy"); }

    // The name is taken by value because the routine outlives the call that made it; a reference
    // to a temporary string would dangle after the first wait.
    Routine ticks(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        said.push_back(name + ":done");
    }
    // Starts a helper as a routine of its own and waits for its end, as a search loop does.
    Routine search() {
        // Started through startRoutine, the helper belongs to the behaviour and not to this
        // routine. Awaiting the handle only waits for its end.
        helper = startRoutine(ticks("helper", 3), "helper");
        co_await helper;
        said.push_back("search:after-helper");
    }
    Routine failing() {
        // The wait comes first so that the fault is thrown while a frame runs and not inside
        // startRoutine.
        co_await nextFrame();
        fail("the record cannot be written");
    }
    // Save-like work: a fault in the child is caught here, so the flag clears and the waiter goes on.
    Routine guardedSave(bool& saving) {
        // The routine keeps only a reference, so the caller's flag must live until the routine
        // ends.
        saving = true;
        try {
            // Awaited directly and not through a handle, so the child's fault is thrown again at
            // this line.
            co_await failing();
        } catch (const Fault&) {
            said.push_back("save:caught");
        }
        saving = false;
    }
    // Writes three entries, one after each wait; the array must hold them and outlive the routine.
    Routine endOfFrames(int* framesSeen) {
        for (int i = 0; i < 3; ++i) {
            co_await endOfFrame();
            framesSeen[i] = static_cast<int>(Time::frameCount());
        }
    }
    Routine countFrames(int* frames) {
        for (int i = 0; i < 4; ++i) {
            co_await nextFrame();
            ++*frames;
        }
    }
    Routine afterSeconds(bool* passed) {
        co_await seconds(0.05);
        *passed = true;
    }
    Routine waitFor(RoutineHandle other) {
        co_await other;
        said.push_back("waiter:resumed");
    }
};
REGISTER_BEHAVIOUR(Worker)

class LifecycleRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives the fixture, so each test has to start by emptying it.
        said.clear();
        Scene::current().clear();
        Time::reset();
    }
    void TearDown() override { Scene::current().clear(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }
    int count(const std::string& word) const { return static_cast<int>(std::count(said.begin(), said.end(), word)); }
    test::FaultWatch faults;
};

TEST_F(LifecycleRules, StoppingARoutineSparesTheRoutinesItStarted) {
    auto* w = Scene::current().create("resident")->add<Worker>();
    RoutineHandle search = w->startRoutine(w->search(), "search");
    // The helper needs three frames and has had one, so it is still under way when the search is
    // stopped.
    step();
    w->stopRoutine(search);
    EXPECT_FALSE(search.running());
    EXPECT_TRUE(w->helper.running()) << "the helper was started on its own and runs on";
    step(4);
    EXPECT_EQ(count("helper:done"), 1);
    EXPECT_EQ(count("search:after-helper"), 0) << "the stopped search never resumes";
}

TEST_F(LifecycleRules, StoppingByNameStopsEveryInstanceAndOnlyThose) {
    auto* w = Scene::current().create("sky")->add<Worker>();
    RoutineHandle a = w->startRoutine(w->ticks("storm", 5), "storm");
    RoutineHandle b = w->startRoutine(w->ticks("storm", 5), "storm");
    RoutineHandle other = w->startRoutine(w->ticks("wind", 5), "wind");
    EXPECT_TRUE(a.running() && b.running()) << "starting twice runs two";
    w->stopRoutines("storm");
    EXPECT_FALSE(a.running());
    EXPECT_FALSE(b.running());
    EXPECT_TRUE(other.running());
    step(6);
    EXPECT_EQ(count("storm:done"), 0);
    EXPECT_EQ(count("wind:done"), 1);
}

TEST_F(LifecycleRules, HidingAndShowingInOneFrameRerunsDisableAndEnable) {
    Object* o = Scene::current().create("stall");
    Object* child = Scene::current().create("sign", o);
    o->add<Worker>();
    child->add<Worker>();
    // Lets both objects settle, then drops what they logged so far, so that only the switch below
    // is compared.
    step();
    said.clear();
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(said, (std::vector<std::string>{"disable", "disable", "enable", "enable"}));
}

TEST_F(LifecycleRules, CallbacksMayHideOrDestroyTheirOwnObject) {
    Object* hider = Scene::current().create("hider");
    // Hidden while it is put together, so hideOnEnable is set and the child is in place before the
    // first enable.
    hider->setActive(false);
    auto* h = hider->add<Worker>();
    h->hideOnEnable = true;
    Object* child = Scene::current().create("child", hider);
    child->add<Worker>();
    said.clear();
    hider->setActive(true);
    EXPECT_FALSE(hider->activeSelf());
    EXPECT_EQ(said, (std::vector<std::string>{"enable", "disable"})) << "the child never saw an enable";

    Object* quitter = Scene::current().create("quitter");
    quitter->add<Worker>()->destroyOnDisable = true;
    step();
    said.clear();
    // Its onDisable asks for destruction, which the next step carries out. Disable is logged once,
    // not again when the object is destroyed.
    quitter->setActive(false);
    step();
    EXPECT_EQ(said, (std::vector<std::string>{"disable", "destroy"}));
    EXPECT_EQ(Scene::current().findByName("quitter", true), nullptr);
}

TEST_F(LifecycleRules, DisablingOnlyTheBehaviourStillLetsItStartARoutine) {
    auto* w = Scene::current().create("camera")->add<Worker>();
    w->routineOnDisable = true;
    step();
    // The object itself stays active, so the routine started from onDisable is accepted and runs
    // on.
    w->setEnabled(false);
    EXPECT_TRUE(w->helper.running());
    step(3);
    EXPECT_EQ(count("fade:done"), 1);

    w->setEnabled(true);
    // onDisable runs a second time and overwrites helper with the result of its new attempt; the
    // first fade has already ended.
    w->object().setActive(false);
    EXPECT_FALSE(w->helper.running()) << "a hidden object starts nothing";
}

TEST_F(LifecycleRules, FaultsInAwaitedWorkReachTheWaiter) {
    auto* w = Scene::current().create("saver")->add<Worker>();
    bool saving = false;
    RoutineHandle save = w->startRoutine(w->guardedSave(saving));
    // startRoutine runs the routine up to its first wait, so the flag is set before any frame.
    EXPECT_TRUE(saving);
    step(2);
    EXPECT_FALSE(saving) << "the guard cleared the flag";
    EXPECT_EQ(count("save:caught"), 1);
    EXPECT_FALSE(save.running());

    RoutineHandle bad = w->startRoutine(w->failing());
    w->startRoutine(w->waitFor(bad));
    // Nothing catches the fault this time, so one has to be announced before the step. The waiter
    // holds only a handle, so it resumes without receiving the fault.
    faults.expect(1);
    step(3);
    EXPECT_EQ(count("waiter:resumed"), 1) << "a parent waiting on a failed routine resumes";
}

TEST_F(LifecycleRules, EachEndOfFrameWaitAdvancesOneFrame) {
    auto* w = Scene::current().create("clock")->add<Worker>();
    int seen[3] = {};
    w->startRoutine(w->endOfFrames(seen));
    // Three waits fit into four frames. Only the differences are compared, so the frame number at
    // the start does not matter.
    step(4);
    EXPECT_EQ(seen[1] - seen[0], 1);
    EXPECT_EQ(seen[2] - seen[1], 1);
}

TEST_F(LifecycleRules, AtTimeScaleZeroFrameWaitsRunAndSecondsStandStill) {
    auto* w = Scene::current().create("pause")->add<Worker>();
    int frames = 0;
    bool passed = false;
    Time::setTimeScale(0);
    w->startRoutine(w->countFrames(&frames));
    w->startRoutine(w->afterSeconds(&passed));
    // countFrames ends after four waits, so ten frames still give exactly 4.
    step(10);
    EXPECT_EQ(frames, 4) << "frame waits go on in a paused game";
    EXPECT_FALSE(passed) << "scaled seconds stand still";
    Time::setTimeScale(1);
    // Ten frames are 0.17 s, enough for the 0.05 s wait once the clock runs again.
    step(10);
    EXPECT_TRUE(passed);
}

} // namespace
} // namespace fm
