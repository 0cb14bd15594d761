/*
 * Sets up the managers a generated map needs, fills the map from a seed and reads it back as one
 * number or as pictures. Everything goes through the shared WorldManager and GenerateMap
 * instances, so a new generation replaces what the readers see. generateIsland creates the
 * managers itself, but the checksum and both picture writers use the instances unchecked and need
 * a generation before them.
 */
#include "IslandFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "support/Print.h"
#include "world/grid/MapStorer.h"
#include "world/objects/ObjectTables.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fm::test {

void ensureIslandManagers() {
    // The world manager stands for the whole set: once one exists, nothing is added, not even a
    // lacking store or generator.
    if (WorldManager::instance()) return;
    Object* root = Scene::current().create("Managers");
    root->add<WorldManager>();
    root->add<MapStorer>();
    // The generator's own start would draw a title island; scenarios generate their own seeds.
    Object* generator = Scene::current().create("Generator", root);
    generator->add<GenerateMap>()->setEnabled(false);
    Engine::frame(1.0f / 60); // the scene start gives the world its fresh layers once
}

void generateIsland(std::int32_t seed) {
    ensureIslandManagers();
    GenerateMap::instance()->generateNow(seed);
}

std::uint64_t layerChecksum() {
    const auto& world = *WorldManager::instance();
    Print print;
    // The pinned sums in IslandTest.cpp depend on what is folded here, so adding, dropping or
    // reordering a layer can change them all.
    const auto mix = [&](std::uint32_t v) { print.foldBytes(v); };
    for (int x = 0; x < WorldManager::mapSize; ++x)
        for (int y = 0; y < WorldManager::mapSize; ++y) {
            mix(static_cast<std::uint32_t>(world.heightMap(x, y)));
            mix(static_cast<std::uint32_t>(world.tileTypeMap(x, y)));
            mix(static_cast<std::uint32_t>(world.onTileMap(x, y)));
            mix(static_cast<std::uint32_t>(world.onTileStatusMap(x, y)));
            mix(static_cast<std::uint32_t>(world.tileTypeStatusMap(x, y)));
            mix(world.waterMap(x, y) ? 1u : 0u);
        }
    return print.value();
}

void writeOverviewPng(const std::string& path, int scaleDown) {
    const auto& world = *WorldManager::instance();
    // One tile is picked per block, not averaged. scaleDown must be at least 1; a remainder is
    // dropped, so 1000 tiles at 3 give 333 pixels.
    const int size = WorldManager::mapSize / scaleDown;
    Image picture(size, size, {0, 0, 0, 255});
    const vec3 shallow = hexColour("5fd0c8"), deep = hexColour("1f4f8d");
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const int x = px * scaleDown, y = (size - 1 - py) * scaleDown; // north (+y) at the top
            const int h = world.heightMap(x, y);
            vec3 c = hexColour(
                world.tileTypes[static_cast<std::size_t>(std::clamp(world.tileTypeMap(x, y), 0, 44))].tileColorOnMap);
            if (world.waterMap(x, y)) {
                // Height 0 or above is fully shallow, -2 is halfway, -4 and below fully deep.
                c = glm::mix(shallow, deep, std::clamp(-h / 4.0f, 0.0f, 1.0f));
            } else {
                const int west = world.heightMap.get(x - 1, y, h), south = world.heightMap.get(x, y + 1, h);
                // Height 1 gives 0.855 of the ground colour and height 4 gives 0.96; a higher
                // neighbour on either tested side takes off 0.12.
                c *= 0.82f + 0.035f * static_cast<float>(h) + (west > h || south > h ? -0.12f : 0.0f);
                const int id = world.onTileMap(x, y);
                // Grass keeps the ground colour. Other objects cover it by half, or by 85% when
                // taller than 2.
                if (const auto* rules = world.settingsOf(id); rules && !rules->isGrass)
                    c = glm::mix(c, hexColour(rules->colour) * (rules->isWood ? 0.7f : 1.0f),
                                 rules->height > 2 ? 0.85f : 0.5f);
                else if (id < -1)
                    c = hexColour("e8654f");
            }
            // Brightness passes 1 from height 6 on (1.03), so the colour is clamped before it is
            // scaled to bytes.
            const vec3 bytes = glm::clamp(c, vec3(0), vec3(1)) * 255.0f;
            picture.set(px, py, {bytes.x, bytes.y, bytes.z, 255});
        }
    saveImage(picture, path);
}

// Asks the generator, not the world's grids. The colour table must grow with biomCount: a short
// list still compiles and leaves null pointers at its end.
void writeBiomePng(const std::string& path) {
    // One colour per biome id, in the order of GenerateMap::BiomNames.
    static const char* const colours[GenerateMap::biomCount] = {
        "f0dca4", "2f9e4a", "2f6f9d", "6fa0b0", "9ccc5a", "e6b070", "2f5d3a", "c8d070", "8a8a90",
        "2f8f9d", "1f4f8d", "5fd0c8", "9a8068", "e8654f", "6a4a6a", "b07040", "f6ead0", "6fdf6f"};
    const auto& generator = *GenerateMap::instance();
    constexpr int size = WorldManager::mapSize;
    Image picture(size, size, {0, 0, 0, 255});
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const int biome = std::clamp(generator.checkBiomType(px, size - 1 - py), 0, GenerateMap::biomCount - 1);
            const vec3 c = hexColour(colours[biome]) * 255.0f;
            picture.set(px, py, {c.x, c.y, c.z, 255});
        }
    saveImage(picture, path);
}

} // namespace fm::test
