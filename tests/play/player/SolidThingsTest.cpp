// Walking into what stands on the tiles, by the movement keys: rocks, trees, the mine's walls,
// machines, chests, furniture and fences stop the walker before their middle; a shut gate bars its
// tile and an open one, which shows its leaf swung open, lets the walker through; and a walker that a
// thing appears on is eased out of it and walks on.
#include "PlayerStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fm::test {
namespace {

struct Solids : ::testing::Test {
    FaultWatch faults;
    PlayerStage stage;
    WorldManager* w = nullptr;
    NetworkMapSharer* sharer = nullptr;
    ivec2 spot{-1};

    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        stage.shareWorld(5);
        w = WorldManager::instance();
        sharer = NetworkMapSharer::Instance;
        // Level, open ground with room to walk up to the thing from the west.
        spot = PlayerStage::landNear(GenerateMap::instance()->landmarks.startingDockPosition, 4);
        ASSERT_NE(spot, ivec2(-1));
    }
    CharMovement& player() { return stage.player(); }
    /// Stands the player on `tile` with the view come round to it.
    bool standOn(ivec2 tile) {
        if (!stage.placeOnTile(tile)) return false;
        stage.viewOnPlayer();
        return true;
    }
    vec3 at() { return player().object().position(); }
    bool waitFor(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            stage.game().step();
        }
        return done();
    }
    /// Puts the object with key `key` on `tile` as the host does, grown when it grows, and waits for its view.
    TileObjectView* put(const std::string& key, ivec2 tile, int rotation = 1) {
        const int id = ObjectTables::objectId(key);
        if (id < 0) return nullptr;
        w->rotationMap(tile.x, tile.y) = rotation;
        sharer->RpcUpdateOnTileObject(id, tile.x, tile.y);
        if (const auto* rules = w->settingsOf(id); rules && rules->growthStages > 1)
            sharer->RpcGiveOnTileStatus(rules->growthStages - 1, tile.x, tile.y);
        waitFor([&] { return view(tile) && view(tile)->tileObjectId == id; }, 120);
        return view(tile);
    }
    TileObjectView* view(ivec2 tile) const { return w->findTileObjectInUse(tile.x, tile.y); }
    void clear(ivec2 tile) {
        sharer->RpcUpdateOnTileObject(-1, tile.x, tile.y);
        waitFor([&] { return view(tile) == nullptr; }, 120);
    }
    /// Holds `key` for `frames` frames.
    void walk(const char* key, int frames) {
        stage.game().hold(key, true);
        stage.game().step(frames);
        stage.game().hold(key, false);
        stage.game().step(10);
    }
};

TEST_F(Solids, EachKindOfSolidThingStopsAWalker) {
    struct Kind {
        const char* key;
        float clearance; // the body's middle keeps at least this far from the thing's middle
        bool slim;       // a trunk or a post, which a walker slides round rather than stopping at
    };
    // A full box is 1.7 units across, turned by the tile's yaw; a trunk 0.9; a lone fence post 0.35; a
    // thing of several tiles (a fallen trunk, unturned, lying east of its first tile) its whole footprint.
    const Kind kinds[] = {{"greyBoulder", 1.1f, false},       {"fenOak", 0.8f, true},
                          {"mineRockWall", 1.3f, false},      {"sawTablePlaced", 1.1f, false},
                          {"woodenChestPlaced", 1.1f, false}, {"pineChairPlaced", 1.1f, false},
                          {"pineTablePlaced", 1.1f, false},   {"bambooFence", 0.55f, true},
                          {"fallenTrunk", 1.1f, false}};
    const vec3 middle{2.0f * spot.x, 0, 2.0f * spot.y};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.key);
        ASSERT_TRUE(standOn(spot - ivec2(3, 0)));
        ASSERT_NE(put(kind.key, spot), nullptr);
        const float startX = at().x;
        float nearest = 100;
        stage.game().hold("<Keyboard>/d", true);
        for (int frame = 0; frame < 150; ++frame) { // four tiles' walk at a stroll
            stage.game().step();
            nearest = std::min(nearest, glm::length(vec2(at().x - middle.x, at().z - middle.z)));
        }
        stage.game().hold("<Keyboard>/d", false);
        EXPECT_GT(nearest, kind.clearance) << "kept out of it";
        if (!kind.slim) {
            EXPECT_LT(at().x, middle.x + 0.5f) << "and did not pass it";
        }
        EXPECT_GT(at().x, startX + 2.0f) << "after walking up to it";
        clear(spot);
    }
    // With the tile empty again the same walk goes straight across.
    ASSERT_TRUE(standOn(spot - ivec2(3, 0)));
    walk("<Keyboard>/d", 150);
    EXPECT_GT(at().x, middle.x + 1.0f);
}

TEST_F(Solids, AShutGateBarsItsTileAndAnOpenOneLetsTheWalkerThrough) {
    ASSERT_TRUE(standOn(spot - ivec2(3, 0)));
    TileObjectView* v = put("driftwoodGatePlaced", spot);
    ASSERT_NE(v, nullptr);
    OnOffTile* gate = v->object().get<OnOffTile>();
    ASSERT_TRUE(gate && gate->shut);
    // The walk goes across the leaf: along x with the keys d and a, or along z with w and s.
    const bool alongX = std::abs(gate->shut->forward().x) > std::abs(gate->shut->forward().z);
    const ivec2 step = alongX ? ivec2(1, 0) : ivec2(0, 1);
    const char* ahead = alongX ? "<Keyboard>/d" : "<Keyboard>/w";
    const char* back = alongX ? "<Keyboard>/a" : "<Keyboard>/s";
    const auto past = [&] { // how far past the gate's middle, along the walk
        return alongX ? at().x - 2.0f * spot.x : at().z - 2.0f * spot.y;
    };
    // Held down until the gate answers, as a player keeps a finger on the key.
    const auto interactUntil = [&](int status) {
        Input::simulate("<Keyboard>/f", 1);
        const bool answered = waitFor([&] { return w->onTileStatusMap(spot.x, spot.y) == status; }, 120);
        Input::simulate("<Keyboard>/f", 0);
        stage.game().step(2);
        return answered;
    };

    ASSERT_TRUE(standOn(spot - step * 3));
    walk(ahead, 150);
    EXPECT_TRUE(gate->barsTheWay());
    EXPECT_LT(past(), -0.5f) << "the shut gate stopped the walker";

    // Opened by the interact key, facing it: it shows open and lets the walker through.
    ASSERT_TRUE(interactUntil(1)) << "the gate opened";
    EXPECT_TRUE(waitFor([&] { return std::abs(gate->leafYaw() - OnOffTile::kOpenYaw) < 0.01f; }, 120))
        << "it looks open";
    EXPECT_FALSE(gate->barsTheWay());
    walk(ahead, 150);
    EXPECT_GT(past(), 1.5f) << "through the open gate";

    // Turned round, it is shut again by the key from the far side, and bars the way back.
    ASSERT_TRUE(standOn(spot + step * 3));
    stage.game().hold(back, true);
    const bool cameBack = waitFor([&] { return past() < 2.4f; }, 120);
    stage.game().hold(back, false);
    ASSERT_TRUE(cameBack);
    stage.game().step(10);
    ASSERT_TRUE(interactUntil(0)) << "the gate shut";
    EXPECT_TRUE(waitFor([&] { return std::abs(gate->leafYaw()) < 0.01f; }, 120)) << "it looks shut";
    EXPECT_TRUE(gate->barsTheWay());
    walk(back, 150);
    EXPECT_GT(past(), 0.5f) << "the shut gate stopped the walker coming back";
}

TEST_F(Solids, AWalkerThatAThingAppearsOnIsEasedOutAndWalksOn) {
    struct Case {
        const char* key;
        vec3 offset; // where the walker stands, from the tile's middle
    };
    const Case cases[] = {
        {"greyBoulder", {0.3f, 0, 0.2f}}, {"woodenChestPlaced", {-0.2f, 0, 0}}, {"fenOak", {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(standOn(spot));
        const vec3 standAt = vec3(2.0f * spot.x, at().y, 2.0f * spot.y) + c.offset;
        player().object().setPosition(standAt);
        if (auto* body = player().MyRigidBody.get()) body->teleport(standAt);
        stage.game().step(5);
        ASSERT_NE(put(c.key, spot), nullptr);
        const auto clearOfIt = [&] {
            const vec3 p = at();
            const float half = std::string(c.key) == "fenOak" ? 0.45f : 0.85f;
            return std::max(std::abs(p.x - 2.0f * spot.x), std::abs(p.z - 2.0f * spot.y)) > half + 0.3f;
        };
        EXPECT_TRUE(waitFor(clearOfIt, 120)) << "eased out, at " << at().x - 2.0f * spot.x << ", "
                                             << at().y - w->heightMap(spot.x, spot.y) << ", " << at().z - 2.0f * spot.y;
        EXPECT_GT(at().y, w->heightMap(spot.x, spot.y) - 0.5f) << "beside it, on the ground";
        // And free to walk away.
        const vec3 before = at();
        walk("<Keyboard>/s", 60);
        EXPECT_GT(glm::length(vec2(at().x - before.x, at().z - before.z)), 1.0f) << "walks on";
        clear(spot);
    }
}

} // namespace
} // namespace fm::test
