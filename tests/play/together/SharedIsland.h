#pragma once
// The main scene on a small undrawn-sized window, for scenarios about how peers share the island.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "presentation/title/CameraWonderOnMenu.h"

#include <gtest/gtest.h>

namespace fm::test {

inline void frame() { Engine::frame(1.0f / 60); }

/// Boots the shipped main scene with the title camera held still, so the viewer stays where it starts.
inline void startMainScene() {
    EngineConfig config;
    config.width = 320;
    config.height = 180;
    ASSERT_TRUE(Engine::init(config));
    SceneLoader::loadNow(scenes::main);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
}

/// True once the island is generated and its dock placed.
inline bool islandBuilt() {
    auto* generator = GenerateMap::instance();
    return generator && !generator->generating && generator->landmarks.startingDockPosition != ivec2(-1, -1);
}

} // namespace fm::test
