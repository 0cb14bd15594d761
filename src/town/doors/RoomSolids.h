#pragma once
// The solids a room's walls and floor are made of, shared by the town's rooms and the players' houses.
// A wall drawn cut away on the camera's side still stands full height for walking, but only the part
// that is drawn is seen by the camera and the pointer: the rest stops feet and nothing else, so a
// close-up behind a player standing by that wall looks over it into the room as the follow view does.
#include "engine/math/Vec.h"

namespace fm {

class Object;

/// A box of the room that stops feet and is seen by the camera, centred at `centre` in the parent's frame.
Object* addRoomSolid(Object& parent, vec3 centre, vec3 size);

/// A wall box drawn only up to the height `drawnTop` (in the parent's frame): below it a solid like
/// any other, above it an unseen one that only stops feet. A wall lying wholly above is all unseen.
void addCutAwayWall(Object& parent, vec3 centre, vec3 size, float drawnTop);

} // namespace fm
