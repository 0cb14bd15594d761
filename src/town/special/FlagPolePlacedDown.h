#pragma once
// FlagPolePlacedDown: marks a flag pole among the town's objects. It holds nothing and does nothing;
// the mark is there for the pole's object to be told apart from the town's other poles.
#include "engine/scene/Behaviour.h"

namespace fm {

class FlagPolePlacedDown : public Behaviour {};

} // namespace fm
