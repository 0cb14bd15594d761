/*
 * Keeps one shared table of layer names and, for each layer, a row of 32 bits saying which layers
 * it meets. Changes to the matrix raise a version number, which PhysicsWorld::syncBody compares
 * with the one a body was added under to know when its filter is stale.
 */
#include "engine/physics/Layers.h"

#include "engine/core/SlotNames.h"

#include <array>

namespace fm {
namespace {
struct LayerTable {
    SlotNames<Layers::count> names;
    std::array<unsigned, Layers::count> matrix;
    unsigned version = 1;
    LayerTable() { fill(); }
    void fill() {
        names = {};
        const std::pair<int, const char*> builtIn[] = {
            {0, "Default"},
            {1, "Effects"},
            {2, "Ignore Raycast"},
            {4, "Water"},
            {5, "UI"},
            {6, "CarryItem"},
            {7, "ItemThrow"},
            {8, "Char"},
            {9, "NPC"},
            {10, "Tiles"},
            {11, "Building"},
            {12, "Damageable"},
            {13, "VehicleForPlayers"},
            {14, "Animal"},
            {15, "Held"},
            {16, "Vehicle"},
            {17, "Camera"},
            {18, "Trigger"},
            {21, "Attached"},
        };
        for (auto& [layer, name] : builtIn) names.rename(layer, name);
        matrix.fill(Layers::everything);
        // Raised, not set back to 1, so that bodies filtered under the old matrix still see a
        // difference after a reset.
        ++version;
    }
};
LayerTable& table() {
    static LayerTable t;
    return t;
}
// Guards both the array index and the shift, which is undefined for a negative or too large count.
bool inRange(int layer) { return layer >= 0 && layer < Layers::count; }
} // namespace

int Layers::byName(std::string_view name) { return table().names.byName(name); }

std::string_view Layers::name(int layer) { return table().names.name(layer); }

void Layers::setName(int layer, std::string name) { table().names.rename(layer, std::move(name)); }

unsigned Layers::mask(std::initializer_list<std::string_view> names) { return table().names.mask(names); }

bool Layers::collides(int a, int b) { return inRange(a) && inRange(b) && (table().matrix[a] & (1u << b)); }

void Layers::setCollides(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) return;
    auto& m = table().matrix;
    if (collide) {
        // Both rows are written to keep the matrix symmetric: for layers 8 and 9, row 8 gains bit
        // 9 (512) and row 9 gains bit 8 (256).
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    ++table().version;
}

unsigned Layers::collisionMask(int layer) { return inRange(layer) ? table().matrix[layer] : 0u; }
unsigned Layers::version() { return table().version; }
void Layers::reset() { table().fill(); }

} // namespace fm
