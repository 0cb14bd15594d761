/*
 * Builds box colliders for a room, and splits a wall at its drawn height into a lower box and an
 * upper one on a layer of its own.
 */
#include "town/doors/RoomSolids.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace fm {

Object* addRoomSolid(Object& parent, vec3 centre, vec3 size) {
    Object* solid = Scene::current().create("roomSurface", &parent);
    solid->setLocalPosition(centre);
    solid->add<BoxCollider>()->size = size;
    return solid;
}

void addCutAwayWall(Object& parent, vec3 centre, vec3 size, float drawnTop) {
    const float bottom = centre.y - size.y / 2, top = centre.y + size.y / 2;
    // A wall centred at 1.5 and 3 high with drawnTop 1 gives a box 1 high at 0.5 and one 2 high at
    // 2. Clamping leaves a single box when drawnTop is outside the wall.
    const float split = std::clamp(drawnTop, bottom, top);
    if (split > bottom) {
        const float seen = split - bottom;
        addRoomSolid(parent, vec3(centre.x, bottom + seen / 2, centre.z), vec3(size.x, seen, size.z));
    }
    if (top > split) {
        const float unseen = top - split;
        Object* wall = addRoomSolid(parent, vec3(centre.x, split + unseen / 2, centre.z), vec3(size.x, unseen, size.z));
        wall->name = "unseenWall";
        if (const int layer = Layers::byName("Ignore Raycast"); layer >= 0) wall->setLayer(layer);
    }
}

} // namespace fm
