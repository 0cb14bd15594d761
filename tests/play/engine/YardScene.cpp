/*
 * Builds a seaside yard in the current scene from a grid of tiles. Functions of the tile
 * coordinates alone decide the kind of ground and the terrace level; tile meshes, heights and
 * plant placing all read them, so a change there reaches ground and plants alike. build() sets the
 * light, lays ground and water, puts house, patch and plants under one root object, and adds the
 * camera last. All scatter comes from a hash of the coordinates, not from a random generator, so
 * repeated builds give the same layout.
 */
#include "YardScene.h"
#include "engine/core/SourceDir.h"

#include "engine/render/DetailGroup.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>

namespace fm::yard {
namespace {
constexpr float kTile = 2;
// Tile bounds, inclusive at both ends, so loops over them use <= or add 1.
constexpr int kMinX = -22, kMaxX = 20, kMinZ = -10, kMaxZ = 34;
constexpr float kLevel = 1.2f;
// Lies between the two wet sand columns: x = 5 has its top at -0.28, above the water, and x = 6 at
// -0.46, below it.
constexpr float kWaterLevel = -0.36f;

enum class Ground { Grass, Path, Soil, Sand, WetSand, Seabed };

// Negative coordinates are fine: the casts wrap them to unsigned, where the multiplications
// overflow by defined rules.
std::uint32_t hash(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
// A repeatable value from 0 to 1, both ends included. A different salt gives the same tile a
// separate value, so position, turn and choice of plant need not follow one another.
float unit(int x, int z, int salt = 0) { return float(hash(x * 7 + salt, z * 13 - salt) & 0xffff) / 65535.0f; }

/// Terrace level of a tile: the yard at 0, rising in steps toward the back, the beach falling to the sea.
int level(int x, int z) {
    if (x >= 3) return 0;
    // The rules run from weak to strong, each overriding the one before. Tile (2, 12) is exempt
    // from the second step and stays at 1, while (2, 14) rises to 2.
    int back = z >= 8 ? 1 : 0;
    if (z >= 12 && !(x >= 2 && x <= 3 && z <= 13)) back = 2;
    if (z >= 17) back = 3;
    if (z == 8 && (x == -4 || x == -3)) back = 0; // a notch where steps would go
    // The left side is raised through max, so it can lift a tile but not lower it: (-17, 1) goes
    // from 0 to 2, while (-17, 20) keeps its 3.
    if (x <= -11 && z >= 3) back = std::max(back, 1);
    if (x <= -16 && z >= 0) back = std::max(back, 2);
    return back;
}

// The first match wins, from the sea inward. The path's range reaches x = 2, but the sand test
// above it takes that column there, so the path ends at x = 1.
Ground groundAt(int x, int z) {
    if (x >= 7) return Ground::Seabed;
    if (x >= 5) return Ground::WetSand;
    if (x >= 3 || (x == 2 && z < 3 && z > -8)) return Ground::Sand;
    if (x >= -6 && x <= -5 && z >= 1 && z <= 2) return Ground::Path;    // from the door
    if (z >= -1 && z <= 0 && x >= -7 && x <= 2) return Ground::Path;    // along the yard to the beach
    if (x >= -11 && x <= -8 && z >= -5 && z <= -3) return Ground::Soil; // the vegetable patch
    return Ground::Grass;
}

// World height of the tile's top surface. Only grass adds the terrace level; the other kinds have
// fixed or sloping heights, which fits because their tiles all lie where level() gives 0. A path
// moved onto a terrace would sink to yard height.
float topHeight(int x, int z) {
    switch (groundAt(x, z)) {
    case Ground::Sand:
        return -0.12f;
    case Ground::WetSand:
        return -0.28f - 0.18f * float(x - 5);
    case Ground::Seabed:
        // Falls by 0.32 a column, from -0.62 at x = 7 to -4.78 at x = 20.
        return -0.62f - 0.32f * float(x - 7);
    case Ground::Soil:
        return -0.06f;
    case Ground::Path:
        return -0.04f;
    default:
        return float(level(x, z)) * kLevel;
    }
}

glm::vec4 pal(const char* name) { return parseColour(name); }

/// One tile: a cliff body under a bevelled top slab whose edge forms the lip.
std::shared_ptr<Mesh> tileMesh(glm::vec4 top, glm::vec4 top2, glm::vec4 side, glm::vec4 side2, float bevel) {
    MeshBuilder b;
    // Deep enough to close the highest cliff: tile (2, 17) stands at 3.6 beside sand at -0.12, a
    // drop of 3.72, and its body reaches 6.3 below its top.
    const float bodyHeight = 6;
    b.bevelBox(glm::translate(glm::mat4(1), {0, -0.3f - bodyHeight / 2, 0}), {kTile - 0.04f, bodyHeight, kTile - 0.04f},
               0.0f, {side, side2});
    // The slab's top is at y = 0, so moving the mesh to a tile's height puts its surface exactly
    // there. It reaches down to -0.32, overlapping the body that starts at -0.3, and juts out 0.02
    // on each side as the lip.
    b.bevelBox(glm::translate(glm::mat4(1), {0, -0.16f, 0}), {kTile, 0.32f, kTile}, bevel,
               {glm::mix(top, top2, 0.4f), top});
    return b.finish("tile");
}

// Holds one mesh per kind of ground, shared by every tile of that kind. pick() hands out plain
// pointers, so this object has to outlive their use; buildGround keeps it until the last chunk is
// merged.
struct TileKinds {
    std::shared_ptr<Mesh> grass[3], path, soil, sand, wetSand, seabed;
    TileKinds() {
        glm::vec4 cliff = pal("cliff"), cliff2 = pal("cliff2");
        glm::vec4 g = pal("grass"), g2 = pal("grass2");
        grass[0] = tileMesh(glm::mix(g, g2, 0.15f), g * 0.9f, cliff, cliff2, 0.035f);
        grass[1] = tileMesh(glm::mix(g, g2, 0.3f), g * 0.9f, cliff, cliff2, 0.035f);
        grass[2] = tileMesh(glm::mix(g, g2, 0.22f), g * 0.9f, cliff, cliff2, 0.035f);
        path = tileMesh(pal("path"), pal("path"), pal("soil"), pal("path"), 0.0f);
        soil = tileMesh(pal("soil") * 1.1f, pal("soil") * 0.8f, pal("soil") * 0.7f, pal("soil"), 0.16f);
        sand = tileMesh(pal("sand"), pal("sand"), pal("sand") * 0.8f, pal("sand"), 0.0f);
        wetSand = tileMesh(pal("d9c48e"), pal("cdb47c"), pal("sand") * 0.7f, pal("sand") * 0.8f, 0.06f);
        seabed = tileMesh(pal("e2cf98"), pal("c8b27a"), pal("sand") * 0.6f, pal("sand"), 0.08f);
    }
    const Mesh* pick(int x, int z) const {
        switch (groundAt(x, z)) {
        case Ground::Path:
            return path.get();
        case Ground::Soil:
            return soil.get();
        case Ground::Sand:
            return sand.get();
        case Ground::WetSand:
            return wetSand.get();
        case Ground::Seabed:
            return seabed.get();
        default:
            // The hash is unsigned, so the remainder is 0 to 2 even for negative tiles. The
            // divisor must match the size of the grass array.
            return grass[hash(x, z) % 3].get();
        }
    }
};

glm::vec3 tileCentre(int x, int z) { return {float(x) * kTile, topHeight(x, z), float(z) * kTile}; }

/// The ground in chunks of 8x8 tiles, each merged into one mesh, as the game's world does.
void buildGround(Object* root) {
    TileKinds kinds;
    // Chunks at the far edges are cut short by the min calls: the last one in x starts at 18 and
    // holds only columns 18 to 20.
    for (int cx = kMinX; cx <= kMaxX; cx += 8)
        for (int cz = kMinZ; cz <= kMaxZ; cz += 8) {
            std::vector<MergeEntry> entries;
            for (int x = cx; x < std::min(cx + 8, kMaxX + 1); ++x)
                for (int z = cz; z < std::min(cz + 8, kMaxZ + 1); ++z)
                    entries.push_back({kinds.pick(x, z), glm::translate(glm::mat4(1), tileCentre(x, z))});
            auto* r = Scene::current().create("chunk", root)->add<MeshRenderer>();
            r->mesh = Mesh::merge(entries, true);
        }
}

void buildWater(Object* root) {
    MeshBuilder b;
    glm::vec4 white{1};
    // x0 is 11, the seam between tile columns 5 and 6, where the sand first dips under the water
    // level.
    float x0 = 5.5f * kTile, x1 = 140, z0 = -80, z1 = 140;
    b.polygon({{x0, kWaterLevel, z0}, {x0, kWaterLevel, z1}, {x1, kWaterLevel, z1}, {x1, kWaterLevel, z0}},
              {white, white}, 0, 1);
    auto water = Material::named("water", ShaderKind::Water);
    water->doubleSided = true;
    water->castsShadows = false;
    auto* r = Scene::current().create("water", root)->add<MeshRenderer>();
    r->mesh = b.finish("water");
    r->sharedMaterials = {water};
    r->castShadows = false;
    // The sea floor beyond the yard, so the deep water has a bottom to be deep above.
    MeshBuilder floor;
    glm::vec4 deep = parseColour("c9b98a");
    // Wound like the water sheet, so it also faces up. The outermost seabed column has its body
    // down to about -11, past this floor at -9, which leaves no gap below that edge.
    floor.polygon({{x0, -9, z0}, {x0, -9, z1}, {x1, -9, z1}, {x1, -9, z0}}, {deep, deep}, 0, 1);
    auto* f = Scene::current().create("seafloor", root)->add<MeshRenderer>();
    f->mesh = floor.finish("seafloor");
    f->castShadows = false;
}

// Yaw is in degrees, which is why callers multiply unit() by 360.
Object* place(const char* model, glm::vec3 at, float yaw, float scale, Object* parent) {
    Object* o = Model::load(model)->spawn(parent);
    o->setPosition(at);
    o->setEulerAngles({0, yaw, 0});
    o->setLocalScale(glm::vec3(scale));
    return o;
}

// The offset is in world units, its y going to world z. Height comes from the named tile, so an
// offset past 1, half a tile, would keep the height of the tile it left.
glm::vec3 onTile(int x, int z, glm::vec2 offset = {0, 0}) {
    return tileCentre(x, z) + glm::vec3(offset.x, 0, offset.y);
}

void buildPatch(Object* root) {
    // These ranges repeat the soil rectangle in groundAt(); change both together or crops will
    // stand on grass.
    for (int x = -11; x <= -8; ++x)
        for (int z = -5; z <= -3; ++z)
            for (int k = 0; k < 2; ++k) {
                glm::vec3 at = onTile(x, z, {k ? 0.5f : -0.5f, 0});
                // Two rows of pumpkins and one of sprouts. Swapping x and z in the size's hash
                // keeps size independent of turn.
                if (z <= -4)
                    place("models/pumpkin.json", at, unit(x, z, k) * 360, 1.15f + 0.2f * unit(z, x, k), root);
                else
                    place("models/sprout.json", at, unit(x, z, k) * 360, 1.3f, root);
            }
    // The fence along the patch's open side, span by span.
    for (int z = -5; z <= -3; ++z) place("models/fence.json", onTile(-12, z, {0.8f, 0}), 90, 1, root);
    for (int x = -11; x <= -8; ++x) place("models/fence.json", onTile(x, -6, {0, 0.8f}), 0, 1, root);
}

void buildPlants(Object* root) {
    const int trees[][2] = {{-12, 10}, {-8, 13}, {-2, 15},  {3, 12},  {-13, 16}, {1, 19},   {-6, 20},  {6, 18},
                            {-11, 4},  {4, 22},  {-14, 22}, {8, 26},  {-4, 24},  {-18, 8},  {-19, 14}, {-15, -6},
                            {-20, 24}, {2, 28},  {-9, 30},  {-15, 2}, {-1, 9},   {-14, -8}, {1, -9},   {-4, -10}};
    int n = 0;
    for (auto& t : trees) {
        float s = 0.9f + 0.3f * unit(t[0], t[1]);
        // Pines on the high terraces, broad trees below.
        const char* kind =
            level(t[0], t[1]) >= 2 && unit(t[0], t[1], 9) > 0.35f ? "models/tree_pine.json" : "models/tree_round.json";
        // Turning 67 degrees more per tree gives each a different heading, since 67 and 360 share
        // no factor.
        place(kind, onTile(t[0], t[1], {unit(t[1], t[0]) - 0.5f, 0}), float(n++ * 67), s, root);
    }
    // Tile x, tile z and yaw. The positions are fractions of a tile, which onTile() cannot take,
    // so the height below is written out and must equal that of sand in topHeight().
    const float palms[][3] = {{3.6f, -3, 10}, {3.2f, 3, -15}, {4.2f, 8, 5}, {3.8f, -7, -8}, {3.5f, 13, 20}};
    for (auto& p : palms) {
        Object* o = place("models/tree_palm.json", {p[0] * kTile, -0.12f, p[1] * kTile}, p[2], 1.1f, root);
        (void)o;
    }
    const int rocks[][2] = {{-2, 9},  {0, 4},  {-11, 0},  {-14, -2}, {2, 13},
                            {-6, 16}, {3, -7}, {-17, 11}, {-7, -7},  {1, -3}};
    for (auto& r : rocks)
        place("models/rock.json", onTile(r[0], r[1]), unit(r[0], r[1]) * 360, 0.9f + 0.6f * unit(r[1], r[0]), root);
    const int bushes[][2] = {{-9, 8},   {0, 9},   {-13, 12}, {1, 14}, {-3, 12},  {1, 5}, {-8, 5},
                             {-15, -8}, {-2, -8}, {-6, -5},  {0, -5}, {-13, -2}, {-3, 3}};
    for (auto& b : bushes) place("models/bush.json", onTile(b[0], b[1]), unit(b[0], b[1]) * 360, 1.0f, root);

    // Grass tufts and flowers on open grass; small things far away drop out through a detail group each.
    for (int x = kMinX; x <= 2; ++x)
        for (int z = kMinZ; z <= kMaxZ; ++z) {
            if (groundAt(x, z) != Ground::Grass) continue;
            // One value picks the plants: below 0.45 a tuft, between 0.4 and 0.62 a flower, above
            // 0.85 a smaller tuft. At 0.42 a tile gets both tuft and flower; at 0.7 its cluster
            // stays empty.
            float r = unit(x, z, 5);
            Object* cluster = Scene::current().create("tufts", root);
            if (r < 0.45f)
                place("models/grass_tuft.json",
                      onTile(x, z, {unit(x, z, 1) * 1.6f - 0.8f, unit(x, z, 2) * 1.6f - 0.8f}), r * 720, 1.2f, cluster);
            if (r > 0.4f && r < 0.62f)
                place(r < 0.47f   ? "models/flower.json"
                      : r < 0.55f ? "models/flower_violet.json"
                                  : "models/flower_pink.json",
                      onTile(x, z, {unit(x, z, 3) * 1.6f - 0.8f, unit(x, z, 4) * 1.6f - 0.8f}), r * 360, 1.3f, cluster);
            if (r > 0.85f)
                place("models/grass_tuft.json", onTile(x, z, {unit(x, z, 6) - 0.5f, unit(x, z, 7) - 0.5f}), r * 200,
                      1.0f, cluster);
            // Comes after the plants are placed, so that the cluster has its children to collect.
            cluster->add<DetailGroup>()->collectChildren();
        }
}

void setLight(Yard& yard) {
    Scene& s = Scene::current();
    yard.sun = s.create("sun")->add<Light>();
    yard.sun->kind = LightKind::Sun;
    yard.sun->shadowStrength = 0.62f;
    yard.sun->object().setEulerAngles({48, 125, 0});
    Environment& env = Environment::current();
    // The environment is shared and taken by reference, so this puts every field back to its
    // default. Callers wanting another mood must set it after build().
    env = Environment{};
    env.fogStart = 45;
    env.fogEnd = 170;
    env.focusDistance = 55;
}
} // namespace

Yard build() {
    Yard yard;
    Scene& s = Scene::current();
    Object* root = s.create("yard");
    setLight(yard);
    buildGround(root);
    buildWater(root);
    // The offset of -1 centres the house on the seam between columns -6 and -5, the two that carry
    // the path from the door.
    yard.house = place("models/house.json", onTile(-5, 4, {-1, 0.5f}), 0, 1, root);
    buildPatch(root);
    buildPlants(root);
    yard.standingSpot = onTile(-2, -4);
    yard.groundHeight = yard.standingSpot.y;

    Object* cam = s.create("camera");
    yard.camera = cam->add<Camera>();
    yard.camera->fieldOfView = 38;
    // The pixel regions in YardTest.cpp are measured from this view; moving the camera or changing
    // its field of view shifts what they cover.
    cam->setPosition({-4, 18, -27});
    cam->lookAt({-4, 0, -1});
    return yard;
}

std::string shotPath(const std::string& name) {
    // getenv gives null when the variable is unset, and only then does the built-in source
    // directory serve.
    const char* source = std::getenv("FENMOOR_SOURCE");
    std::string root = source ? source : FENMOOR_SOURCE_DIR;
    return root + "/build/shots/" + name;
}

} // namespace fm::yard
