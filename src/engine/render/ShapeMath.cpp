/*
 * Pure geometry helpers that keep no state between calls. hashUnit scrambles an integer into a
 * repeatable number, icosphere refines a twenty-sided solid into a ball, and triangulate cuts a
 * flat outline into triangles, using the sign of cross2 for every orientation test.
 */
#include "engine/render/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fm::shape {

float hashUnit(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // The low 24 bits fit a float exactly, so both ends can be reached: an input of 0 stays 0
    // through the mixing and gives -1.
    return float(x & 0xffffff) / float(0xffffff) * 2 - 1;
}

Sphere icosphere(int detail) {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    Sphere s;
    s.points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    s.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
               {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (auto& p : s.points) p = glm::normalize(p);
    // A round turns one face into four: 20 faces become 80, 320, then 1280 at the limit of 3.
    for (int d = 0; d < std::clamp(detail, 0, 3); ++d) {
        // Neighbouring faces share an edge but walk it in opposite directions. The ordered key
        // lets both find the same midpoint, so the surface stays joined: one round gives 42
        // points, with no duplicates.
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end()) return it->second;
            s.points.push_back(glm::normalize(s.points[a] + s.points[b]));
            return middle[key] = int(s.points.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& f : s.faces) {
            int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        s.faces = std::move(next);
    }
    return s;
}
// Positive when b lies counter-clockwise from a, and 0 when they are parallel.
float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

std::vector<std::array<int, 3>> triangulate(std::vector<glm::vec2> poly) {
    std::vector<int> idx(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) idx[i] = int(i);
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) area += cross2(poly[i], poly[(i + 1) % poly.size()]);
    // A negative sum means a clockwise outline. Only the index list is reversed, so the triples
    // still refer to the caller's point order.
    if (area < 0) std::reverse(idx.begin(), idx.end());
    std::vector<std::array<int, 3>> out;
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // Only a strictly convex corner can be an ear; reflex and straight ones wait until
            // clipping changes their neighbours.
            if (cross2(poly[b] - poly[a], poly[c] - poly[b]) <= 0) continue;
            bool inside = false;
            for (int o : idx) {
                if (o == a || o == b || o == c) continue;
                glm::vec2 p = poly[o];
                if (cross2(poly[b] - poly[a], p - poly[a]) > 0 && cross2(poly[c] - poly[b], p - poly[b]) > 0 &&
                    cross2(poly[a] - poly[c], p - poly[c]) > 0)
                    inside = true;
            }
            if (inside) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        // With no ear left, as when the remaining points lie on one line, the triangles found so
        // far are returned. Fewer than three points give an empty list.
        if (!clipped) break;
    }
    if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
    return out;
}
} // namespace fm::shape
