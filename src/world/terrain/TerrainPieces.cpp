#include "world/terrain/TerrainPieces.h"

#include "engine/core/Fault.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fm {
namespace {

constexpr float kBevel = 0.32f; // width of the lip along a lower edge
constexpr float kDrop = 0.38f;  // how far the lip bends down

int cornersOnly(const LowerNeighbours& l) {
    static const std::array<int, 16> pieces = {10, 5, 6, 2, 7, 43, 4, 45, 8, 3, 42, 44, 1, 46, 47, 0};
    const int mask = (l.ne ? 1 : 0) | (l.nw ? 2 : 0) | (l.sw ? 4 : 0) | (l.se ? 8 : 0);
    return pieces[static_cast<std::size_t>(mask)];
}

// One lower side: two corners matter (those away from that side).
int oneSide(int base, bool first, bool second) {
    if (first && second) return base + 1;
    if (first) return base + 2;
    if (second) return base + 3;
    return base;
}

} // namespace

int TerrainPieces::pieceFor(const LowerNeighbours& l) {
    const int sides = (l.w ? 1 : 0) + (l.e ? 1 : 0) + (l.n ? 1 : 0) + (l.s ? 1 : 0);
    if (sides == 0) return cornersOnly(l);
    if (sides == 4) return 41;
    if (sides == 3) return !l.s ? 11 : !l.n ? 12 : !l.e ? 13 : 14;
    if (sides == 2) {
        if (l.n && l.s) return 39;
        if (l.w && l.e) return 40;
        if (l.w && l.n) return l.se ? 15 : 16;
        if (l.e && l.n) return l.sw ? 17 : 18;
        if (l.w && l.s) return l.ne ? 19 : 20;
        return l.nw ? 21 : 22;
    }
    if (l.w) return oneSide(23, l.ne, l.se);
    if (l.e) return oneSide(27, l.nw, l.sw);
    if (l.n) return oneSide(31, l.se, l.sw);
    return oneSide(35, l.ne, l.nw);
}

int TerrainPieces::variantFor(bool w, bool e, bool n, bool s) {
    static const std::array<int, 16> variants = {// index = w | e << 1 | n << 2 | s << 3
                                                 0, 9, 10, 14, 11, 5, 6, 1, 12, 7, 8, 2, 13, 3, 4, 15};
    return variants[static_cast<std::size_t>((w ? 1 : 0) | (e ? 2 : 0) | (n ? 4 : 0) | (s ? 8 : 0))];
}

vec2 TerrainPieces::variantOffset(int variant) {
    static const std::array<vec2, 16> offsets = {vec2(1, 2), vec2(3, 2), vec2(3, 0), vec2(0, 4), vec2(2, 4), vec2(0, 7),
                                                 vec2(2, 7), vec2(0, 1), vec2(2, 1), vec2(0, 2), vec2(2, 2), vec2(1, 7),
                                                 vec2(1, 1), vec2(1, 4), vec2(3, 1), vec2(3, 7)};
    return offsets[static_cast<std::size_t>(variant < 0 || variant > 15 ? 0 : variant)];
}

LowerNeighbours TerrainPieces::shapeOf(int piece) {
    for (int bits = 0; bits < 256; ++bits) {
        LowerNeighbours l{(bits & 1) != 0,  (bits & 2) != 0,  (bits & 4) != 0,  (bits & 8) != 0,
                          (bits & 16) != 0, (bits & 32) != 0, (bits & 64) != 0, (bits & 128) != 0};
        if (pieceFor(l) == piece) return l;
    }
    return {};
}

namespace {

// Builds a piece: the top as a 4 x 4 grid of points over the tile (x and z from -1 to 1), the points on
// an edge toward lower ground bent down into a lip; under each such edge a cliff face.
std::shared_ptr<Mesh> buildPiece(int piece) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain piece " + std::to_string(piece);
    mesh->subMeshes.resize(2);
    if (piece == TerrainPieces::flatPiece || piece == 9) {
        // A 4 x 4 grid whose inner points stand a band's width in from the edges: the tile's own ground
        // holds across its middle and blends with its neighbours' only in that band, so grounds meet in
        // a soft edge rather than a wash of mixed colour a tile wide (a path through frost keeps its
        // own colour up to its edge instead of fading through beige).
        const float at[4] = {-1, -1 + kBevel, 1 - kBevel, 1};
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                mesh->positions.push_back({at[i], 0, at[j]});
                mesh->uv0.push_back(vec2(at[i] + 1, at[j] + 1) * 0.5f);
            }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const auto a = static_cast<std::uint32_t>(j * 4 + i);
                mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {a, a + 4, a + 5, a, a + 5, a + 1});
            }
    } else {
        const LowerNeighbours l = TerrainPieces::shapeOf(piece);
        const float at[4] = {-1, -1 + kBevel, 1 - kBevel, 1};
        // Lower when on a lower side, or the corner point of a lower corner.
        const auto dropped = [&](int i, int j) {
            const bool west = i == 0, east = i == 3, south = j == 0, north = j == 3;
            if ((west && l.w) || (east && l.e) || (south && l.s) || (north && l.n)) return true;
            return (north && east && l.ne) || (north && west && l.nw) || (south && west && l.sw) ||
                   (south && east && l.se);
        };
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                mesh->positions.push_back({at[i], dropped(i, j) ? -kDrop : 0.0f, at[j]});
                mesh->uv0.push_back(vec2(at[i] + 1, at[j] + 1) * 0.5f);
            }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const auto a = static_cast<std::uint32_t>(j * 4 + i);
                mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {a, a + 4, a + 5, a, a + 5, a + 1});
            }
        // Cliff faces under each lower side, facing out of the tile.
        const auto face = [&](vec3 a, vec3 b) {
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (vec3 p :
                 {a, b, vec3(b.x, -TerrainPieces::cliffDepth, b.z), vec3(a.x, -TerrainPieces::cliffDepth, a.z)}) {
                mesh->positions.push_back(p);
                mesh->uv0.push_back({p.x + p.z, p.y});
            }
            mesh->subMeshes[1].insert(mesh->subMeshes[1].end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        };
        const float y = -kDrop;
        if (l.s) face({1, y, -1}, {-1, y, -1});
        if (l.n) face({-1, y, 1}, {1, y, 1});
        if (l.w) face({-1, y, -1}, {-1, y, 1});
        if (l.e) face({1, y, 1}, {1, y, -1});
    }
    mesh->uv1 = mesh->uv0;
    // The cliffs' palette runs from dark at the foot to warm at the lip.
    const vec4 foot{0.33f, 0.15f, 0.06f, 1}, lip{0.53f, 0.27f, 0.11f, 1};
    mesh->colours.assign(mesh->positions.size(), vec4(1));
    for (std::uint32_t index : mesh->subMeshes[1]) {
        const float t = std::clamp((mesh->positions[index].y + 3.0f) / 3.0f, 0.0f, 1.0f);
        mesh->colours[index] = foot + (lip - foot) * t;
    }
    mesh->recomputeNormals();
    mesh->changed();
    return mesh;
}

std::array<std::shared_ptr<Mesh>, TerrainPieces::pieceCount>& pieces() {
    static std::array<std::shared_ptr<Mesh>, TerrainPieces::pieceCount> all;
    return all;
}

} // namespace

std::shared_ptr<Mesh> TerrainPieces::getUniqueMeshForVariation(int piece) {
    if (piece < 0 || piece >= pieceCount) fail("terrain piece {} outside 0..47", piece);
    auto& slot = pieces()[static_cast<std::size_t>(piece)];
    if (!slot) slot = buildPiece(piece);
    return slot->copy();
}

std::shared_ptr<Mesh> TerrainPieces::plainFlatTop() {
    static std::shared_ptr<Mesh> quad = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "plain flat top";
        mesh->subMeshes.resize(2);
        for (const vec3 p : {vec3(-1, 0, -1), vec3(1, 0, -1), vec3(-1, 0, 1), vec3(1, 0, 1)}) {
            mesh->positions.push_back(p);
            mesh->uv0.push_back(vec2(p.x + 1, p.z + 1) * 0.5f);
        }
        // The same winding as the flat piece's cells.
        mesh->subMeshes[0] = {0, 2, 3, 0, 3, 1};
        mesh->uv1 = mesh->uv0;
        mesh->colours.assign(4, vec4(1));
        mesh->recomputeNormals();
        mesh->changed();
        return mesh;
    }();
    return quad;
}

std::shared_ptr<Mesh> TerrainPieces::mesh(int piece, int variant) {
    static std::array<std::array<std::shared_ptr<Mesh>, variantCount>, pieceCount> variations;
    if (piece < 0 || piece >= pieceCount || variant < 0 || variant >= variantCount)
        fail("terrain piece {} variant {} outside the tables", piece, variant);
    auto& cell = variations[static_cast<std::size_t>(piece)][static_cast<std::size_t>(variant)];
    if (!cell) {
        cell = getUniqueMeshForVariation(piece);
        cell->shiftUvs(variantOffset(variant));
        cell->changed();
    }
    return cell;
}

} // namespace fm
