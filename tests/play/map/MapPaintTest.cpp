// The map picture of a real island: its changed chunks repainted in map colours by the day's repaint,
// bridges laid over them (also when an origin has gone or reaches the edge), and the mine's black
// picture revealed around the player as it walks, never darkening again, until the way home shows the
// island picture as it was.
#include "MapStage.h"

#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace fm::test {
namespace {

constexpr int kSize = WorldManager::mapSize;
// A chunk well inside the map, and the chunk on the map's left edge at the same rows.
constexpr int kX = 600, kY = 420, kEdgeY = 430;

glm::vec4 texel(int x, int y) { return map().pix[std::size_t(x) + std::size_t(y) * kSize]; }
glm::vec4 levelTexel(int x, int y) { return map().undergroundPix[std::size_t(x) + std::size_t(y) * kSize]; }

std::string show(glm::vec4 c) { return fmt::format("({:.3f} {:.3f} {:.3f} {:.3f})", c.x, c.y, c.z, c.w); }

void expectColour(glm::vec4 got, glm::vec4 want, const std::string& what) {
    EXPECT_LT(glm::length(got - want), 1e-4f) << what << ": " << show(got) << " wanted " << show(want);
}

/// A flat square of ground at one height with the given ground type, so no tile has a lower neighbour.
void flat(int x0, int y0, int size, int height, int ground) {
    WorldManager& w = *WorldManager::instance();
    for (int x = x0; x < x0 + size; ++x)
        for (int y = y0; y < y0 + size; ++y) {
            w.heightMap(x, y) = height;
            w.tileTypeMap(x, y) = ground;
            w.onTileMap(x, y) = -1;
            w.heightChunkHasChanged(x, y);
        }
}

void repaintAndWait(Game& game) {
    const int before = map().islandPaintsFinished;
    RenderMap::repaintChangedChunks();
    ASSERT_TRUE(game.waitFor([&] { return map().islandPaintsFinished > before; }, 400));
}

glm::vec4 groundColour(int ground) {
    const TileTypes& t = WorldManager::instance()->tileTypes[std::size_t(ground)];
    return glm::vec4(hexColour(t.tileColorOnMap.empty() ? t.colour : t.tileColorOnMap), 1);
}

TEST(MapPaint, ChangedChunksBridgesAndTheMineReveal) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(startIslandWithMap(game));
    RenderMap& m = map();
    WorldManager& w = *WorldManager::instance();
    ASSERT_EQ(m.mapImage->texture, m.noiseTex) << "the island picture shows once painted";

    // --- The texel rules, on a changed chunk repainted as the day change does it.
    flat(kX, kY, 10, 12, 1);
    flat(kX, kY + 5, 5, 6, 1);
    const struct {
        int dx, height;
        const char* what;
    } water[] = {{0, 0, "height 0 is shallow water"}, {1, -1, "-1 still shallow"}, {2, -2, "-2 deep water"}};
    for (const auto& c : water) w.heightMap(kX + c.dx, kY + 9) = c.height;
    const int tree = m.tileObjectShowOnMap.front();
    w.heightMap(kX + 5, kY + 9) = -3;
    w.onTileMap(kX + 5, kY + 9) = tree;
    // A step on the left edge of the map: the rim of the step is drawn only two tiles in.
    flat(0, kEdgeY, 10, 3, 1);
    for (int y = kEdgeY; y < kEdgeY + 10; ++y) w.heightMap(0, y) = 2;
    w.heightMap(3, kEdgeY + 4) = 2;
    w.heightChunkHasChanged(0, kEdgeY);
    repaintAndWait(game);

    for (const auto& c : water) expectColour(texel(kX + c.dx, kY + 9), c.height < -1 ? m.deepWater : m.water, c.what);
    expectColour(texel(kX + 5, kY + 9), m.tileObjectsShownOnMapColor.front(), "a shown object keeps its colour at sea");
    expectColour(texel(kX + 2, kY + 2), m.mapBackColor, "from height 12 on, ground is the back colour");
    const glm::vec4 shownBack = glm::vec4(m.noiseTex->image().at(kX + 2, kY + 2)) / 255.0f;
    EXPECT_LT(glm::length(shownBack - m.mapBackColor), 0.01f) << "the picture shows what was painted";
    expectColour(texel(kX + 2, kY + 7), (groundColour(1) + m.mapBackColor) * 0.5f, "height 6 is halfway");
    const glm::vec4 three = groundColour(1) + (m.mapBackColor - groundColour(1)) * 0.25f;
    const glm::vec4 rim = three + (m.heightLineColour - three) * 0.075f;
    expectColour(texel(1, kEdgeY + 4), three, "no height line within two tiles of the edge");
    expectColour(texel(4, kEdgeY + 4), rim, "the upper rim of a step");
    expectColour(texel(5, kEdgeY + 4), three, "level ground has no line");

    // --- Bridges: an origin painted over its cover tiles to the right and up; an origin that no
    // longer holds a bridge, and one whose cover runs into the map's edge, paint nothing wrong.
    TileObjectSettings& bridge = w.allObjectSettings[std::size_t(tree)];
    bridge.hasBridge = true;
    bridge.bridgeColour = "ff00ff";
    const std::string oldIcon = bridge.mapIcon;
    bridge.mapIcon.clear();
    const int shown = m.GetTileObjectId(tree);
    m.tileObjectShowOnMap[std::size_t(shown)] = -9; // drawn as plain ground for this part
    m.paintTablesChanged();
    flat(kX, kY, 10, 2, 1);
    w.onTileMap(kX + 1, kY + 1) = tree;
    for (auto [dx, dy, code] : {std::tuple{2, 1, -4}, {3, 1, -4}, {1, 2, -3}, {2, 2, -2}, {3, 2, -2}})
        w.onTileMap(kX + dx, kY + dy) = code;
    w.onTileMap(kSize - 2, kEdgeY) = tree;
    w.onTileMap(kSize - 1, kEdgeY) = -4;
    w.onTileChunkHasChanged(kSize - 2, kEdgeY);
    m.bridgePositions.push_back({kX + 7, kY + 7}); // recorded once, empty ground now
    repaintAndWait(game);
    const glm::vec4 magenta{1, 0, 1, 1};
    for (auto [dx, dy] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}})
        expectColour(texel(kX + dx, kY + dy), magenta, fmt::format("bridge tile +{} +{}", dx, dy));
    for (auto [dx, dy] : {std::pair{4, 1}, {1, 3}, {0, 1}, {7, 7}})
        EXPECT_NE(texel(kX + dx, kY + dy), magenta) << "beyond the bridge at +" << dx << " +" << dy;
    expectColour(texel(kSize - 1, kEdgeY), magenta, "a bridge at the edge paints up to it");
    EXPECT_TRUE(m.bridgePositions.empty());
    bridge.hasBridge = false;
    bridge.mapIcon = oldIcon;
    m.tileObjectShowOnMap[std::size_t(shown)] = tree;
    m.paintTablesChanged();

    // --- The mine: black at first, revealed by distance, never darker on the way back.
    Object& player = *m.charToPointTo;
    const vec3 start = player.position();
    RealWorldTimeLight::time->underGround = true;
    RenderMap::ClearMapForUnderground();
    ASSERT_TRUE(game.waitFor([&] { return m.mapImage->texture == m.undergroundTex; }, 5));
    expectColour(m.mapWindowShape->color, {0, 0, 0, 1}, "the mine's map is black");
    // Blank texels are opaque black; the player's own surroundings reveal at 0.7 once the blanking is done.
    ASSERT_TRUE(
        game.waitFor([&] { return std::abs(levelTexel(int(start.x / 2), int(start.z / 2)).w - 0.7f) < 1e-4f; }, 120));
    const int px = int(std::round(start.x / 2)), py = int(std::round(start.z / 2));
    // The texel in row py whose distance from where the player stands is nearest to worldAway. Texels lie 2 units
    // apart, as wide as a strength band, so a band's middle is always inside it and never on its edge.
    auto texelAway = [&](float worldAway) {
        const vec3 p = player.position();
        int best = px;
        float bestGap = 1e9f;
        for (int x = px; x < px + 30; ++x) {
            const float gap = std::abs(glm::length(vec2(p.x, p.z) - vec2(2.0f * x, 2.0f * py)) - worldAway);
            if (gap < bestGap) bestGap = gap, best = x;
        }
        return best;
    };
    for (auto [away, strength] :
         {std::pair{10.0f, 0.7f}, {13.0f, 0.8f}, {15.0f, 0.9f}, {17.0f, 1.0f}, {30.0f, 0.25f}}) {
        const int x = texelAway(away);
        const float got = levelTexel(x, py).w;
        EXPECT_NEAR(got, m.getDistanceFromCharacter(x, py), 1e-5f) << "strength " << away << " units away";
        EXPECT_NEAR(got, strength, 0.05f) << "about " << away << " units away";
    }
    expectColour(levelTexel(px + 22, py), {0, 0, 0, 1}, "44 units away stays black");
    const int seenX = texelAway(15);
    const float seen = levelTexel(seenX, py).w;
    player.setPosition(start + vec3(-20, 0, 0));
    if (Rigidbody* body = player.get<CharMovement>()->MyRigidBody.get()) body->teleport(start + vec3(-20, 0, 0));
    game.step(40);
    EXPECT_GE(levelTexel(seenX, py).w, seen) << "walking away never darkens a revealed tile";

    RealWorldTimeLight::time->underGround = false;
    game.step(20);
    const std::vector<glm::vec4> island = m.pix;
    RenderMap::ReturnMapToMainIslandView();
    EXPECT_EQ(m.mapImage->texture, m.noiseTex);
    expectColour(m.mapWindowShape->color, m.defaultMapMaskBackgroundColour, "the island's sea behind the map again");
    game.step(60);
    EXPECT_EQ(m.pix, island) << "the host keeps its island picture";
}

} // namespace
} // namespace fm::test
