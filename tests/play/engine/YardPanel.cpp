// The yard's interface: a notice card and a name tag over the cottage.
#include "YardScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RayTester.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/WorldLabel.h"

namespace fm::yard {
namespace {

// Builds the interface as a tree of rects under one canvas: rectUnder makes a placed object, and
// card and line put an image or a text on it. Anchor and pivot are the same point, so a place is
// measured from that point of the parent to the same point of the child, with y pointing up. Only
// the notice is returned; the tag has to be found by its name.
UiRect* rectUnder(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    auto* r = Scene::current().create(name, parent)->add<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    r->sync();
    return r;
}

UiImage* card(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    auto* img = rectUnder(parent, name, anchor, at, size)->object().add<UiImage>();
    img->color = palette::cream;
    img->cornerRadius = 22;
    img->shadow = true;
    img->shadowSoftness = 14;
    img->shadowOffset = {0, -6};
    return img;
}

// The box is one and a half times the letter size high: 42 for 28, 31.5 for 21. Small lines placed
// 36 apart thus keep 4.5 between them.
Text* line(Object* parent, glm::vec2 at, float width, const char* text, float size) {
    auto* t = rectUnder(parent, "Line", {0, 1}, at, {width, size * 1.5f})->object().add<Text>();
    t->text = text;
    t->size = size;
    return t;
}

} // namespace

Object* addTextPanel(const Yard& yard) {
    Object* root = Scene::current().create("Interface");
    root->add<Canvas>();
    root->add<UiRayTester>();

    Object* notice = &card(root, "Notice", {1, 1}, {-24, -24}, {440, 236})->object();
    line(notice, {24, -18}, 400, "<sprite=9> <b>Harbour notice</b>", 28);
    line(notice, {24, -64}, 400, "Fresh <color=teal><b>mackerel</b></color> today: <sprite=11> <b>1,250</b>", 21);
    line(notice, {24, -100}, 400, "Улов дня: <color=coral>карась</color> и <b>окунь</b>", 21);
    line(notice, {24, -136}, 400, "今日は<color=teal>晴れ</color>、<b>お祭り</b>です！", 21);
    auto* icons = rectUnder(notice, "Icons", {0, 1}, {24, -176}, {400, 40});
    auto* grid = icons->object().add<GridLayout>();
    // Six cells of 36 with five gaps of 8 take 256 of the 400 across, so the icons fit in one row.
    // The grid places them, so each is created at {0, 0}.
    grid->cellSize = {36, 36};
    grid->cellSpacing = {8, 0};
    for (int icon : {3, 19, 14, 18, 4, 1})
        rectUnder(&icons->object(), "Icon", {0, 1}, {0, 0}, {36, 36})->object().add<UiImage>()->icon = icon;

    // The cottage's name tag, kept over its roof by the camera's projection.
    auto* tag = card(root, "Cottage tag", {0, 0}, {0, 0}, {168, 48});
    tag->cornerRadius = -1;
    tag->shadowSoftness = 8;
    auto* label = rectUnder(&tag->object(), "Name", {0.5f, 0.5f}, {0, 0}, {168, 48})->object().add<Text>();
    label->text = "<sprite=9> Cottage";
    label->size = 22;
    label->bold = true;
    label->align = TextAlign::Center;
    label->valign = TextVAlign::Middle;
    // Moves the tag to where the point 5.5 above the cottage's position falls on screen, so the
    // tag's own {0, 0} is only a starting place.
    auto* follow = tag->object().add<WorldLabel>();
    follow->target = Ref<Object>(yard.house);
    follow->worldOffset = {0, 5.5f, 0};
    return notice;
}

} // namespace fm::yard
