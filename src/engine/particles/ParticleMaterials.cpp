#include "engine/particles/ParticleMaterials.h"

#include <array>

namespace fm {

namespace {
constexpr std::array kMaterials{
    ParticleMaterial{"puff", 0, false},  // soft round cloud: dust, steam
    ParticleMaterial{"smoke", 1, false}, // wider, fainter cloud
    ParticleMaterial{"spark", 2, true},  // four-pointed twinkle
    ParticleMaterial{"leaf", 3, false},  // leaf with a midrib
    ParticleMaterial{"chip", 4, false},  // faceted chunk: wood, stone
    ParticleMaterial{"drop", 5, false},  // water drop
    ParticleMaterial{"ring", 6, false},  // ripple ring
    ParticleMaterial{"mark", 7, false},  // soft-edged stripe: tyre marks, trails
    ParticleMaterial{"paint", 8, false}, // crisp blob
};
} // namespace

const ParticleMaterial* findParticleMaterial(std::string_view name) {
    for (const auto& look : kMaterials)
        if (look.name == name) return &look;
    return nullptr;
}

} // namespace fm
