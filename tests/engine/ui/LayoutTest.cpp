#include "UiFixture.h"

#include "engine/ui/Layout.h"

namespace fm {
namespace {

using UiLayout = test::UiFixture;

void expectNear(glm::vec2 a, glm::vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(UiLayout, CanvasScalesBetweenWidthAndHeight) {
    struct Case {
        glm::vec2 screen;
        float match, scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1},
        {{2560, 1440}, 0.5f, 2},
        {{1280, 1440}, 0, 1},
        {{1280, 1440}, 1, 2},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 720}, 0.4f, std::exp2(-0.6f)},
    };
    for (auto& c : cases) {
        Canvas::overrideScreenSize(c.screen);
        canvas->match = c.match;
        canvas->refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " " << c.match;
        expectNear(canvas->get<UiRect>()->size(), c.screen / c.scale, "canvas size");
    }
}

TEST_F(UiLayout, AnchorsPivotsAndPositions) {
    Canvas::overrideScreenSize({2560, 1440}); // scale 2: world positions are window pixels
    canvas->refresh();
    UiRect* box = element("box", &root(), {0, 0}, {400, 200});
    // Pinned to the top right corner, pivot at its own top right, 10 units in.
    UiRect* corner = element("corner", &box->object(), {-10, -10}, {50, 20});
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->sync();
    expectNear(corner->localPosition(), {190, 90}, "local");
    expectNear(corner->worldPosition(), {1280 + 380, 720 + 180}, "world");
    auto c = corner->worldCorners();
    expectNear(glm::vec2(c[0]), {1280 + 280, 720 + 140}, "bottom left");
    expectNear(glm::vec2(c[2]), {1280 + 380, 720 + 180}, "top right");

    // Stretched across the box with a margin follows the box's size.
    UiRect* fill = element("fill", &box->object(), {0, 0}, {0, 0});
    fill->stretch(20);
    expectNear(fill->size(), {360, 160}, "stretched");
    box->setSize({600, 300});
    expectNear(fill->size(), {560, 260}, "stretched after resize");
    expectNear(corner->localPosition(), {290, 140}, "pinned corner after resize");

    fill->setWorldPosition({1280 + 100, 720});
    expectNear(fill->anchoredPosition, {50, 0}, "anchored from world");

    // Rotation and scale of a parent carry into world corners.
    box->object().setLocalEulerAngles({0, 0, 90});
    auto r = corner->worldCorners();
    expectNear(glm::vec2(r[2]), {1280 - 140 * 2, 720 + 290 * 2}, "rotated top right");
}

// Each frame places the interface from lists of child rectangles it keeps; every change of the tree
// must reach them: a child added, moved to another parent, copied with its parent, or whose rectangle
// is taken away.
TEST_F(UiLayout, FramesPlaceTheTreeAsItIsNow) {
    const auto frame = [] { Engine::frame(1.0f / 60); };
    // Where the frame put it, not where it would go.
    const auto placed = [](UiRect& r) { return glm::vec2(r.object().localPosition()); };
    UiRect* left = element("left", &root(), {-300, 0}, {200, 200});
    UiRect* right = element("right", &root(), {300, 0}, {400, 400});
    frame();
    // Pinned to its parent's top right corner: the parent's size shows in its place.
    const auto corner = [&](const char* name, Object* parent) {
        UiRect* r = element(name, parent, {0, 0}, {10, 10});
        r->anchorMin = r->anchorMax = {1, 1};
        return r;
    };
    UiRect* late = corner("late", &left->object());
    left->sizeDelta = {300, 100};
    frame();
    expectNear(placed(*late), {150, 50}, "a child added after the parent was placed");

    late->object().setParent(&right->object(), false);
    left->sizeDelta = {50, 50};
    frame();
    expectNear(placed(*late), {200, 200}, "a child moved to another parent");

    Object* copy = Scene::current().instantiate(right->object(), &root());
    copy->get<UiRect>()->sizeDelta = {100, 60};
    frame();
    ASSERT_EQ(copy->childCount(), 1);
    expectNear(placed(*copy->child(0)->get<UiRect>()), {50, 30}, "the copy's child follows the copy");
    expectNear(placed(*late), {200, 200}, "the first child stays with its own parent");

    // A child whose rectangle goes is no longer placed; one given a rectangle again is.
    Object& lateObject = late->object();
    late->destroy();
    frame();
    late = lateObject.add<UiRect>();
    late->anchorMin = late->anchorMax = {0, 0};
    right->sizeDelta = {100, 100};
    frame();
    expectNear(placed(*late), {-50, -50}, "a rectangle added to a child already there");
}

TEST_F(UiLayout, GroupsPlaceChildrenInSiblingOrder) {
    UiRect* row = element("row", &root(), {0, 0}, {500, 100});
    row->object().add<HorizontalLayout>()->spacing = 10;
    for (int i = 0; i < 3; ++i) element("cell", &row->object(), {0, 0}, {40.0f + 10 * i, 30});
    row->get<HorizontalLayout>()->rebuild();
    auto xOf = [&](int i) { return row->object().child(i)->get<UiRect>()->localPosition().x; };
    EXPECT_FLOAT_EQ(xOf(0), -250 + 20);
    EXPECT_FLOAT_EQ(xOf(1), -250 + 40 + 10 + 25);
    EXPECT_FLOAT_EQ(xOf(2), -250 + 40 + 10 + 50 + 10 + 30);
    row->object().child(2)->setSiblingIndex(0);
    row->get<HorizontalLayout>()->rebuild();
    EXPECT_FLOAT_EQ(xOf(0), -250 + 30);
    auto yOf = [&](int i) { return row->object().child(i)->get<UiRect>()->localPosition().y; };
    EXPECT_FLOAT_EQ(yOf(0), 50 - 15) << "top aligned";
    row->get<HorizontalLayout>()->crossAlign = 0.5f;
    row->get<HorizontalLayout>()->rebuild();
    EXPECT_FLOAT_EQ(yOf(0), 0) << "centred across the row";

    UiRect* grid = element("grid", &root(), {0, 0}, {300, 300});
    auto* g = grid->object().add<GridLayout>();
    g->columns = 3;
    g->cellSize = {50, 40};
    g->cellSpacing = {5, 6};
    g->padding = {10, 0, 20, 0};
    for (int i = 0; i < 7; ++i) element("icon", &grid->object(), {0, 0}, {1, 1});
    grid->object().child(4)->setActive(false); // hidden entries leave no gap
    g->rebuild();
    auto cell = [&](int i) { return grid->object().child(i)->get<UiRect>(); };
    expectNear(cell(0)->localPosition(), {-150 + 10 + 25, 150 - 20 - 20}, "first cell");
    expectNear(cell(5)->localPosition(), {-150 + 10 + 55 + 25, 150 - 20 - 46 - 20}, "after the hidden one");
    expectNear(cell(6)->size(), {50, 40}, "cell size");

    // A grid's cell size may change at run time; reactivation lays it out again at once.
    grid->object().setActive(false);
    g->cellSize = {20, 20};
    grid->object().setActive(true);
    expectNear(cell(6)->size(), {20, 20}, "rebuilt on reactivation");
}

TEST_F(UiLayout, ListsGrowToFitTheirContentFromTheTop) {
    UiRect* list = element("list", &root(), {0, 0}, {200, 10});
    list->pivot = {0.5f, 1};
    auto* v = list->object().add<VerticalLayout>();
    v->fitContent = true;
    v->spacing = 4;
    float topBefore = list->worldCorners()[1].y;
    for (int i = 0; i < 4; ++i) element("entry", &list->object(), {0, 0}, {200, 50});
    v->rebuild();
    EXPECT_FLOAT_EQ(list->size().y, 4 * 50 + 3 * 4);
    EXPECT_FLOAT_EQ(list->worldCorners()[1].y, topBefore);
    EXPECT_FLOAT_EQ(list->object().child(3)->get<UiRect>()->localPosition().y, -(3 * 54 + 25));

    // A log grows up instead: its bottom edge stays, whatever its pivot.
    for (float pivotY : {0.0f, 0.5f, 1.0f}) {
        UiRect* log = element("log", &root(), {0, 0}, {200, 10});
        log->pivot = {0, pivotY};
        auto* up = log->object().add<VerticalLayout>();
        up->fitContent = up->growUp = true;
        const float bottomBefore = log->worldCorners()[0].y;
        for (int i = 0; i < 3; ++i) element("line", &log->object(), {0, 0}, {200, 30});
        up->rebuild();
        EXPECT_FLOAT_EQ(log->size().y, 90) << pivotY;
        EXPECT_FLOAT_EQ(log->worldCorners()[0].y, bottomBefore) << pivotY;
    }
}

} // namespace
} // namespace fm
