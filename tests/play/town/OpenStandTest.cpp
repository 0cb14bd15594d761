// The town's places in the open, the band stand and the wishing well, by real input: each is the
// town's place of its kind for residents as soon as it stands, with no door; the player climbs the band
// stand's steps onto its stage, and walks over the well's paving up to its rim, where the wish prompt
// shows. Then Island Day with a guest: the guide walks from the harbour, over the dock and through the
// town to its post on the stage, and the guest sees it arrive.
#include "../together/SharedIsland.h"
#include "../townlife/TownLifeStage.h"
#include "OpenSite.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCBuildingDoors.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/doors/LoadBuildingInsides.h"
#include "townlife/events/TownEventManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGuide = TownEventManager::kHostResident;

const NPCBuildingDoors* placeOf(Locations where) { return TownManager::shopFloor(static_cast<int>(where)); }

LoadBuildingInsides* viewAt(ivec2 tile) {
    const int id = WorldManager::instance()->onTileMap(tile.x, tile.y);
    for (TileObjectView* view : Scene::current().findObjectsOfType<TileObjectView>())
        if (view->xPos == tile.x && view->yPos == tile.y && view->tileObjectId == id &&
            view->object().activeInHierarchy())
            return view->object().get<LoadBuildingInsides>();
    return nullptr;
}

/// Puts a town building (a tile object key) down at `tile` facing south, as its deed would, and waits
/// for its view to show there.
LoadBuildingInsides* standBuilding(Game& game, const char* key, ivec2 tile) {
    WorldManager& world = *WorldManager::instance();
    const TileObjectSettings* rules = world.settingsOf(ObjectTables::objectId(key));
    if (!rules) return nullptr;
    rules->placeMultiTiledObject(tile.x, tile.y, 1);
    world.refreshTileObjectsOnChunksInUse(tile.x, tile.y, false);
    game.waitFor([&] { return viewAt(tile) != nullptr; }, 120);
    return viewAt(tile);
}

/// Stands the player `back` units south of the middle of a building's front (rotation 1: its front
/// faces south), facing north, and holds the forward key until `done` or the frames run out.
bool walkNorthUntil(Game& game, CharMovement& player, ivec2 tile, float back, const std::function<bool()>& done) {
    const WorldManager& world = *WorldManager::instance();
    const float ground = static_cast<float>(world.heightMap(tile.x, tile.y));
    const vec3 start(2.0f * tile.x + 2, ground + 0.5f, 2.0f * tile.y - 1 - back);
    player.object().setPosition(start);
    if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(start);
    player.object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    game.step(30);
    game.hold("<Keyboard>/w", true);
    const bool reached = game.waitFor(done, 60 * 6);
    game.hold("<Keyboard>/w", false);
    game.step(30);
    return reached;
}

TEST(OpenStands, TheBandStandAndTheWellArePlacesInTheOpenThatPlayersWalkOnto) {
    FaultWatch faults;
    PlayerStage stage(2028, true);
    // Both take the same open ground in turn.
    const ivec2 site = openBuildingSite(stage);
    ASSERT_GE(site.x, 0);
    Game& game = stage.game();
    CharMovement& player = stage.player();
    WorldManager& world = *WorldManager::instance();
    // Shown, each is the town's place of its kind at once, laid over the building itself, with no door.
    const auto checkPlace = [&](const char* key, Locations where) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(standBuilding(game, key, site));
        ASSERT_TRUE(game.waitFor([&] { return placeOf(where) != nullptr; }, 300));
        const NPCBuildingDoors& floor = *placeOf(where);
        EXPECT_EQ(floor.connectedToBuilingId, world.onTileMap(site.x, site.y));
        ASSERT_TRUE(floor.outside && floor.inside && floor.workPos);
        const vec3 middle(2.0f * site.x + 2, static_cast<float>(world.heightMap(site.x, site.y)), 2.0f * site.y + 2);
        // Residents arrive in front of it, south of its footprint, on the island's surface.
        EXPECT_LT(floor.outside->position().z, 2.0f * site.y - 1) << "the arrival point is inside the footprint";
        EXPECT_NEAR(floor.outside->position().x, middle.x, 0.1f);
        EXPECT_NEAR(floor.outside->position().y, middle.y, 0.1f);
        EXPECT_FALSE(viewAt(site)->outsideDoor) << "a place in the open has no door";
    };
    const ivec2 stand = site, well = site;
    checkPlace("bandStand", Locations::BandStand);
    if (HasFatalFailure()) return;
    // The guide hosts from the stage, facing the crowd on the lawn in front.
    const NPCBuildingDoors& bandStand = *placeOf(Locations::BandStand);
    EXPECT_NEAR(bandStand.workPos->position().y, world.heightMap(stand.x, stand.y) + 1.0f, 0.05f);
    EXPECT_LT(bandStand.workPos->forward().z, -0.9f);

    // Up the steps and onto the stage by the forward key.
    const float stageTop = static_cast<float>(world.heightMap(stand.x, stand.y)) + 1.0f;
    vec3 at = player.object().position();
    const auto track = [&] { at = player.object().position(); };
    EXPECT_TRUE(walkNorthUntil(game, player, stand, 3, [&] {
        track();
        return at.y > stageTop - 0.1f && at.z > 2.0f * stand.y + 1;
    })) << fmt::format("stopped at ({:.2f},{:.2f},{:.2f}); the stage is at {:.2f}", at.x, at.y, at.z, stageTop);
    EXPECT_NEAR(at.y, stageTop, 0.15f) << "standing on the stage";
    // The rail at the back keeps the player on it.
    game.hold("<Keyboard>/w", true);
    game.step(120);
    game.hold("<Keyboard>/w", false);
    game.step(30);
    track();
    EXPECT_LT(at.z, 2.0f * stand.y + 4.4f) << "walked through the back rail";
    EXPECT_GT(at.y, stageTop - 0.15f) << "fell off the stage";
    game.screenshot("town_band_stand_on_stage");

    // The band stand is cleared away, and its place in town goes with it; the well takes the ground.
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) world.onTileMap(site.x + dx, site.y + dy) = -1;
    world.refreshTileObjectsOnChunksInUse(site.x, site.y, false);
    EXPECT_TRUE(game.waitFor([] { return placeOf(Locations::BandStand) == nullptr; }, 180));
    checkPlace("wishingWell", Locations::WishingWell);
    if (HasFatalFailure()) return;

    // The well's paving is walked on right up to its rim, where the player stops and is asked to wish.
    walkNorthUntil(game, player, well, 3, [] { return false; });
    track();
    EXPECT_GT(at.z, 2.0f * well.y - 1) << "the footprint's block still keeps the player off the paving";
    EXPECT_LT(at.z, 2.0f * well.y + 1) << "walked into the well";
    const PickUpNotification* prompt = NotificationManager::manage->buttonPromptNotification.get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(game.waitFor(
        [&] { return prompt->object().activeSelf() && prompt->itemText->text.find("wish") != std::string::npos; }, 60));
    game.screenshot("town_wishing_well_rim");
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    // The guest sees the guide come to work at the band stand, standing on its stage.
    const bool arrived = me.stepUntil(
        [] {
            const NPCAI* guide = liveResident(kGuide);
            // The guest walks along with the guide, as a friend would, so the ground it crosses is in the guest's
            // view (a guest holds only the chunks around it) and the harbour's creatures do not chase it off.
            if (guide && localPlayer()) putPlayer(*localPlayer(), guide->object().position() + vec3(-3, 1, 0));
            const int id = ObjectTables::objectId("bandStand");
            if (!guide || !guide->isAtWork() || id < 0) return false;
            const vec3 p = guide->object().position();
            const WorldManager& world = *WorldManager::instance();
            const ivec2 t = WorldManager::tileOf(p);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (WorldManager::isPositionOnMap(t.x + dx, t.y + dy) && world.onTileMap(t.x + dx, t.y + dy) == id)
                        return true;
            return false;
        },
        60 * 240);
    me.report("guide", arrived ? "at the band stand" : "not there");
    for (int i = 0; i < 20; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(OpenStandsTogether, OnIslandDayTheGuideWalksFromTheHarbourToTheBandStandAndTheGuestSeesItArrive) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostByTheDock());
    const ivec2 stand = placeTownObject("bandStand", 1);
    ASSERT_GE(stand.x, 0);
    ASSERT_TRUE(runFor(300, [] { return placeOf(Locations::BandStand) != nullptr; }));
    // The guide waits at the harbour, on the dock where the island's visitors land.
    ASSERT_TRUE(bringToLife(kGuide, dock()));
    NPCManager::status(kGuide)->hasMet = true;
    WorldManager& world = *WorldManager::instance();
    world.day = 3;
    world.week = 2;
    world.month = 2;
    ASSERT_TRUE(nextMorning([] { frame(); }));
    ASSERT_EQ(TownEventManager::townEventOn(), TownEventManager::TownEventType::IslandDay);
    PeerGroup group([] { frame(); });
    startGuest(group);
    // The festival morning finds the guide at the harbour, stepping off the dock where the island's
    // visitors land; from there it sets off on foot to host the day.
    ASSERT_TRUE(runFor(900, [] { return liveResident(kGuide) && liveResident(kGuide)->agentReady(); }));
    NPCAI* guide = liveResident(kGuide);
    const NPCBuildingDoors& floor = *placeOf(Locations::BandStand);
    ASSERT_TRUE(guide->myManager && guide->myAgent);
    guide->myManager->desire.lastWalkedInto = {};
    // The middle of the dock's deck, a tile the dock covers (not its first tile).
    const ivec2 dockTile = GenerateMap::instance()->landmarks.startingDockPosition;
    const vec3 onDock(2.0f * dockTile.x + 2, static_cast<float>(world.heightMap(dockTile.x, dockTile.y)),
                      2.0f * dockTile.y + 4);
    ASSERT_LT(world.onTileMap(dockTile.x + 1, dockTile.y + 2), -1) << "the middle of the deck is the dock's own";
    ASSERT_TRUE(runFor(120, [&] { return guide->myAgent->warp(onDock); }))
        << "the dock is not on the residents' ground";
    EXPECT_LT(glm::distance(guide->agentObject()->position(), onDock), 0.5f) << "put beside the dock, not on it";
    guide->object().setPosition(guide->agentObject()->position());
    guide->myManager->desire.setWantToWalkInto();
    putPlayer(*localPlayer(), guide->object().position() + vec3(0, 1, 3));
    const float start = glm::distance(guide->object().position(), floor.outside->position());
    EXPECT_GT(start, 5) << "the guide did not start away from the band stand";
    bool partial = false;
    const auto where = [&] {
        const vec3 p = guide->object().position();
        const NavAgent* nav = guide->myAgent.get();
        return fmt::format("guide at ({:.1f},{:.1f},{:.1f}), {:.1f} from the stand; path {} status {}", p.x, p.y, p.z,
                           glm::distance(p, floor.outside->position()), nav && nav->hasPath(),
                           nav ? static_cast<int>(nav->pathStatus()) : -1);
    };
    const bool atWork = group.runUntil(
        [&] {
            // The host keeps up with the guide, as a player walking along would, so its area follows.
            putPlayer(*localPlayer(), guide->object().position() + vec3(0, 1, 3));
            // On its way (not yet stepping up to its post), its path reaches the band stand.
            const NavAgent* nav = guide->myAgent.get();
            if (nav && nav->hasPath() && nav->pathStatus() == NavPathStatus::Partial &&
                glm::distance(guide->object().position(), floor.outside->position()) > 3)
                partial = true;
            return guide->isAtWork();
        },
        60 * 240);
    ASSERT_TRUE(atWork) << "the guide never reached the band stand: " << where();
    EXPECT_FALSE(partial) << "the guide's way from the harbour was cut short on the way";
    EXPECT_LT(glm::distance(guide->object().position(), floor.workPos->position()), 1.5f) << where();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "guide"); }, 60 * 250));
    EXPECT_EQ(group.value("guest", "guide"), "at the band stand");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
