/*
 * Turns drags, wheel notches and reveal requests into a clamped position for the content. They all
 * go through moveBy, which works in canvas units, and then setPosition, which takes 0..1. No
 * separate scroll offset is kept: position() derives it from the content's anchoredPosition, so
 * resizing the view or content changes the fraction it reports.
 */
#include "engine/ui/ScrollList.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <algorithm>

namespace fm {

// Content is pinned at the list's top left; scrolling moves it up (y) and left (x).
glm::vec2 ScrollList::overflow() const {
    auto* view = get<UiRect>();
    if (!view || !content) return {0, 0};
    return glm::max(content->size() - view->size(), glm::vec2(0));
}

glm::vec2 ScrollList::position() const {
    glm::vec2 room = overflow();
    if (!content) return {0, 0};
    glm::vec2 offset{-content->anchoredPosition.x, content->anchoredPosition.y};
    // An axis with no overflow reports 0, which avoids dividing by zero.
    return {room.x > 0 ? offset.x / room.x : 0, room.y > 0 ? offset.y / room.y : 0};
}

void ScrollList::setPosition(glm::vec2 normalised) {
    if (!content) return;
    glm::vec2 room = overflow();
    glm::vec2 n = glm::clamp(normalised, glm::vec2(0), glm::vec2(1));
    // The offset only counts from the top left once anchors and pivot sit there, so they are set
    // before the position.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->setAnchoredPosition({horizontal ? -n.x * room.x : 0, vertical ? n.y * room.y : 0});
}

void ScrollList::moveBy(glm::vec2 units) {
    glm::vec2 room = overflow();
    glm::vec2 now = position() * room;
    // With 300 units of overflow, dragging up by 30 raises the vertical position by 0.1.
    glm::vec2 next = now + glm::vec2(-units.x, units.y);
    setPosition({room.x > 0 ? next.x / room.x : 0, room.y > 0 ? next.y / room.y : 0});
}

void ScrollList::reveal(const UiRect& entry) {
    auto* view = get<UiRect>();
    if (!view || !content) return;
    // The entry's top and bottom measured down from the content's top.
    float top = content->localBox().max.y - (entry.localPosition().y + entry.localBox().max.y);
    float bottom = top + entry.size().y;
    float shown = position().y * overflow().y;
    if (top < shown)
        moveBy({0, top - shown});
    else if (bottom > shown + view->size().y)
        moveBy({0, bottom - shown - view->size().y});
}

void ScrollList::onDrag(const PointerEvent& e) {
    Canvas* c = get<UiRect>() ? get<UiRect>()->canvas() : nullptr;
    float scale = c ? c->scaleFactor() : 1;
    moveBy(e.delta / scale);
}

void ScrollList::onScroll(const PointerEvent& e) { moveBy({0, -e.scroll.y * wheelStep}); }

REGISTER_BEHAVIOUR(ScrollList)

} // namespace fm
