/*
 * Keeps mesh data consistent and builds new meshes from old ones. The public arrays can be edited
 * freely, and changed() is the gate that checks them, renews the bounds and sets dirty_; copy()
 * and merge() both end there, so mismatched arrays throw. shiftUvs() and recomputeNormals() only
 * set dirty_, as they move no position. A mesh that goes is marked first and then counted in one
 * atomic counter, which other threads may read.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <atomic>

namespace fm {

Bounds Bounds::transformed(const glm::mat4& m) const {
    Bounds out;
    if (empty()) return out;
    // Placing matrices move the centre, and each axis of the new box reaches as far as the matrix's
    // columns stretch the old half sizes: the box round the eight moved corners, found in one pass.
    // Drawing asks this of every renderer every frame.
    if (m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1) {
        const glm::vec3 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
        glm::vec3 at(m[3]), reach(0);
        for (int axis = 0; axis < 3; ++axis) {
            at += glm::vec3(m[axis]) * centre[axis];
            // Absolute values let the axes add up whatever their sign: half sizes of 1 turned 45
            // degrees about y reach 0.707 + 0.707 = 1.414 along x.
            reach += glm::abs(glm::vec3(m[axis])) * half[axis];
        }
        out.min = at - reach;
        out.max = at + reach;
        return out;
    }
    // Bits 0, 1 and 2 of i pick the max or min side of x, y and z, so i = 5 is the corner (max.x,
    // min.y, max.z).
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        out.add(glm::vec3(m * glm::vec4(c, 1)));
    }
    return out;
}

namespace {
// Compare this for change, not as a number of meshes: one ended by destroy() is counted again by
// its destructor.
std::atomic<std::uint64_t> meshesGone{0};
}

Mesh::~Mesh() {
    freeGpu();
    // Marked gone before it is counted, so that whoever reads the count sees it gone.
    markDestroyed();
    meshesGone.fetch_add(1, std::memory_order_release);
}

std::uint64_t Mesh::destroyedCount() { return meshesGone.load(std::memory_order_acquire); }

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (auto& s : subMeshes) n += s.size() / 3;
    return n;
}

std::size_t Mesh::triangleCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    return subMeshes[subMesh].size() / 3;
}

// Optional arrays are either empty or hold one entry per position. The checks come before any
// write, so a throw leaves the old bounds and dirty_ as they were. With 4 positions, index 3
// passes and index 4 throws.
void Mesh::changed() {
    auto n = positions.size();
    auto check = [&](std::size_t size, const char* what) {
        if (size != 0 && size != n) fail("mesh '{}': {} {} for {} positions", name, size, what, n);
    };
    check(normals.size(), "normals");
    check(uv0.size(), "first UVs");
    check(uv1.size(), "second UVs");
    check(colours.size(), "colours");
    check(boneIndices.size(), "bone index sets");
    check(boneWeights.size(), "bone weight sets");
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        if (subMeshes[s].size() % 3) fail("mesh '{}': sub-mesh {} has a partial triangle", name, s);
        for (auto i : subMeshes[s])
            if (i >= n) fail("mesh '{}': sub-mesh {} names vertex {} of {}", name, s, i, n);
    }
    bounds_ = {};
    for (auto& p : positions) bounds_.add(p);
    dirty_ = true;
}

std::shared_ptr<Mesh> Mesh::copy() const {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->positions = positions;
    m->normals = normals;
    m->uv0 = uv0;
    m->uv1 = uv1;
    m->colours = colours;
    m->boneIndices = boneIndices;
    m->boneWeights = boneWeights;
    m->subMeshes = subMeshes;
    m->changed();
    return m;
}

// Any set other than 0 shifts uv1.
void Mesh::shiftUvs(glm::vec2 delta, int set) {
    auto& uvs = set == 0 ? uv0 : uv1;
    for (auto& uv : uvs) uv += delta;
    dirty_ = true;
}

// Indices are used unchecked, so they must already be valid. Faces of all sub-meshes add into the
// same vertices; a vertex left without a direction gets straight up, which avoids dividing by
// zero.
void Mesh::recomputeNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (auto& s : subMeshes)
        for (std::size_t t = 0; t + 2 < s.size(); t += 3) {
            glm::vec3 a = positions[s[t]], b = positions[s[t + 1]], c = positions[s[t + 2]];
            glm::vec3 face = glm::cross(b - a, c - a); // area-weighted
            for (int k = 0; k < 3; ++k) normals[s[t + k]] += face;
        }
    for (auto& nrm : normals) {
        float len = glm::length(nrm);
        nrm = len > 1e-12f ? nrm / len : glm::vec3(0, 1, 0);
    }
    dirty_ = true;
}

void Mesh::destroy() {
    freeGpu();
    markDestroyed();
    meshesGone.fetch_add(1, std::memory_order_release);
}

// Each sub-mesh ends where the next begins, so offsets_ needs one entry more than there are
// sub-meshes: offsets 0, 36, 60 give sub-mesh 1 the range {36, 24}. A sub-mesh that offsets_ does
// not cover yet gives an empty range.
std::pair<std::size_t, std::size_t> Mesh::range(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount() || subMesh + 1 >= static_cast<int>(offsets_.size())) return {0, 0};
    return {offsets_[subMesh], offsets_[subMesh + 1] - offsets_[subMesh]};
}

namespace {
// `count` matters only for an empty source; a filled one is appended whole and must already match
// its positions, or later entries would shift against their vertices.
template <class T> void appendOrFill(std::vector<T>& out, const std::vector<T>& in, std::size_t count, T fill) {
    if (in.empty())
        out.insert(out.end(), count, fill);
    else
        out.insert(out.end(), in.begin(), in.end());
}

/// Which optional arrays the merged mesh needs: any entry having one gives it to all.
struct Present {
    bool normals = false, uv0 = false, uv1 = false, colours = false, bones = false;
};
Present presentIn(std::span<const MergeEntry> entries) {
    Present p;
    for (auto& e : entries) {
        if (!e.mesh) continue;
        p.normals |= !e.mesh->normals.empty();
        p.uv0 |= !e.mesh->uv0.empty();
        p.uv1 |= !e.mesh->uv1.empty();
        p.colours |= !e.mesh->colours.empty();
        p.bones |= !e.mesh->boneIndices.empty();
    }
    return p;
}

void appendVertices(Mesh& out, const Mesh& in, const glm::mat4& m, const Present& p) {
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x, so each needs its length restored afterwards.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto& v : in.positions) out.positions.push_back(glm::vec3(m * glm::vec4(v, 1)));
    auto n = in.positions.size();
    if (p.normals) {
        if (in.normals.empty()) out.normals.insert(out.normals.end(), n, glm::vec3(0, 1, 0));
        for (auto& v : in.normals) {
            glm::vec3 t = normalMatrix * v;
            float len = glm::length(t);
            out.normals.push_back(len > 1e-12f ? t / len : glm::vec3(0, 1, 0));
        }
    }
    if (p.uv0) appendOrFill(out.uv0, in.uv0, n, glm::vec2(0));
    if (p.uv1) appendOrFill(out.uv1, in.uv1, n, glm::vec2(0));
    if (p.colours) appendOrFill(out.colours, in.colours, n, glm::vec4(1));
    if (p.bones) {
        appendOrFill(out.boneIndices, in.boneIndices, n, glm::u8vec4(0));
        appendOrFill(out.boneWeights, in.boneWeights, n, glm::vec4(1, 0, 0, 0));
    }
}

/// A transform that mirrors reverses the triangles' winding; turn them back.
void appendTriangles(std::vector<std::uint32_t>& out, const std::vector<std::uint32_t>& in, std::uint32_t base,
                     bool mirrored) {
    // With base 100 the triangle 0, 1, 2 becomes 100, 101, 102, or 100, 102, 101 when mirrored.
    for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
        out.push_back(base + in[t]);
        out.push_back(base + in[t + (mirrored ? 2 : 1)]);
        out.push_back(base + in[t + (mirrored ? 1 : 2)]);
    }
}
} // namespace

std::shared_ptr<Mesh> Mesh::merge(std::span<const MergeEntry> entries, bool joined) {
    auto out = std::make_shared<Mesh>();
    out->name = "merged";
    Present p = presentIn(entries);
    std::size_t total = 0;
    for (auto& e : entries)
        if (e.mesh) total += e.mesh->positions.size();
    out->positions.reserve(total);
    if (joined) out->subMeshes.resize(1);
    for (auto& e : entries) {
        // Skipped entries add no sub-mesh, so in a merge kept apart the sub-mesh numbers need not
        // match the entry numbers.
        if (!e.mesh || !e.mesh->alive()) continue;
        // Read before the vertices go in, as this entry's indices start from here.
        auto base = static_cast<std::uint32_t>(out->positions.size());
        appendVertices(*out, *e.mesh, e.matrix, p);
        bool mirrored = glm::determinant(glm::mat3(e.matrix)) < 0;
        for (int s = 0; s < e.mesh->subMeshCount(); ++s) {
            // An entry that names one sub-mesh still brings all its mesh's vertices; only the
            // triangles are filtered.
            if (e.subMesh >= 0 && s != e.subMesh) continue;
            if (!joined) out->subMeshes.emplace_back();
            appendTriangles(out->subMeshes.back(), e.mesh->subMeshes[s], base, mirrored);
        }
    }
    out->changed();
    return out;
}

} // namespace fm
