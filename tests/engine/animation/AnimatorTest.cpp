/*
 * Steps animators through exact numbers of frames and checks the events, poses, states and
 * parameters that result. Most tests build the shared figure, whose actions such as Swing, Eat and
 * Wave are read from layer 1, where None is the resting state. Others use a gate or a creature
 * with its own controller. The last two tests call the loaders directly, with shipped data and
 * with broken text. Sixty frames make one second, and the expected counts rest on that.
 */
#include "engine/animation/Animator.h"
#include "Figure.h"
#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// Counts the clip events that reach the figure, as a tool would.
class HitCounter : public Behaviour {
public:
    // lastArgument is taken from Hit events only and stays -1 until the first one.
    int hits = 0, steps = 0, bites = 0, refusals = 0, lastArgument = -1;
    // Returns true for the four names it counts and false for others, so the caller can tell
    // whether the event was taken.
    bool onAnimationEvent(std::string_view name, int argument) override {
        if (name == "Hit")
            ++hits, lastArgument = argument;
        else if (name == "Step")
            ++steps;
        else if (name == "Eat")
            ++bites;
        else if (name == "Refuse")
            ++refusals;
        else
            return false;
        return true;
    }
};

REGISTER_BEHAVIOUR(HitCounter)

using AnimatorTest = test::FigureTest;

TEST_F(AnimatorTest, ClipEventsFireOncePerLoopWithoutRenderer) {
    Object* figure = test::buildFigure(Scene::current());
    auto* counter = figure->add<HitCounter>();
    auto* animator = figure->get<Animator>();
    // Being unseen may only stop the writing of poses; the clock and the events must go on, since
    // game actions hang on them.
    animator->animateWhenUnseen = false; // and no camera looks: a host with no renderer
    animator->setFloat("Speed", 1.6f);   // walking: one clip, two steps a second
    frames(1);
    EXPECT_EQ(counter->steps, 1) << "the contact at frame 0 fires on entry";
    EXPECT_EQ(figure->findDeep("LegL")->localRotation(), kIdentity) << "unseen: no pose is written";
    // Now 45 frames in, which is past the second contact but short of the next loop.
    frames(44);
    EXPECT_EQ(counter->steps, 2);
    // Three more one-second loops with two contacts each: 2 + 3 * 2 = 8.
    frames(60 * 3);
    EXPECT_EQ(counter->steps, 8) << "two contacts per loop, each exactly once";

    animator->setTrigger("Swing");
    // The swing lasts 48 frames at normal speed, so its hit is checked while the clip is still
    // running.
    frames(40);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->lastArgument, 1);
    // Goes well past the end of the clip, where a repeated event would show and the layer must be
    // back at rest.
    frames(60);
    EXPECT_EQ(counter->hits, 1) << "a held clip does not fire again";
    EXPECT_EQ(animator->currentState(1), "None");
}

TEST_F(AnimatorTest, ParametersByNameAndIdAreHarmlessWhenUnknown) {
    Object* figure = test::buildFigure(Scene::current());
    auto* animator = figure->get<Animator>();
    // Speed is set by name and read by id, Holding the other way round, so both ways must reach
    // the same parameter.
    animator->setFloat("Speed", 2.5f);
    animator->setBool(Animator::idOf("Holding"), true);
    animator->setInt("Nothing", 4);
    animator->setTrigger("NoSuchTrigger");
    EXPECT_FLOAT_EQ(animator->getFloat(Animator::idOf("Speed")), 2.5f);
    EXPECT_TRUE(animator->getBool("Holding"));
    // The value 4 was dropped: an unknown name reads as 0.
    EXPECT_EQ(animator->getInt("Nothing"), 0);
    EXPECT_FLOAT_EQ(animator->getFloat("SwingSpeed"), 1.0f) << "initial value from data";
    // Stays at the number the data declares; setting unknown names must not add parameters.
    EXPECT_EQ(animator->parameters().size(), 7u);

    animator->setTrigger("Swing");
    // Taken back before a frame runs, so the state machine never gets to see the trigger.
    animator->resetTrigger("Swing");
    frames(2);
    EXPECT_EQ(animator->currentState(1), "None") << "a reset trigger takes no transition";
    animator->setTrigger("Swing");
    frames(2);
    EXPECT_EQ(animator->currentState(1), "Swing");
    // A trigger can be read like a bool: true while it waits, false once a transition has used it.
    EXPECT_FALSE(animator->getBool("Swing")) << "the transition consumed the trigger";
    // Resetting puts both the layers and the parameters back, so the Speed of 2.5 returns to 0.
    animator->reset();
    EXPECT_EQ(animator->currentState(1), "None");
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 0);
}

TEST_F(AnimatorTest, PoseReachesPartsAndDisabledAnimatorHoldsIt) {
    Object* figure = test::buildFigure(Scene::current());
    auto* animator = figure->get<Animator>();
    Object* leg = figure->findDeep("LegL");
    animator->setFloat("Speed", 4.5f);
    frames(4);
    quat moving = leg->localRotation();
    // The angle is in degrees here.
    EXPECT_GT(math::angle(moving, kIdentity), 5.0f) << "the run swings the leg";
    animator->setEnabled(false);
    frames(10);
    // Compared exactly: a disabled animator leaves the part as it was and does not put it back to
    // its rest pose.
    EXPECT_EQ(leg->localRotation(), moving);
    animator->setEnabled(true);
    frames(10);
    EXPECT_NE(leg->localRotation(), moving);
}

TEST_F(AnimatorTest, OverrideSetSwapsTheClipAndCopiesCanDropTheirAnimator) {
    Object* figure = test::buildFigure(Scene::current());
    auto* counter = figure->add<HitCounter>();
    auto* animator = figure->get<Animator>();
    // The state machine stays the same and only its clips are swapped, so the trigger is still
    // Swing. The hit's argument tells which clip played: 1 for the swing, 2 for the chop.
    animator->setOverrides("animations/axe.overrides.json");
    animator->setTrigger("Swing");
    frames(40);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->lastArgument, 2) << "the chop's hit, not the swing's";

    Object* copy = Scene::current().instantiate(*figure);
    ASSERT_NE(copy->get<Animator>(), nullptr);
    // The copy must carry the override set along, not just the controller.
    EXPECT_EQ(copy->get<Animator>()->overrides, "animations/axe.overrides.json");
    copy->get<Animator>()->destroy();
    // The removal is looked for only after a frame has run. The original must keep its own
    // animator.
    frames(1);
    EXPECT_EQ(copy->get<Animator>(), nullptr);
    EXPECT_NE(figure->get<Animator>(), nullptr);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
    Object* figure = test::buildFigure(Scene::current());
    auto* animator = figure->get<Animator>();
    animator->setFloat("SwingSpeed", 2);
    animator->setTrigger("Swing");
    // The first frame enters the state at time 0, which leaves 12 played frames: 12 * 2 / 48 =
    // 0.5. One frame more or less would shift that by 2 / 48, about 0.042, and so miss the
    // tolerance of 0.03.
    frames(13);
    EXPECT_NEAR(animator->normalizedTime(1), 12.0 * 2 / 48, 0.03) << "double speed";
}

TEST_F(AnimatorTest, ACycleOffsetPlaysTheSameLoopFromItsOwnPoint) {
    // Two browsers on one machine, standing: the one a quarter of its two-second idle ahead shows at
    // once the pose the other reaches thirty frames later.
    const auto browser = [] {
        Object* root = Model::load("models/creatures/brushbuck.json")->spawn(nullptr, true);
        root->add<Animator>()->controller = "animations/creatures/brushbuck.animator.json";
        return root;
    };
    Object* ahead = browser();
    Object* behind = browser();
    // A quarter of a two-second loop is half a second, or thirty frames.
    ahead->get<Animator>()->setFloat("Offset", 0.25f);
    const auto turn = [](Object* figure, const char* part) { return figure->findDeep(part)->localRotation(); };
    frames(1);
    // Multiplying by the inverse gives the rotation between the two poses. glm measures it in
    // radians, so 0.05 is nearly 3 degrees.
    EXPECT_GT(glm::angle(turn(ahead, "Tail") * glm::inverse(turn(behind, "Tail"))), 0.05f) << "out of step";
    // Copied now, because the animal ahead moves on during the thirty frames in which the other
    // catches up.
    const quat aheadTail = turn(ahead, "Tail"), aheadNeck = turn(ahead, "Neck");
    frames(30);
    EXPECT_LT(glm::angle(aheadTail * glm::inverse(turn(behind, "Tail"))), 1e-3f);
    EXPECT_LT(glm::angle(aheadNeck * glm::inverse(turn(behind, "Neck"))), 1e-3f);
    EXPECT_DOUBLE_EQ(ahead->get<Animator>()->normalizedTime(), behind->get<Animator>()->normalizedTime())
        << "the offset moves the pose, not the state's own clock";
}

TEST_F(AnimatorTest, TransitionsFollowTriggersIntsAndBlendTime) {
    Object* gate = Scene::current().create("Gate");
    // The animator sits on the gate but turns this child, so the door needs this name and parent.
    Object* door = Scene::current().create("Door", gate);
    auto* animator = gate->add<Animator>();
    animator->controller = "animations/gate.animator.json";
    auto doorYaw = [&] { return math::eulerAngles(door->localRotation()).y; };
    frames(2);
    EXPECT_NEAR(doorYaw(), 0, 0.01f);
    animator->setTrigger("Open");
    frames(10);
    EXPECT_TRUE(animator->inTransition());
    // Yaw is read from 0 to 360, so the door swings from 360 down to 265. More than 290 after ten
    // frames means that it is still on its way.
    EXPECT_GT(doorYaw(), 290.0f) << "swinging, not snapped";
    frames(20);
    EXPECT_FALSE(animator->inTransition());
    EXPECT_EQ(animator->currentState(), "Opened");
    EXPECT_NEAR(doorYaw(), 265, 0.01f);
    animator->setTrigger("StartClosed");
    // One frame is enough because this transition has no blend, unlike Open.
    frames(1);
    EXPECT_EQ(animator->currentState(), "Shut");
    EXPECT_NEAR(doorYaw(), 0, 0.01f) << "a start trigger snaps";
    EXPECT_TRUE(animator->play("Opened"));
    // An unknown state is refused and must leave the play call before it in force, as the yaw
    // below shows.
    EXPECT_FALSE(animator->play("Ajar"));
    frames(1);
    EXPECT_NEAR(doorYaw(), 265, 0.01f) << "play jumps straight to a state";

    Object* figure = test::buildFigure(Scene::current());
    auto* person = figure->get<Animator>();
    person->setInt("Emote", 1);
    frames(1);
    EXPECT_EQ(person->currentState(1), "Wave");
    // The wave holds only for its own number; with another value the layer finds its way back to
    // rest.
    person->setInt("Emote", 2);
    frames(30);
    EXPECT_EQ(person->currentState(1), "None");
}

TEST_F(AnimatorTest, EatingBranchesOnTooFull) {
    Object* figure = test::buildFigure(Scene::current());
    auto* counter = figure->add<HitCounter>();
    auto* animator = figure->get<Animator>();
    animator->setTrigger("Eat");
    frames(2);
    EXPECT_EQ(animator->currentState(1), "Eat");
    // Together with the two frames above this makes 70, enough for the whole bite.
    frames(68);
    EXPECT_EQ(counter->bites, 1);
    // Set before the trigger, so that the transition finds both when it chooses between eating and
    // refusing.
    animator->setBool("TooFull", true);
    animator->setTrigger("Eat");
    frames(70);
    // The counters run on from the first meal, so an unchanged 1 means that no second bite came.
    EXPECT_EQ(counter->bites, 1) << "a full figure does not eat";
    EXPECT_EQ(counter->refusals, 1);
}

TEST_F(AnimatorTest, EveryShippedClipMachineAndOverrideSetLoads) {
    auto clips = Assets::list("animations", ".json");
    // An empty list would let the loop below pass without loading anything.
    ASSERT_FALSE(clips.empty());
    for (const auto& address : clips) {
        // All three kinds end in .json, so the longer endings are tested first; otherwise a
        // controller would be read as a clip.
        if (address.ends_with(".animator.json"))
            EXPECT_NO_THROW(Controller::load(address)) << address;
        else if (address.ends_with(".overrides.json"))
            EXPECT_NO_THROW(OverrideSet::load(address)) << address;
        else
            EXPECT_NO_THROW(Clip::load(address)) << address;
    }
    // The sweep above sees only files that are there; naming these four catches one that has gone
    // missing.
    for (const char* name : {"idle", "walk", "run", "swing"})
        EXPECT_NO_THROW(Clip::load(fmt::format("animations/{}.json", name))) << name;
    // Other tests here count on one hit per swing and on a clip that does not repeat.
    EXPECT_EQ(Clip::load("animations/swing.json")->events.size(), 1u);
    EXPECT_FALSE(Clip::load("animations/swing.json")->loop);
}

TEST_F(AnimatorTest, BrokenDataNamesFileAndEntry) {
    // A broken text and a piece of the message that must come back for it.
    struct Case {
        const char* text;
        const char* mentions;
    };
    // One fault per row: an unknown field, key times that go from 5 back to 2, an event at 20 in a
    // clip of length 10, and no length at all.
    const Case clips[] = {
        {R"({"length": 10, "bones": {"Arm": {"spin": []}}})", "bone Arm: unknown field \"spin\""},
        {R"({"length": 10, "bones": {"Arm": {"rotation": [[5,0,0,0],[2,0,0,0]]}}})", "must increase"},
        {R"({"fps": 60, "length": 10, "events": [{"at": 20, "call": "Hit"}]})", "outside the clip"},
        {R"({"loop": true})", "needs a \"length\""},
    };
    for (const auto& c : clips) {
        try {
            Clip::parse(c.text, "animations/bad.json");
            // Reached only if the broken text was accepted. An exception other than Fault is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.text;
        } catch (const Fault& f) {
            EXPECT_NE(std::string(f.what()).find("animations/bad.json"), std::string::npos) << f.what();
            EXPECT_NE(std::string(f.what()).find(c.mentions), std::string::npos) << f.what();
        }
    }
    // These rows break links inside a controller: a blend on an undeclared parameter, a transition
    // to a state that is not listed and a parameter of an unknown type.
    const Case machines[] = {
        {R"({"layers": [{"states": [{"name": "A", "blend": {"parameter": "Speed", "clips": []}}]}]})",
         "no parameter named \"Speed\""},
        {R"({"parameters": {"Go": "trigger"}, "layers": [{"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "B", "when": [["Go"]]}]}]})",
         "no state named \"B\""},
        {R"({"parameters": {"Go": "colour"}, "layers": []})", "unknown type \"colour\""},
    };
    for (const auto& c : machines) {
        try {
            Controller::parse(c.text, "animations/bad.animator.json");
            ADD_FAILURE() << c.text;
        } catch (const Fault& f) {
            EXPECT_NE(std::string(f.what()).find(c.mentions), std::string::npos) << f.what();
        }
    }
}

} // namespace
} // namespace fm
