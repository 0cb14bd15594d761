// The map with a guest: each peer shows the other as a named arrow that follows it; a marker the guest
// places from its map page is made by the host and shown on both, the guest's Track rings it and its
// Remove takes it away everywhere; and a host's answer naming a tile off the map or an unknown object
// for the level entrance is ignored.
#include "MapStage.h"

#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace fm::test {
namespace {

std::string at(vec2 p) { return fmt::format("{:.1f},{:.1f}", p.x, p.y); }

/// Where this peer draws the first other player's arrow, in world units.
std::string arrowAt() {
    const RenderMap& m = map();
    if (m.otherPlayerIcons.empty() || !m.otherPlayerIcons[0]) return "none";
    return at(m.otherPlayerIcons[0]->localPosition() * 4.0f);
}

std::string arrowName() {
    const RenderMap& m = map();
    if (m.otherPlayerIcons.empty() || !m.otherPlayerIcons[0]) return "none";
    const OtherPlayerIcon* tag = m.otherPlayerIcons[0]->object().get<OtherPlayerIcon>();
    return tag && tag->nameTag ? tag->nameTag->text : "none";
}

std::string playerAt(const Object& o) { return at(vec2(o.position().x, o.position().z)); }

void runGuest() {
    PeerChild& me = PeerChild::get();
    Game game;
    ASSERT_TRUE(searchForHost(game, std::stoi(peerSetting("PORT")), std::stoi(peerSetting("DISCOVERY")), "Moss"));
    ASSERT_TRUE(me.stepUntil([] {
        return Network::isClientConnected() && NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar &&
               RenderMap::Instance && RenderMap::Instance->islandPaintsFinished > 0;
    }));
    ASSERT_TRUE(me.stepUntil([] { return arrowName() == "Wren" && guestReady(); }, 600));
    me.report("joined", std::to_string(Network::localConnection()));

    // The host's arrow follows the host.
    ASSERT_TRUE(me.stepUntil([&] { return arrowAt() == peerSetting("HOST_AT"); }, 600)) << arrowAt();
    me.report("arrow", arrowAt());

    // A marker from this guest's map page: the host makes it, and it shows here.
    ASSERT_TRUE(toggleMap(game, true));
    const vec2 cursor = map().cursorOnPicture() * 4.0f;
    ASSERT_TRUE(game.tap("MarkerChoice3"));
    ASSERT_TRUE(me.stepUntil([] { return playerMarkers().size() == 1; }, 300));
    mapIcon* marker = playerMarkers().front();
    EXPECT_TRUE(map().mapIcons.empty() || std::none_of(map().mapIcons.begin(), map().mapIcons.end(),
                                                       [&](const Ref<mapIcon>& i) { return i.get() == marker; }))
        << "a marker from the host is not this guest's own";
    me.report("placed", at(cursor));
    me.report("placedShown", at(vec2(marker->PointingAtPosition->x, marker->PointingAtPosition->z)));
    ASSERT_TRUE(me.stepUntil([&] { return map().GetMapIconMouseIsHovering() == marker; }, 30));
    ASSERT_TRUE(game.tap("TrackMarker"));
    ASSERT_TRUE(me.stepUntil([&] { return marker->IconShouldBeHighlighted.get() && marker->ping->activeSelf(); }, 300));
    me.report("ringed");
    ASSERT_TRUE(game.tap("RemoveMarker"));
    ASSERT_TRUE(me.stepUntil([] { return playerMarkers().empty(); }, 300));
    me.report("removed");

    // The host's answers about the level entrance, off the map and with an unknown object.
    const WorldManager& world = *WorldManager::instance();
    const int before = world.onTileMap(10, 10);
    me.report("askBadEntrance");
    for (int i = 0; i < 120; ++i) me.step();
    me.report("entranceTile", std::to_string(world.onTileMap(10, 10) == before));
    me.finish();
}

TEST(MapTogether, ArrowsFollowPlayersAndAGuestsMarkerIsSharedHighlightedAndRemoved) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    const int port = freeLoopbackPort(), discovery = freeLoopbackPort(true);
    Game game;
    ASSERT_TRUE(startIslandWithMap(game, "Wren", port, discovery));
    CharMovement& own = *NetworkMapSharer::Instance->localChar;

    PeerGroup group([&] { game.step(); });
    group.setSetting("PORT", std::to_string(port));
    group.setSetting("DISCOVERY", std::to_string(discovery));
    // The host steps aside; the guest's map must show it there.
    const vec3 aside = own.object().position() + vec3(12, 0, 8);
    own.object().setPosition(aside);
    if (Rigidbody* body = own.MyRigidBody.get()) body->teleport(aside);
    game.step(2);
    group.setSetting("HOST_AT", playerAt(own.object()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 6000));
    EXPECT_EQ(arrowName(), "Moss") << "the host shows the guest, and no arrow of its own";
    EXPECT_EQ(map().otherPlayerIcons.size(), 1u);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "arrow"); }, 900));
    EXPECT_EQ(group.value("guest", "arrow"), playerAt(own.object()));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "placedShown"); }, 900));
    std::vector<mapIcon*> markers = playerMarkers();
    ASSERT_EQ(markers.size(), 1u);
    mapIcon* marker = markers.front();
    EXPECT_EQ(marker->IconId.get(), 3);
    EXPECT_EQ(at(vec2(marker->PointingAtPosition->x, marker->PointingAtPosition->z)), group.value("guest", "placed"));
    EXPECT_EQ(group.value("guest", "placedShown"), group.value("guest", "placed"));
    ASSERT_EQ(map().mapIcons.back().get(), marker) << "the host lists the markers it keeps";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ringed"); }, 900));
    EXPECT_TRUE(marker->IconShouldBeHighlighted.get());
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "removed"); }, 900));
    EXPECT_TRUE(playerMarkers().empty());

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "askBadEntrance"); }, 900));
    CharMovement* guest = nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>(true))
        if (c->isSpawned() && !c->isLocalPlayer()) guest = c;
    ASSERT_NE(guest, nullptr);
    const ConnectionId to = std::stoi(group.value("guest", "joined"));
    guest->TargetScanMapIconAtPosition(to, 54, WorldManager::mapSize + 3, 10);
    guest->TargetScanMapIconAtPosition(to, 99999, 10, 10);
    guest->TargetScanMapIconAtPosition(to, 54, 10, -1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "entranceTile"); }, 900));
    EXPECT_EQ(group.value("guest", "entranceTile"), "1");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
