/*
 * Builds interface pieces in code, each as a new object under a given parent in the current scene.
 * node makes the bare rectangle; card, label and picture put one component on it, and button,
 * squareList and heartRow combine those. Cards, labels and pictures ignore the pointer unless the
 * caller turns it on. Parents own the objects through the scene tree, and the returned pointers
 * serve for further setup.
 */
#include "progression/ProgressUi.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/SoundManager.h"
#include "ui/hud/HeartContainer.h"
#include "ui/text/TranslatedLabel.h"

#include <cstdlib>

namespace fm::progressui {

// With anchors on opposite corners the size is added to the parent's, so fill(6) in a 200 by 50
// button leaves 188 by 38.
Place fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

// Because anchor and pivot agree, {0.5, 1} with position {0, -18} hangs the rectangle from the top
// middle with a gap of 18.
Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, anchor, position, size}; }

Object* node(Object* parent, const std::string& name, const Place& place) {
    Object* o = Scene::current().create(name, parent);
    UiRect::addTo(o, place.anchorMin, place.anchorMax, place.pivot, place.position, place.size);
    return o;
}

UiImage* card(Object* parent, const std::string& name, const Place& place, glm::vec4 colour, float radius,
              bool shadow) {
    UiImage* image = node(parent, name, place)->add<UiImage>();
    image->color = colour;
    image->cornerRadius = radius;
    image->shadow = shadow;
    image->shadowSoftness = 12;
    image->raycastTarget = false;
    return image;
}

Text* label(Object* parent, const std::string& name, const Place& place, const std::string& text, float size,
            TextAlign align, bool bold, glm::vec4 colour) {
    Text* t = node(parent, name, place)->add<Text>();
    t->text = text;
    t->size = size;
    // Also the ceiling for auto sizing, so a label that is later allowed to shrink does not grow
    // past its given size.
    t->maxSize = size;
    t->align = align;
    t->valign = TextVAlign::Middle;
    t->bold = bold;
    t->color = colour;
    t->raycastTarget = false;
    return t;
}

Text* caption(Object* parent, const std::string& name, const Place& place, const std::string& english, float size,
              TextAlign align, bool bold, glm::vec4 colour) {
    Text* t = label(parent, name, place, english, size, align, bold, colour);
    t->object().add<TranslatedLabel>();
    return t;
}

UiImage* picture(Object* parent, const std::string& name, const Place& place, const std::string& source) {
    UiImage* image = node(parent, name, place)->add<UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    showPicture(*image, source);
    return image;
}

Button* button(Object* parent, const std::string& name, const Place& place, const std::string& text, glm::vec4 colour,
               Behaviour* owner, std::function<void()> action) {
    UiImage* back = card(parent, name, place, colour, -1, true);
    // card switches the pointer off; without this line the button's back would not receive
    // presses.
    back->raycastTarget = true;
    Object& o = back->object();
    Button* b = o.add<Button>();
    // The caption shrinks to keep a longer language's words whole on the button, and every press clicks.
    Text* words = caption(&o, "Label", fill(6), text, 22, TextAlign::Center, true, cream);
    words->autoSize = true;
    words->minSize = 12;
    // The action must not be empty, since calling an empty std::function throws. Without a
    // SoundManager the press still runs it, just silently.
    b->clicked.subscribe(owner, [action = std::move(action)] {
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonSound.get());
        action();
    });
    return b;
}

// Three parts work together: the card clips with its mask, the scroll list moves the content, and
// the grid lays out the squares. The content is returned, not the card, so squares added to it are
// placed and scrolled.
Object* squareList(Object* parent, const std::string& name, const Place& place, glm::vec2 squareSize) {
    UiImage* back = card(parent, name, place, cream, 20);
    back->raycastTarget = true;
    Object* list = back->objectPtr();
    list->add<Mask>()->cornerRadius = 20;
    // Stretched across the top edge with its pivot there and no height of its own; fitContent lets
    // the grid size it to its squares.
    Object* content = node(list, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->add<GridLayout>();
    grid->cellSize = squareSize;
    grid->cellSpacing = {8, 8};
    grid->columns = 4;
    grid->padding = {12, 12, 12, 12};
    grid->fitContent = true;
    list->add<ScrollList>()->content = Ref<UiRect>(content->get<UiRect>());
    return content;
}

void showPicture(UiImage& image, const std::string& source) {
    // Images are reused, so the tint is reset and each branch clears the field the other sets.
    // Callers that want a tint must set it after this call, as heartRow does.
    image.color = {1, 1, 1, 1};
    if (source.rfind("icon:", 0) == 0) {
        image.picture.clear();
        image.icon = std::atoi(source.c_str() + 5);
        return;
    }
    image.icon = -1;
    const Inventory* pockets = Inventory::instance();
    // A key that no item has, or a missing Inventory, gives -1, and the source is then used as the
    // picture itself.
    const int id = pockets ? pockets->idOfKey(source) : -1;
    if (id >= 0)
        ItemIcons::show(image, id);
    else
        image.picture = source;
}

void shrinkToFit(Text& text, float minSize) {
    text.autoSize = true;
    text.minSize = minSize;
    text.maxSize = text.size;
    // Without wrapping, long text has to get smaller instead of breaking onto a second line.
    text.wrap = false;
}

Object* heartRow(Object* parent, const std::string& name, const Place& place, float heart,
                 std::vector<Ref<HeartContainer>>& out) {
    Object* row = node(parent, name, place);
    out.clear();
    for (int i = 0; i < 5; ++i) {
        // Hearts stand 2 apart: at size 24 their left edges are 0, 26, 52, 78 and 104.
        const Place slot = at({0, 0.5f}, {i * (heart + 2), 0}, {heart, heart});
        UiImage* back = picture(row, "Heart " + std::to_string(i), slot, "icon:0");
        back->color = {1, 1, 1, 0.35f};
        // The local variable hides the function of the same name, so the call has to be qualified.
        UiImage* fill = picture(&back->object(), "Fill", progressui::fill(), "icon:0");
        fill->color = {0.91f, 0.396f, 0.31f, 1};
        fill->fillMethod = FillMethod::Horizontal;
        auto* h = back->object().add<HeartContainer>();
        h->heartCentre = Ref<UiImage>(fill);
        // The hearts start at 0, 20, 40, 60 and 80, so the third one stands for the points from 40
        // up to 60.
        h->showing20From = 20 * i;
        out.emplace_back(h);
    }
    return row;
}

} // namespace fm::progressui
