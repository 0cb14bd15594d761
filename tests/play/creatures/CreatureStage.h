#pragma once
// What the creature scenarios share: the shipped game hosted with its navigation area running, so
// the island's creatures come to life round the players, and questions about the creatures alive.
#include "../levels/LevelStage.h"
#include "../player/PlayerStage.h"

#include "animals/AnimalAI.h"

#include <string>
#include <vector>

namespace fm::test {

/// Hosts the main scene as the host button does: the world shared and the navigation area spawned.
void runNavigationArea();
/// The spawned creatures this peer has, alive or not.
std::vector<AnimalAI*> liveCreatures();
/// The spawned creatures within `reach` of a point on the ground plane.
std::vector<AnimalAI*> creaturesNear(vec3 at, float reach);
/// Creatures by kind, for reports: "kind:count kind:count".
std::string kindsText(const std::vector<AnimalAI*>& creatures);

} // namespace fm::test
