#pragma once
// What the creature scenarios share: the shipped game hosted with its navigation area running, so
// the island's creatures come to life round the players, and questions about the creatures alive.
#include "../levels/LevelStage.h"
#include "../player/PlayerStage.h"

#include "animals/AnimalAI.h"

#include <string>
#include <vector>

namespace fm {
class ParticleSystem;
}

namespace fm::test {

/// Hosts the main scene as the host button does: the world shared and the navigation area spawned.
void runNavigationArea();

/// The island most creature scenarios start on: seed 2026 hosted by a lone player at the dock, the
/// world shared and the navigation area running, so creatures come to life round the player.
class CreatureIsland {
public:
    explicit CreatureIsland(bool drawing = false);
    bool ready() const { return stage.ready(); }
    Game& game() { return stage.game(); }
    CharMovement& player() { return stage.player(); }
    /// A creature of `kind` made on the grass by the dock, `east` tiles east of a tile with room to
    /// its west; null when there is no such grass or it cannot be made.
    AnimalAI* spawnByTheDock(int kind, int east = 2);
    /// The grass tile by the dock that `spawnByTheDock` counts from; (-1, -1) when there is none.
    static ivec2 dockGrass();

    PlayerStage stage;
};
/// The spawned creatures this peer has, alive or not.
std::vector<AnimalAI*> liveCreatures();
/// The spawned creatures within `reach` of a point on the ground plane.
std::vector<AnimalAI*> creaturesNear(vec3 at, float reach);
/// Creatures by kind, for reports: "kind:count kind:count".
std::string kindsText(const std::vector<AnimalAI*>& creatures);
/// Whether the emitter has a live particle within `reach` of a point on the ground plane.
bool particlesNear(const ParticleSystem* emitter, vec3 at, float reach);

} // namespace fm::test
