/*
 * Feeds simulated fingers and on-screen buttons to PhoneOptMgr and checks the results. Finger
 * positions are turned into a tap flag, drag, scroll and pinch values once per frame, so each
 * position is followed by a step. On-screen buttons go another way: they press a keyboard path,
 * and the facade answers as if the real key were down.
 */
#include "InputFixture.h"
#include "input/touch/PhoneOptMgr.h"

namespace fm::test {
namespace {

class TouchPanel : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        panel = Scene::current().create("Panel")->add<PhoneOptMgr>();
        step();
    }
    PhoneOptMgr* panel = nullptr;
};

TEST_F(TouchPanel, ShortStillTouchIsATapForOneFrame) {
    struct Case {
        int frames;
        float moved;
        bool tap;
    } cases[] = {{1, 0, true}, {12, 40, true}, {12, 50, false}, {18, 0, false}};
    std::int64_t id = 1;
    // Time and distance both limit a tap. Twelve frames (0.2 s) with 40 px still count, while 50
    // px is too far and 18 frames (0.3 s) too long even without moving.
    for (auto& c : cases) {
        glm::vec2 at{100, 100};
        for (int f = 0; f < c.frames; ++f) {
            // Spreads the movement evenly: with 12 frames and 40 px the finger is at 40 * f / 11,
            // reaching 40 in the last frame. The max avoids dividing by zero for a single frame.
            Input::simulateTouch(id, at + glm::vec2(c.moved * float(f) / float(std::max(c.frames - 1, 1)), 0), true);
            step();
        }
        Input::simulateTouch(id, at + glm::vec2(c.moved, 0), false);
        step();
        EXPECT_EQ(panel->bCurrClick, c.tap) << c.frames << " frames, " << c.moved << " px";
        step();
        EXPECT_FALSE(panel->bCurrClick) << "the flag lives one frame";
        step(3);
        ++id;
    }
}

TEST_F(TouchPanel, OneFingerDragAndTwoFingerPinch) {
    Input::simulateTouch(1, {100, 100}, true);
    step();
    Input::simulateTouch(1, {100, 132}, true);
    step();
    // The finger moved 32 px, which gives a drag of 2, one sixteenth, and a scroll of -128, four
    // per pixel with the sign turned.
    EXPECT_FLOAT_EQ(PhoneOptMgr::xyMouseDelta.y, 2);
    EXPECT_FLOAT_EQ(PhoneOptMgr::scrollWhell, -128);
    Input::simulateTouch(2, {200, 132}, true);
    step();
    // A second finger ends the drag. The pinch needs an earlier distance to compare with, so its
    // first frame gives 0.
    EXPECT_EQ(PhoneOptMgr::xyMouseDelta, glm::vec2(0));
    EXPECT_EQ(PhoneOptMgr::xyScale, 0) << "first two-finger frame";
    Input::simulateTouch(2, {232, 132}, true);
    step();
    // The fingers went from 100 to 132 px apart, and 32 px of spreading make a scale of 1.
    EXPECT_FLOAT_EQ(PhoneOptMgr::xyScale, 1);
}

TEST_F(TouchPanel, ButtonsSharingAPathShareASenderAndPressTheAction) {
    Object* a = Scene::current().create("SlotA");
    Object* b = Scene::current().create("SlotB");
    a->add<KeyOnScreenButton>();
    b->add<KeyOnScreenButton>();
    panel->SetOtherKey(PhoneOptMgr::numKeyPath(9), *a);
    panel->SetOtherKey(PhoneOptMgr::numKeyPath(9), *b);
    EXPECT_EQ(a->get<KeyOnScreenButton>()->sender.get(), b->get<KeyOnScreenButton>()->sender.get());
    EXPECT_EQ(PhoneOptMgr::numKeyPath(0), "<Keyboard>/1");
    EXPECT_EQ(PhoneOptMgr::numKeyPath(10), "<Keyboard>/minus");
    // Only the second button is pressed, which shows that sharing a sender does not tie the key to
    // the first one.
    b->get<KeyOnScreenButton>()->onPointerDown({});
    step();
    EXPECT_EQ(master->getInvSlotNumber(), 9) << "key 0 picks the tenth slot";
    b->get<KeyOnScreenButton>()->onPointerUp({});
    step();
    EXPECT_EQ(master->getInvSlotNumber(), -1);

    // The two choices exclude each other: picking one item clears half, and picking it again
    // switches it off.
    panel->OnClickSelectHalfItem();
    panel->OnClickSelectOneItem();
    EXPECT_TRUE(panel->bSelectOneItem);
    EXPECT_FALSE(panel->bSelectHalfItem);
    panel->OnClickSelectOneItem();
    EXPECT_FALSE(panel->bSelectOneItem);
}

} // namespace
} // namespace fm::test
