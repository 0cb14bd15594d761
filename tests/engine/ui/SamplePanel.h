/*
 * Small builders that grow a tree of interface objects in the current scene. sampleRect creates
 * and places an object; sampleText and sampleButton add their components on top of it, and
 * buildSamplePanel uses all three, parents before children. Most parts hang from the card's
 * top-left corner, so their y offsets are negative and run downwards. The builders return pointers
 * so that callers can go on setting fields.
 */
#pragma once
// A sample card of the interface's look: a cream panel with a soft shadow, rich text in Latin,
// Cyrillic and Japanese, icons, a progress bar, a clock fill, a round mask and two buttons.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm::test {

// One point serves as both anchors and the pivot, so `at` runs from that point of the parent to
// the same point of the element, and `size` is its full size. With {0, 1} and {40, -32} the
// top-left corner lands 40 right of and 32 below the parent's.
inline UiRect* sampleRect(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    Object* o = Scene::current().create(name, parent);
    auto* r = o->add<UiRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = anchor;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    r->sync();
    return r;
}

inline Text* sampleText(Object* parent, const char* name, glm::vec2 at, glm::vec2 size, const char* text,
                        float points) {
    auto* t = sampleRect(parent, name, {0, 1}, at, size)->object().add<Text>();
    t->text = text;
    t->size = points;
    return t;
}

inline UiImage* sampleButton(Object* parent, const char* name, glm::vec2 at, glm::vec4 colour, const char* label) {
    auto* img = sampleRect(parent, name, {0, 1}, at, {200, 56})->object().add<UiImage>();
    img->color = colour;
    img->cornerRadius = -1;
    img->shadow = true;
    img->shadowSoftness = 6;
    img->shadowOffset = {0, -3};
    img->object().add<Button>();
    // The rect starts with no size of its own; stretch() ties it to the button.
    auto* t = sampleRect(&img->object(), "Label", {0, 0}, {0, 0}, {0, 0});
    t->stretch();
    auto* text = t->object().add<Text>();
    text->text = label;
    text->size = 24;
    text->bold = true;
    text->color = palette::paper;
    text->align = TextAlign::Center;
    text->valign = TextVAlign::Middle;
    return img;
}

/// Builds the card in the middle of `canvas`; returns the card.
inline Object* buildSamplePanel(Object* canvas) {
    auto* card = sampleRect(canvas, "Sample card", {0.5f, 0.5f}, {0, 0}, {760, 540})->object().add<UiImage>();
    card->color = palette::cream;
    card->cornerRadius = 28;
    card->shadow = true;
    card->shadowSoftness = 18;
    card->shadowOffset = {0, -8};
    Object* c = &card->object();

    // Text boxes 680 wide starting at 40 end at 720, which leaves the same 40 margin on the right
    // of the 760 card.
    sampleText(c, "Title", {40, -32}, {680, 50}, "<sprite=18> <b>Fenmoor Harbour</b> <sprite=3>", 38)->color =
        palette::ink;
    sampleText(c, "Body", {40, -96}, {680, 90},
               "The tide brings <color=teal><b>3 shells</b></color> and a <color=coral>letter</color>.\n"
               "Sell for <sprite=11> <b>1,250</b>\t<size=18><color=#6b6466>(market closes at dusk)</color></size>",
               24);
    sampleText(c, "Cyrillic", {40, -190}, {680, 40}, "Привет, сосед! <b>Улов дня:</b> <color=teal>карась</color>", 24);
    sampleText(c, "Japanese", {40, -232}, {680, 40}, "こんにちは、<color=coral>島</color>の<b>お祭り</b>へようこそ！",
               24);

    // A bar of the day's progress.
    auto* track = sampleRect(c, "Track", {0, 1}, {40, -290}, {440, 22})->object().add<UiImage>();
    track->color = {0.90f, 0.86f, 0.78f, 1};
    track->cornerRadius = -1;
    auto* bar = sampleRect(&track->object(), "Bar", {0, 0}, {0, 0}, {0, 0});
    bar->stretch();
    auto* fill = bar->object().add<UiImage>();
    fill->color = palette::teal;
    fill->cornerRadius = -1;
    fill->fillMethod = FillMethod::Horizontal;
    // The bar spans the whole track and only its fill is cut: 0.68 of 440 shows about 299 units.
    fill->fillAmount = 0.68f;

    // A clock sweeping round, and a round-masked picture.
    auto* clockBack = sampleRect(c, "Clock", {0, 1}, {520, -272}, {84, 84})->object().add<UiImage>();
    clockBack->color = {0.90f, 0.86f, 0.78f, 1};
    clockBack->cornerRadius = -1;
    auto* sweep = sampleRect(&clockBack->object(), "Sweep", {0, 0}, {0, 0}, {0, 0});
    sweep->stretch(6);
    auto* sweepImage = sweep->object().add<UiImage>();
    sweepImage->color = palette::coral;
    sweepImage->cornerRadius = -1;
    sweepImage->fillMethod = FillMethod::Radial;
    sweepImage->fillOrigin = 2;
    sweepImage->fillAmount = 0.4f;

    auto* window = sampleRect(c, "Porthole", {0, 1}, {624, -272}, {84, 84})->object().add<UiImage>();
    window->color = palette::sun;
    window->cornerRadius = -1;
    window->object().add<Mask>()->cornerRadius = -1;
    // Larger than its window, so the mask has something to cut. Shifted 12 right, its left edge
    // lies at 12 - 55 = -43, just past the window's -42; a shift beyond 13 would bare the left
    // side.
    auto* big = sampleRect(&window->object(), "Fish", {0.5f, 0.5f}, {12, -6}, {110, 110})->object().add<UiImage>();
    big->icon = 3;

    // A row of icons laid out by a grid.
    auto* grid = sampleRect(c, "Icons", {0, 1}, {40, -374}, {680, 60});
    auto* layout = grid->object().add<GridLayout>();
    layout->cellSize = {52, 52};
    layout->cellSpacing = {10, 0};
    // Eleven cells of 52 with ten gaps of 10 take 672 of the grid's 680 width; a twelfth would not
    // fit in the row.
    for (int icon : {0, 1, 2, 4, 5, 6, 8, 10, 14, 15, 31}) {
        auto* im = sampleRect(&grid->object(), "Icon", {0, 1}, {0, 0}, {52, 52})->object().add<UiImage>();
        im->icon = icon;
    }
    // Every icon was created at {0, 0}, so the grid is rebuilt only once they all exist.
    layout->rebuild();

    // Buttons are 200 wide, so the first ends at 240 and the second starts 20 further on. The
    // snapshot test expects exactly two, each side at least 44.
    sampleButton(c, "Accept", {40, -452}, palette::teal, "Accept");
    sampleButton(c, "Decline", {260, -452}, palette::coral, "Later");
    sampleText(c, "Hint", {480, -458}, {250, 60}, "<size=18>Press <b>E</b> or <sprite=22> to trade</size>", 18)->color =
        palette::softInk;
    return c;
}

} // namespace fm::test
