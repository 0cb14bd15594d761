#pragma once
// The table of carryable templates (authored on the save manager, by number) and the ground a new
// carryable is put on.
#include "engine/math/Vec.h"

#include <string>

namespace fm {
class Object;
}

namespace fm::carry {

/// The template name of a carryable number, or none outside the table.
const std::string* templateName(int prefabId);
const Object* findTemplate(int prefabId);
/// The height of the map column under a position, for a carryable spawned on the ground.
float groundUnder(vec3 pos);

} // namespace fm::carry
