/*
 * Exercises the scene through a Recorder, which writes its callbacks and the steps of its routines
 * to a shared journal. Tests build objects, move time on with step, and compare the journal, the
 * frame counter and the routine handles. Much of it turns on timing: create and enable happen
 * during the call, start and the frame hooks wait for a frame, and destruction waits for the end
 * of one. The remaining tests cover world poses, templates, empty references and grids.
 */
#include "engine/scene/Scene.h"
#include "engine/core/Engine.h"
#include "engine/core/Grid.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm {
namespace {

std::vector<std::string> journal;

// The label is read when a line is written, so a line logged before the label changes keeps the
// old one. Frames are counted and not journalled, which keeps exact journal comparisons short.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    Ref<Object> partner;
    int counter = 0;
    FIELDS(label, partner, counter)

    void onCreate() override { journal.push_back(label + ":create"); }
    void onEnable() override { journal.push_back(label + ":enable"); }
    void onStart() override { journal.push_back(label + ":start"); }
    void onFrame() override { ++counter; }
    void onDisable() override { journal.push_back(label + ":disable"); }
    void onDestroy() override { journal.push_back(label + ":destroy"); }

    // Writes a tick before each wait and done after the last one, so countFrames(3) ticks at its
    // start and after each of two frames, and is done on the third.
    Routine countFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            journal.push_back(label + ":tick");
            co_await nextFrame();
        }
        journal.push_back(label + ":done");
    }
    Routine quick() {
        journal.push_back(label + ":quick");
        // With no wait in the body, this is what makes the function a coroutine.
        co_return;
    }
    Routine parent() {
        // The child never waits, so the parent goes on in the same call.
        co_await quick();
        journal.push_back(label + ":after-child");
        co_await nextFrame();
        journal.push_back(label + ":parent-end");
    }
    Routine deactivateSelfThenWait() {
        // This kills the running routine, yet the code goes on to its next wait. It is suspended
        // there and never resumed.
        object().setActive(false);
        journal.push_back(label + ":still-running");
        co_await nextFrame();
        journal.push_back(label + ":must-not-run");
    }
    Routine destroySelfThenWait() {
        // Only marks the object. The first wait may still come back, since destruction happens at
        // the end of the frame; the second must not.
        object().destroy();
        co_await nextFrame();
        journal.push_back(label + ":after-destroy");
        co_await nextFrame();
        journal.push_back(label + ":must-not-run");
    }
    Routine throwing() {
        co_await nextFrame();
        fail("broken on purpose");
    }
};
REGISTER_BEHAVIOUR(Recorder)

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Scene::current().clear();
        Time::reset();
    }
    void TearDown() override { Scene::current().clear(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }
    test::FaultWatch faults;
};

TEST_F(SceneTest, LifecycleRunsInOrderAndDestroyWaitsForFrameEnd) {
    Object* o = Scene::current().create("thing");
    auto* r = o->add<Recorder>();
    // Both callbacks ran inside add, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
    Ref<Recorder> ref(r);
    step();
    EXPECT_EQ(journal.back(), "r:start");
    // Start and the first frame hook fall in the same frame.
    EXPECT_EQ(r->counter, 1);
    o->destroy();
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal[journal.size() - 2], "r:disable");
    EXPECT_EQ(journal.back(), "r:destroy");
}

TEST_F(SceneTest, ActiveSelfActiveInHierarchyAndEnabledDiffer) {
    Object* parent = Scene::current().create("parent");
    Object* child = Scene::current().create("child", parent);
    auto* r = child->add<Recorder>();
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal.back(), "r:disable");
    // Switched off while the parent is hidden, so showing the parent again must leave it off.
    r->setEnabled(false);
    parent->setActive(true);
    EXPECT_EQ(journal.back(), "r:disable") << "a disabled behaviour is not enabled by its object";
    r->setEnabled(true);
    EXPECT_EQ(journal.back(), "r:enable");
}

// Overrides no callback; it is added in bulk to surround the behaviours that do have frame hooks.
class Quiet : public Behaviour {};
REGISTER_BEHAVIOUR(Quiet)

TEST_F(SceneTest, HiddenBehavioursStartWhenShownAndQuietOnesNeverHoldUpTheRest) {
    // Shown only after several frames, hidden again before its first frame, then shown once more:
    // it starts once, on the first frame it is shown for.
    Object* late = Scene::current().create("late");
    late->setActive(false);
    auto* r = late->add<Recorder>();
    // Set after add, so the create line still carries the default label; start comes later and
    // uses this one.
    r->label = "late";
    step(3);
    late->setActive(true);
    // Shown and hidden with no frame between, so it must not have started.
    late->setActive(false);
    step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:start"), 0);
    late->setActive(true);
    step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:start"), 1);
    EXPECT_EQ(r->counter, 1);
    // Thousands of behaviours with no frame hooks, and some destroyed, around one that has them.
    for (int i = 0; i < 3000; ++i) Scene::current().create("quiet")->add<Quiet>();
    Object* doomed = Scene::current().create("doomed");
    for (int i = 0; i < 200; ++i) doomed->add<Quiet>();
    auto* after = Scene::current().create("after")->add<Recorder>();
    step(2);
    doomed->destroy();
    step(3);
    // One frame from before, then two and three more make 6; the later Recorder saw only the last
    // five. Destroying 200 behaviours in between must neither skip nor repeat a frame for the
    // others.
    EXPECT_EQ(r->counter, 6);
    EXPECT_EQ(after->counter, 5);
    r->setEnabled(false);
    step();
    EXPECT_EQ(r->counter, 6) << "a disabled behaviour gets no frames";
    r->setEnabled(true);
    step();
    EXPECT_EQ(r->counter, 7);
}

TEST_F(SceneTest, WorldPosesAndVersionsFollowEveryMoveOfAnAncestor) {
    // Watchers compare versions without always reading the pose; every move after a look must show.
    Object* root = Scene::current().create("root");
    Object* arm = Scene::current().create("arm", root);
    Object* hand = Scene::current().create("hand", arm);
    hand->setLocalPosition({0, 0, 1});
    std::uint64_t seen = hand->transformVersion();
    for (float x : {1.0f, 2.0f, 3.0f}) {
        // Only the version is read in this loop, never the pose, so a move has to show in the
        // version even when nobody has asked for the position.
        root->setPosition({x, 0, 0});
        EXPECT_NE(hand->transformVersion(), seen) << "a move after the last look, to x " << x;
        seen = hand->transformVersion();
    }
    // Several moves with nobody looking between, then one look: the pose is the last one.
    root->setPosition({5, 0, 0});
    arm->setLocalPosition({0, 2, 0});
    root->setPosition({7, 0, 0});
    // The offsets add up along the chain: 7 from the root, 2 up from the arm and 1 forward from
    // the hand. They are small whole numbers with no rotation, so exact comparison holds.
    EXPECT_EQ(hand->position(), glm::vec3(7, 2, 1));
    EXPECT_NE(hand->transformVersion(), seen);
    seen = hand->transformVersion();
    // Reads the arm's pose without the hand's, so that the next move has to reach a child whose
    // parent was looked at by itself.
    EXPECT_EQ(arm->position(), glm::vec3(7, 2, 0));
    root->setPosition({8, 0, 0});
    EXPECT_NE(hand->transformVersion(), seen) << "looking at a parent does not hide a child's move";
    EXPECT_EQ(hand->position(), glm::vec3(8, 2, 1));
}

TEST_F(SceneTest, RoutinesRunAtOnceAndChildrenThatEndAtOnceCostNoFrame) {
    auto* r = Scene::current().create("o")->add<Recorder>();
    journal.clear();
    RoutineHandle h = r->startRoutine(r->parent());
    // No step was needed: startRoutine ran the parent through its finished child and up to the
    // first frame wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:quick", "r:after-child"}));
    EXPECT_TRUE(h.running());
    step();
    EXPECT_EQ(journal.back(), "r:parent-end");
    EXPECT_FALSE(h.running());

    RoutineHandle quick = r->startRoutine(r->quick());
    EXPECT_FALSE(quick.running()) << "a routine that finished inside its start is not running";
}

TEST_F(SceneTest, DeactivationKillsRoutinesEvenFromInsideButDisablingDoesNot) {
    auto* r = Scene::current().create("o")->add<Recorder>();
    RoutineHandle counting = r->startRoutine(r->countFrames(5));
    // Switches off the behaviour alone; the object stays active, and that is what its routines
    // depend on.
    r->setEnabled(false);
    step();
    EXPECT_TRUE(counting.running());
    r->setEnabled(true);
    journal.clear();
    RoutineHandle self = r->startRoutine(r->deactivateSelfThenWait());
    // The routine died inside startRoutine, before the handle was returned, and the handle must
    // already tell so.
    EXPECT_FALSE(self.running());
    EXPECT_FALSE(counting.running());
    step(3);
    // Disable comes first because setActive runs the callback while the routine is still in that
    // call. No tick follows, so the counting routine died with it.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:still-running"}));
    EXPECT_FALSE(r->startRoutine(r->countFrames(1)).running()) << "inactive objects start nothing";
    // Dead routines are removed from the list, not just passed over.
    EXPECT_EQ(Scene::current().routines().count(), 0u);
}

TEST_F(SceneTest, ARoutineDestroyingItsOwnObjectEndsSafely) {
    auto* r = Scene::current().create("o")->add<Recorder>();
    journal.clear();
    RoutineHandle h = r->startRoutine(r->destroySelfThenWait());
    EXPECT_TRUE(h.running()) << "destruction waits for the end of the frame";
    step(3);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:must-not-run"), 0);
    EXPECT_EQ(journal.back(), "r:destroy");
}

TEST_F(SceneTest, AFaultEndsOnlyItsRoutine) {
    auto* r = Scene::current().create("o")->add<Recorder>();
    RoutineHandle bad = r->startRoutine(r->throwing());
    RoutineHandle good = r->startRoutine(r->countFrames(3));
    // Announced before the step in which the fault is thrown.
    faults.expect(1);
    step();
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(good.running());
    // The frame hook of the same behaviour still ran in the frame of the fault.
    EXPECT_EQ(r->counter, 1);
}

TEST_F(SceneTest, InstantiateCopiesTemplatesAndRemapsInnerReferences) {
    Object* tmpl = Scene::current().createTemplate("crate");
    Object* lid = Scene::current().create("lid", tmpl);
    auto* rec = tmpl->add<Recorder>();
    rec->label = "crate";
    // Points at an object inside the template, so a plain copy of the reference would leave the
    // new crate tied to the template's lid.
    rec->partner = lid;
    EXPECT_TRUE(journal.empty()) << "templates receive no callbacks";

    Object* copy = Scene::current().instantiate(*tmpl, {4, 0, 2}, math::euler(0, 90, 0));
    auto* copied = copy->get<Recorder>();
    // The label in the very first line is the template's, so the fields are copied before onCreate
    // runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"crate:create", "crate:enable"}));
    EXPECT_EQ(copied->partner.get(), copy->find("lid"));
    EXPECT_NE(copied->partner.get(), lid);
    EXPECT_NEAR(copy->forward().x, 1.0f, 1e-5f) << "yaw 90 turns +z to +x";
    EXPECT_EQ(copy->position(), glm::vec3(4, 0, 2));
}

TEST_F(SceneTest, EmptyReferencesThrowFaults) {
    Ref<Recorder> none;
    // An empty Ref throws when it is used, before any member is touched.
    EXPECT_THROW(none->counter++, Fault);
    // Three wide and two high, filled with 7. The valid cells run from (0, 0) to (2, 1), so x of 3
    // and x of -1 lie just outside on either side.
    Grid<int> grid(3, 2, 7);
    EXPECT_EQ(grid(2, 1), 7);
    EXPECT_THROW(grid(3, 0), Fault);
    EXPECT_THROW(grid(-1, 0), Fault);
    Grid<int> alias = grid;
    alias(0, 0) = 5;
    EXPECT_EQ(grid(0, 0), 5) << "grid handles share cells";
    // A clone owns its cells, where the plain copy above shares them.
    EXPECT_EQ(grid.clone().sameCells(grid), false);
}

} // namespace
} // namespace fm
