// The window opening animation: the masked opening waits out its delay, grows for its time (halved by
// the double-speed flag), bobs through its three heights and settles at rest; closing with a mask takes
// its two phases divided by the speed and leaves the window inactive; a restart begins from the top.
#include "ui/windows/WindowAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "support/FaultWatch.h"
#include "ui/windows/ButtonAnimation.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Ten milliseconds a frame sets how finely times can be measured; the 0.03 s tolerances below
// allow about three frames.
constexpr float kStep = 0.01f;

class Animator : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
    }
    void TearDown() override { Scene::current().clear(); }

    /// A window at rest position (0, 100) with a mask, a cover and contents; inactive until opened.
    WindowAnimator* maskedWindow(float openDelay = 0, bool doubleSpeed = false) {
        Object* window = Scene::current().create("Window");
        // The window goes inactive before its components are added, so the opening cannot start
        // until a test activates it with the animator's fields all set.
        window->setActive(false);
        window->add<UiRect>()->anchoredPosition = vec2(0, 100);
        // The cover and the contents are siblings under the mask. The animator shows one or the
        // other, and the tests read the phase from which of them is active.
        Object* mask = Scene::current().create("Mask", window);
        mask->add<UiRect>();
        Object* cover = Scene::current().create("Cover", mask);
        cover->add<UiRect>();
        auto* coverImage = cover->add<UiImage>();
        coverImage->color = {0.2f, 0.6f, 0.6f, 1};
        Object* contents = Scene::current().create("Contents", mask);
        contents->add<UiRect>();
        auto* animator = window->add<WindowAnimator>();
        animator->mask = Ref<UiRect>(mask->get<UiRect>());
        animator->maskChild = Ref<UiImage>(coverImage);
        animator->contents = Ref<Object>(contents);
        animator->openDelay = openDelay;
        animator->doubleSpeed = doubleSpeed;
        return animator;
    }
    /// Steps until `done` holds; the seconds it took.
    float secondsUntil(const std::function<bool()>& done) {
        // The condition is tested before the first step, so one that already holds gives 0. The
        // cap of 5 s turns a condition that never comes true into a failed time check instead of
        // an endless loop.
        float t = 0;
        while (!done() && t < 5) {
            Engine::frame(kStep);
            t += kStep;
        }
        return t;
    }
    float y(WindowAnimator* w) { return w->object().get<UiRect>()->anchoredPosition.y; }
    test::FaultWatch faults;
};

TEST_F(Animator, MaskedOpeningWaitsGrowsAndSettles) {
    struct Case {
        float delay;
        bool doubleSpeed;
        float grow;
    };
    for (const Case c : {Case{0.5f, false, 0.25f}, Case{0, true, 0.125f}, Case{0, false, 0.25f}}) {
        WindowAnimator* window = maskedWindow(c.delay, c.doubleSpeed);
        Object& contents = *window->contents;
        Object& cover = window->maskChild->object();
        window->object().setActive(true);
        if (c.delay > 0) {
            // The cover appears when the delay is over, so this wait also brings the clock to the
            // start of the growth, which is timed next.
            const float hidden = secondsUntil([&] { return cover.activeSelf(); });
            EXPECT_NEAR(hidden, c.delay, 0.03f);
            EXPECT_FALSE(contents.activeSelf());
        }
        // The contents becoming active marks the end of the growth; the cover going inactive,
        // further down, marks the end of the settling.
        const float grow = secondsUntil([&] { return contents.activeSelf(); });
        EXPECT_NEAR(grow, c.grow, 0.03f) << "delay " << c.delay;
        // Rest is 100 and the last bob height is -10, so about 90 is due. The tolerance leaves
        // room for the frame in which the settling may already have begun.
        EXPECT_NEAR(y(window), 100 - 10, 1.5f) << "growth ends 10 below rest";
        const float settle = secondsUntil([&] { return !cover.activeSelf(); });
        // The same 0.15 s holds for every case: the double-speed flag halves the growth from 0.25
        // to 0.125 s but not the settling.
        EXPECT_NEAR(settle, 0.15f, 0.03f);
        EXPECT_FLOAT_EQ(y(window), 100);
        window->object().destroy();
        Engine::frame(kStep);
    }
}

TEST_F(Animator, GrowthBobsThroughItsThreeHeights) {
    EXPECT_FLOAT_EQ(WindowAnimator::bobOffset(0), -25);
    EXPECT_FLOAT_EQ(WindowAnimator::bobOffset(0.5f), 15);
    EXPECT_FLOAT_EQ(WindowAnimator::bobOffset(1), -10);
    // Halfway through the first half the offset is midway between its ends: (-25 + 15) / 2 = -5.
    EXPECT_FLOAT_EQ(WindowAnimator::bobOffset(0.25f), -5);
}

TEST_F(Animator, CloseWithMaskDividesItsTimesAndDeactivates) {
    WindowAnimator* window = maskedWindow();
    window->object().setActive(true);
    // The window is let open fully first, so the closing is timed from rest.
    secondsUntil([&] { return !window->maskChild->object().activeSelf(); });
    // The closing routine runs on a separate object, because it ends by deactivating the window
    // and must not depend on the window to carry it.
    Object* runner = Scene::current().create("Runner");
    auto* host = runner->add<ButtonAnimation>();
    host->startRoutine(window->closeWithMask(2));
    const float took = secondsUntil([&] { return !window->object().activeSelf(); });
    // At speed 2 the phases of 0.15 and 0.25 s take 0.075 and 0.125 s.
    EXPECT_NEAR(took, 0.075f + 0.125f, 0.04f);
}

TEST_F(Animator, RefreshRestartsARunningOpeningAndIgnoresAnInactiveWindow) {
    WindowAnimator* window = maskedWindow();
    // Refreshing must not open a closed window; only activation does.
    window->refreshAnimation();
    EXPECT_FALSE(window->object().activeSelf());
    window->object().setActive(true);
    // 30 frames are 0.3 s, past the growth at 0.25 s but before the settling ends at 0.4 s, so the
    // refresh lands in the middle of a running opening.
    for (int i = 0; i < 30; ++i) Engine::frame(kStep);
    ASSERT_TRUE(window->contents->activeSelf()) << "growth over, settling";
    window->refreshAnimation();
    // No frame has run since the refresh, so the contents must be hidden by the call itself.
    EXPECT_FALSE(window->contents->activeSelf()) << "growing again from the start";
    EXPECT_NEAR(secondsUntil([&] { return window->contents->activeSelf(); }), 0.25f, 0.03f);
}

TEST_F(Animator, WindowWithoutMaskPopsFromThreeQuarters) {
    Object* window = Scene::current().create("Plain");
    window->setActive(false);
    window->add<UiRect>();
    window->add<WindowAnimator>();
    window->setActive(true);
    // The scale is read straight after activation, before a frame runs, so the window must not
    // appear at full size first.
    EXPECT_NEAR(window->localScale().x, 0.75f, 0.05f);
    secondsUntil([&] { return window->localScale().x >= 0.999f; });
    // Reaching 0.999 once need not be the end of the pop, so 0.4 s more pass before the exact size
    // is checked.
    for (int i = 0; i < 40; ++i) Engine::frame(kStep);
    EXPECT_FLOAT_EQ(window->localScale().x, 1);
}

TEST_F(Animator, BounceNeedsTheWindowActiveItself) {
    WindowAnimator* window = maskedWindow();
    // The window has not been opened yet, so this bounce must leave the contents in place.
    window->bounceOnDamage();
    Engine::frame(kStep);
    EXPECT_FLOAT_EQ(window->contents->get<UiRect>()->anchoredPosition.y, 0);
    window->object().setActive(true);
    secondsUntil([&] { return window->contents->activeSelf(); });
    window->bounceOnDamage();
    float highest = 0;
    // The peak can fall between two frames, so the highest value seen over 0.1 s is kept and
    // compared with a tolerance of 1.
    for (int i = 0; i < 10; ++i) {
        Engine::frame(kStep);
        highest = std::max(highest, window->contents->get<UiRect>()->anchoredPosition.y);
    }
    EXPECT_NEAR(highest, 10, 1) << "up to 10 first";
    for (int i = 0; i < 60; ++i) Engine::frame(kStep);
    // After the bounce the contents must be exactly at 0, or repeated hits would make them wander.
    EXPECT_FLOAT_EQ(window->contents->get<UiRect>()->anchoredPosition.y, 0);
}

TEST_F(Animator, ButtonIgnoresHoverWhilePressedAndRestsAtThePressCurvesEnd) {
    Object* o = Scene::current().create("Button");
    auto* anim = o->add<ButtonAnimation>();
    anim->press();
    Engine::frame(kStep);
    // The press animation is still playing here, so the hover is refused rather than remembered.
    anim->hoverOver();
    EXPECT_FALSE(anim->hovering);
    for (int i = 0; i < 40; ++i) Engine::frame(kStep);
    EXPECT_FALSE(anim->playingPressAnimation);
    // The resting size is wherever the press curve ends, so the expectation comes from the curve,
    // not from a fixed 1.
    EXPECT_FLOAT_EQ(o->localScale().x, ButtonAnimation::pressScale(1));
    anim->hoverOver();
    for (int i = 0; i < 40; ++i) Engine::frame(kStep);
    EXPECT_FLOAT_EQ(o->localScale().x, ButtonAnimation::hoverScale(1));
    // The size returns within the call, with no frame to ease it, so the button is not found
    // scaled when it is shown again.
    o->setActive(false);
    EXPECT_FLOAT_EQ(o->localScale().x, 1) << "a disabled button returns to its size";
}

} // namespace
} // namespace fm
