#pragma once
// How a variant template (or a scene object made from a template) is laid over its base, on the data
// itself: members replace members; behaviours are matched by type (fields replace fields, "remove": true
// drops one); children are matched by name and merged the same way; anything unmatched is added. Every
// object and behaviour remembers the file it came from ("$file"), so problems name the right file.
#include "engine/assets/Json.h"

#include <string>

namespace fm::spec {

/// Marks an object description, its behaviours and its children with the file they came from.
void stampFile(Json& object, const std::string& file);
/// `over` laid on `base`.
Json merge(const Json& base, const Json& over);

} // namespace fm::spec
