#pragma once
// Objects whose moves someone asked to hear of. The physics world asks for the objects that carry
// colliders, so that a query made after a few things moved looks at those alone rather than at every
// collider of the scene.
#include <vector>

namespace fm {
class Object;

namespace movedObjects {
/// Starts (or stops) hearing of an object's moves; calls are counted, so several colliders on one
/// object each ask once. While asked for, a change of its world matrix, its own or from above, files it.
void watch(const Object& object, bool on);
/// The watched objects moved since the last call, each once, in the order they first moved.
std::vector<Object*> take();
} // namespace movedObjects
} // namespace fm
