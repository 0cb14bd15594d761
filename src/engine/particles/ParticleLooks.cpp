#include "engine/particles/ParticleLooks.h"

#include <array>

namespace fm {

namespace {
constexpr std::array kLooks{
    ParticleLookSpec{"puff", 0, false},  // soft round cloud: dust, steam
    ParticleLookSpec{"smoke", 1, false}, // wider, fainter cloud
    ParticleLookSpec{"spark", 2, true},  // four-pointed twinkle
    ParticleLookSpec{"leaf", 3, false},  // leaf with a midrib
    ParticleLookSpec{"chip", 4, false},  // faceted chunk: wood, stone
    ParticleLookSpec{"drop", 5, false},  // water drop
    ParticleLookSpec{"ring", 6, false},  // ripple ring
    ParticleLookSpec{"mark", 7, false},  // soft-edged stripe: tyre marks, trails
    ParticleLookSpec{"paint", 8, false}, // crisp blob
};
} // namespace

const ParticleLookSpec* findParticleLook(std::string_view name) {
    for (const auto& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

} // namespace fm
