/*
 * Raises a request below three to three and cuts a larger one to the segment count, then shows
 * that many segments and stretches the collider to match.
 */
#include "player/movement/Ladder.h"

#include "engine/math/Vec.h"
#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(Ladder)

void Ladder::SetToLevel(int level) {
    const int segments = static_cast<int>(ladderLevels.size());
    if (level < 3)
        level = 3;
    else if (level > segments)
        level = segments;
    for (int i = 0; i < segments; ++i)
        if (ladderLevels[i]) ladderLevels[i]->setActive(i < level);
    if (!ladderCollider) return;
    vec3 p = ladderCollider->localPosition();
    vec3 s = ladderCollider->localScale();
    // Level 4 gives centre 2 and scale 4.
    ladderCollider->setLocalPosition({p.x, level * 0.5f, p.z});
    ladderCollider->setLocalScale({s.x, static_cast<float>(level), s.z});
}

} // namespace fm
