/*
 * Drives the interface with simulated pointers, touches, keys and text, and checks which element
 * answers and how. Elements are placed relative to the middle of their parent, while pointer
 * positions count from the canvas's bottom left, so an element at {0, 0} under the root is hit at
 * {640, 360}; centreOf makes that conversion. Input is only queued by the simulate calls and takes
 * effect when a frame runs, so the order of simulated steps and frames decides what a widget sees
 * as a press, a drag or a release.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Tooltip.h"

namespace fm {
namespace {

using UiPointer = test::UiFixture;

/// Canvas point (from the bottom left) of an element's centre.
glm::vec2 centreOf(const UiRect& r, const Canvas& c) { return r.worldPosition() / c.scaleFactor(); }

TEST_F(UiPointer, RaysFindTheTopmostFirstAcrossCanvasesLastToFirst) {
    UiImage* back = panel("back", &root(), {0, 0}, {400, 400});
    UiImage* front = panel("front", &root(), {0, 0}, {100, 100});
    UiImage* glass = panel("glass", &root(), {0, 0}, {100, 100});
    glass->raycastTarget = false; // click-through
    Canvas* top = makeCanvas("Top", 5);
    // Spans x from 690 to 790 on the canvas, so it misses the middle at 640 but covers the point
    // 100 to its right.
    UiImage* popup = panel("popup", &top->object(), {100, 0}, {100, 100});

    glm::vec2 middle{640, 360};
    auto hits = UiEvents::hitsAt(middle);
    // glass lies over both but is no raycast target, and popup is out of reach here, which leaves
    // two hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, front);
    EXPECT_EQ(hits[1].graphic, back);
    EXPECT_EQ(UiEvents::topmostAt(middle + glm::vec2(100, 0)), &popup->object());

    // Sibling order is drawing order, and so hit order.
    front->object().setSiblingIndex(0);
    // front now draws beneath the larger back, which covers it.
    EXPECT_EQ(UiEvents::topmostAt(middle), &back->object());
    // A panel switched off is passed through until it is switched on again.
    back->object().setActive(false);
    EXPECT_EQ(UiEvents::topmostAt(middle), &front->object());
    back->object().setActive(true);
    EXPECT_EQ(UiEvents::topmostAt(middle), &back->object());

    // A group that does not block rays hides its branch; a mask hides what it clips.
    top->object().add<UiGroup>()->blocksRaycasts = false;
    // popup is still drawn at this point, but its whole canvas lets rays through, so back answers.
    EXPECT_EQ(UiEvents::topmostAt(middle + glm::vec2(100, 0)), &back->object());
    UiImage* clip = panel("clip", &root(), {-150, 0}, {40, 40});
    clip->object().add<Mask>();
    UiImage* inside = panel("inside", &clip->object(), {0, 0}, {200, 40});
    // The mask spans x from 470 to 510 and inside spans 390 to 590. The ray at 490 is within both;
    // the one at 450 is within inside but clipped by the mask, so it falls through to back, which
    // starts at 440.
    EXPECT_EQ(UiEvents::topmostAt({640 - 150, 360}), &inside->object());
    EXPECT_EQ(UiEvents::topmostAt({640 - 190, 360}), &back->object());

    // Round masks and round panels miss their corners.
    clip->get<Mask>()->cornerRadius = -1;
    // A radius of -1 rounds the 40-unit mask into a circle of radius 20. The point 18 left and 18
    // up is about 25.5 from the centre and misses; 18 left alone is inside.
    EXPECT_EQ(UiEvents::topmostAt({640 - 150 - 18, 360 + 18}), &back->object());
    EXPECT_EQ(UiEvents::topmostAt({640 - 150 - 18, 360}), &inside->object());
}

// A canvas's testers are asked in the order of a walk down its tree: an object's own before its
// children's, children in sibling order. The list follows reordering and testers coming and going.
TEST_F(UiPointer, RayTestersFollowTheCanvasTreeOrder) {
    Object* a = panel("a", &root(), {0, 0}, {10, 10})->objectPtr();
    Object* b = panel("b", &root(), {0, 0}, {10, 10})->objectPtr();
    Object* deep = panel("deep", a, {0, 0}, {10, 10})->objectPtr();
    // Testers are added in another order than the tree's, so a list kept in order of creation
    // would fail.
    UiRayTester* onB = b->add<UiRayTester>();
    UiRayTester* onDeep = deep->add<UiRayTester>();
    UiRayTester* onA = a->add<UiRayTester>();
    UiRayTester* second = a->add<UiRayTester>();
    makeCanvas("Other", 1); // its tester is not this canvas's
    UiRayTester* own = root().get<UiRayTester>();
    using List = std::vector<UiRayTester*>;
    EXPECT_EQ(canvas->rayTesters(), (List{own, onA, second, onDeep, onB}));

    b->setSiblingIndex(0);
    EXPECT_EQ(canvas->rayTesters(), (List{own, onB, onA, second, onDeep}));
    // Moves deep from a to b, so its tester now follows onB and comes before what is left on a.
    deep->setParent(b, false);
    onA->destroy();
    Engine::frame(1.0f / 60);
    EXPECT_EQ(canvas->rayTesters(), (List{own, onB, onDeep, second}));
}

TEST_F(UiPointer, ButtonsHoverPressAndClick) {
    UiImage* img = panel("ok", &root(), {0, 0}, {120, 60});
    auto* button = img->object().add<Button>();
    int clicks = 0, presses = 0, releases = 0;
    std::vector<bool> hovers;
    button->clicked.subscribe([&] { ++clicks; });
    button->pressed.subscribe([&] { ++presses; });
    button->released.subscribe([&] { ++releases; });
    button->hoverChanged.subscribe([&](bool h) { hovers.push_back(h); });

    glm::vec2 at = centreOf(*img->get<UiRect>(), *canvas);
    // Starts off the button, so that moving onto it is a change of hover.
    pointer({10, 10});
    pointer(at);
    EXPECT_EQ(hovers, std::vector<bool>{true});
    pointer(at, 1);
    // A second frame with the button still down must not count as another press.
    pointer(at, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->held());
    pointer(at, 0);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiEvents::selected(), &img->object());

    // Released elsewhere is no click; not interactable raises nothing.
    pointer(at, 1);
    // This press counts, making two, but the release lands off the button, so there is no click.
    pointer({10, 10}, 0);
    EXPECT_EQ(clicks, 1);
    img->object().add<UiGroup>()->interactable = false;
    pointer(at, 1);
    pointer(at, 0);
    EXPECT_EQ(clicks, 1);
    // The click and the press released elsewhere make two; the press under the non-interactable
    // group added none.
    EXPECT_EQ(presses, 2);
}

TEST_F(UiPointer, ControllerMovesTheSelectionAndConfirms) {
    // Two rows: a b c over d e.
    std::vector<Button*> b;
    const glm::vec2 places[] = {{-200, 100}, {0, 100}, {200, 100}, {-100, -100}, {100, -100}};
    for (auto at : places) b.push_back(panel("b", &root(), at, {120, 60})->object().add<Button>());
    b[1]->interactable = false;
    int clicks = 0;
    b[4]->clicked.subscribe([&] { ++clicks; });
    // Turns an object into its index in b. An object not in the list, or null, gives 5, one past
    // the last index.
    auto id = [&](Object* o) {
        return int(std::find_if(b.begin(), b.end(), [&](Button* x) { return &x->object() == o; }) - b.begin());
    };

    EXPECT_EQ(id(UiEvents::navigate({1, 0})), 0) << "nothing selected: start at the top left";
    EXPECT_EQ(id(UiEvents::navigate({1, 0})), 2) << "skips the one that is not interactable";
    EXPECT_EQ(id(UiEvents::navigate({1, 0})), 2) << "nothing further right";
    // From {200, 100} both lower buttons lie below; the one at {100, -100} is nearer than the one
    // at {-100, -100}.
    EXPECT_EQ(id(UiEvents::navigate({0, -1})), 4);
    EXPECT_EQ(id(UiEvents::navigate({-1, 0})), 3);
    // The direction need be neither of unit length nor along an axis: mostly right from the fourth
    // button leads to the fifth.
    EXPECT_EQ(id(UiEvents::navigate({0.7f, -0.1f})), 4);
    UiEvents::submit();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, OneThumbHoldsTheStickWhileTheOtherTapsAButton) {
    UiImage* pad = panel("stick", &root(), {-400, -200}, {200, 200});
    auto* stick = pad->object().add<Joystick>();
    stick->range = 80;
    stick->knob = Ref<UiRect>(panel("knob", &pad->object(), {0, 0}, {70, 70})->get<UiRect>());
    UiImage* jump = panel("jump", &root(), {400, -200}, {100, 100});
    int jumps = 0;
    jump->object().add<Button>()->clicked.subscribe([&] { ++jumps; });

    glm::vec2 padAt = centreOf(*pad->get<UiRect>(), *canvas), jumpAt = centreOf(*jump->get<UiRect>(), *canvas);
    Input::simulateTouch(1, padAt, true);
    Engine::frame(1.0f / 60);
    Input::simulateTouch(1, padAt + glm::vec2(40, 0), true);
    Engine::frame(1.0f / 60);
    // 200 units is past the pad's edge at 100 as well as the range of 80: the first touch must
    // keep its hold on the stick outside the pad. The second touch goes down in the same frame.
    Input::simulateTouch(1, padAt + glm::vec2(200, 0), true);
    Input::simulateTouch(2, jumpAt, true);
    Engine::frame(1.0f / 60);
    Input::simulateTouch(2, jumpAt, false);
    Engine::frame(1.0f / 60);
    // The tap clicked while the first touch was still down.
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(stick->touched());
    EXPECT_NEAR(stick->value().x, 1, 1e-4f) << "clamped to the range";
    EXPECT_NEAR(stick->knob->localPosition().x, 80, 1e-3f);

    Input::simulateTouch(1, padAt, false);
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(stick->value(), glm::vec2(0));
    // Untouched, the keys drive the same stick.
    Input::simulate("<Keyboard>/w", 1);
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(stick->value(), glm::vec2(0, 1));
}

TEST_F(UiPointer, DragsScrollAListAndResetReturnsToTheTop) {
    UiRect* view = element("list", &root(), {0, 0}, {200, 200});
    view->object().add<UiImage>();
    view->object().add<Mask>();
    UiRect* content = element("content", &view->object(), {0, 0}, {200, 10});
    auto* layout = content->object().add<VerticalLayout>();
    // Ten entries of 50 make the content 500 tall in a view of 200, which leaves 300 units to
    // scroll; position().y is the share of those 300. The layout is rebuilt before the reset so
    // that this height is known.
    layout->fitContent = true;
    for (int i = 0; i < 10; ++i) panel("entry", &content->object(), {0, 0}, {200, 50})->object().add<Button>();
    auto* list = view->object().add<ScrollList>();
    list->content = Ref<UiRect>(content);
    layout->rebuild();
    list->reset();
    EXPECT_FLOAT_EQ(content->size().y, 500);

    glm::vec2 at = centreOf(*view, *canvas);
    // The press lands on an entry that carries a Button, and the drag still has to reach the list.
    pointer(at, 1);
    for (int i = 1; i <= 5; ++i) pointer(at + glm::vec2(0, 20 * i), 1); // drag upward 100 units
    pointer(at + glm::vec2(0, 100), 0);
    EXPECT_NEAR(list->position().y, 100.0f / 300, 1e-3f);
    Input::simulateWheel({0, -1});
    pointer(at);
    // One wheel notch adds 60 units to the 100 dragged.
    EXPECT_NEAR(list->position().y, 160.0f / 300, 1e-3f);
    // The notches must add up within one frame: 140 units remain, so a single one would not reach
    // the end. The surplus is clamped to 1.
    for (int i = 0; i < 10; ++i) Input::simulateWheel({0, -1});
    pointer(at);
    EXPECT_FLOAT_EQ(list->position().y, 1);
    list->reset();
    EXPECT_FLOAT_EQ(list->position().y, 0);
}

TEST_F(UiPointer, TextFieldsTakeTypingUntilEnter) {
    UiRect* box = element("name", &root(), {0, 0}, {300, 50});
    box->object().add<UiImage>();
    auto* field = box->object().add<TextField>();
    UiRect* labelRect = element("label", &box->object(), {0, 0}, {0, 0});
    labelRect->stretch(8);
    field->label = Ref<Text>(labelRect->object().add<Text>());
    field->characterLimit = 8;
    std::vector<std::string> ended;
    field->editEnded.subscribe([&](const std::string& t) { ended.push_back(t); });

    glm::vec2 at = centreOf(*box, *canvas);
    pointer(at, 1);
    pointer(at, 0);
    ASSERT_TRUE(field->focused());
    // Four characters in eight bytes of UTF-8, so the caret, backspace and limit have to work in
    // characters, not bytes.
    Input::simulateText("Мира");
    pointer(at);
    EXPECT_EQ(field->text, "Мира");
    Input::simulate("<Keyboard>/leftArrow", 1);
    pointer(at);
    Input::simulate("<Keyboard>/leftArrow", 0);
    Input::simulate("<Keyboard>/backspace", 1);
    pointer(at);
    Input::simulate("<Keyboard>/backspace", 0);
    // The caret stepped back over the last letter, so backspace takes the third one and leaves the
    // caret at 2.
    EXPECT_EQ(field->text, "Миа");
    EXPECT_EQ(field->caret(), 2);
    Input::simulateText("ло123456789");
    pointer(at);
    // Three characters are there and the limit is 8, so the first five typed go in at the caret
    // and the rest are dropped.
    EXPECT_EQ(field->text, "Мило123а");
    EXPECT_EQ(field->label->text, field->text);
    Input::simulate("<Keyboard>/enter", 1);
    pointer(at);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"Мило123а"});
}

TEST_F(UiPointer, TooltipsAppearAfterRestingAndGoOnLeaving) {
    UiImage* icon = panel("icon", &root(), {0, 0}, {60, 60});
    auto* tip = icon->object().add<Tooltip>();
    tip->text = "A shell from the north shore";
    tip->delay = 0;
    pointer(centreOf(*icon->get<UiRect>(), *canvas));
    pointer(centreOf(*icon->get<UiRect>(), *canvas));
    ASSERT_TRUE(tip->showing());
    Object* card = tip->card();
    EXPECT_TRUE(card->activeSelf());
    // Last among the root's children, and so drawn over its siblings.
    EXPECT_EQ(card->siblingIndex(), root().childCount() - 1);
    EXPECT_GT(card->get<UiRect>()->size().x, 100);
    pointer({5, 5});
    EXPECT_FALSE(tip->showing());
    // The card is switched off, not destroyed, so the pointer taken earlier can still be read.
    EXPECT_FALSE(card->activeSelf());
}

} // namespace
} // namespace fm
