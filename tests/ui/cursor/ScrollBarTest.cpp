// The scroll bar: its handle shows the visible share of the list within 15 and the track, a list
// that fits never scrolls, and sending to the bottom overshoots by 5 until the next height change.
// Beside a list with its own dragging, the bar drives the list and takes up where a drag left it.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "support/FaultWatch.h"
#include "ui/cursor/UIScrollBar.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(ScrollBar, HandleShowsTheVisibleShareWithinItsLimits) {
    struct Case {
        float content, visible, track, handle;
    };
    // The handle is track * visible / content, then limited. 200 * 100 / 400 gives 50; 10 * 100 /
    // 400 gives 2.5, raised to 15 even though the track is only 10; 200 * 100 / 50 gives 400, cut
    // to the track's 200; 200 * 100 / 10000 gives 2, raised to 15.
    const Case cases[] = {{400, 100, 200, 50}, {400, 100, 10, 15}, {50, 100, 200, 200}, {10000, 100, 200, 15}};
    for (const Case c : cases)
        EXPECT_FLOAT_EQ(UIScrollBar::handleHeight(c.content, c.visible, c.track), c.handle)
            << c.content << " in " << c.visible << " on " << c.track;
}

// The view is 100 high and the content 400, so the list can scroll by 300. The tests change the
// content's height to move that limit.
class ScrollList : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Object* root = Scene::current().create("List");
        // Parents matter here: the content hangs under the view and the handle under the track, so
        // each moves relative to the rect that bounds it.
        auto rectIn = [&](const char* name, Object* parent, glm::vec2 size) {
            auto* r = Scene::current().create(name, parent)->add<UiRect>();
            r->sizeDelta = size;
            return Ref<UiRect>(r);
        };
        bar = root->add<UIScrollBar>();
        bar->limitWindow = rectIn("View", root, {300, 100});
        bar->windowThatScrolls = rectIn("Content", &bar->limitWindow->object(), {300, 400});
        bar->scroolBack = rectIn("Track", root, {20, 200});
        bar->scrollBar = rectIn("Handle", &bar->scroolBack->object(), {20, 200});
        Engine::frame(0.02f);
    }
    void TearDown() override { Scene::current().clear(); }
    test::FaultWatch faults;
    UIScrollBar* bar = nullptr;
};

TEST_F(ScrollList, ScrollsWithinItsRangeAndOvershootsAtTheBottomUntilTheListChanges) {
    // The request for 1000 is held to the range, 400 - 100 = 300.
    bar->scrollUpOrDown(1000);
    EXPECT_FLOAT_EQ(bar->desiredScrollPos.y, 300);
    bar->sendToBottom();
    // The position is 300 + 5 and is written at once, since no frame runs between the call and
    // this check.
    EXPECT_FLOAT_EQ(bar->windowThatScrolls->anchoredPosition.y, 305);
    // At 350 high the range shrinks to 250, and the next frame notices the new height and pulls
    // the target back.
    bar->windowThatScrolls->sizeDelta.y = 350;
    Engine::frame(0.02f);
    EXPECT_FLOAT_EQ(bar->desiredScrollPos.y, 250) << "a new height clamps it back";
    bar->resetToTop();
    EXPECT_FLOAT_EQ(bar->windowThatScrolls->anchoredPosition.y, 0);
}

TEST_F(ScrollList, AListShorterThanItsViewNeverScrollsNorShowsAHandle) {
    // At 90 against a view of 100 the range would be -10, so it has to count as zero and the
    // target stays put.
    bar->windowThatScrolls->sizeDelta.y = 90;
    Engine::frame(0.02f);
    bar->scrollUpOrDown(50);
    EXPECT_EQ(bar->desiredScrollPos, vec2(0));
    Engine::frame(0.02f);
    EXPECT_FALSE(bar->scrollBar->object().activeSelf());
}

TEST_F(ScrollList, BesideADraggableListTheBarDrivesItAndFollowsItsDrags) {
    // The namespace is needed because plain ScrollList means the fixture here.
    auto* own = bar->limitWindow->object().add<fm::ScrollList>();
    own->content = bar->windowThatScrolls;
    bar->list = Ref<fm::ScrollList>(own);
    bar->scrollUpOrDown(100);
    for (int i = 0; i < 60; ++i) Engine::frame(0.02f);
    // The list reports its position as a share of the range, so 100 of 300 reads as a third. The
    // 60 frames give the easing 1.2 s to arrive.
    EXPECT_NEAR(own->position().y, 100.0f / 300, 0.01f) << "the bar's target moves the list";
    // This plays the part of a drag: a share of 1 is the bottom, offset 300. The bar must adopt it
    // as its own target, or it would pull the list back toward 100.
    own->setPosition({0, 1});
    for (int i = 0; i < 30; ++i) Engine::frame(0.02f);
    EXPECT_FLOAT_EQ(bar->windowThatScrolls->anchoredPosition.y, 300) << "a drag to the end is not eased back";
    EXPECT_FLOAT_EQ(bar->desiredScrollPos.y, 300);
    bar->scrollUpOrDown(-300);
    for (int i = 0; i < 60; ++i) Engine::frame(0.02f);
    EXPECT_NEAR(own->position().y, 0, 0.01f) << "and the bar carries on from there";
}

} // namespace
} // namespace fm
