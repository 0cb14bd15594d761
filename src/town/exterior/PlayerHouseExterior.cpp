/*
 * Turns a house's style record and level into geometry, built in code from boxes, blobs, lathed
 * and extruded shapes. setExterior clamps the record's choices, then lets the helper functions
 * below add their shapes to four mesh builders: walls, details, roof and fixed parts. Each
 * finished mesh goes to a child object with a material of its own, and the player's paint is set
 * as that material's main colour over the natural colours baked into the shapes. A new paint or
 * choice therefore goes through setExterior again, which rebuilds all four meshes. The lookups for
 * names, counts and colour text use the same part and index numbering as the drawing code.
 */
#include "town/exterior/PlayerHouseExterior.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/records/TownRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fm {

REGISTER_BEHAVIOUR(PlayerHouseExterior)

namespace {

using glm::vec2;
constexpr float kPi = 3.14159265f;

// These values index Builders::m, parts_ and the names array in setExterior, which also picks the
// tint by them, so the order has to agree in all of those places. Shapes put in Fixed are never
// painted by the player.
enum Mesh4 { Walls = 0, Details = 1, Roof = 2, Fixed = 3 };

/// Colours here are written as in the model files (sRGB); the shapes take them lit in linear space.
ShapeStyle shade(vec3 c, float top = 1.06f) {
    // The two colours are the given one at 90% and at `top`, capped at 1 before conversion. A red
    // of 0.96 times 1.06 would be 1.018, so it is held at 1.
    return ShapeStyle{vec4(srgbToLinear(glm::min(c * 0.9f, vec3(1))), 1),
                      vec4(srgbToLinear(glm::min(c * top, vec3(1))), 1), 0, 0, false};
}

mat4 at(vec3 p) { return glm::translate(mat4(1), p); }
mat4 turnY(float degrees) { return glm::rotate(mat4(1), glm::radians(degrees), vec3(0, 1, 0)); }
mat4 turnX(float degrees) { return glm::rotate(mat4(1), glm::radians(degrees), vec3(1, 0, 0)); }
mat4 turnZ(float degrees) { return glm::rotate(mat4(1), glm::radians(degrees), vec3(0, 0, 1)); }

/// The shape of a level: wall width, depth and height, roof height.
struct Body {
    float w, d, h, roofH;
    // windows() divides the wall height by this, so it must be at least 1 for any level drawn with
    // walls.
    int storeys;
};
// Indexed by the clamped level. Level 0 has neither wall height nor storeys, which works because
// setExterior sends it to tent() and never to the wall, window, door or roof functions.
constexpr Body kBodies[PlayerHouseExterior::kLevels] = {
    {3.8f, 3.6f, 0.0f, 2.5f, 0}, // the tent: only a canvas
    {4.4f, 3.8f, 2.3f, 1.5f, 1},
    {5.0f, 4.2f, 2.7f, 1.8f, 1},
    {5.2f, 4.4f, 4.6f, 1.9f, 2},
};
/// The middle of the three by three tiles the house stands on, from its first tile.
constexpr vec3 kMiddle{2.0f, 0.0f, 2.0f};

/// The natural colours of the patterns: the tint multiplies them.
constexpr vec3 kWallColours[PlayerHouseExterior::kWallMats] = {{0.96f, 0.92f, 0.84f}, {0.82f, 0.64f, 0.46f},
                                                               {0.80f, 0.44f, 0.34f}, {0.74f, 0.74f, 0.76f},
                                                               {0.64f, 0.46f, 0.32f}, {0.66f, 0.80f, 0.84f}};
// The chosen entry is the colour of trim, door, window frames and most fence parts alike, so one
// pattern choice changes them all together.
constexpr vec3 kDetailColours[PlayerHouseExterior::kHouseMats] = {{0.96f, 0.96f, 0.96f}, {0.88f, 0.72f, 0.56f},
                                                                  {0.62f, 0.46f, 0.36f}, {0.86f, 0.86f, 0.84f},
                                                                  {0.78f, 0.82f, 0.86f}, {0.94f, 0.86f, 0.56f}};
constexpr vec3 kRoofColours[PlayerHouseExterior::kRoofMats] = {{0.92f, 0.46f, 0.38f}, {0.58f, 0.40f, 0.30f},
                                                               {0.84f, 0.50f, 0.32f}, {0.88f, 0.76f, 0.48f},
                                                               {0.44f, 0.48f, 0.56f}, {0.66f, 0.72f, 0.74f}};
// These colours are used only for shapes in the Fixed mesh, so glass, stone, leaves, brass and
// rope look the same whatever paint is chosen.
constexpr vec3 kGlass{0.62f, 0.82f, 0.92f}, kStone{0.62f, 0.62f, 0.64f}, kLeaf{0.30f, 0.56f, 0.32f},
    kBrass{0.96f, 0.78f, 0.30f}, kRope{0.84f, 0.76f, 0.58f};

// The position of a name in these tables is the option number stored in the record, and it has to
// match the case numbers in the drawing function: "Hipped" is index 1 and is drawn by case 1 of
// roofOf. Reordering a table would mislabel options, and reordering the cases would restyle
// existing houses.
constexpr std::string_view kRoofNames[] = {"Gable", "Hipped", "Dormer", "Mansard"};
constexpr std::string_view kBaseNames[] = {"Plain", "Corner posts", "Stone footing", "Timber frame"};
constexpr std::string_view kWindowNames[] = {"Cross panes", "Round", "Arched", "Shutters"};
constexpr std::string_view kDoorNames[] = {"Planks", "Arched", "Double", "Porthole"};
constexpr std::string_view kFenceNames[] = {"No fence", "Pickets", "Rails", "Hedge", "Low wall"};
constexpr std::string_view kWallPatterns[] = {"Plaster", "Boards", "Bricks", "Fieldstone", "Logs", "Scallops"};
constexpr std::string_view kDetailPatterns[] = {"Painted", "Oak", "Walnut", "Stone", "Iron", "Bamboo"};
constexpr std::string_view kRoofPatterns[] = {"Canvas", "Shingles", "Tiles", "Thatch", "Slate", "Tin"};

/// The four builders of one drawing, one per tinted (or fixed) material.
struct Builders {
    MeshBuilder m[4];
    void box(int which, vec3 centre, vec3 size, vec3 colour, float bevel = 0.04f) {
        m[which].bevelBox(at(centre), size, bevel, shade(colour));
    }
    // Takes a full placement matrix, for boxes that have to be turned as well as moved.
    void box(int which, const mat4& place, vec3 size, vec3 colour, float bevel = 0.04f) {
        m[which].bevelBox(place, size, bevel, shade(colour));
    }
};

/// A face of the walls: where its middle is, which way it looks, and how wide it is.
struct Face {
    vec3 middle;
    float yaw; // 0 looks to -z (the front)
    float width;
};

// The order is front, back, low x, high x; windows() and doorOf() rely on index 0 being the front.
// The middle lies at half the wall height, so heights on a face run from -h/2 to h/2. On level 1
// with bottom 0.25 the middle is at y = 0.25 + 1.15 = 1.4.
std::array<Face, 4> facesOf(const Body& b, float bottom) {
    const float y = bottom + b.h / 2;
    return {Face{kMiddle + vec3(0, y, -b.d / 2), 0, b.w}, Face{kMiddle + vec3(0, y, b.d / 2), 180, b.w},
            Face{kMiddle + vec3(-b.w / 2, y, 0), 90, b.d}, Face{kMiddle + vec3(b.w / 2, y, 0), 270, b.d}};
}

/// A place on a face: `across` from its middle, `up` from its middle, `out` in front of it.
mat4 onFace(const Face& f, float across, float up, float out) {
    return at(f.middle) * turnY(-f.yaw) * at(vec3(across, up, -out));
}

void wallPattern(Builders& b, int pattern, const Body& body, float bottom) {
    const vec3 colour = kWallColours[pattern];
    for (const Face& f : facesOf(body, bottom)) {
        const float half = body.h / 2;
        switch (pattern) {
        case 1: // boards: overlapping horizontal planks
            // Shades alternate because 0.76 is twice the plank spacing. Adding 10 keeps the fmod
            // argument positive, since y starts below zero. With half = 1.15 the first plank is at
            // -0.95, giving 9.05 mod 0.76 = 0.69 and the light shade; the next gives 0.31 and the
            // dark one.
            for (float y = -half + 0.2f; y < half; y += 0.38f)
                b.box(Walls, onFace(f, 0, y, 0.03f), vec3(f.width - 0.02f, 0.3f, 0.06f),
                      colour * (std::fmod(y + 10, 0.76f) < 0.38f ? 0.94f : 1.04f), 0.02f);
            break;
        case 2: // bricks in running bond
        {
            int row = 0;
            // Odd rows start 0.28 further along, half the brick spacing of 0.56, so the upright
            // joints are staggered.
            for (float y = -half + 0.14f; y < half - 0.05f; y += 0.28f, ++row)
                for (float x = -f.width / 2 + (row % 2 ? 0.58f : 0.3f); x < f.width / 2 - 0.2f; x += 0.56f)
                    b.box(Walls, onFace(f, x, y, 0.03f), vec3(0.5f, 0.22f, 0.06f),
                          colour * (((row + int(x * 3)) % 3) ? 1.0f : 0.9f), 0.02f);
            break;
        }
        case 3: // fieldstones: flattened lumps
        {
            // Starting from the face's yaw gives every face a different run of stones, while a
            // redraw uses the same seeds again, so the stones don't change shape when only the
            // paint does.
            std::uint32_t seed = static_cast<std::uint32_t>(f.yaw) + 7;
            int row = 0;
            for (float y = -half + 0.25f; y < half - 0.1f; y += 0.46f, ++row)
                for (float x = -f.width / 2 + (row % 2 ? 0.55f : 0.3f); x < f.width / 2 - 0.25f; x += 0.62f) {
                    // Each stone has a seed of its own, and every other one is a shade darker.
                    const std::uint32_t stone = seed++;
                    b.m[Walls].blob(onFace(f, x, y, 0.02f), vec3(0.5f, 0.4f, 0.12f), 1, 0.15f, stone,
                                    shade(colour * (stone % 2 ? 0.92f : 1.05f)));
                }
            break;
        }
        case 4: // logs laid across, their ends showing past the corners
            // The lathe profile is radius against length, and the turn lays its axis along the
            // face. A radius of 0.18 with a spacing of 0.36 makes neighbouring logs just touch.
            for (float y = -half + 0.18f; y < half; y += 0.36f)
                b.m[Walls].lathe(onFace(f, -f.width / 2 - 0.15f, y, 0.02f) * turnZ(-90),
                                 {{0.0f, 0.0f}, {0.18f, 0.0f}, {0.18f, f.width + 0.3f}, {0.0f, f.width + 0.3f}}, 8,
                                 shade(colour * (std::fmod(y + 10, 0.72f) < 0.36f ? 0.95f : 1.05f)));
            break;
        case 5: // scalloped shingles, row on row
        {
            int row = 0;
            // Rows are laid from the top down, and odd rows shift by 0.15, half the spacing of
            // 0.3, so each scallop sits under a joint of the row above.
            for (float y = half - 0.2f; y > -half; y -= 0.26f, ++row)
                for (float x = -f.width / 2 + (row % 2 ? 0.3f : 0.15f); x < f.width / 2 - 0.1f; x += 0.3f)
                    b.m[Walls].lathe(onFace(f, x, y, 0.03f) * turnX(90),
                                     {{0.0f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.05f}, {0.0f, 0.05f}}, 6,
                                     shade(colour * (row % 2 ? 0.95f : 1.03f)));
            break;
        }
        default: // plaster: smooth, with a band at the foot
            b.box(Walls, onFace(f, 0, -half + 0.12f, 0.03f), vec3(f.width, 0.24f, 0.06f), colour * 0.9f, 0.02f);
            break;
        }
    }
}

void walls(Builders& b, int base, int pattern, const Body& body, float bottom, vec3 detail) {
    const vec3 colour = kWallColours[pattern];
    // A solid block is drawn first and the pattern is laid over it, so gaps between boards, bricks
    // or stones show wall colour and not the inside of the house.
    b.box(Walls, kMiddle + vec3(0, bottom + body.h / 2, 0), vec3(body.w, body.h, body.d), colour, 0.06f);
    wallPattern(b, pattern, body, bottom);
    const float top = bottom + body.h;
    switch (base) {
    case 1: // corner posts
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                b.box(Details, kMiddle + vec3(sx * body.w / 2, bottom + body.h / 2 + 0.05f, sz * body.d / 2),
                      vec3(0.34f, body.h + 0.1f, 0.34f), detail, 0.06f);
        break;
    case 2: // a stone footing under the walls
        // This relies on setExterior raising `bottom` to 0.6 for this base. The slab is then 0.55
        // high around y = 0.42, so it reaches from 0.145 to 0.695 and overlaps the foot of the
        // walls.
        b.box(Details, kMiddle + vec3(0, bottom / 2 + 0.12f, 0), vec3(body.w + 0.3f, bottom - 0.05f, body.d + 0.3f),
              detail, 0.08f);
        break;
    case 3: // a timber frame: sill, lintel and studs
        for (const Face& f : facesOf(body, bottom)) {
            for (float up : {-body.h / 2 + 0.08f, body.h / 2 - 0.08f, 0.0f})
                b.box(Details, onFace(f, 0, up, 0.07f), vec3(f.width + 0.04f, 0.16f, 0.08f), detail, 0.02f);
            for (float x : {-f.width / 2 + 0.1f, f.width / 2 - 0.1f, -f.width / 4, f.width / 4})
                b.box(Details, onFace(f, x, 0, 0.07f), vec3(0.16f, body.h, 0.08f), detail, 0.02f);
        }
        break;
    default:
        break;
    }
    // Every house has eaves boards under its roof.
    b.box(Details, kMiddle + vec3(0, top - 0.06f, 0), vec3(body.w + 0.16f, 0.14f, body.d + 0.16f), detail, 0.03f);
    // A band of trim at half height marks the floor between the two storeys.
    if (body.storeys > 1)
        b.box(Details, kMiddle + vec3(0, bottom + body.h / 2, 0), vec3(body.w + 0.12f, 0.16f, body.d + 0.12f), detail,
              0.03f);
}

/// Slope strips across a gable roof: rows parallel to the ridge on both slopes.
void gableRows(Builders& b, int pattern, float top, float halfSpan, float rise, float length, vec3 colour) {
    // Pattern 0 is plain canvas: no strips and no ridge cap, just the smooth slopes already drawn
    // by the caller.
    if (pattern == 0) return;
    // The angle of the slope and its length from eaves to ridge. For the plain gable of level 1,
    // halfSpan is 2.3 and rise 1.5, which gives about 33 degrees and a run of about 2.75.
    const float slope = std::atan2(rise, halfSpan), run = std::sqrt(halfSpan * halfSpan + rise * rise);
    const int rows = pattern == 3 ? 4 : 6;
    for (float side : {-1.0f, 1.0f})
        for (int r = 0; r < rows; ++r) {
            // t is the middle of the strip, going from 0 at the eaves to 1 at the ridge. With six
            // rows it runs from 0.083 to 0.917, so strips stay clear of both edges.
            const float t = (r + 0.5f) / rows;
            const vec3 p = kMiddle + vec3(0, top + rise * t + 0.05f, side * halfSpan * (1 - t));
            const mat4 place = at(p) * turnX(side * glm::degrees(slope));
            const vec3 c = colour * (r % 2 ? 0.92f : 1.04f);
            if (pattern == 5) { // tin: ribs running down the slope
                // Each row adds a piece of rib exactly run / rows long, so the six rows join into
                // unbroken ribs from eaves to ridge.
                for (float x = -length / 2 + 0.2f; x < length / 2; x += 0.45f)
                    b.box(Roof, at(p + vec3(x, 0, 0)) * turnX(side * glm::degrees(slope)),
                          vec3(0.06f, 0.06f, run / rows), colour * 1.08f, 0.01f);
                continue;
            }
            // Strips are 5% shorter than their share of the slope, which leaves a thin line
            // between rows. Thatch uses fewer, thicker and rounder strips.
            b.box(Roof, place, vec3(length, pattern == 3 ? 0.16f : 0.06f, run / rows * 0.95f), c,
                  pattern == 3 ? 0.07f : 0.015f);
        }
    // A ridge cap along the top.
    b.box(Roof, kMiddle + vec3(0, top + rise + 0.02f, 0), vec3(length + 0.05f, 0.16f, 0.22f), colour * 0.85f, 0.05f);
}

// `top` is the height of the wall tops, and every roof shape is placed from there. Roof shapes go
// to the Roof mesh, while the chimney and dormer glass go to Fixed and so stay unpainted.
void roofOf(Builders& b, int option, int pattern, const Body& body, float top, vec3 detail) {
    const vec3 colour = kRoofColours[pattern];
    // The roof overhangs the walls by 0.4 at front and back and by 0.25 at each end.
    const float halfSpan = body.d / 2 + 0.4f, length = body.w + 0.5f;
    auto gable = [&](float rise) {
        // The triangle is extruded along x, so the ridge runs from side to side; gableRows lays
        // its strips on that assumption. The dormer's small roof is extruded along z instead, with
        // its gable to the front.
        b.m[Roof].extrude(at(kMiddle + vec3(0, top, 0)), {{-halfSpan, 0}, {halfSpan, 0}, {0, rise}}, length, 0,
                          shade(colour));
        gableRows(b, pattern, top, halfSpan, rise, length, colour);
    };
    auto pyramid = [&](std::vector<vec2> profile) {
        // A lathe with four sides makes a pyramid. The turn of 45 degrees brings its edges over
        // the corners of the house, so the profile's first number is the distance from centre to
        // corner, not to a side.
        b.m[Roof].lathe(at(kMiddle + vec3(0, top, 0)) * turnY(45), profile, 4, shade(colour));
        // Bands round the slope show the pattern.
        if (pattern == 0) return;
        // A profile of two points still gets one band, through the k == 1 clause. The mansard's
        // four points give two bands, for k = 1 and k = 2.
        for (std::size_t k = 1; k + 1 < profile.size() || k == 1; ++k) {
            const vec2 p = profile[std::min(k, profile.size() - 1)];
            b.m[Roof].lathe(at(kMiddle + vec3(0, top + p.y * 0.5f, 0)) * turnY(45),
                            {{profile[0].x * 0.78f + 0.04f, 0}, {profile[0].x * 0.74f + 0.04f, 0.1f}}, 4,
                            shade(colour * 0.9f));
            if (k + 1 >= profile.size()) break;
        }
    };
    // Half the longer side plus an overhang, times the square root of two to reach the corner.
    // Level 1 gives (2.2 + 0.35) * 1.414, about 3.61. The roof is square even though the walls are
    // not, so it overhangs further at front and back than at the sides.
    const float corner = std::sqrt(2.0f) * (std::max(body.w, body.d) / 2 + 0.35f);
    switch (option) {
    case 1: // hipped: four slopes to a point
        pyramid({{corner, 0}, {0.0f, body.roofH * 1.1f}});
        break;
    case 2: // a steep gable with a dormer window on the front slope
    {
        gable(body.roofH * 1.35f);
        const vec3 dormer = kMiddle + vec3(0, top + 0.55f, -halfSpan * 0.45f);
        // The dormer's walls always use the plaster colour, whichever wall pattern is chosen, but
        // being in the Walls mesh they still take the wall paint.
        b.box(Walls, dormer, vec3(1.1f, 0.9f, 0.9f), kWallColours[0] * 0.98f, 0.04f);
        b.m[Roof].extrude(at(dormer + vec3(0, 0.45f, 0)), {{-0.7f, 0}, {0.7f, 0}, {0, 0.55f}}, 1.0f, 2,
                          shade(colour * 0.95f));
        b.box(Fixed, dormer + vec3(0, 0, -0.46f), vec3(0.6f, 0.5f, 0.04f), kGlass, 0.01f);
        b.box(Details, dormer + vec3(0, 0, -0.47f), vec3(0.08f, 0.5f, 0.05f), detail, 0.01f);
        break;
    }
    case 3: // mansard: steep lower slopes under a shallow cap
        pyramid({{corner, 0}, {corner * 0.78f, body.roofH * 0.8f}, {corner * 0.45f, body.roofH * 0.95f}, {0, 1.05f}});
        break;
    default:
        gable(body.roofH);
        break;
    }
    if (body.storeys >= 1 && option != 3) { // a chimney with a cap
        // The chimney's middle is at 0.8 of roofH and it is 1.1 of roofH high, so it spans 0.25 to
        // 1.35 of roofH above the walls. Its foot is hidden in the roof and its top clears a plain
        // gable.
        const vec3 c = kMiddle + vec3(body.w * 0.28f, top + body.roofH * 0.8f, body.d * 0.12f);
        b.box(Fixed, c, vec3(0.5f, body.roofH * 1.1f, 0.5f), kStone * 1.15f, 0.05f);
        b.box(Fixed, c + vec3(0, body.roofH * 0.55f + 0.05f, 0), vec3(0.62f, 0.12f, 0.62f), kStone, 0.04f);
    }
}

/// One window on a face, drawn facing out of it.
void windowAt(Builders& b, int option, const Face& f, float across, float up, vec3 detail) {
    const mat4 place = onFace(f, across, up, 0.06f);
    switch (option) {
    case 1: // round
        b.m[Details].lathe(place * turnX(-90), {{0, 0}, {0.44f, 0}, {0.44f, 0.1f}, {0, 0.1f}}, 14, shade(detail));
        b.m[Fixed].lathe(place * at(vec3(0, 0, -0.05f)) * turnX(-90), {{0, 0}, {0.34f, 0}, {0.34f, 0.04f}, {0, 0.04f}},
                         14, shade(kGlass));
        b.box(Details, place * at(vec3(0, 0, -0.1f)), vec3(0.06f, 0.66f, 0.04f), detail, 0.01f);
        break;
    case 2: // arched
    {
        std::vector<vec2> arch{{-0.38f, -0.45f}, {0.38f, -0.45f}, {0.38f, 0.12f}};
        // Seven points round the curve. The two ends of the half circle, at 0.38 and -0.38, are
        // added separately before and after the loop, so starting at 0 or ending at 8 would repeat
        // them.
        for (int i = 1; i < 8; ++i) {
            const float a = kPi * i / 8;
            arch.push_back({0.38f * std::cos(a), 0.12f + 0.38f * std::sin(a)});
        }
        arch.push_back({-0.38f, 0.12f});
        b.m[Details].extrude(place, arch, 0.1f, 2, shade(detail));
        std::vector<vec2> glass;
        // The glass is the same outline scaled about the window's origin. The sides move in from
        // 0.38 to 0.304 and the top from 0.5 to 0.4, and what remains uncovered reads as the
        // frame.
        for (const vec2& p : arch) glass.push_back(p * 0.8f);
        b.m[Fixed].extrude(place * at(vec3(0, 0, -0.06f)), glass, 0.03f, 2, shade(kGlass));
        break;
    }
    case 3: // shutters either side and a sill with flowers
        b.box(Fixed, place * at(vec3(0, 0, -0.02f)), vec3(0.62f, 0.7f, 0.04f), kGlass, 0.01f);
        for (float s : {-1.0f, 1.0f})
            b.box(Details, place * at(vec3(s * 0.5f, 0, -0.02f)), vec3(0.34f, 0.8f, 0.06f), detail, 0.02f);
        b.box(Details, place * at(vec3(0, -0.44f, -0.08f)), vec3(0.8f, 0.1f, 0.22f), detail, 0.02f);
        for (float x : {-0.24f, 0.0f, 0.24f})
            b.m[Fixed].blob(place * at(vec3(x, -0.34f, -0.12f)), vec3(0.18f), 1, 0.2f, 11, shade(kLeaf));
        break;
    default: // cross panes
        b.box(Details, place, vec3(0.8f, 0.8f, 0.08f), detail, 0.03f);
        b.box(Fixed, place * at(vec3(0, 0, -0.045f)), vec3(0.62f, 0.62f, 0.03f), kGlass, 0.01f);
        b.box(Details, place * at(vec3(0, 0, -0.07f)), vec3(0.06f, 0.62f, 0.03f), detail, 0.01f);
        b.box(Details, place * at(vec3(0, 0, -0.07f)), vec3(0.62f, 0.06f, 0.03f), detail, 0.01f);
        break;
    }
}

void windows(Builders& b, int option, const Body& body, float bottom, vec3 detail) {
    const std::array<Face, 4> faces = facesOf(body, bottom);
    const float rowHeight = body.h / static_cast<float>(body.storeys);
    for (int storey = 0; storey < body.storeys; ++storey) {
        // Windows sit a little above the middle of their storey. On level 3 each storey is 2.3
        // high, so the rows are at -1.035 and 1.265 from the middle of the wall.
        const float up = -body.h / 2 + rowHeight * (storey + 0.55f);
        // On the narrowest walled house this puts windows at 1.32 either side of the door. A
        // shutter reaches 0.67 inwards, to 0.65, and a double door reaches out to 0.64, so wider
        // parts or a smaller factor would make them collide.
        for (float x : {-body.w * 0.3f, body.w * 0.3f}) windowAt(b, option, faces[0], x, up, detail);
        windowAt(b, option, faces[1], 0, up, detail);
        windowAt(b, option, faces[2], 0, up, detail);
        windowAt(b, option, faces[3], 0, up, detail);
        // The middle of the front is left free on the ground floor because the door stands there.
        if (storey > 0) windowAt(b, option, faces[0], 0, up, detail);
    }
}

// `pattern` is the trim pattern, which the door shares; it only decides whether the door has
// grooves. The door itself is in the Details mesh and takes the trim paint.
void doorOf(Builders& b, int option, int pattern, const Body& body, float bottom, vec3 detail) {
    const Face front = facesOf(body, bottom)[0];
    // `up` puts the foot of the door at the foot of the walls, whatever the height of the house.
    const float h = 1.7f, up = -body.h / 2 + h / 2;
    const mat4 place = onFace(front, 0, up, 0.06f);
    auto grooves = [&](float width) {
        // Only oak, walnut and bamboo get grooves; painted, stone and iron doors stay smooth. A
        // door 0.95 wide gets four, at -0.325, -0.105, 0.115 and 0.335.
        if (pattern != 1 && pattern != 2 && pattern != 5) return;
        for (float x = -width / 2 + 0.15f; x < width / 2 - 0.1f; x += 0.22f)
            b.box(Details, place * at(vec3(x, 0, -0.06f)), vec3(0.03f, h - 0.1f, 0.02f), detail * 0.85f, 0.005f);
    };
    switch (option) {
    case 1: // arched
    {
        // The straight sides end 0.5 below the top, the radius of the arch, so the arched door is
        // exactly as high as the others.
        std::vector<vec2> arch{{-0.5f, -h / 2}, {0.5f, -h / 2}, {0.5f, h / 2 - 0.5f}};
        for (int i = 1; i < 8; ++i) {
            const float a = kPi * i / 8;
            arch.push_back({0.5f * std::cos(a), h / 2 - 0.5f + 0.5f * std::sin(a)});
        }
        arch.push_back({-0.5f, h / 2 - 0.5f});
        b.m[Details].extrude(place, arch, 0.12f, 2, shade(detail));
        grooves(1.0f);
        b.m[Fixed].blob(place * at(vec3(0.32f, -0.05f, -0.08f)), vec3(0.1f), 1, 0.0f, 3, shade(kBrass));
        break;
    }
    case 2: // double doors
        for (float s : {-1.0f, 1.0f}) {
            // Each leaf covers 0.02 to 0.64 from the middle, which leaves a narrow gap between the
            // two. The knobs sit next to that gap.
            b.box(Details, place * at(vec3(s * 0.33f, 0, 0)), vec3(0.62f, h, 0.12f), detail, 0.03f);
            b.m[Fixed].blob(place * at(vec3(s * 0.08f, 0, -0.08f)), vec3(0.09f), 1, 0.0f, 5, shade(kBrass));
        }
        grooves(1.3f);
        break;
    case 3: // a door with a porthole and an awning over it
        b.box(Details, place, vec3(0.95f, h, 0.12f), detail, 0.03f);
        b.m[Fixed].lathe(place * at(vec3(0, 0.35f, -0.06f)) * turnX(-90),
                         {{0, 0}, {0.2f, 0}, {0.2f, 0.04f}, {0, 0.04f}}, 12, shade(kGlass));
        b.m[Fixed].blob(place * at(vec3(0.32f, -0.1f, -0.08f)), vec3(0.09f), 1, 0.0f, 9, shade(kBrass));
        // The awning belongs to the Roof mesh, so it follows the roof paint, but its base colour
        // is always that of canvas. The turn tips its outer edge downwards.
        b.box(Roof, place * at(vec3(0, h / 2 + 0.18f, -0.3f)) * turnX(-20), vec3(1.4f, 0.08f, 0.7f), kRoofColours[0],
              0.02f);
        break;
    default: // planks
        b.box(Details, place, vec3(0.95f, h, 0.12f), detail, 0.03f);
        grooves(0.95f);
        b.m[Fixed].blob(place * at(vec3(0.32f, -0.05f, -0.08f)), vec3(0.09f), 1, 0.0f, 3, shade(kBrass));
        break;
    }
    // The step up to it.
    b.box(Fixed, kMiddle + vec3(0, 0.1f, -body.d / 2 - 0.35f), vec3(1.4f, 0.2f, 0.7f), kStone, 0.05f);
}

// The fence follows fixed positions around the plot and not the size of the body, so it is the
// same for every level, the tent included.
void fenceOf(Builders& b, int option, vec3 detail) {
    if (option <= 0) return;
    // Round the three tiles, leaving the front open where the path to the door runs.
    constexpr float lo = -0.85f, hi = 4.85f, gapLo = 1.1f, gapHi = 2.9f;
    struct Run {
        vec3 from, to;
    };
    const Run runs[] = {{{lo, 0, lo}, {gapLo, 0, lo}},
                        {{gapHi, 0, lo}, {hi, 0, lo}},
                        {{lo, 0, lo}, {lo, 0, hi}},
                        {{hi, 0, lo}, {hi, 0, hi}},
                        {{lo, 0, hi}, {hi, 0, hi}}};
    for (const Run& run : runs) {
        const vec3 along = run.to - run.from;
        const float length = glm::length(along);
        // Rails and walls are boxes whose long side is z, and this is the turn that brings z onto
        // the run: 90 degrees for the runs along x and 0 for those along z.
        const float yaw = glm::degrees(std::atan2(along.x, along.z));
        const vec3 mid = (run.from + run.to) * 0.5f;
        switch (option) {
        case 1: // pickets
            // Pickets are counted from the start of the run, and any remainder is left at its far
            // end. The front runs are 1.95 long and get five, from 0 to 1.6. The added 0.01 keeps
            // the last picket when rounding pushes t just past the length.
            for (float t = 0; t <= length + 0.01f; t += 0.4f) {
                const vec3 p = run.from + along * (t / std::max(length, 0.01f));
                b.box(Details, p + vec3(0, 0.4f, 0), vec3(0.14f, 0.8f, 0.14f), detail, 0.04f);
                b.m[Details].extrude(at(p + vec3(0, 0.8f, 0)), {{-0.07f, 0}, {0.07f, 0}, {0, 0.12f}}, 0.1f, 2,
                                     shade(detail));
            }
            b.box(Details, at(mid + vec3(0, 0.55f, 0)) * turnY(yaw), vec3(0.06f, 0.1f, length), detail, 0.02f);
            break;
        case 2: // posts and two rails
            for (float t = 0; t <= length + 0.01f; t += 1.4f) {
                const vec3 p = run.from + along * (t / std::max(length, 0.01f));
                b.box(Details, p + vec3(0, 0.45f, 0), vec3(0.2f, 0.9f, 0.2f), detail, 0.05f);
            }
            for (float y : {0.35f, 0.7f})
                b.box(Details, at(mid + vec3(0, y, 0)) * turnY(yaw), vec3(0.08f, 0.12f, length), detail, 0.03f);
            break;
        case 3: // a clipped hedge
            // Bushes 0.8 wide every 0.7 overlap into a closed hedge. They are in the Fixed mesh,
            // so the hedge stays green whatever the trim paint.
            for (float t = 0; t <= length + 0.01f; t += 0.7f) {
                const vec3 p = run.from + along * (t / std::max(length, 0.01f));
                b.m[Fixed].blob(at(p + vec3(0, 0.45f, 0)), vec3(0.8f, 0.8f, 0.8f), 1, 0.18f,
                                static_cast<std::uint32_t>(t * 10 + p.x * 3), shade(kLeaf, 1.25f));
            }
            break;
        default: // a low stone wall with a cap
            // The extra 0.4 equals the thickness of the wall, so runs that meet at a corner
            // overlap and leave no notch. The cap does the same with 0.5.
            b.box(Fixed, at(mid + vec3(0, 0.3f, 0)) * turnY(yaw), vec3(0.4f, 0.6f, length + 0.4f), kStone, 0.08f);
            b.box(Details, at(mid + vec3(0, 0.64f, 0)) * turnY(yaw), vec3(0.5f, 0.1f, length + 0.5f), detail, 0.03f);
            break;
        }
    }
}

/// The tent: a canvas ridge with a door flap, a pole, and pegged ropes.
void tent(Builders& b, int roofPattern, int door, vec3 detail) {
    const Body& body = kBodies[0];
    const vec3 canvas = kRoofColours[roofPattern];
    const float half = body.w / 2, depth = body.d;
    // Unlike the gable roofs, the tent's ridge runs from front to back, so the open triangle with
    // the flap faces the front. The canvas takes the roof pattern and roof paint; the tent uses
    // neither the wall choices nor the window and roof shapes.
    b.m[Roof].extrude(at(kMiddle), {{-half, 0}, {half, 0}, {0, body.roofH}}, depth, 2, shade(canvas));
    // Stripes or seams of the canvas run down from the ridge.
    if (roofPattern != 0) {
        // With half = 1.9 and a height of 2.5 the canvas slopes at about 53 degrees and is about
        // 3.14 long, so one strip covers a side from ridge to ground.
        const float slope = glm::degrees(std::atan2(body.roofH, half)),
                    run = std::sqrt(half * half + body.roofH * body.roofH);
        for (float side : {-1.0f, 1.0f})
            for (float z = -depth / 2 + 0.3f; z < depth / 2; z += 0.6f)
                b.box(Roof, at(kMiddle + vec3(side * half / 2, body.roofH / 2 + 0.03f, z)) * turnZ(-side * slope),
                      vec3(run, 0.04f, 0.22f), canvas * (roofPattern == 3 ? 0.85f : 1.1f), 0.01f);
    }
    // The door flap, tied back in the door's style.
    const float flapZ = kMiddle.z - depth / 2 - 0.03f;
    // Of the door styles, only double makes the flap wider and only arched makes it taller; the
    // other two look alike on a tent.
    const float w = door == 2 ? 1.3f : 1.0f;
    b.m[Details].extrude(at(vec3(kMiddle.x, 0, flapZ)), {{-w / 2, 0}, {w / 2, 0}, {0, door == 1 ? 1.8f : 1.6f}}, 0.06f,
                         2, shade(detail));
    b.box(Details, vec3(kMiddle.x, body.roofH / 2, kMiddle.z), vec3(0.1f, body.roofH + 0.3f, depth + 0.5f), detail,
          0.03f);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const vec3 peg = kMiddle + vec3(sx * (half + 0.6f), 0.1f, sz * (depth / 2 - 0.2f));
            b.box(Fixed, peg, vec3(0.12f, 0.3f, 0.12f), kRope * 0.7f, 0.03f);
            // The rope meets the canvas exactly: at 0.55 of the height, the side of the tent is
            // 0.45 of its half width from the middle. Peg and upper end share the same z, so a
            // turn about z alone is enough to line up the rope.
            const vec3 top = kMiddle + vec3(sx * half * 0.45f, body.roofH * 0.55f, sz * (depth / 2 - 0.2f));
            const vec3 along = top - peg;
            b.box(Fixed,
                  at((peg + top) * 0.5f) * glm::rotate(mat4(1), std::atan2(along.x, along.y) * -1.0f, vec3(0, 0, 1)),
                  vec3(0.04f, glm::length(along), 0.04f), kRope, 0.01f);
        }
}

// `count` must be at least 1, because std::clamp needs its lower bound not to exceed its upper
// one.
int clampChoice(int value, int count) { return std::clamp(value, 0, count - 1); }

} // namespace

// Returns an empty view for an index outside the table and for parts that have no shapes to choose
// from, such as houseDetailsColor, which only has patterns. The text is constant, so the view
// stays valid.
std::string_view PlayerHouseExterior::optionName(houseParts part, int index) {
    auto pick = [&](const auto& names) {
        const int n = static_cast<int>(std::size(names));
        return index >= 0 && index < n ? names[static_cast<std::size_t>(index)] : std::string_view();
    };
    switch (part) {
    case houseBase:
        return pick(kBaseNames);
    case door:
        return pick(kDoorNames);
    case window:
        return pick(kWindowNames);
    case roof:
        return pick(kRoofNames);
    case fence:
        return pick(kFenceNames);
    default:
        return {};
    }
}

// Only the walls, trim and roof have patterns. Doors, windows and fences give an empty view
// because they share the trim's pattern.
std::string_view PlayerHouseExterior::patternName(houseParts part, int index) {
    auto pick = [&](const auto& names) {
        const int n = static_cast<int>(std::size(names));
        return index >= 0 && index < n ? names[static_cast<std::size_t>(index)] : std::string_view();
    };
    switch (part) {
    case houseBase:
        return pick(kWallPatterns);
    case houseDetailsColor:
        return pick(kDetailPatterns);
    case roof:
        return pick(kRoofPatterns);
    default:
        return {};
    }
}

// These counts also bound the clamping in setExterior, so each has to equal the length of its name
// table and the number of shapes drawn; a larger count would allow choices with no name.
int PlayerHouseExterior::optionCount(houseParts part) {
    switch (part) {
    case houseBase:
        return kBases;
    case door:
        return kDoors;
    case window:
        return kWindows;
    case roof:
        return kRoofs;
    case fence:
        return kFences;
    default:
        return 0;
    }
}

int PlayerHouseExterior::patternCount(houseParts part) {
    switch (part) {
    case houseBase:
        return kWallMats;
    case houseDetailsColor:
        return kHouseMats;
    case roof:
        return kRoofMats;
    default:
        return 0;
    }
}

// Reads "#RRGGBB" in either letter case. Any other text gives white, which leaves the natural
// colours unchanged because the tint multiplies them. "#804020" becomes 128/255, 64/255 and
// 32/255, and the values are still sRGB.
glm::vec3 PlayerHouseExterior::tintOf(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return vec3(1);
    float out[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[static_cast<std::size_t>(1 + i * 2 + k)];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            // One bad digit drops the whole colour, so a half-read tint is never returned.
            if (digit < 0) return vec3(1);
            value = value * 16 + digit;
        }
        out[i] = static_cast<float>(value) / 255.0f;
    }
    return {out[0], out[1], out[2]};
}

std::string PlayerHouseExterior::tintText(glm::vec3 colour) {
    char text[8];
    // Clamping keeps every channel within two hex digits, so the text fits the buffer of seven
    // characters and a terminator. Rounding, not truncating, lets a colour read by tintOf come
    // back as the same bytes; 0.5 becomes 128, written 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.x), byte(colour.y), byte(colour.z));
    return text;
}

// 0 is the walls, 1 the trim and 2 the roof, as last set by setExterior; other numbers go to the
// nearest of these.
glm::vec3 PlayerHouseExterior::shownTint(int which) const {
    return tints_[static_cast<std::size_t>(std::clamp(which, 0, 2))];
}

// Calling this again for the same object returns the component it already has, so a house never
// gets a second set of meshes this way.
PlayerHouseExterior* PlayerHouseExterior::fitTo(Object& shown) {
    if (auto* existing = shown.get<PlayerHouseExterior>()) return existing;
    return shown.add<PlayerHouseExterior>();
}

// Creates the child object on first use and reuses it afterwards, so redrawing only swaps meshes.
// Every child gets a new Material, which lets a paint apply to this house without changing others.
MeshRenderer* PlayerHouseExterior::part(int which, const char* name) {
    Ref<MeshRenderer>& slot = parts_[static_cast<std::size_t>(which)];
    if (!slot) {
        Object* o = Scene::current().create(name, &object());
        auto* renderer = o->add<MeshRenderer>();
        renderer->setMaterial(0, std::make_shared<Material>(ShaderKind::Lit, std::string("house") + name));
        slot = renderer;
    }
    return slot.get();
}

// Can be called as often as the look changes, for instance for a live preview; every call replaces
// the whole drawing. Numbers out of range are pulled to the nearest valid choice first, since the
// helpers index their colour tables without checking.
void PlayerHouseExterior::setExterior(const HouseExterior& record, int level) {
    level_ = clampChoice(level, kLevels);
    choices_ = {clampChoice(record.roof, kRoofs),
                clampChoice(record.houseBase, kBases),
                clampChoice(record.windows, kWindows),
                clampChoice(record.door, kDoors),
                clampChoice(record.fence, kFences),
                clampChoice(record.wallMat, kWallMats),
                clampChoice(record.houseMat, kHouseMats),
                clampChoice(record.roofMat, kRoofMats),
                level_};
    tints_ = {tintOf(record.wallColor), tintOf(record.houseColor), tintOf(record.roofColor)};
    // The names are bound by position, so their order must follow the list assigned to choices_
    // just above. Swapping two entries would still compile, as all are ints.
    const auto [roofOption, base, windowOption, doorOption, fenceOption, wallMat, houseMat, roofMat, lvl] = choices_;
    const vec3 detail = kDetailColours[houseMat];

    Builders b;
    if (lvl == 0) {
        tent(b, roofMat, doorOption, detail);
    } else {
        const Body& body = kBodies[lvl];
        // The stone footing needs room under the walls, so that base lifts the whole house from
        // 0.25 to 0.6. Doors, windows and roof follow because they are all placed from `bottom`.
        const float bottom = base == 2 ? 0.6f : 0.25f;
        // The plinth's top is at 0.245, just below the normal wall foot of 0.25, so the two
        // surfaces don't coincide and flicker.
        b.box(Fixed, kMiddle + vec3(0, 0.12f, 0), vec3(body.w + 0.2f, 0.25f, body.d + 0.2f), kStone, 0.06f);
        walls(b, base, wallMat, body, bottom, detail);
        windows(b, windowOption, body, bottom, detail);
        doorOf(b, doorOption, houseMat, body, bottom, detail);
        roofOf(b, roofOption, roofMat, body, bottom + body.h, detail);
    }
    fenceOf(b, fenceOption, detail);

    const char* names[4] = {"Walls", "Details", "Roof", "Fixed"};
    // All four parts are updated even when nothing was drawn into one. A tent adds nothing to
    // Walls, and without this the walls of a previously shown level would remain.
    for (int i = 0; i < 4; ++i) {
        MeshRenderer* r = part(i, names[i]);
        r->mesh = b.m[i].finish(std::string("house") + names[i]);
        // Fixed gets white, which leaves its colours as they are. The tint is converted to linear
        // like the shape colours, so that the two multiply in the same space.
        const vec3 tint = i == Walls ? tints_[0] : i == Details ? tints_[1] : i == Roof ? tints_[2] : vec3(1);
        r->material(0).setMainColour(vec4(srgbToLinear(tint), 1));
        r->object().setActive(true);
    }
}

void PlayerHouseExterior::onDestroy() {
    // Only the references are dropped here; the child objects themselves are not destroyed by this
    // code.
    for (Ref<MeshRenderer>& r : parts_) r = {};
}

} // namespace fm
