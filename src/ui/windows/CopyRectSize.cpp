#include "ui/windows/CopyRectSize.h"

#include "engine/scene/Registry.h"

namespace fm {

void CopyRectSize::onCreate() {
    if (!myRect) myRect = Ref<UiRect>(get<UiRect>());
}

void CopyRectSize::copy() {
    if (!copyRect || !myRect) return;
    // Sizes are read in window pixels so a copy under another canvas scale still covers the original.
    const auto from = copyRect->worldCorners();
    const auto to = myRect->worldCorners();
    const glm::vec2 size(from[2].x - from[0].x, from[2].y - from[0].y);
    const glm::vec2 mine(to[2].x - to[0].x, to[2].y - to[0].y);
    const glm::vec2 local = myRect->size();
    const glm::vec2 scale(mine.x > 0 ? local.x / mine.x : 1, mine.y > 0 ? local.y / mine.y : 1);
    myRect->setSize(size * scale);
    myRect->setWorldPosition((glm::vec2(from[0]) + glm::vec2(from[2])) * 0.5f +
                             (myRect->pivot - glm::vec2(0.5f)) * size);
}

REGISTER_BEHAVIOUR(CopyRectSize)

} // namespace fm
