// The small behaviours around windows: shoulder keys walk tabs and wrap, a two-sided window presses only a
// shown side, another window steps aside and back, rows stripe by place, reply rows light and unlight,
// a copy covers its original under another scale, the icon shine sweeps and rests, a button's pattern
// waits for the hover, and the world blurs while any blurring menu shows.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "support/FaultWatch.h"
#include "ui/buttons/InvButton.h"
#include "ui/cursor/scrollRawImage.h"
#include "ui/looks/IconShineMask.h"
#include "ui/windows/ButtonTabs.h"
#include "ui/windows/CopyRectSize.h"
#include "ui/windows/MoveWindowOnEnable.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/WindowAnimator.h"
#include "ui/windows/blurOnOpen.h"
#include "ui/windows/changeColorByChild.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

// The tests build small object trees by hand in the current scene, set the behaviours' fields
// directly, then drive them with fixed frames or plain calls and read the public state back. No
// input device or full game takes part: a key is a call to shoulderKeys and a hover is a flag. The
// fixture empties the scene and resets the clock first, so a frame count stands for a known time,
// such as 26 frames for 0.26 seconds. Pointers taken from the scene are good only inside the test
// that made them.
constexpr float kStep = 0.01f;

class WindowBehaviours : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
    }
    void TearDown() override { Scene::current().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(kStep);
    }
    // Objects made here carry a UiRect from the start, so the tests call get<UiRect>() on them
    // without a null check.
    Object* rect(const char* name, Object* parent = nullptr) {
        Object* o = Scene::current().create(name, parent);
        o->add<UiRect>();
        return o;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it exists while the
    // scene is cleared at both ends.
    test::FaultWatch faults;
};

/// A tabbed window with `count` tab buttons; `pressed` counts each tab's actions.
struct Tabs {
    ButtonTabs* tabs = nullptr;
    std::vector<InvButton*> buttons;
    // Stays empty when the window is built without highlights; otherwise entry i belongs to tab i.
    std::vector<Object*> highlights;
    std::vector<int> pressed;
};

Tabs tabbedWindow(int count, bool highlights) {
    Tabs t;
    Object* window = Scene::current().create("Window");
    t.pressed.assign(std::size_t(count), 0);
    t.tabs = window->add<ButtonTabs>();
    for (int i = 0; i < count; ++i) {
        Object* tab = Scene::current().create("Tab", window);
        auto* button = tab->add<InvButton>();
        button->playOnPress.clear();
        button->onButtonPress.subscribe([&pressed = t.pressed, i] { ++pressed[std::size_t(i)]; });
        t.buttons.push_back(button);
        t.tabs->tabButtons.emplace_back(button);
        if (highlights) {
            Object* glow = Scene::current().create("Highlight", window);
            t.highlights.push_back(glow);
            t.tabs->dummyButtons.emplace_back(glow);
        }
    }
    return t;
}

TEST_F(WindowBehaviours, ShoulderKeysWalkTheTabsAndWrap) {
    Tabs t = tabbedWindow(3, true);
    frames(1);
    // The steps share one window and each starts from the tab the step before chose, so their
    // order matters. In the last step both keys go down on tab 2: right wraps to 0 and left
    // returns to 2.
    struct Step {
        bool right, left;
        int tab;
    };
    // Right from 0 to 1 and 2, round to 0; left from 0 wraps to 2; both keys at once end where they began.
    for (const Step s : {Step{true, false, 1}, Step{true, false, 2}, Step{true, false, 0}, Step{false, true, 2},
                         Step{true, true, 2}}) {
        // The counters run on through all the steps, so each step is measured against a copy taken
        // just before its keys.
        std::vector<int> before = t.pressed;
        t.tabs->shoulderKeys(s.right, s.left);
        frames(2);
        EXPECT_EQ(t.tabs->currentlySelected, s.tab) << s.right << s.left;
        EXPECT_GT(t.pressed[std::size_t(s.tab)], before[std::size_t(s.tab)]) << "the tab's own action ran";
        for (std::size_t i = 0; i < t.highlights.size(); ++i)
            EXPECT_EQ(t.highlights[i]->activeSelf(), int(i) == s.tab) << "only the chosen tab is lit";
    }
    // A hidden tab is passed over.
    t.tabs->selectPressedButton(0);
    // With tab 1 hidden, one step right from tab 0 has to land on 2.
    t.buttons[1]->object().setActive(false);
    t.tabs->shoulderKeys(true, false);
    frames(2);
    EXPECT_EQ(t.tabs->currentlySelected, 2);
    t.buttons[1]->object().setActive(true);
    // A click on a tab (its own action) moves the shoulder keys' starting point too.
    t.buttons[1]->press();
    frames(2);
    // The selection stood at 2 before the press and no shoulder key followed, so 1 can come only
    // from the press itself.
    EXPECT_EQ(t.tabs->currentlySelected, 1);
}

TEST_F(WindowBehaviours, TwoSidedTabsPressOnlyAShownSideAndHighlightsNeedOnePerTab) {
    Tabs t = tabbedWindow(2, false);
    // In this mode the two tabs are the sides: right presses tab 1 and left presses tab 0,
    // whichever was chosen last.
    t.tabs->leftAndRightOnly = true;
    frames(1);
    t.buttons[1]->object().setActive(false);
    t.tabs->shoulderKeys(true, false);
    frames(2);
    EXPECT_EQ(t.pressed[1], 0) << "a hidden side is not pressed";
    t.tabs->shoulderKeys(false, true);
    frames(2);
    // Exactly one press also shows that the earlier right key, finding its own side hidden, did
    // not fall back on the left.
    EXPECT_EQ(t.pressed[0], 1);

    // Highlights that do not match the tabs one for one are left alone.
    Object* lone = Scene::current().create("Lone");
    // One highlight against two tabs: matched by index, it would go dark when tab 1 is selected
    // below.
    t.tabs->dummyButtons = {Ref<Object>(lone)};
    t.tabs->selectPressedButton(1);
    EXPECT_TRUE(lone->activeSelf());
    EXPECT_EQ(t.tabs->currentlySelected, 1);
}

TEST_F(WindowBehaviours, AnotherWindowStepsAsideAndComesBack) {
    Object* chat = rect("Chat");
    chat->get<UiRect>()->anchoredPosition = {24, 150};
    auto* other = chat->add<WindowAnimator>();
    Object* bag = rect("Bag");
    // The bag is off while the mover gets its target and place, so the enabling that moves the
    // chat happens once, with both fields set.
    bag->setActive(false);
    auto* mover = bag->add<MoveWindowOnEnable>();
    mover->otherWindow = Ref<WindowAnimator>(other);
    mover->moveToPos = {24, 424, 0};
    bag->setActive(true);
    EXPECT_EQ(chat->get<UiRect>()->anchoredPosition, glm::vec2(24, 424));
    EXPECT_EQ(other->transformStartingPos, glm::vec2(24, 424)) << "later openings bob round the new place";
    // The place to return to is read from the chat when the bag opens, not set by the test.
    EXPECT_EQ(mover->posToReturnTo, vec3(24, 150, 0));
    bag->setActive(false);
    EXPECT_EQ(chat->get<UiRect>()->anchoredPosition, glm::vec2(24, 150));
    bag->setActive(false);
    EXPECT_EQ(other->transformStartingPos, glm::vec2(24, 150)) << "a second disable moves nothing";
}

TEST_F(WindowBehaviours, RowsStripeByPlaceAndReplyRowsLight) {
    Object* list = rect("List");
    std::vector<UiImage*> rows;
    for (int i = 0; i < 4; ++i) {
        Object* row = rect("Row", list);
        // Rows stay off until all four stand under the list with their images assigned, so each
        // one's place is settled when it is enabled.
        row->setActive(false);
        auto* stripe = row->add<changeColorByChild>();
        stripe->image = Ref<UiImage>(row->add<UiImage>());
        rows.push_back(row->get<UiImage>());
    }
    for (UiImage* row : rows) row->object().setActive(true);
    // No row's colours are changed from the defaults, so the first row's pair serves for checking
    // them all.
    const auto* stripe = rows[0]->object().get<changeColorByChild>();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->color, i % 2 ? stripe->oddColor : stripe->evenColor) << "row " << i;

    Object* reply = rect("Reply");
    auto* box = reply->add<UiImage>();
    box->color = {0.9f, 0.8f, 0.7f, 1};
    auto* option = reply->add<OptionWindow>();
    option->OptionBox = Ref<UiImage>(box);
    // Called by hand once OptionBox is assigned and coloured, because the colour the box has by
    // now is the one expected back after deselecting.
    option->onCreate();
    option->selectedOrNot(true);
    EXPECT_EQ(box->color, option->selectedColor);
    option->selectedOrNot(false);
    EXPECT_EQ(box->color, glm::vec4(0.9f, 0.8f, 0.7f, 1)) << "back to the colour the row was made with";
}

TEST_F(WindowBehaviours, ACopyCoversItsOriginalUnderAnotherScale) {
    Object* original = rect("Original");
    auto* from = original->get<UiRect>();
    from->sizeDelta = {120, 40};
    from->anchoredPosition = {300, 200};
    Object* holder = rect("Holder");
    // Under a scale of 2 the copy needs a size of 60 by 20 to cover 120 by 40; taking over
    // sizeDelta unchanged would make it twice too large.
    holder->setLocalScale(vec3(2));
    Object* copy = rect("Copy", holder);
    // A corner pivot means that matching positions alone is not enough, which is why the world
    // corners are compared.
    copy->get<UiRect>()->pivot = {0, 1};
    auto* copier = copy->add<CopyRectSize>();
    copier->copyRect = Ref<UiRect>(from);
    frames(1);
    const auto a = from->worldCorners(), b = copy->get<UiRect>()->worldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 0.01f) << "corner " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 0.01f) << "corner " << i;
    }
}

TEST_F(WindowBehaviours, TheShineSweepsThenRests) {
    Object* icon = rect("Icon");
    icon->setActive(false);
    Object* glint = rect("Glint", icon);
    auto* shine = icon->add<IconShineMask>();
    shine->milestoneShine = Ref<UiRect>(glint->get<UiRect>());
    // Here speed acts as the length of a sweep in seconds: 0.5 to cross, then 0.3 of rest, so a
    // round takes 0.8 seconds.
    shine->speed = 0.5f;
    shine->waitTime = 0.3f;
    icon->setActive(true);
    // 0.26 of 0.5 seconds is 52 of the 100 units on each axis; the tolerance of 3 leaves room for
    // one frame, which is 2 units.
    frames(26);
    const glm::vec2 half = glint->get<UiRect>()->anchoredPosition;
    EXPECT_NEAR(half.x, 50, 3);
    EXPECT_NEAR(half.y, -50, 3);
    // 56 frames in all, 0.56 seconds: the sweep ended at 0.5 and the rest lasts until 0.8.
    frames(30);
    EXPECT_EQ(glint->get<UiRect>()->anchoredPosition, glm::vec2(100, -100)) << "resting at the far corner";
    frames(15);
    EXPECT_EQ(glint->get<UiRect>()->anchoredPosition, glm::vec2(100, -100)) << "still resting";
    // At 0.96 seconds the second sweep has run for 0.16, which puts the glint near 32.
    frames(25);
    EXPECT_LT(glint->get<UiRect>()->anchoredPosition.x, 50) << "a new sweep from the near corner";
}

TEST_F(WindowBehaviours, AButtonsPatternWaitsForTheHoverAndFollowsItsColour) {
    Object* button = rect("Button");
    auto* press = button->add<InvButton>();
    auto* face = button->add<UiImage>();
    face->color = {0.2f, 0.6f, 0.6f, 1};
    Object* pattern = rect("Pattern", button);
    auto* tiles = pattern->add<UiImage>();
    auto* drift = pattern->add<scrollRawImage>();
    drift->button = Ref<InvButton>(press);
    drift->matchColor = Ref<UiImage>(face);
    drift->vertToo = true;
    frames(10);
    EXPECT_EQ(tiles->uvRect.x, 0) << "still until hovered";
    // The colour follows the face even without a hover; only the drift waits.
    EXPECT_EQ(tiles->color, face->color);
    press->hovering = true;
    frames(10);
    // The expected offset is speed times the ten frames, not times the 0.1 seconds they span.
    EXPECT_NEAR(tiles->uvRect.x, 10 * drift->speed, 1e-5f);
    EXPECT_NEAR(tiles->uvRect.y, 10 * drift->speed, 1e-5f);
}

TEST_F(WindowBehaviours, TheWorldBlursWhileAnyBlurringMenuShows) {
    Object* options = Scene::current().create("Options");
    Object* players = Scene::current().create("Players");
    auto* soft = options->add<blurOnOpen>();
    // This must stay below the default blurOnMenu that the other menu keeps, or the first check
    // would no longer pick that one.
    players->add<blurOnOpen>()->blurOnMenu = 3;
    EXPECT_FLOAT_EQ(blurOnOpen::menuBlur(), soft->blurOnMenu) << "the strongest shown menu wins";
    options->setActive(false);
    // No frame runs between hiding the menu and this check, so menuBlur has to leave hidden menus
    // out at once.
    EXPECT_FLOAT_EQ(blurOnOpen::menuBlur(), 3);
    players->destroy();
    // Unlike hiding, destroying is given a frame to take effect before the blur is read; with no
    // menu left it is zero.
    frames(1);
    EXPECT_FLOAT_EQ(blurOnOpen::menuBlur(), 0);
}

} // namespace
} // namespace fm
