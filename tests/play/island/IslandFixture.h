#pragma once
// A small stage for island scenarios: the world manager, the level store and the generator as the
// main scene has them, plus helpers to fingerprint the layers and draw an overview picture.
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"

#include <cstdint>
#include <string>

namespace fm::test {

/// Creates the managers once per process; they live for the whole test program.
void ensureIslandManagers();
/// Generates an island at once with the real generator.
void generateIsland(std::int32_t seed);
/// A fingerprint of the generated layers (heights, grounds, objects, statuses, kept grounds, water).
std::uint64_t layerChecksum();
/// Writes a top-down picture of the map's layers (height-shaded grounds, objects, water) as a PNG.
void writeOverviewPng(const std::string& path, int scaleDown = 1);
/// Writes the map's biomes, one colour per biome, as a PNG.
void writeBiomePng(const std::string& path);

} // namespace fm::test
