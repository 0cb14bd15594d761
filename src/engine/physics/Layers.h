#pragma once
// Layers: the 32 physics layers, their names and the matrix saying which layers collide. An object's
// layer picks its row; queries take a mask of layers. Names are looked up at run time so that game
// data never depends on layer numbers.
#include <initializer_list>
#include <string>
#include <string_view>

namespace fm {

class Layers {
public:
    static constexpr int count = 32;
    static constexpr unsigned everything = 0xffffffffu;

    /// The layer with this name, or -1.
    static int byName(std::string_view name);
    /// The name of a layer ("" when unnamed or out of range).
    static std::string_view name(int layer);
    static void setName(int layer, std::string name);
    /// A mask of the named layers; unknown names add nothing.
    static unsigned mask(std::initializer_list<std::string_view> names);
    static unsigned bit(int layer) { return layer >= 0 && layer < count ? 1u << layer : 0u; }

    static bool collides(int a, int b);
    static void setCollides(int a, int b, bool collide);
    /// The layers that layer `layer` collides with.
    static unsigned collisionMask(int layer);
    /// Bumped on every matrix change, so the world can re-filter its bodies.
    static unsigned version();
    /// Back to the built-in names and an all-colliding matrix.
    static void reset();
};

} // namespace fm
