#include "IslandFixture.h"

#include "engine/assets/Assets.h"
#include "world/grid/MapStorer.h"
#include "world/objects/ObjectTables.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fm::test {

void ensureIslandManagers() {
    if (WorldManager::instance()) return;
    Object* root = Scene::current().create("Managers");
    Scene::current().keepAcrossLoads(root);
    root->add<WorldManager>();
    root->add<MapStorer>();
    // The generator's own start would draw a title island; scenarios generate their own seeds.
    Object* generator = Scene::current().create("Generator", root);
    generator->add<GenerateMap>()->setEnabled(false);
    WorldManager::instance()->allocateLayers();
}

void generateIsland(std::int32_t seed) {
    ensureIslandManagers();
    GenerateMap::instance()->generateNow(seed);
}

std::uint64_t layerChecksum() {
    const auto& world = *WorldManager::instance();
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (v >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (int x = 0; x < WorldManager::mapSize; ++x)
        for (int y = 0; y < WorldManager::mapSize; ++y) {
            mix(static_cast<std::uint32_t>(world.heightMap(x, y)));
            mix(static_cast<std::uint32_t>(world.tileTypeMap(x, y)));
            mix(static_cast<std::uint32_t>(world.onTileMap(x, y)));
            mix(static_cast<std::uint32_t>(world.onTileStatusMap(x, y)));
            mix(static_cast<std::uint32_t>(world.tileTypeStatusMap(x, y)));
            mix(world.waterMap(x, y) ? 1u : 0u);
        }
    return hash;
}

namespace {

std::uint32_t crc(const unsigned char* data, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}

void chunk(std::FILE* f, const char* type, const std::vector<unsigned char>& body) {
    const auto be = [&](std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        std::fwrite(b, 1, 4, f);
    };
    be(static_cast<std::uint32_t>(body.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    std::fwrite(typed.data(), 1, typed.size(), f);
    be(crc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

// An uncompressed PNG (stored deflate blocks): large, but needs no library.
void writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * w * 3,
                   rgb.begin() + static_cast<long>(y + 1) * w * 3);
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t pos = 0; pos < raw.size(); pos += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    }
    const std::uint32_t adler = (b << 16) | a;
    for (int i = 3; i >= 0; --i) z.push_back(static_cast<unsigned char>(adler >> (8 * i)));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, 8, f);
    std::vector<unsigned char> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] = static_cast<unsigned char>(w >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = 2;
    chunk(f, "IHDR", header);
    chunk(f, "IDAT", z);
    chunk(f, "IEND", {});
    std::fclose(f);
}

} // namespace

void writeOverviewPng(const std::string& path, int scaleDown) {
    const auto& world = *WorldManager::instance();
    const int size = WorldManager::mapSize / scaleDown;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size) * size * 3);
    const vec3 shallow = hexColour("5fd0c8"), deep = hexColour("1f4f8d");
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const int x = px * scaleDown, y = (size - 1 - py) * scaleDown; // north (+y) at the top
            const int h = world.heightMap(x, y);
            vec3 c = hexColour(
                world.tileTypes[static_cast<std::size_t>(std::clamp(world.tileTypeMap(x, y), 0, 44))].tileColorOnMap);
            if (world.waterMap(x, y)) {
                c = glm::mix(shallow, deep, std::clamp(-h / 4.0f, 0.0f, 1.0f));
            } else {
                const int west = world.heightMap.get(x - 1, y, h), south = world.heightMap.get(x, y + 1, h);
                c *= 0.82f + 0.035f * static_cast<float>(h) + (west > h || south > h ? -0.12f : 0.0f);
                const int id = world.onTileMap(x, y);
                if (const auto* rules = world.settingsOf(id); rules && !rules->isGrass)
                    c = glm::mix(c, hexColour(rules->colour) * (rules->isWood ? 0.7f : 1.0f),
                                 rules->height > 2 ? 0.85f : 0.5f);
                else if (id < -1)
                    c = hexColour("e8654f");
            }
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<std::size_t>(py) * size + px) * 3 + k] =
                    static_cast<unsigned char>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
        }
    writePng(path, size, size, rgb);
}

} // namespace fm::test
