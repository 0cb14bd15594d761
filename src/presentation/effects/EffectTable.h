#pragma once
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

struct Effect;

/// One named emitter of the particle service and the effect it shows.
struct NamedEffect {
    std::string name, effect;
    FIELDS(name, effect)
};

/// The game's effect table as authored in data/presentation/effects.json: the named emitters, the
/// numbered table (an entry's position is its number) and the footstep dust by ground.
struct EffectTable {
    std::vector<NamedEffect> named;
    std::vector<std::string> allParts, feetDust;
    FIELDS(named, allParts, feetDust)

    static constexpr const char* address = "presentation/effects.json";
    static EffectTable load();
    /// An effect by name: the game's own folder first, then the engine's shared effects.
    static Effect resolve(const std::string& name);
};

} // namespace fm
