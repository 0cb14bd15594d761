// Objects sent only to nearby players, between a host and a client process: the client has a copy of
// a marked object while the host sees its player within reach on the ground plane, loses it when the
// player walks off, and keeps it anywhere while the object is always visible.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/ProximityChecker.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// A bare player that joins the players list wherever it starts.
class Wanderer : public NetworkBehaviour {
public:
    void onStartClient() override {
        if (NetworkNavMesh::nav) NetworkNavMesh::nav->addAPlayer(object());
    }
    void onStopNetwork() override {
        if (NetworkNavMesh::nav) NetworkNavMesh::nav->removeAPlayer(object());
    }
};
REGISTER_BEHAVIOUR(Wanderer)

/// The marked object.
class Beacon : public NetworkBehaviour {};
REGISTER_BEHAVIOUR(Beacon)

void setUpScene() {
    Scene& scene = Scene::current();
    scene.clear();
    scene.create("Players")->add<NetworkNavMesh>();
    Object* walker = scene.createTemplate("Wanderer");
    walker->add<NetworkIdentity>();
    walker->add<Wanderer>();
    Object* beacon = scene.createTemplate("Beacon");
    beacon->add<NetworkIdentity>();
    beacon->add<Beacon>();
    beacon->add<ProximityChecker>();
    Network::registerTemplate("Wanderer");
    Network::registerTemplate("Beacon");
    Network::setPlayerTemplate("Wanderer");
}

bool clientSeesBeacon() {
    for (Beacon* b : Scene::current().findObjectsOfType<Beacon>())
        if (b->isSpawned()) return true;
    return false;
}

TEST(NearbyOnly, AClientHoldsTheObjectOnlyWhileItsPlayerIsNear) {
    FaultWatch faults;
    Network::stop();
    Time::reset();
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
    setUpScene();
    if (peerRole() == "client") {
        PeerChild& me = PeerChild::get();
        Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
        ASSERT_TRUE(me.stepUntil([] { return Network::isClientConnected(); }));
        me.report("joined", std::to_string(Network::localConnection()));
        bool seen = false;
        while (me.step()) {
            if (clientSeesBeacon() != seen) {
                seen = !seen;
                me.report(seen ? "seen" : "gone", std::to_string(Time::frameCount()));
            }
        }
        Engine::shutdown();
        return;
    }

    ASSERT_TRUE(Network::host(0));
    Object* beacon = Network::spawnNew("Beacon", {0, 0, 0});
    auto* checker = beacon->get<ProximityChecker>();
    PeerGroup group([] { Engine::frame(1.0f / 60); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("client");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("client", "joined"); }));
    const ConnectionId client = std::stoi(group.value("client", "joined"));
    Object* walker = Network::playerObject(client);
    ASSERT_NE(walker, nullptr);

    // Far, with a great height difference that does not count: the next check takes the copy away.
    walker->setPosition({100, 0, 0});
    ASSERT_TRUE(group.runUntil([&] { return !beacon->get<NetworkIdentity>()->observedBy(client); }, 120));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("client", "gone") || !group.reported("client", "seen"); }));
    walker->setPosition({79.9f, -300, 0});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("client", "seen"); }, 120)) << "at 79.9 the player observes";
    walker->setPosition({80, 0, 0});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("client", "gone"); }, 120)) << "at 80 it no longer does";

    checker->SetAlwaysVisible(true);
    walker->setPosition({900, 0, 900});
    ASSERT_TRUE(group.runUntil([&] { return beacon->get<NetworkIdentity>()->observedBy(client); }, 120));
    EXPECT_TRUE(beacon->get<NetworkIdentity>()->observedBy(kHostConnection)) << "the host's connection too";

    Network::stop();
    group.wait("client");
    Scene::current().clear();
    Engine::shutdown();
}

} // namespace
} // namespace fm::test
