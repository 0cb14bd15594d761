#pragma once
// Sizing a shown creature or thing to where it is shown: the museum's cases and the island's display
// stands show models of every size at a size of their own.
namespace fm {

class Model;
class Object;

/// Scales and moves `placed` so that `model`, drawn on it, is `size` long at its widest and stands
/// with the middle of its base on the parent's origin.
void fitModel(Object& placed, const Model& model, float size);

} // namespace fm
