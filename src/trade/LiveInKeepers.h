#pragma once
// Keepers who live at their work place, such as the museum's and the bank's: they have no house in
// town, so the building standing is what brings them in. The host gives such a keeper a map agent at
// the building's door when its interior is made and again each morning; from there the keeper's plan
// keeps it at its desk.
#include "residents/schedule/Locations.h"

namespace fm {

namespace liveinkeepers {

/// The resident whose work place is `where`; -1 when no one works there.
int keeperOf(Locations where);
/// Host: the keeper of `where` comes to work when the building stands and it is not about already.
void bringToWork(Locations where);

} // namespace liveinkeepers

} // namespace fm
