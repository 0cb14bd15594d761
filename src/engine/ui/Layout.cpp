/*
 * Arranges the active child rectangles of an object in a row, a column or a grid. rebuild measures
 * the space inside the padding and hands it to the subclass's place, which positions each child
 * through putAt and returns the size the content takes up; with fitContent the group then resizes
 * itself to that.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace fm {

void LayoutGroup::rebuild() {
    auto* own = get<UiRect>();
    if (!own) return;
    std::vector<UiRect*> children;
    for (Object* c : object().children())
        if (auto* r = c->get<UiRect>(); r && c->activeSelf()) children.push_back(r);
    glm::vec2 inner = own->size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    glm::vec2 content = place(children, inner);
    if (fitContent) {
        // Grows from the top left, so that a list's first entries stay put as entries are added; or
        // from the bottom left, so that the newest entry stays put.
        glm::vec2 want = content + glm::vec2(padding.x + padding.y, padding.z + padding.w);
        glm::vec2 grow = want - own->size();
        // The position is that of the pivot, so it must shift as the size grows. With pivot y 0.5
        // and 40 more height it moves 20 down, which keeps the top edge still, or 20 up with
        // growUp, which keeps the bottom.
        own->anchoredPosition += grow * glm::vec2(own->pivot.x, growUp ? own->pivot.y : -(1 - own->pivot.y));
        own->sizeDelta += grow;
    }
    own->sync();
}

void LayoutGroup::putAt(UiRect& child, glm::vec2 at) {
    auto* group = child.parentRect();
    glm::vec4 pad = group ? group->get<LayoutGroup>()->padding : glm::vec4(0);
    // Read before the anchors change, since a stretched child's size depends on them.
    glm::vec2 size = child.size();
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // at runs right and down from the padded top left corner, while y points up here. With padding
    // 10, at 0 and a width of 100, a pivot of 0.5 lands at x 60.
    child.anchoredPosition = {pad.x + at.x + size.x * child.pivot.x, -(pad.z + at.y) - size.y * (1 - child.pivot.y)};
}

glm::vec2 HorizontalLayout::place(const std::vector<UiRect*>& children, glm::vec2 area) {
    float x = 0, tallest = 0;
    for (auto* c : children) {
        // crossAlign 0 puts the child at the top, 0.5 in the middle and 1 at the bottom.
        putAt(*c, {x, (area.y - c->size().y) * crossAlign});
        x += c->size().x + spacing;
        tallest = std::max(tallest, c->size().y);
    }
    return {children.empty() ? 0 : x - spacing, tallest};
}

glm::vec2 VerticalLayout::place(const std::vector<UiRect*>& children, glm::vec2 area) {
    float y = 0, widest = 0;
    for (auto* c : children) {
        putAt(*c, {(area.x - c->size().x) * crossAlign, y});
        y += c->size().y + spacing;
        widest = std::max(widest, c->size().x);
    }
    return {widest, children.empty() ? 0 : y - spacing};
}

glm::vec2 GridLayout::place(const std::vector<UiRect*>& children, glm::vec2 area) {
    // The last cell needs no spacing after it, hence the one added to the area: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. At least 1 keeps the divisions below valid.
    int perRow =
        columns > 0 ? columns : std::max(1, int(std::floor((area.x + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    for (std::size_t i = 0; i < children.size(); ++i) {
        UiRect& c = *children[i];
        c.anchorMin = c.anchorMax = {0, 1};
        // Has to precede putAt, which takes the child's current size.
        c.sizeDelta = cellSize;
        int col = int(i) % perRow, row = int(i) / perRow;
        putAt(c, {col * (cellSize.x + cellSpacing.x), row * (cellSize.y + cellSpacing.y)});
    }
    // Rounds up: 7 children at 3 per row make 9 / 3 = 3 rows.
    int rows = (int(children.size()) + perRow - 1) / perRow;
    int usedColumns = std::min<int>(perRow, int(children.size()));
    return {usedColumns * (cellSize.x + cellSpacing.x) - (usedColumns ? cellSpacing.x : 0),
            rows * (cellSize.y + cellSpacing.y) - (rows ? cellSpacing.y : 0)};
}

REGISTER_BEHAVIOUR(HorizontalLayout)
REGISTER_BEHAVIOUR(VerticalLayout)
REGISTER_BEHAVIOUR(GridLayout)

} // namespace fm
