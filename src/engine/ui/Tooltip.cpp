/*
 * Waits for the pointer to rest, then fills, sizes and places a card that the canvas's tooltips
 * share. Entering starts a timer, onFrame shows the card once the delay has passed, and exit,
 * disabling or loss of hover hides it. The card is found by its object name under the canvas, so
 * no tooltip stores a pointer to it.
 */
#include "engine/ui/Tooltip.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace fm {
namespace {
constexpr const char* cardName = "Tooltip card";
constexpr float maxWidth = 320, margin = 12;
} // namespace

// Null without a UiRect or a canvas, so callers check it. A new card starts inactive, with its
// pivot at the top left, which show() relies on when clamping.
Object* Tooltip::card() const {
    auto* rect = get<UiRect>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return nullptr;
    if (Object* found = canvas->object().find(cardName)) return found;
    Object* o = Scene::current().create(cardName, &canvas->object());
    auto* r = o->add<UiRect>();
    r->pivot = {0, 1};
    auto* panel = o->add<UiImage>();
    panel->color = palette::paper;
    panel->cornerRadius = 12;
    panel->shadow = true;
    panel->raycastTarget = false;
    Object* label = Scene::current().create("Text", o);
    label->add<UiRect>()->stretch(margin);
    auto* t = label->add<Text>();
    t->size = 20;
    t->raycastTarget = false;
    o->setActive(false);
    return o;
}

void Tooltip::onPointerEnter(const PointerEvent&) {
    hovering_ = true;
    enteredAt_ = Time::unscaledTime();
}

void Tooltip::onFrame() {
    if (hovering_ && !showing_ && !text.empty() && Time::unscaledTime() - enteredAt_ >= delay) show();
    // Also catches a hover that moved on without an exit event reaching this tooltip.
    if (showing_ && UiEvents::hovered() != objectPtr()) hide();
}

void Tooltip::show() {
    Object* o = card();
    if (!o) return;
    showing_ = true;
    auto* t = o->find("Text")->get<Text>();
    t->text = text;
    auto* r = o->get<UiRect>();
    Canvas* canvas = r->canvas();
    float scale = canvas->scaleFactor();
    // Measured unwrapped first, then wrapped at the widest a card may be.
    float width = std::min(t->preferredWidth(), maxWidth);
    r->setSize({width + 2 * margin, 200});
    // The wrapped height depends on the width just set, so this comes after the first setSize; the
    // 200 is only a placeholder height.
    float height = t->preferredHeight();
    r->setSize({width + 2 * margin + 1, height + 2 * margin});
    o->setSiblingIndex(1 << 20);
    o->setActive(true);
    glm::vec2 screen = Canvas::screenSize();
    glm::vec2 size = r->size() * scale;
    glm::vec2 at = UiEvents::pointerPosition() + glm::vec2(16, -20);
    at.x = std::clamp(at.x, 0.0f, std::max(0.0f, screen.x - size.x));
    // The card hangs down from its top edge, so y may not go below its height: a card 80 pixels
    // high stays at y 80 or more.
    at.y = std::clamp(at.y, size.y, std::max(size.y, screen.y));
    r->setWorldPosition(at);
}

void Tooltip::hide() {
    hovering_ = false;
    if (!showing_) return;
    showing_ = false;
    if (Object* o = card()) o->setActive(false);
}

REGISTER_BEHAVIOUR(Tooltip)

} // namespace fm
