// The host's navigation area around its players: laid as they move (also when one moves on while its
// area is still being laid), left alone while they stand still, re-read when tiles change, and walked
// by an agent round a fence put up a moment before and through its gate.
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSourceList.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NavChunk.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace fm::test {
namespace {

using Corners = std::set<std::pair<int, int>>;

/// The main scene hosted as the game hosts it: an island generated, this peer hosting with the world
/// shared and the session object spawned, so the navigation area runs around the local player.
struct NavStage {
    std::unique_ptr<Game> game_;
    CharMovement* player_ = nullptr;
    NetworkNavMesh* nav = nullptr;

    NavStage() {
        GameOptions options;
        options.scene = "scenes/main.json";
        game_ = std::make_unique<Game>(options);
        if (!game_->waitForScene("scenes/main.json")) return;
        game_->step(5);
        if (!game_->waitFor([] { return !GenerateMap::instance()->generating; }, 3600)) return;
        GenerateMap::instance()->generateNow(2026);
        Network::setPlayerTemplate("Player");
        if (!Network::host(static_cast<std::uint16_t>(freeLoopbackPort()))) return;
        game_->waitFor([&] { return Scene::current().findObjectOfType<CharMovement>() != nullptr; }, 60);
        player_ = Scene::current().findObjectOfType<CharMovement>();
        NetworkMapSharer::startOnHost();
        if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
        if (!player_) return;
        putAt(landNear(GenerateMap::instance()->landmarks.startingDockPosition));
        game_->step(2);
        nav = NetworkNavMesh::nav;
    }
    ~NavStage() {
        Network::stop();
        game_.reset();
    }
    bool ready() const { return player_ && nav && nav->builder; }
    Game& game() { return *game_; }
    CharMovement& player() { return *player_; }
    vec3 playerAt() { return player_->object().position(); }

    /// The nearest land tile with `room` tiles of open, level ground all round it; with `clearable`,
    /// single-tile objects may stand there.
    static ivec2 landNear(ivec2 from, int room = 0, bool clearable = false) {
        const WorldManager& w = *WorldManager::instance();
        return PlayerStage::nearestTile(from, room, [&](ivec2 n, ivec2 centre) {
            const int h = w.heightMap(centre.x, centre.y);
            if (h < 1 || w.waterMap(n.x, n.y) || w.heightMap(n.x, n.y) != h) return false;
            const int id = w.onTileMap(n.x, n.y);
            const TileObjectSettings* rules = w.settingsOf(id);
            return id == -1 || (clearable && rules && !rules->isMultiTileObject);
        });
    }
    /// Sets the player down on a tile at once, its ground made, with no frames waited.
    void putAt(ivec2 tile) {
        const WorldManager& w = *WorldManager::instance();
        const vec3 at{tile.x * 2.0f, std::max(static_cast<float>(w.heightMap(tile.x, tile.y)), 1.0f) + 0.5f,
                      tile.y * 2.0f};
        player_->object().setPosition(at);
        if (auto* body = player_->MyRigidBody.get()) body->teleport(at);
        showChunksNow();
    }

    Corners active() const {
        Corners out;
        for (const Ref<NavChunk>& c : nav->navChunks)
            if (c && c->active) out.emplace(c->showingX, c->showingY);
        return out;
    }
    /// The chunk corners a player at this corner is given, those on the map.
    static Corners areaOf(ivec2 corner) {
        Corners out;
        for (int dy = -3; dy < 3; ++dy)
            for (int dx = -3; dx < 3; ++dx) {
                const ivec2 c = corner + ivec2(dx, dy) * 10;
                if (WorldManager::isPositionOnMap(c.x, c.y)) out.emplace(c.x, c.y);
            }
        return out;
    }
    bool laid(ivec2 corner) const { return laid(*nav, corner); }
    static bool laid(const NetworkNavMesh& nav, ivec2 corner) {
        Corners have;
        for (const Ref<NavChunk>& c : nav.navChunks)
            if (c && c->active) have.emplace(c->showingX, c->showingY);
        for (const auto& c : areaOf(corner))
            if (!have.count(c)) return false;
        return true;
    }
    /// The area under the player is laid and its mesh built.
    bool settled() {
        if (!laid(nav->playerCorner(0)) || nav->needsRebuild || Navigation::building()) return false;
        for (const Ref<NavChunk>& c : nav->navChunks)
            if (c && c->layPending()) return false;
        vec3 found;
        return Navigation::nearestPoint(playerAt(), 3, found);
    }
    bool waitSettled(int frames = 900) {
        if (game().waitFor([&] { return settled(); }, frames) && (game().step(3), settled())) return true;
        vec3 found;
        const ivec2 c = nav->playerCorner(0);
        ADD_FAILURE() << "corner " << c.x << "," << c.y << " laid " << laid(c) << " active " << active().size()
                      << " pool " << nav->navChunks.size() << " rebuild " << nav->needsRebuild << " building "
                      << Navigation::building() << " mesh " << Navigation::nearestPoint(playerAt(), 3, found) << " at "
                      << playerAt().x << "," << playerAt().y << "," << playerAt().z << " sources "
                      << Navigation::sourceCount();
        const Corners have = active();
        for (const auto& m : areaOf(c))
            if (!have.count(m)) ADD_FAILURE() << "missing " << m.first << "," << m.second;
        return false;
    }
};

ivec2 cornerOf(ivec2 tile) { return tile / 10 * 10; }

TEST(NavigationArea, FollowsThePlayerAndLaysTheWholeAreaOfACornerReachedWhileLaying) {
    FaultWatch faults;
    NavStage s;
    ASSERT_TRUE(s.ready());
    NetworkNavMesh& nav = *s.nav;
    ASSERT_TRUE(s.waitSettled());
    EXPECT_EQ(nav.animalDistance, 80);

    // A far area is laid from chunks made new for it, each reading its tiles a frame after the pass
    // asks for it; the pass still hands the mesh over once, the last new chunk with it.
    const ivec2 home = WorldManager::tileOf(s.playerAt() + vec3(1, 0, 1));
    const ivec2 away = NavStage::landNear(GenerateMap::instance()->landmarks.startingDockPosition + ivec2(110, 40));
    ASSERT_GT(std::max(std::abs(cornerOf(away).x - cornerOf(home).x), std::abs(cornerOf(away).y - cornerOf(home).y)),
              60);
    const std::size_t made = nav.navChunks.size();
    const std::uint64_t handed = nav.builder->builds();
    s.putAt(away);
    ASSERT_TRUE(s.waitSettled());
    s.game().step(30);
    ASSERT_GT(nav.navChunks.size(), made) << "the far area needed new chunks";
    EXPECT_EQ(nav.builder->builds(), handed + 1) << "one build for one pass";
    s.putAt(home);
    ASSERT_TRUE(s.waitSettled());

    // Standing still lays nothing and hands nothing over.
    const std::size_t pool = nav.navChunks.size();
    const std::uint64_t builds = nav.builder->builds();
    s.game().step(60);
    EXPECT_EQ(nav.builder->builds(), builds);
    EXPECT_EQ(nav.navChunks.size(), pool);

    // One chunk along x: at most a column of six new corners; the far column behind goes idle.
    const ivec2 start = nav.playerCorner(0);
    const Corners before = s.active();
    const ivec2 here = WorldManager::tileOf(s.playerAt() + vec3(1, 0, 1));
    s.putAt(here + ivec2(10, 0));
    ASSERT_TRUE(s.waitSettled());
    ASSERT_EQ(nav.playerCorner(0), start + ivec2(10, 0));
    int added = 0;
    for (const auto& c : s.active()) added += before.count(c) ? 0 : 1;
    EXPECT_LE(added, 6);
    EXPECT_FALSE(nav.isMyNavChunkStillActive(start.x - 30, start.y));
    EXPECT_TRUE(nav.isMyNavChunkStillActive(start.x - 20, start.y));

    // Set down far off, and far off again while that area is still being laid: the last corner's
    // whole area comes, and its mesh with it.
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 first = NavStage::landNear(dock + ivec2(90, 0));
    const ivec2 second = NavStage::landNear(dock + ivec2(-20, 90));
    ASSERT_GT(std::abs(cornerOf(first).x - cornerOf(second).x) + std::abs(cornerOf(first).y - cornerOf(second).y), 60);
    s.putAt(first);
    s.game().step(9);
    ASSERT_FALSE(s.laid(cornerOf(first)));
    s.putAt(second);
    EXPECT_TRUE(s.waitSettled(600)) << "holes left in the area at " << cornerOf(second).x << "," << cornerOf(second).y;
    EXPECT_TRUE(s.laid(cornerOf(second)));

    // A pass started again while laying (a player revived at home) still lays the whole area.
    const ivec2 third = NavStage::landNear(dock + ivec2(60, 60));
    s.putAt(third);
    s.game().step(9);
    ASSERT_FALSE(s.laid(cornerOf(third)));
    nav.InstantNavMeshRefresh();
    EXPECT_TRUE(s.waitSettled(600));

    // Reach of the area around the recorded corner, and what counts as having a chunk.
    const ivec2 c = nav.playerCorner(0);
    EXPECT_TRUE(nav.isCloseEnoughToNavChunk(c.x - 27, c.y));
    EXPECT_TRUE(nav.isCloseEnoughToNavChunk(c.x + 31, c.y));
    EXPECT_FALSE(nav.isCloseEnoughToNavChunk(c.x - 28, c.y));
    EXPECT_FALSE(nav.isCloseEnoughToNavChunk(c.x + 32, c.y));
    EXPECT_TRUE(nav.doesPositionHaveNavChunk(-5, 40));
    EXPECT_TRUE(nav.doesPositionHaveNavChunk(c.x + 5, c.y + 5));
    EXPECT_FALSE(nav.doesPositionNeedNavChunk(c.x, c.y));
    EXPECT_EQ(nav.GetClosestPlayer(s.playerAt() + vec3(3, 0, 0)), &s.player());
}

/// The tile of a world position, as tiles are centred on even world units.
ivec2 tileUnder(vec3 p) { return {math::roundHalfEven(p.x * 0.5), math::roundHalfEven(p.z * 0.5)}; }

struct Walk {
    bool arrived = false;
    std::set<std::pair<int, int>> tiles;
};

/// An agent walks from one tile to another over the host's mesh; the tiles it stood on are kept.
Walk walk(Game& game, ivec2 from, ivec2 to, unsigned areaMask) {
    const WorldManager& w = *WorldManager::instance();
    Object* body = Scene::current().create("TestAgent");
    body->setPosition(vec3(from.x * 2.0f, static_cast<float>(w.heightMap(from.x, from.y)), from.y * 2.0f));
    auto* agent = body->add<NavAgent>();
    agent->radius = 0.35f;
    agent->areaMask = areaMask;
    Walk result;
    const vec3 goal(to.x * 2.0f, static_cast<float>(w.heightMap(to.x, to.y)), to.y * 2.0f);
    game.step();
    if (!agent->warp(body->position()) || !agent->setDestination(goal)) {
        body->destroy();
        return result;
    }
    result.arrived = game.waitFor(
        [&] {
            const ivec2 t = tileUnder(body->position());
            result.tiles.emplace(t.x, t.y);
            return glm::distance(vec2(body->position().x, body->position().z), vec2(goal.x, goal.z)) < 0.6f;
        },
        1500);
    body->destroy();
    game.step();
    return result;
}

TEST(NavigationArea, AnAgentPathsRoundAFencePutUpAMomentBeforeAndThroughItsGate) {
    FaultWatch faults;
    NavStage s;
    ASSERT_TRUE(s.ready());
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 centre = NavStage::landNear(dock + ivec2(12, 0), 6, true);
    ASSERT_GE(WorldManager::instance()->heightMap(centre.x, centre.y), 1);
    // The ground round the wall is cleared before the player stands there: a player set down inside a
    // tree is eased out of it, and would wander over a chunk border while the area is laid.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            if (WorldManager::instance()->onTileMap(centre.x + dx, centre.y + dy) != -1)
                sharer.RpcUpdateOnTileObject(-1, centre.x + dx, centre.y + dy);
    s.game().step(5);
    s.putAt(centre + ivec2(0, 6));
    ASSERT_TRUE(s.waitSettled());

    // A wall across x = centre.x, seven tiles long, its middle a gate (put up closed).
    const int fence = ObjectTables::objectId("picketFence");
    const int gate = ObjectTables::objectId("picketGatePlaced");
    std::vector<ivec2> fenceTiles;
    for (int dy = -3; dy <= 3; ++dy) {
        const ivec2 t = centre + ivec2(0, dy);
        sharer.RpcUpdateOnTileObject(dy == 0 ? gate : fence, t.x, t.y);
        if (dy != 0) fenceTiles.push_back(t);
    }
    const std::uint64_t builds = s.nav->builder->builds();
    ASSERT_TRUE(s.game().waitFor([&] { return s.nav->builder->builds() > builds && !Navigation::building(); }, 120));
    const WorldManager& w = *WorldManager::instance();
    ASSERT_EQ(w.onTileMap(centre.x, centre.y), gate);
    ASSERT_EQ(w.onTileStatusMap(centre.x, centre.y), 0);
    const float top = static_cast<float>(w.heightMap(centre.x, centre.y));
    vec3 found;
    for (const ivec2 t : fenceTiles)
        EXPECT_FALSE(Navigation::nearestPoint(vec3(t.x * 2.0f, top, t.y * 2.0f), 0.5f, found));
    EXPECT_EQ(Navigation::areaAt(vec3(centre.x * 2.0f, top, centre.y * 2.0f)), NavAreas::byName("Gate"));

    const auto crossedFence = [&](const Walk& walked) {
        for (const ivec2 t : fenceTiles)
            if (walked.tiles.count({t.x, t.y})) return true;
        return false;
    };
    const ivec2 west = centre - ivec2(3, 0), east = centre + ivec2(3, 0);
    const unsigned creature = NavAreas::everything & ~NavAreas::bit(NavAreas::byName("Gate"));

    // Who may open gates goes through the closed one; a creature keeps out of it and goes round.
    const Walk resident = walk(s.game(), west, east, NavAreas::everything);
    EXPECT_TRUE(resident.arrived);
    EXPECT_TRUE(resident.tiles.count({centre.x, centre.y}));
    EXPECT_FALSE(crossedFence(resident));
    const Walk shut = walk(s.game(), west, east, creature);
    EXPECT_TRUE(shut.arrived);
    EXPECT_FALSE(shut.tiles.count({centre.x, centre.y}));
    EXPECT_FALSE(crossedFence(shut));

    // Opened, the gate is plain ground: the creature walks through it.
    sharer.RpcOpenCloseTile(centre.x, centre.y, 1);
    const std::uint64_t opened = s.nav->builder->builds();
    ASSERT_TRUE(s.game().waitFor([&] { return s.nav->builder->builds() > opened && !Navigation::building(); }, 120));
    EXPECT_EQ(Navigation::areaAt(vec3(centre.x * 2.0f, top, centre.y * 2.0f)), 0);
    const Walk through = walk(s.game(), west, east, creature);
    EXPECT_TRUE(through.arrived);
    EXPECT_TRUE(through.tiles.count({centre.x, centre.y}));
    EXPECT_FALSE(crossedFence(through));

    // A change of level replaces the grids under the area without a tile call: every chunk reads
    // its tiles again from what the grids now hold.
    WorldManager& grids = *WorldManager::instance();
    grids.onTileMap(west.x, west.y) = fence;
    const std::uint64_t moved = s.nav->builder->builds();
    sharer.onChangeMaps.raise();
    ASSERT_TRUE(s.game().waitFor([&] { return s.nav->builder->builds() > moved && !Navigation::building(); }, 120));
    EXPECT_FALSE(Navigation::nearestPoint(vec3(west.x * 2.0f, top, west.y * 2.0f), 0.5f, found));
    EXPECT_TRUE(s.laid(s.nav->playerCorner(0)));
}

TEST(NavigationArea, ShallowWaterSlopesUpToALowBankSoSwimmersWadeInAndOut) {
    FaultWatch faults;
    NavStage s;
    ASSERT_TRUE(s.ready());
    WorldManager& w = *WorldManager::instance();

    // The rule, tile by tile: water beside a bank one high slopes up toward it; a bank at the water's
    // own level needs none, a bank of two or more is a cliff that keeps the sea apart, and so do deep
    // water and a fence on the bank.
    struct Shore {
        const char* what;
        int water, east, west;
        const char* eastObject;
        int side;
        float rise;
    } shores[] = {
        {"bank of one", -1, 1, -1, "", 0, 1.2f},
        {"bank of one over deeper water", -2, 1, -1, "", 0, 1.2f},
        {"level beach", -1, 0, -1, "", -1, 0},
        {"cliff of two", -1, 2, -1, "", -1, 0},
        {"deep water", -3, 1, -1, "", -1, 0},
        {"fenced bank", -1, 1, -1, "picketFence", -1, 0},
        {"the bank, not the cliff", -1, 2, 1, "", 1, 1.2f},
    };
    const ivec2 t{300, 300};
    for (const Shore& c : shores) {
        SCOPED_TRACE(c.what);
        for (const ivec2 d : {ivec2(0, 0), ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1)}) {
            w.heightMap(t.x + d.x, t.y + d.y) = -1;
            w.waterMap(t.x + d.x, t.y + d.y) = true;
            w.onTileMap(t.x + d.x, t.y + d.y) = -1;
        }
        w.heightMap(t.x, t.y) = c.water;
        w.heightMap(t.x + 1, t.y) = c.east;
        w.waterMap(t.x + 1, t.y) = c.east < 0;
        w.onTileMap(t.x + 1, t.y) = *c.eastObject ? ObjectTables::objectId(c.eastObject) : -1;
        w.heightMap(t.x - 1, t.y) = c.west;
        w.waterMap(t.x - 1, t.y) = c.west < 0;
        NavTile tile;
        tile.setTile(t.x, t.y, true);
        EXPECT_TRUE(tile.isWater);
        EXPECT_EQ(tile.shoreRamp, c.side);
        EXPECT_FLOAT_EQ(tile.rampRise, c.rise);
    }
    NavSourceList::shared().clear();

    // On the island: a bank one high above a shallow bay, every way round it a cliff. An agent that
    // swims walks down into the bay and back up onto the bank.
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 centre = NavStage::landNear(dock + ivec2(12, 0), 6, true);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            if (w.onTileMap(centre.x + dx, centre.y + dy) != -1)
                sharer.RpcUpdateOnTileObject(-1, centre.x + dx, centre.y + dy);
    s.game().step(5);
    s.putAt(centre + ivec2(0, 6));
    ASSERT_TRUE(s.waitSettled());
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const ivec2 at = centre + ivec2(dx, dy);
            const bool bay = dx >= 0 && dx <= 3 && std::abs(dy) <= 2;
            w.heightMap(at.x, at.y) = bay ? -1 : (dx < 0 && std::abs(dy) <= 2 ? 1 : 5);
            w.waterMap(at.x, at.y) = bay;
        }
    const std::uint64_t builds = s.nav->builder->builds();
    sharer.onChangeMaps.raise();
    ASSERT_TRUE(s.game().waitFor([&] { return s.nav->builder->builds() > builds && !Navigation::building(); }, 120));
    const ivec2 bank = centre - ivec2(3, 0), bay = centre + ivec2(2, 0);
    const Walk in = walk(s.game(), bank, bay, NavAreas::everything);
    EXPECT_TRUE(in.arrived) << "down from the bank into the water";
    const Walk out = walk(s.game(), bay, bank, NavAreas::everything);
    EXPECT_TRUE(out.arrived) << "and out again";
}

/// A guest's player, set down far from the host: sets down, reports, and waits for the host to finish.
void runFarGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me, 120));
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    ivec2 far;
    std::sscanf(peerSetting("FAR").c_str(), "%d %d", &far.x, &far.y);
    const WorldManager& w = *WorldManager::instance();
    const vec3 at{far.x * 2.0f, static_cast<float>(w.heightMap(far.x, far.y)) + 0.5f, far.y * 2.0f};
    player.object().setPosition(at);
    if (auto* body = player.MyRigidBody.get()) body->teleport(at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    me.report("moved");
    // Long enough for the host to lay both areas; then this peer's part is over.
    me.stepUntil([] { return false; }, 400);
    me.finish();
    endSharedIsland();
}

TEST(NavigationArea, TheHostLaysAnAreaRoundAGuestFarAwayAsWellAsRoundItself) {
    FaultWatch faults;
    if (!peerRole().empty()) return runFarGuest();
    ASSERT_TRUE(hostMainScene());
    ASSERT_TRUE(NetworkNavMesh::nav);
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    Network::spawn(nav.object());
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // The host stands by the dock, as a new game sets it down.
    CharMovement* host = Scene::current().findObjectOfType<CharMovement>();
    ASSERT_TRUE(host);
    const ivec2 home = NavStage::landNear(dock);
    const vec3 at{home.x * 2.0f, WorldManager::instance()->heightMap(home.x, home.y) + 0.5f, home.y * 2.0f};
    host->object().setPosition(at);
    if (auto* body = host->MyRigidBody.get()) body->teleport(at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    const ivec2 far = NavStage::landNear(dock + ivec2(-60, 80));
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FAR", std::to_string(far.x) + " " + std::to_string(far.y));
    group.start("guest");
    ASSERT_TRUE(
        group.runUntil([&] { return group.reported("guest", "moved") && nav.charsConnected.size() == 2; }, 6000));
    const int guest = nav.charMovementConnected[0].get() == host ? 1 : 0;
    const auto bothLaid = [&] {
        if (nav.getPlayerCount() != 2 || nav.needsRebuild || Navigation::building()) return false;
        // The guest's move has reached the host.
        if (nav.playerCorner(guest) != cornerOf(far)) return false;
        for (int i = 0; i < 2; ++i) {
            if (!NavStage::laid(nav, nav.playerCorner(i))) return false;
            vec3 found;
            if (!Navigation::nearestPoint(nav.charsConnected[static_cast<std::size_t>(i)]->position(), 3, found))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(group.runUntil(bothLaid, 500)) << [&] {
        std::string text;
        for (std::size_t i = 0; i < nav.charsConnected.size(); ++i) {
            const ivec2 c = nav.playerCorner(static_cast<int>(i));
            const vec3 p = nav.charsConnected[i]->position();
            text += fmt::format("player {} at {:.1f},{:.1f},{:.1f} corner {},{} laid {}; ", i, p.x, p.y, p.z, c.x, c.y,
                                NavStage::laid(nav, c));
        }
        return text +
               fmt::format("rebuild {} building {} far {},{}", nav.needsRebuild, Navigation::building(), far.x, far.y);
    }();
    EXPECT_EQ(nav.GetClosestPlayer(vec3(far.x * 2.0f, 0, far.y * 2.0f)),
              nav.charMovementConnected[static_cast<std::size_t>(guest)].get());
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

/// One map tile as the grids hold it.
struct TileCase {
    const char* what;
    int height;
    bool water;
    const char* object; // key, "" empty, or a cover code below
    int cover;
    int status;
    int ground;
    bool walked;
    int area;
};

TEST(NavigationArea, EachTileIsWalkedOrNotAndInTheRightAreaByWhatTheGridsHold) {
    FaultWatch faults;
    NavStage stage;
    ASSERT_TRUE(stage.ready());
    WorldManager& w = *WorldManager::instance();
    const int grass = TileTypes::Grass, brick = TileTypes::BrickPath;
    const TileCase cases[] = {
        {"deep water under a fence", -3, true, "picketFence", 0, 0, grass, true, 3},
        {"shallow water, closed gate", -1, true, "picketGatePlaced", 0, 0, grass, true, 5},
        {"shallow water, open gate", -2, true, "picketGatePlaced", 0, 1, grass, true, 3},
        {"shallow water, empty", -1, true, "", 0, 0, grass, true, 3},
        {"empty water on path ground", -1, true, "", 0, 0, brick, true, 3},
        {"deck over water", -1, true, "boardwalkDeck", 0, 2, grass, true, 0},
        {"covered tile of a big object", 1, false, "", -2, 0, grass, false, 0},
        {"fence on land", 1, false, "picketFence", 0, 0, grass, false, 0},
        {"closed gate on land", 1, false, "picketGatePlaced", 0, 0, grass, true, 5},
        {"open gate on path", 1, false, "picketGatePlaced", 0, 1, brick, true, 4},
        {"empty path", 2, false, "", 0, 0, brick, true, 4},
    };
    const ivec2 t{300, 300};
    const auto hold = [&](const TileCase& c) {
        w.heightMap(t.x, t.y) = c.height;
        w.waterMap(t.x, t.y) = c.water;
        w.onTileMap(t.x, t.y) = c.cover != 0 ? c.cover : (*c.object ? ObjectTables::objectId(c.object) : -1);
        w.onTileStatusMap(t.x, t.y) = c.status;
        w.tileTypeMap(t.x, t.y) = c.ground;
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c);
        NavTile tile;
        tile.setTile(t.x, t.y, false);
        EXPECT_EQ(tile.navMeshOn, c.walked);
        EXPECT_EQ(tile.myTag.isOn, c.walked);
        if (c.walked) {
            EXPECT_EQ(tile.myTag.area, c.area);
        }
    }

    // The deck stands at its own surface height, not the water's.
    hold(cases[5]);
    NavTile deck;
    deck.setTile(t.x, t.y, true);
    EXPECT_FALSE(deck.isWater);
    EXPECT_EQ(deck.insideTile.y, 2);

    // Only the ground changes: as walkable as before, the area decided again.
    hold(cases[10]);
    NavTile path;
    path.setTile(t.x, t.y, true);
    w.tileTypeMap(t.x, t.y) = grass;
    path.setTile(t.x, t.y, false);
    EXPECT_TRUE(path.navMeshOn);
    EXPECT_EQ(path.myTag.area, 0);

    // Deep water made any cover walkable; once the water is shallow the cover blocks again, though the
    // object itself never changed.
    TileCase deepCover = cases[6];
    deepCover.height = -3;
    deepCover.water = true;
    hold(deepCover);
    NavTile bridge;
    bridge.setTile(t.x, t.y, true);
    EXPECT_TRUE(bridge.navMeshOn);
    w.heightMap(t.x, t.y) = -1;
    bridge.setTile(t.x, t.y, false);
    EXPECT_FALSE(bridge.navMeshOn);

    EXPECT_TRUE(NetworkNavMesh::IsTileWalkable(t.x, t.y) == false);
    w.onTileMap(t.x, t.y) = -1;
    EXPECT_TRUE(NetworkNavMesh::IsTileWalkable(t.x, t.y));
    NavSourceList::shared().clear();
}

} // namespace
} // namespace fm::test
