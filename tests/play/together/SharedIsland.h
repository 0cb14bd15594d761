#pragma once
// The main scene on a small undrawn-sized window, for scenarios about how peers share the island.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/PeerGroup.h"
#include "ui/title/TitleMenu.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {

inline void frame() { Engine::frame(1.0f / 60); }

/// Boots the shipped main scene with the title camera held still, so the viewer stays where it starts,
/// on the stepped clock from its first frame. A scenario that takes pictures asks for a larger window.
inline void startMainScene(int width = 320, int height = 180) {
    useSteppedClock();
    EngineConfig config;
    config.width = width;
    config.height = height;
    ASSERT_TRUE(Engine::init(config));
    SceneLoader::loadNow(scenes::main);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
}

/// True once the island is generated and its dock placed.
inline bool islandBuilt() {
    auto* generator = GenerateMap::instance();
    return generator && !generator->generating && generator->landmarks.startingDockPosition != ivec2(-1, -1);
}

/// Waits for the island, then hosts it with the world-sharing object started; false when either fails.
inline bool hostSharedIsland(int maxFrames = 900) {
    for (int frames = 0; !islandBuilt(); ++frames) {
        if (frames >= maxFrames) return false;
        frame();
    }
    Network::setPlayerTemplate("Player");
    if (!Network::host(0)) return false;
    NetworkMapSharer::startOnHost();
    return true;
}

/// Boots the main scene and hosts its island with the world shared; false when either fails.
inline bool hostMainScene(int maxFrames = 900) {
    startMainScene();
    return !testing::Test::HasFatalFailure() && hostSharedIsland(maxFrames);
}

/// The host's side: tells a guest the host's port and the named tiles ("x y"), and starts it.
inline void startGuest(PeerGroup& group, std::initializer_list<std::pair<const char*, ivec2>> tiles = {},
                       const std::string& role = "guest") {
    group.setSetting("PORT", std::to_string(Network::port()));
    for (const auto& [name, t] : tiles) group.setSetting(name, fmt::format("{} {}", t.x, t.y));
    group.start(role);
}

/// A guest's side of a scenario: boots the main scene, joins the host named by the PORT setting and waits until
/// the join has finished and the local player stands on the rebuilt island, then hides the title menu and lets
/// `settleFrames` frames pass. False when a wait ran out or the scene would not start.
inline bool joinHostAsGuest(PeerChild& me, int settleFrames = 30, int width = 320, int height = 180) {
    startMainScene(width, height);
    if (testing::Test::HasFatalFailure() || !me.stepUntil(islandBuilt)) return false;
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    const bool joined = me.stepUntil([] {
        auto* sharer = NetworkMapSharer::Instance;
        return sharer && sharer->isSpawned() && sharer->localChar && sharer->levelRebuilt && sharer->joinFinished &&
               islandBuilt() && Inventory::instance()->localChar;
    });
    if (!joined) return false;
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    for (int i = 0; i < settleFrames; ++i)
        if (!me.step()) return false;
    return true;
}

/// Ends a scenario's game: the network, the scene, the engine.
inline void endSharedIsland() {
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
}

/// A scenario's guest process from start to end: joins as `joinHostAsGuest` does, plays `play`, then tells
/// its parent it has finished and ends its game. A join that fails fails the test.
inline void playAsGuest(int settleFrames, const std::function<void(PeerChild&)>& play) {
    PeerChild& me = PeerChild::get();
    if (!joinHostAsGuest(me, settleFrames)) {
        ADD_FAILURE() << "the guest did not join";
        return;
    }
    play(me);
    if (testing::Test::HasFatalFailure()) return;
    me.finish();
    endSharedIsland();
}

} // namespace fm::test
